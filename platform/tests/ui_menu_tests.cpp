// SPDX-License-Identifier: GPL-3.0-or-later
// Menus of top-level windows and accelerator tables.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QToolButton>

#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/test_hooks/test_hooks.h"

namespace {

// Checks the menu bar, the item states and the accelerator table of a window whose procedure
// records each WM_COMMAND it gets. Menu, key table and window class are registered once for the
// suite, while each test gets a new window and an empty record. Commands arrive in two ways:
// choosing a menu item posts one, which is seen only after the queue has been processed, whereas
// TranslateAccelerator delivers it before returning. Both refuse a greyed item, so tests that need
// Stop or Pause enable them first.
constexpr UINT kStart = 101, kStop = 102, kPause = 103, kTraditional = 176, kAbout = 205;

// At namespace scope because the window procedure is a plain function with no access to the
// fixture.
std::vector<UINT> commands;

LRESULT MenuWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    // The value is not cut to its low word, so comparing it with the bare ids also checks that no
    // notification code sits above the id.
    commands.push_back(UINT(wParam));
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class Menus : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ResourceTables tables;
    // Popups carry id 0 and their items; only the items have command ids. The text after a tab is
    // just the label of the shortcut, and the key itself is bound by the accelerator table below.
    tables.menus.push_back(MenuResource{
        "UiTestMenu",
        {
            {"&Game",
             0,
             MF_POPUP,
             {{"&Start\tF2", kStart, 0, {}},
              {"S&top\tShift-F2", kStop, MF_GRAYED, {}},
              {"&Pause\tCtrl-F2", kPause, MF_GRAYED, {}},
              {nullptr, 0, MF_SEPARATOR, {}}}},
            {"&Options", 0, MF_POPUP, {{"&Traditional\tF3", kTraditional, MF_CHECKED, {}}}},
            {"\bF1=&Help", 0, MF_POPUP, {{"&About ...\tAlt-F8", kAbout, 0, {}}}},
        }});
    // VK_F2 stands here three times, and only the modifier flags tell the entries apart.
    tables.accelerators.push_back(AcceleratorResource{"UiTestKeys",
                                                      {{FVIRTKEY, VK_F2, WORD(kStart)},
                                                       {FVIRTKEY | FSHIFT, VK_F2, WORD(kStop)},
                                                       {FVIRTKEY | FCONTROL, VK_F2, WORD(kPause)},
                                                       {FVIRTKEY, VK_F3, WORD(kTraditional)},
                                                       {FVIRTKEY | FALT, VK_F8, WORD(kAbout)}}});
    RegisterResources(tables);
    WNDCLASS wc;
    wc.lpfnWndProc = MenuWindowProc;
    wc.hbrBackground = GetStockObject(BLACK_BRUSH);
    // The class refers to its menu by resource name, so the tables have to be registered before a
    // window of this class is created.
    wc.lpszMenuName = "UiTestMenu";
    wc.lpszClassName = "UiMenuWindow";
    RegisterClass(&wc);
  }
  void SetUp() override {
    platform_test::Reset();
    // Cleared after the reset, so that a command delivered while old windows go away is not
    // counted for the new test.
    commands.clear();
    window_ = CreateWindow("UiMenuWindow", "Menus", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 400,
                           300, nullptr, 0, ProgramInstance(), nullptr);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override { platform_test::Reset(); }

  // Presses a key and runs the loop as the program's main loop does.
  void PressThroughLoop(UINT key, bool shift, bool control, bool alt, HACCEL table) {
    platform::QueueKeyPress(platform::FromHandle(window_), key, "", shift, control, alt, false);
    MSG msg;
    // PeekMessage returns false on an empty queue, which ends the loop; GetMessage would wait for
    // another message.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // A key that became a command must not be dispatched as well, or the window would handle it
      // twice. A key that is refused goes on as an ordinary key message.
      if (!TranslateAccelerator(window_, table, &msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
    }
  }

  HWND window_ = nullptr;
};

TEST_F(Menus, TheClassMenuIsTheWindowsMenuAndTakesRoomAboveTheClientArea) {
  HMENU menu = GetMenu(window_);
  ASSERT_NE(menu, nullptr);
  RECT window, client;
  GetWindowRect(window_, &window);
  GetClientRect(window_, &client);
  // The client rectangle starts at 0,0, so its bottom is a height, while the window rectangle is
  // in screen coordinates and needs the subtraction.
  EXPECT_LT(client.bottom, window.bottom - window.top);
  EXPECT_EQ(LoadMenu(ProgramInstance(), "NoSuchMenu"), nullptr);
}

TEST_F(Menus, EnableAndCheckGiveThePreviousState) {
  HMENU menu = GetMenu(window_);
  // The template starts Stop greyed, so the first call reports MF_GRAYED and the second reports
  // the enabled state set by the first. An unknown id gives -1, which CheckMenuItem returns as a
  // DWORD.
  EXPECT_EQ(EnableMenuItem(menu, kStop, MF_ENABLED), int(MF_GRAYED));
  EXPECT_EQ(EnableMenuItem(menu, kStop, MF_GRAYED), int(MF_ENABLED));
  EXPECT_EQ(EnableMenuItem(menu, 999, MF_GRAYED), -1);
  EXPECT_EQ(CheckMenuItem(menu, kTraditional, MF_UNCHECKED), MF_CHECKED);
  EXPECT_EQ(CheckMenuItem(menu, kTraditional, MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(CheckMenuItem(menu, 999, MF_CHECKED), DWORD(-1));
}

TEST_F(Menus, ChoosingAnItemPostsItsCommandToTheOwnerUnlessItIsGreyed) {
  HMENU menu = GetMenu(window_);
  EXPECT_TRUE(platform_test::ChooseMenuItem(window_, kStart));
  EXPECT_TRUE(commands.empty());  // posted, not sent
  platform_test::ProcessPending();
  EXPECT_EQ(commands, std::vector<UINT>{kStart});
  EXPECT_FALSE(platform_test::ChooseMenuItem(window_, kStop));
  EnableMenuItem(menu, kStop, MF_ENABLED);
  EXPECT_TRUE(platform_test::ChooseMenuItem(window_, kStop));
  EXPECT_TRUE(platform_test::ChooseMenuItem(window_, kAbout));  // in the popup at the right end
  platform_test::ProcessPending();
  // Stop appears once although it was chosen twice: the attempt while it was greyed posted
  // nothing.
  EXPECT_EQ(commands, (std::vector<UINT>{kStart, kStop, kAbout}));
  // Choosing a checked item leaves the check mark to the program.
  EXPECT_TRUE(platform_test::ChooseMenuItem(window_, kTraditional));
  // The return value is the state before this call, so MF_CHECKED shows that choosing the item did
  // not toggle it.
  EXPECT_EQ(CheckMenuItem(menu, kTraditional, MF_CHECKED), MF_CHECKED);
}

TEST_F(Menus, AcceleratorsMatchTheKeyWithExactlyItsModifiers) {
  HACCEL table = LoadAccelerators(ProgramInstance(), "UiTestKeys");
  ASSERT_NE(table, nullptr);
  // Resource names match without regard to case, and loading the same table again gives the same
  // handle.
  EXPECT_EQ(LoadAccelerators(ProgramInstance(), "uitestkeys"), table);
  HMENU menu = GetMenu(window_);
  // Both items start greyed, and their accelerators would deliver nothing in that state.
  EnableMenuItem(menu, kStop, MF_ENABLED);
  EnableMenuItem(menu, kPause, MF_ENABLED);
  PressThroughLoop(VK_F2, false, false, false, table);
  PressThroughLoop(VK_F2, true, false, false, table);
  PressThroughLoop(VK_F2, false, true, false, table);
  PressThroughLoop(VK_F8, false, false, true, table);
  PressThroughLoop(VK_F8, false, false, false, table);  // not a key of the table
  PressThroughLoop(VK_F2, true, true, false, table);    // no entry has both
  // Six keys were pressed but only four commands arrive, in the order of the presses; the last two
  // keys match no entry.
  EXPECT_EQ(commands, (std::vector<UINT>{kStart, kStop, kPause, kAbout}));
}

TEST_F(Menus, AGreyedItemsAcceleratorDeliversNothing) {
  HACCEL table = LoadAccelerators(ProgramInstance(), "UiTestKeys");
  HMENU menu = GetMenu(window_);
  EnableMenuItem(menu, kStart, MF_GRAYED);
  MSG msg;
  // The message is built by hand so that the return value of TranslateAccelerator can be checked
  // directly, which PressThroughLoop does not report.
  msg.hwnd = window_;
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_F2;
  EXPECT_FALSE(TranslateAccelerator(window_, table, &msg));
  PressThroughLoop(VK_F2, false, false, false, table);
  EXPECT_TRUE(commands.empty());
  EnableMenuItem(menu, kStart, MF_ENABLED);
  EXPECT_TRUE(TranslateAccelerator(window_, table, &msg));
  // No messages are processed in between, so the command must have been sent during the call and
  // not posted.
  EXPECT_EQ(commands, std::vector<UINT>{kStart});
}

// The overflow button of a menu bar that fits is never shown: it gets no icon, whose making
// would decode a picture. Once the bar is too narrow for its menus, the button shows the
// style's own icon.
TEST_F(Menus, OverflowButtonGetsTheStylesIconOnlyWhenShown) {
  QWidget* bar = platform::MenuBarWidget(window_);
  ASSERT_NE(bar, nullptr);
  // This is the object name Qt itself gives the button; the lookup returns null if no child has
  // it.
  auto* overflow = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
  ASSERT_NE(overflow, nullptr);
  platform_test::ProcessPending();
  EXPECT_FALSE(overflow->isVisible());
  EXPECT_TRUE(overflow->icon().isNull());
  // Shrinks the window from 400 to 90 wide, too narrow for the three menus. The new layout and
  // visibility take effect once pending events have been processed.
  MoveWindow(window_, 10, 10, 90, 300, TRUE);
  platform_test::ProcessPending();
  ASSERT_TRUE(overflow->isVisible());
  ASSERT_FALSE(overflow->icon().isNull());
  const QIcon expected = QApplication::style()->standardIcon(
      QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, bar);
  // Both icons are rendered at the same size and compared as images, because QIcon has no
  // comparison of its own. The null check matters since two null images would compare equal.
  const QImage shown = overflow->icon().pixmap(16).toImage();
  EXPECT_FALSE(shown.isNull());
  EXPECT_EQ(shown, expected.pixmap(16).toImage());
}

}  // namespace
