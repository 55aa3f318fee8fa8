// SPDX-License-Identifier: GPL-3.0-or-later
// Scroll bars of a pop-up window, and closing top-level windows.
#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"
#include "platform/test_hooks/test_hooks.h"

namespace {

// Drives a pop-up window with two scroll bars and checks what its window procedure receives. The
// procedure logs scroll messages, client sizes and the closing sequence in three vectors shared by
// the tests, which are emptied before each test creates its window. Input from the hooks and
// posted messages is only queued, so a test must call ProcessPending before it looks at the logs.
struct Scroll {
  UINT message;
  UINT code;
  int position;
  bool operator==(const Scroll&) const = default;
};

// These are globals because the window procedure is a plain function and cannot reach the fixture.
std::vector<Scroll> scrolls;
std::vector<POINT> sizes;
std::vector<UINT> seen;  // WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY in order

LRESULT PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_VSCROLL:
    case WM_HSCROLL: scrolls.push_back({message, UINT(wParam), int(LOWORD(lParam))}); return 0;
    case WM_SIZE: sizes.push_back({LOWORD(lParam), HIWORD(lParam)}); return 0;
    // These are logged and then passed on with break: the default procedure turns the close
    // command into WM_CLOSE and that into destruction. Returning 0 here would stop the chain.
    case WM_SYSCOMMAND:
    case WM_CLOSE:
    case WM_DESTROY: seen.push_back(message); break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class ScrollBars : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASS wc;
    wc.lpfnWndProc = PopupProc;
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "UiScrollPopup";
    RegisterClass(&wc);
  }
  void SetUp() override {
    platform_test::Reset();
    scrolls.clear();
    sizes.clear();
    seen.clear();
    popup_ = CreateWindow("UiScrollPopup", "Hall",
                          WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                              WS_MAXIMIZEBOX | WS_VSCROLL | WS_HSCROLL,
                          50, 50, 300, 200, nullptr, 0, ProgramInstance(), nullptr);
    // A fatal failure in SetUp keeps the test body from running with a null window.
    ASSERT_NE(popup_, nullptr);
  }
  void TearDown() override { platform_test::Reset(); }

  POINT Client() {
    // A client rectangle starts at 0,0, so its right and bottom are the width and height.
    RECT r;
    GetClientRect(popup_, &r);
    return {r.right, r.bottom};
  }

  HWND popup_ = nullptr;
};

