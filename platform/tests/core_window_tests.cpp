// SPDX-License-Identifier: GPL-3.0-or-later
// Window classes and windows: creation and destruction, geometry with the layer's border and
// caption bar, window words, texts, enabling, focus, closing, and clicks that fall through.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include <cstring>

#include "platform/desktop.h"
#include "platform/internal.h"
#include "platform/tests/core_fixture.h"

namespace core_test {
namespace {

using WindowTest = CoreTest;

// WM_CREATE runs inside CreateWindow with the client area already sized; -1 refuses creation.
int createdWidth = -1;
// The last argument of CreateWindow picks the answer: a null pointer lets the creation go on, any
// other refuses it. The pointer is only tested, so what it points at does not matter.
LRESULT Refusing(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    RECT r;
    GetClientRect(hwnd, &r);
    createdWidth = r.right;
    auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    return cs->lpCreateParams ? -1 : 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(WindowTest, CreateHandlesWmCreateBeforeItReturnsAndMinusOneRefuses) {
  RegisterProcedure("CoreRefusing", Refusing);
  HWND parent = TopLevel();
  int refuse = 1;
  // The shared width must be reset before the call: a value still at -1 afterwards would show that
  // WM_CREATE had not come by the time CreateWindow returned.
  createdWidth = -1;
  HWND made = CreateWindow("CoreRefusing", "", WS_CHILD | WS_BORDER, 0, 0, 50, 20, parent, 0,
                           nullptr, nullptr);
  EXPECT_NE(made, nullptr);
  // 50 wide less one pixel of border on each side. Seen from inside WM_CREATE, this shows that the
  // border is already taken off by then.
  EXPECT_EQ(createdWidth, 48);
  EXPECT_EQ(CreateWindow("CoreRefusing", "", WS_CHILD, 0, 0, 50, 20, parent, 0, nullptr, &refuse),
            nullptr);
  EXPECT_EQ(CreateWindow("NoSuchClass", "", WS_CHILD, 0, 0, 5, 5, parent, 0, nullptr, nullptr),
            nullptr);
}

TEST_F(WindowTest, ClassNamesAreFoundWithoutRegardToCaseAndRegisterOnce) {
  HWND parent = TopLevel();
  EXPECT_NE(Child(parent, 0, 0, 10, 10, 0, "coretest"), nullptr);
  // The name differs from the registered one only in case, so it counts as taken: registering it
  // gives 0.
  EXPECT_EQ(RegisterProcedure("CORETEST", DefWindowProc), 0);
}

TEST_F(WindowTest, WindowsOfClassListsTheLiveOnesInCreationOrder) {
  HWND parent = TopLevel();
  HWND first = Child(parent, 0, 0, 10, 10);
  HWND second = Child(parent, 10, 0, 10, 10);
  // The parent is in the list too, as TopLevel and Child make windows of the same class by
  // default.
  EXPECT_EQ(platform_test::WindowsOfClass("coretest"), (std::vector<HWND>{parent, first, second}));
  DestroyWindow(first);
  EXPECT_EQ(platform_test::WindowsOfClass("CoreTest"), (std::vector<HWND>{parent, second}));
  EXPECT_TRUE(platform_test::WindowsOfClass("NoSuchClass").empty());
}

// The next-figure window: 80 by 104 with caption and border; the playground: a border only.
struct Frame {
  DWORD style;
  int width, height;
  int clientWidth, clientHeight;
  int clientLeft, clientTop;  // client origin inside the window
};
class FrameTest : public CoreTest, public testing::WithParamInterface<Frame> {};

TEST_P(FrameTest, ClientAreaLiesInsideTheBorderAndCaption) {
  const Frame& f = GetParam();
  HWND parent = TopLevel(400, 400);
  HWND w = Child(parent, 10, 20, f.width, f.height, f.style);
  // A client rectangle starts at (0, 0), so its right and bottom are the width and height of the
  // client area.
  RECT client;
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, f.clientWidth);
  EXPECT_EQ(client.bottom, f.clientHeight);
  RECT window;
  GetWindowRect(w, &window);
  // The window's own top-left corner lies outside its client area, so in client coordinates it is
  // negative: (-1, -21) for the captioned window, (0, 0) for one without a frame.
  POINT origin{window.left, window.top};
  ScreenToClient(w, &origin);
  EXPECT_EQ(origin.x, -f.clientLeft);
  EXPECT_EQ(origin.y, -f.clientTop);
  // The window rectangle in the parent's client coordinates is where it was put.
  POINT corner{window.left, window.top};
  ScreenToClient(parent, &corner);
  EXPECT_EQ(corner.x, 10);
  EXPECT_EQ(corner.y, 20);
}

// With a caption, the height loses two border lines and the 20 pixels of the bar: 104 - 2 - 20 =
// 82, and the client area starts at 1 + 20 = 21. With a border alone, both sizes lose 2. Style 0
// takes nothing away.
INSTANTIATE_TEST_SUITE_P(Styles, FrameTest,
                         testing::Values(Frame{WS_CAPTION, 80, 104, 78, 82, 1, 21},
                                         Frame{WS_BORDER, 194, 322, 192, 320, 1, 1},
                                         Frame{0, 50, 40, 50, 40, 0, 0}));

TEST_F(WindowTest, CaptionHeightIsTheSystemMetric) {
  // The frame sizes expected above rest on these two metrics: changing either one moves every
  // client area that has a caption or a border.
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 20);
  EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
  EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
}

TEST_F(WindowTest, MoveWindowKeepsWhatTheParentSees) {
  HWND parent = TopLevel(400, 400);
  HWND w = Child(parent, 15, 15, 100, 100);
  // The first paint has to be over before the move. Otherwise its update rectangle would still be
  // waiting, and the check at the end could not tell it from a repaint that MoveWindow asked for.
  platform_test::ProcessPending();
  Log().clear();
  MoveWindow(w, 30, 40, 52, 22, FALSE);
  RECT window;
  GetWindowRect(w, &window);
  POINT corner{window.left, window.top};
  ScreenToClient(parent, &corner);
  EXPECT_EQ(corner.x, 30);
  EXPECT_EQ(corner.y, 40);
  EXPECT_EQ(window.right - window.left, 52);
  RECT client;
  GetClientRect(w, &client);
  // The size given to MoveWindow is that of the whole window; the border of Child's default style
  // leaves 50 by 20 of 52 by 22.
  EXPECT_EQ(client.right, 50);
  EXPECT_EQ(client.bottom, 20);
  ASSERT_EQ(CountOf(w, WM_SIZE), 1);
  EXPECT_EQ(platform_test::UpdateRect(w).right, 0);  // no repaint asked for
}

TEST_F(WindowTest, WindowWordsHoldSixteenBitsAtEvenOffsets) {
  HWND w = TopLevel();
  EXPECT_EQ(GetWindowWord(w, 0), 0);
  // Setting a word gives back the old one, here the zero that a new window starts with.
  EXPECT_EQ(SetWindowWord(w, 0, 65535), 0);
  EXPECT_EQ(SetWindowWord(w, 2, 12), 0);
  EXPECT_EQ(GetWindowWord(w, 0), 65535);
  EXPECT_EQ(GetWindowWord(w, 2), 12);
  // The old value must come back as 65535 and not as -1: words are unsigned.
  EXPECT_EQ(SetWindowWord(w, 0, 1), 65535);
  // The long at offset 0 spans both words, the one at offset 0 in the low half: 1 + 12 * 65536 =
  // 786433.
  EXPECT_EQ(GetWindowLong(w, 0), LONG(1 | (12 << 16)));
  // Past the class's four bytes nothing is kept.
  EXPECT_EQ(SetWindowWord(w, 4, 9), 0);
  EXPECT_EQ(GetWindowWord(w, 4), 0);
  EXPECT_EQ(GetWindowWord(nullptr, 0), 0);
}

TEST_F(WindowTest, ClassWordGivesTheBackgroundBrush) {
  HWND w = Child(TopLevel(), 0, 0, 10, 10, 0, kGreyClass);
  // The class word carries the whole handle, so that cast back it equals the stock brush itself.
  EXPECT_EQ(reinterpret_cast<HBRUSH>(GetClassWord(w, GCW_HBRBACKGROUND)),
            GetStockObject(LTGRAY_BRUSH));
}

TEST_F(WindowTest, WindowTextIsCopiedWithinTheBuffer) {
  HWND w = TopLevel();
  SetWindowText(w, "Playground");
  char buffer[5];
  // Five bytes hold four characters and the closing zero, which the result does not count. The
  // length asked for next is that of the full text, whatever the buffer held.
  EXPECT_EQ(GetWindowText(w, buffer, sizeof buffer), 4);
  EXPECT_STREQ(buffer, "Play");
  EXPECT_EQ(GetWindowTextLength(w), 10);
  // A character of several bytes is never cut in two.
  SetWindowText(w, "ab\xC3\xA4");
  // The text is four bytes, the last two being one character. Beside the closing zero only three
  // fit, which would split that character, so it is left out whole.
  EXPECT_EQ(GetWindowText(w, buffer, 4), 2);
  EXPECT_STREQ(buffer, "ab");
}

TEST_F(WindowTest, DestroyTakesOwnedWindowsFirstThenParentBeforeChildren) {
  HWND main = TopLevel();
  HWND child = Child(main, 0, 0, 10, 10);
  HWND grandchild = Child(child, 0, 0, 5, 5);
  // A popup given a parent is owned by it and is not its child, yet GetParent names the owner just
  // the same.
  HWND owned = CreateWindow(kClass, "", WS_POPUP, 0, 0, 20, 20, main, 0, nullptr, nullptr);
  EXPECT_EQ(GetParent(owned), main);
  EXPECT_EQ(GetParent(grandchild), child);
  Log().clear();
  DestroyWindow(main);
  std::vector<HWND> order;
  for (const Seen& s : Log()) {
    if (s.message == WM_DESTROY) order.push_back(s.hwnd);
  }
  EXPECT_EQ(order, (std::vector<HWND>{owned, main, child, grandchild}));
  for (HWND h : {main, child, grandchild, owned}) EXPECT_FALSE(IsWindow(h));
}

// The main window's WM_DESTROY still talks to its children.
HWND destroyedChild = nullptr;
// Stays 0 if the child no longer answers, so the test's text must not be empty.
int answerDuringDestroy = 0;
LRESULT ParentTalkingOnDestroy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY)
    answerDuringDestroy = int(SendMessage(destroyedChild, WM_GETTEXTLENGTH, 0, 0));
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(WindowTest, ChildrenAnswerDuringTheParentsDestroy) {
  RegisterProcedure("CoreTalkingParent", ParentTalkingOnDestroy);
  HWND parent =
      CreateWindow("CoreTalkingParent", "", WS_POPUP, 0, 0, 50, 50, nullptr, 0, nullptr, nullptr);
  // The child must be stored before the parent is destroyed, as the parent's procedure reads it
  // while handling WM_DESTROY.
  destroyedChild = CreateWindow(kClass, "abc", WS_CHILD, 0, 0, 5, 5, parent, 0, nullptr, nullptr);
  DestroyWindow(parent);
  EXPECT_EQ(answerDuringDestroy, 3);
}

