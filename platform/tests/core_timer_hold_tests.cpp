// SPDX-License-Identifier: GPL-3.0-or-later
// Held timers: a window that would ignore its ticks holds its timers, so that nothing wakes the
// program, and gets them back in their old rhythm.
#include <gtest/gtest.h>

#include "platform/tests/core_fixture.h"

namespace core_test {
namespace {

using TimerHoldTest = CoreTest;

// The clock stands still: RunFor moves it from one due tick to the next, so the ticks that
// come are exactly the ones that fell due.
class HeldTimer : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    platform_test::StopClock();
    window_ = TopLevel();
    platform_test::ProcessPending();
    SetTimer(window_, 1, 500, nullptr);  // ticks at 500, 1000, 1500, ... from now
    Log().clear();
  }
  int Ticks() { return CountOf(window_, WM_TIMER); }

  HWND window_ = nullptr;
};

TEST_F(HeldTimer, BringsNoTicksWhileHeld) {
  platform_test::RunFor(100);
  EXPECT_FALSE(HoldTimers(window_, TRUE));
  EXPECT_TRUE(platform_test::TimersHeld(window_));
  platform_test::RunFor(10000);
  EXPECT_EQ(Ticks(), 0);
  EXPECT_EQ(platform_test::TimerPeriod(window_, 1), 500u);  // still set, as the program set it
}

// Released at 5100 ms, the timer ticks next at 5500 ms, as it would have had it ticked all along.
TEST_F(HeldTimer, KeepsItsRhythmWhenReleased) {
  platform_test::RunFor(600);
  ASSERT_EQ(Ticks(), 1);
  HoldTimers(window_, TRUE);
  platform_test::RunFor(4500);
  EXPECT_TRUE(HoldTimers(window_, FALSE));
  EXPECT_FALSE(platform_test::TimersHeld(window_));
  platform_test::RunFor(399);
  EXPECT_EQ(Ticks(), 1);
  platform_test::RunFor(1);
  EXPECT_EQ(Ticks(), 2);
  platform_test::RunFor(500);
  EXPECT_EQ(Ticks(), 3);
}

// A timer set while the window holds its timers is held too, and starts its rhythm when set.
TEST_F(HeldTimer, TimerSetWhileHeldIsHeldAndStartsItsRhythmWhenSet) {
  HoldTimers(window_, TRUE);
  platform_test::RunFor(250);
  SetTimer(window_, 2, 1000, nullptr);  // would tick at 1250, 2250, ...
  platform_test::RunFor(2000);
  EXPECT_EQ(Ticks(), 0);
  HoldTimers(window_, FALSE);  // at 2250: the tick of 2250 is due now
  platform_test::RunFor(0);
  ASSERT_EQ(Ticks(), 1);
  EXPECT_EQ(Log().back().wParam, 2u);
}

TEST_F(HeldTimer, FiredTimerStillComes) {
  HoldTimers(window_, TRUE);
  platform_test::FireTimer(window_, 1);
  platform_test::ProcessPending();
  EXPECT_EQ(Ticks(), 1);
}

TEST_F(HeldTimer, HoldsOnlyItsOwnWindowsTimers) {
  HWND other = TopLevel();
  SetTimer(other, 1, 500, nullptr);
  HoldTimers(window_, TRUE);
  platform_test::RunFor(1000);
  EXPECT_EQ(Ticks(), 0);
  EXPECT_EQ(CountOf(other, WM_TIMER), 2);
  EXPECT_FALSE(platform_test::TimersHeld(other));
}

TEST_F(TimerHoldTest, NoWindowNoHold) {
  EXPECT_FALSE(HoldTimers(nullptr, TRUE));
  EXPECT_FALSE(platform_test::TimersHeld(nullptr));
}

}  // namespace
}  // namespace core_test
