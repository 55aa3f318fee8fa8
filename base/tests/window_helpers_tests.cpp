// SPDX-License-Identifier: GPL-3.0-or-later
// Resizing a child window in place and repainting one at once.
#include <gtest/gtest.h>

#include "base/window_helpers.h"
#include "platform/test_hooks/test_hooks.h"

namespace {

// A fresh layer with a plain white class of that name.
void ResetWithWhiteClass(const char* name) {
  platform_test::Reset();
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.hInstance = ProgramInstance();
  wc.hbrBackground = GetStockObject(WHITE_BRUSH);
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

TEST(MoveChildKeepPosTest, NewSizeKeepsTheTopLeftCornerInTheParent) {
  ResetWithWhiteClass("MoveChildTestWindow");
  HWND parent = CreateWindow("MoveChildTestWindow", "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40,
                             30, 400, 300, nullptr, 0, ProgramInstance(), nullptr);
  HWND child = CreateWindow("MoveChildTestWindow", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 15, 17,
                            50, 60, parent, 0, ProgramInstance(), nullptr);
  ASSERT_NE(child, nullptr);

  MoveChildKeepPos(child, 194, 322, FALSE);

  RECT frame;
  GetWindowRect(child, &frame);
  POINT corner{frame.left, frame.top};
  ScreenToClient(parent, &corner);
  EXPECT_EQ(corner.x, 15);
  EXPECT_EQ(corner.y, 17);
  EXPECT_EQ(frame.right - frame.left, 194);
  EXPECT_EQ(frame.bottom - frame.top, 322);
  RECT client;
  GetClientRect(child, &client);
  EXPECT_EQ(client.right, 192);  // a one-pixel border on each side
  EXPECT_EQ(client.bottom, 320);
}

// The window is repainted from its background brush before RepaintNow returns, with no help
// from the message loop.
TEST(RepaintNowTest, ErasesAndPaintsTheWholeClientAreaBeforeReturning) {
  ResetWithWhiteClass("RepaintNowTestWindow");
  HWND window = CreateWindow("RepaintNowTestWindow", "window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40,
                             30, 200, 150, nullptr, 0, ProgramInstance(), nullptr);
  ASSERT_NE(window, nullptr);
  platform_test::ProcessPending();
  HDC dc = GetDC(window);
  HGDIOBJ previous = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  PatBlt(dc, 0, 0, 200, 150, PATCOPY);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  ASSERT_EQ(platform_test::ClientPixel(window, 100, 70), RGB(0, 0, 0));

  RepaintNow(window);

  EXPECT_EQ(platform_test::ClientPixel(window, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(platform_test::ClientPixel(window, 100, 70), RGB(255, 255, 255));
  const RECT pending = platform_test::UpdateRect(window);
  EXPECT_TRUE(pending.right <= pending.left || pending.bottom <= pending.top);
  DestroyWindow(window);
}

}  // namespace