TEST_F(WindowTest, CloseButtonSendsSysCommandWhoseDefaultClosesAndDestroys) {
  HWND w = TopLevel();
  platform_test::ProcessPending();
  Log().clear();
  platform::FrameWidget(w)->close();  // what the window manager's close button does
  platform_test::ProcessPending();
  EXPECT_FALSE(IsWindow(w));
  std::vector<UINT> seen = Messages(w);
  // Stops the test before the first three entries are read. More messages may follow them.
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0], WM_SYSCOMMAND);
  EXPECT_EQ(seen[1], WM_CLOSE);
  EXPECT_EQ(seen[2], WM_DESTROY);
}

TEST_F(WindowTest, EnableWindowGivesWhetherItWasDisabled) {
  HWND w = TopLevel();
  EXPECT_FALSE(EnableWindow(w, FALSE));
  EXPECT_FALSE(IsWindowEnabled(w));
  EXPECT_TRUE(EnableWindow(w, FALSE));
  EXPECT_TRUE(EnableWindow(w, TRUE));
  EXPECT_TRUE(IsWindowEnabled(w));
  // Three calls but two messages: disabling a window that is already disabled changes nothing and
  // sends none.
  EXPECT_EQ(CountOf(w, WM_ENABLE), 2);
}

TEST_F(WindowTest, SetFocusGivesThePreviousWindowAndTellsBoth) {
  HWND main = TopLevel();
  HWND child = Child(main, 0, 0, 10, 10);
  SetFocus(main);
  // Cleared only after the main window has the focus, so that its own WM_SETFOCUS stays out of the
  // exact lists compared below.
  Log().clear();
  EXPECT_EQ(SetFocus(child), main);
  EXPECT_EQ(GetFocus(), child);
  EXPECT_EQ(Messages(main), std::vector<UINT>{WM_KILLFOCUS});
  EXPECT_EQ(Messages(child), std::vector<UINT>{WM_SETFOCUS});
  DestroyWindow(child);
  // The focus does not pass to the parent when the window that has it is destroyed.
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowTest, ShowWindowGivesThePreviousVisibilityAndPaintsWhatBecomesVisible) {
  // Made without WS_VISIBLE, so it starts hidden and the first ShowWindow reports FALSE.
  HWND w = CreateWindow(kClass, "", WS_POPUP, 0, 0, 40, 40, nullptr, 0, nullptr, nullptr);
  platform_test::ProcessPending();
  EXPECT_EQ(CountOf(w, WM_PAINT), 0);  // hidden windows are not painted
  EXPECT_FALSE(ShowWindow(w, SW_SHOWNORMAL));
  EXPECT_TRUE(IsWindowVisible(w));
  platform_test::ProcessPending();
  EXPECT_EQ(CountOf(w, WM_PAINT), 1);
  EXPECT_TRUE(ShowWindow(w, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(w));
}

// Clicks: the window under the mouse gets the button message in its client coordinates; a
// window that answers the hit test with HTTRANSPARENT lets it fall through to its parent.
TEST_F(WindowTest, ClickGoesToTheWindowUnderItOrThroughATransparentOne) {
  HWND main = TopLevel(400, 300);
  HWND field = Child(main, 84, 2, 226, 374, WS_CAPTION);
  HWND solid = Child(main, 2, 2, 80, 80, WS_BORDER);
  SetWindowWord(field, 0, kTransparent);
  platform_test::ProcessPending();
  Log().clear();
  // Points are in the main window's client coordinates. The last argument picks the button: left
  // when left out, 1 for right, 2 for middle.
  platform_test::Click(main, 100, 10);      // on the field's caption bar
  platform_test::Click(main, 150, 100, 1);  // in the field's client area
  platform_test::Click(main, 11, 12, 2);
  std::vector<Seen> downs;
  for (const Seen& s : Log()) {
    if (s.message == WM_LBUTTONDOWN || s.message == WM_RBUTTONDOWN || s.message == WM_MBUTTONDOWN)
      downs.push_back(s);
  }
  ASSERT_EQ(downs.size(), 3u);
  EXPECT_EQ(downs[0].hwnd, main);
  EXPECT_EQ(downs[0].message, WM_LBUTTONDOWN);
  // The message that fell through carries the position in the main window's coordinates, not in
  // those of the field it passed.
  EXPECT_EQ(downs[0].lParam, MAKELPARAM(100, 10));
  EXPECT_EQ(downs[1].hwnd, main);
  EXPECT_EQ(downs[1].message, WM_RBUTTONDOWN);
  EXPECT_EQ(downs[2].hwnd, solid);
  EXPECT_EQ(downs[2].message, WM_MBUTTONDOWN);
  // The child stands at (2, 2) and its border takes one pixel more: 11 - 3 = 8 and 12 - 3 = 9.
  EXPECT_EQ(downs[2].lParam, MAKELPARAM(8, 9));  // inside the one-pixel border
  EXPECT_EQ(CountOf(field, WM_LBUTTONDOWN) + CountOf(field, WM_RBUTTONDOWN), 0);
}

}  // namespace
}  // namespace core_test

