// SPDX-License-Identifier: GPL-3.0-or-later
// What a start costs before its first frame: each window is handed to the screen once, painted,
// and a wait cursor goes to the screen only for work long enough to see it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/tests/core_fixture.h"

namespace core_test {
namespace {

using FirstFrameTest = CoreTest;

// A main window with four children, made and shown without the loop running: the loop paints
// them all before Qt shows any, so the screen gets each client area once, painted.
TEST_F(FirstFrameTest, EveryWindowIsPaintedBeforeTheScreenGetsItOnce) {
  platform_test::ResetCounts();
  HWND main = TopLevel(400, 300);
  HWND children[] = {Child(main, 2, 2, 80, 100), Child(main, 2, 110, 80, 80),
                     Child(main, 90, 2, 200, 250, WS_BORDER, kGreyClass),
                     Child(main, 300, 2, 80, 80)};
  platform_test::ProcessPending();
  EXPECT_EQ(CountOf(main, WM_PAINT), 1);
  for (HWND child : children) EXPECT_EQ(CountOf(child, WM_PAINT), 1);
  EXPECT_EQ(platform_test::Counts().screenPaints, 5);
}

// A window that makes itself invalid in every paint cannot keep Qt's events waiting: Qt still
// gets its turn among the paints.
LRESULT RestlessProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(FirstFrameTest, WindowThatIsNeverValidLetsTheScreenShowIt) {
  RegisterProcedure("CoreRestless", RestlessProc);
  HWND main = TopLevel(200, 200);
  HWND restless = Child(main, 10, 10, 50, 50, 0, "CoreRestless");
  ASSERT_NE(restless, nullptr);
  platform_test::ResetCounts();
  MSG msg;
  for (int i = 0; i < 1000 && platform_test::Counts().screenPaints == 0; ++i) {
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  EXPECT_GT(platform_test::Counts().screenPaints, 0);
}

// The wait cursor: set, and left as the program leaves it, for work of `busy` milliseconds
// before the loop takes its next message.
struct CursorCase {
  const char* what;
  int busy;
  bool shown;
};

class WaitCursorTest : public CoreTest, public testing::WithParamInterface<CursorCase> {};

TEST_P(WaitCursorTest, ShowsOnlyForWorkLongEnoughToSee) {
  TopLevel();
  platform_test::ProcessPending();
  platform_test::StopClock();
  HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  SetCursor(wait);
  EXPECT_FALSE(platform_test::CursorShown(wait));
  platform_test::AdvanceClock(GetParam().busy);
  platform_test::ProcessPending();
  EXPECT_EQ(platform_test::CursorShown(wait), GetParam().shown);
  // Later idleness does not bring it back.
  platform_test::AdvanceClock(1000);
  platform_test::ProcessPending();
  EXPECT_EQ(platform_test::CursorShown(wait), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Work, WaitCursorTest,
    testing::Values(CursorCase{"none", 0, false}, CursorCase{"short", 150, false},
                    CursorCase{"long", 200, true}, CursorCase{"longer", 2000, true}),
    [](const testing::TestParamInfo<CursorCase>& param) { return param.param.what; });

// A cursor put back before it could be seen leaves nothing on the screen.
TEST_F(FirstFrameTest, WaitCursorPutBackSoonNeverShows) {
  TopLevel();
  platform_test::ProcessPending();
  platform_test::StopClock();
  HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  HCURSOR kept = SetCursor(wait);
  platform_test::AdvanceClock(50);
  EXPECT_EQ(SetCursor(kept), wait);
  platform_test::AdvanceClock(500);
  platform_test::ProcessPending();
  EXPECT_FALSE(platform_test::CursorShown(wait));
  EXPECT_FALSE(platform_test::CursorShown(kept));
}

// A long load shows the wait cursor while it goes on: reading a file looks at the clock too.
TEST_F(FirstFrameTest, LongLoadShowsTheWaitCursorWhileItReads) {
  const std::string path = testing::TempDir() + "core_first_frame_load.txt";
  std::ofstream(path) << "figures\n";
  TopLevel();
  platform_test::ProcessPending();
  platform_test::StopClock();
  HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  HCURSOR kept = SetCursor(wait);
  platform_test::AdvanceClock(500);
  OFSTRUCT record;
  HFILE file = OpenFile(path.c_str(), &record, OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  char buffer[16];
  EXPECT_EQ(_lread(file, buffer, sizeof buffer), 8u);
  _lclose(file);
  EXPECT_TRUE(platform_test::CursorShown(wait));
  // Put back, it changes at once.
  SetCursor(kept);
  EXPECT_TRUE(platform_test::CursorShown(kept));
  std::remove(path.c_str());
}

}  // namespace
}  // namespace core_test
