// Resizing a child window in place.
#include <gtest/gtest.h>

#include "shell/platform/test_hooks.h"
#include "shell/window_helpers.h"

namespace {

TEST(MoveChildKeepPosTest, NewSizeKeepsTheTopLeftCornerInTheParent) {
  platform_test::Reset();
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.hInstance = ProgramInstance();
  wc.hbrBackground = GetStockObject(WHITE_BRUSH);
  wc.lpszClassName = "MoveChildTestWindow";
  RegisterClass(&wc);
  HWND parent = CreateWindow("MoveChildTestWindow", "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40,
                             30, 400, 300, nullptr, 0, ProgramInstance(), nullptr);
  // The position counts from the parent's client area. Its two numbers differ, as do the old and
  // new sizes, so swapped values would be noticed.
  HWND child = CreateWindow("MoveChildTestWindow", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 15, 17,
                            50, 60, parent, 0, ProgramInstance(), nullptr);
  ASSERT_NE(child, nullptr);

  MoveChildKeepPos(child, 194, 322, FALSE);

  RECT frame;
  GetWindowRect(child, &frame);
  POINT corner{frame.left, frame.top};
  // GetWindowRect answers in screen coordinates; converting them to the parent's client area
  // removes the parent's own position and title bar, leaving numbers comparable with the 15 and 17
  // given at creation.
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

}  // namespace