namespace core_test {
namespace {

using ActivationTest = CoreTest;

// WM_ACTIVATE wParams that `hwnd` saw, in order.
std::vector<WPARAM> Activations(HWND hwnd) {
  // Reads the whole log, which the test does not clear between steps, so each list holds the
  // earlier activations too.
  std::vector<WPARAM> seen;
  for (const Seen& s : Log())
    if (s.hwnd == hwnd && s.message == WM_ACTIVATE) seen.push_back(s.wParam);
  return seen;
}

TEST_F(ActivationTest, ATopLevelWindowHearsWhenItBecomesAndStopsBeingTheActiveWindow) {
  HWND first = TopLevel();
  ShowWindow(first, SW_SHOW);
  SetFocus(first);
  // Lets the loop run, so that the activation has reached the window before the log is read.
  platform_test::RunFor(50);
  ASSERT_EQ(Activations(first), std::vector<WPARAM>{WA_ACTIVE});
  HWND second = TopLevel();
  ShowWindow(second, SW_SHOW);
  SetFocus(second);
  platform_test::RunFor(50);
  EXPECT_EQ(Activations(first), (std::vector<WPARAM>{WA_ACTIVE, WA_INACTIVE}));
  EXPECT_EQ(Activations(second), std::vector<WPARAM>{WA_ACTIVE});
  SetFocus(first);
  platform_test::RunFor(50);
  EXPECT_EQ(Activations(first), (std::vector<WPARAM>{WA_ACTIVE, WA_INACTIVE, WA_ACTIVE}));
  EXPECT_EQ(Activations(second), (std::vector<WPARAM>{WA_ACTIVE, WA_INACTIVE}));
}

// The work area holds every top-level window the layer places itself, also one asked to be
// larger than the screen or to stand beyond its edge.
TEST_F(ActivationTest, KeepOnWorkAreaMovesAndShrinksAWindowOntoTheWorkArea) {
  RECT area;
  GetWorkArea(&area);
  ASSERT_GT(area.right - area.left, 0);
  HWND window = TopLevel();
  // Too wide for the work area, and its bottom would end 280 pixels below the edge.
  MoveWindow(window, area.right - 50, area.bottom - 20, 5000, 300, FALSE);
  KeepOnWorkArea(window);
  RECT frame;
  GetWindowRect(window, &frame);
  EXPECT_GE(frame.left, area.left);
  EXPECT_GE(frame.top, area.top);
  EXPECT_LE(frame.right, area.right);
  EXPECT_LE(frame.bottom, area.bottom);
  // A height that fits is kept: the window is moved up and not cut. Only the width, which no move
  // could make fit, shrinks. This counts on a work area at least 300 high and less than 5000 wide.
  EXPECT_EQ(frame.bottom - frame.top, 300);
  EXPECT_LT(frame.right - frame.left, 5000);
}

}  // namespace
}  // namespace core_test