TEST_F(ScrollBars, ARangeShowsABarThatTakesRoomAndZeroToZeroHidesIt) {
  // Both bars are hidden first, so that `full` is the client area without them.
  SetScrollRange(popup_, SB_VERT, 0, 0, FALSE);
  SetScrollRange(popup_, SB_HORZ, 0, 0, FALSE);
  const POINT full = Client();
  // Drops the sizes logged so far, so that the check below sees only what the new range causes.
  sizes.clear();
  SetScrollRange(popup_, SB_VERT, 0, 10, FALSE);
  EXPECT_EQ(Client().x, full.x - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(Client().y, full.y);
  ASSERT_FALSE(sizes.empty());  // the window hears of its smaller client area at once
  EXPECT_EQ(sizes.back().x, full.x - GetSystemMetrics(SM_CXVSCROLL));
  SetScrollRange(popup_, SB_HORZ, 0, 5, FALSE);
  EXPECT_EQ(Client().y, full.y - GetSystemMetrics(SM_CYHSCROLL));
  SetScrollRange(popup_, SB_VERT, 0, 0, TRUE);
  SetScrollRange(popup_, SB_HORZ, 0, 0, TRUE);
  EXPECT_EQ(Client().x, full.x);
  EXPECT_EQ(Client().y, full.y);
}

TEST_F(ScrollBars, ThePositionStaysInsideTheRange) {
  SetScrollRange(popup_, SB_VERT, 0, 7, FALSE);
  // SetScrollPos returns the position before the call: first 0, then 3. The 12 is held to the
  // range's end, 7; shrinking the range to 0..4 pulls it to 4, and -2 becomes 0.
  EXPECT_EQ(SetScrollPos(popup_, SB_VERT, 3, TRUE), 0);
  EXPECT_EQ(SetScrollPos(popup_, SB_VERT, 12, TRUE), 3);
  EXPECT_EQ(GetScrollPos(popup_, SB_VERT), 7);
  SetScrollRange(popup_, SB_VERT, 0, 4, FALSE);
  EXPECT_EQ(GetScrollPos(popup_, SB_VERT), 4);
  EXPECT_EQ(SetScrollPos(popup_, SB_VERT, -2, TRUE), 4);
  EXPECT_EQ(GetScrollPos(popup_, SB_VERT), 0);
}

TEST_F(ScrollBars, TheUsersActionsArriveAsScrollMessagesAndTheBarWaitsForTheProgram) {
  SetScrollRange(popup_, SB_VERT, 0, 20, FALSE);
  SetScrollPos(popup_, SB_VERT, 5, TRUE);
  SetScrollRange(popup_, SB_HORZ, 0, 30, FALSE);
  platform_test::UseScrollBar(popup_, SB_VERT, SB_LINEDOWN);
  platform_test::UseScrollBar(popup_, SB_VERT, SB_PAGEUP);
  platform_test::UseScrollBar(popup_, SB_VERT, SB_BOTTOM);
  platform_test::UseScrollBar(popup_, SB_VERT, SB_THUMBTRACK, 9);
  platform_test::UseScrollBar(popup_, SB_HORZ, SB_THUMBPOSITION, 12);
  EXPECT_TRUE(scrolls.empty());  // posted, as the user's input is
  platform_test::ProcessPending();
  // Line, page and end actions carry the unchanged position 5 and are each followed by
  // SB_ENDSCROLL. SB_THUMBTRACK comes alone, as if the thumb were still held. SB_THUMBPOSITION
  // brings a track message before it and an end after it, which carries 0, the horizontal bar's
  // own position.
  const std::vector<Scroll> expected{
      {WM_VSCROLL, SB_LINEDOWN, 5},       {WM_VSCROLL, SB_ENDSCROLL, 5},
      {WM_VSCROLL, SB_PAGEUP, 5},         {WM_VSCROLL, SB_ENDSCROLL, 5},
      {WM_VSCROLL, SB_BOTTOM, 5},         {WM_VSCROLL, SB_ENDSCROLL, 5},
      {WM_VSCROLL, SB_THUMBTRACK, 9},     {WM_HSCROLL, SB_THUMBTRACK, 12},
      {WM_HSCROLL, SB_THUMBPOSITION, 12}, {WM_HSCROLL, SB_ENDSCROLL, 0}};
  EXPECT_EQ(scrolls, expected);
  // PopupProc never calls SetScrollPos, so the actions leave both bars where they were.
  EXPECT_EQ(GetScrollPos(popup_, SB_VERT), 5);
  EXPECT_EQ(GetScrollPos(popup_, SB_HORZ), 0);
}

TEST_F(ScrollBars, CaptionHeightIsReported) { EXPECT_GT(GetSystemMetrics(SM_CYCAPTION), 0); }

TEST_F(ScrollBars, TheSystemCloseCommandClosesAndDestroysByDefault) {
  PostMessage(popup_, WM_SYSCOMMAND, SC_CLOSE, 0);
  platform_test::ProcessPending();
  EXPECT_EQ(seen, (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
  EXPECT_FALSE(IsWindow(popup_));
}

TEST_F(ScrollBars, AltF4ClosesTheTopLevelWindow) {
  platform_test::PressKey(popup_, VK_F4, false, false, /*alt=*/true);
  platform_test::ProcessPending();
  EXPECT_FALSE(IsWindow(popup_));
  // Calling front() on an empty vector is undefined, so the test stops here if nothing was logged.
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), WM_SYSCOMMAND);
}

}  // namespace
