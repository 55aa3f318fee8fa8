// SPDX-License-Identifier: GPL-3.0-or-later
// The message queue, the loop and the timers: the order callers rely on.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "platform/desktop.h"
#include "platform/internal.h"
#include "platform/tests/core_fixture.h"

namespace core_test {
namespace {

constexpr UINT kPing = WM_USER + 1;
constexpr UINT kPong = WM_USER + 2;

using MessageTest = CoreTest;

TEST_F(MessageTest, SendRunsTheReceiverBeforeItReturnsAndPostWaitsForTheLoop) {
  HWND w = TopLevel();
  platform_test::ProcessPending();
  Log().clear();
  SendMessage(w, kPing, 7, 0);
  EXPECT_EQ(Messages(w), std::vector<UINT>{kPing});
  PostMessage(w, kPong, 8, 0);
  EXPECT_EQ(CountOf(w, kPong), 0);
  EXPECT_EQ(platform_test::QueuedCount(), 1);
  platform_test::ProcessPending();
  EXPECT_EQ(Messages(w), (std::vector<UINT>{kPing, kPong}));
  EXPECT_EQ(Log().back().wParam, 8u);
}

TEST_F(MessageTest, MessagesToHandleZeroOrAGoneWindowDoNothing) {
  EXPECT_EQ(SendMessage(nullptr, kPing, 0, 0), 0);
  HWND w = TopLevel();
  PostMessage(w, kPing, 0, 0);
  DestroyWindow(w);
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(SendMessage(w, kPing, 0, 0), 0);
  EXPECT_FALSE(PostMessage(w, kPing, 0, 0));
  Log().clear();
  EXPECT_EQ(platform_test::ProcessPending(), 0);  // the posted message went with its window
  EXPECT_TRUE(Log().empty());
}

// A handle is the window's address, so a window made after another one is gone may have the
// gone one's handle. A message still queued for the gone window must not reach it.
TEST_F(MessageTest, MessagesOfAGoneWindowNeverReachALaterWindowWithItsHandle) {
  HWND first = TopLevel();
  HWND gone = TopLevel();
  platform_test::ProcessPending();
  PostMessage(first, kPing, 0, 0);
  PostMessage(gone, kPong, 0, 0);
  DestroyWindow(gone);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));  // the gone window's memory is freed
  ASSERT_EQ(msg.message, kPing);
  std::vector<HWND> later;
  for (int i = 0; i < 4; ++i) later.push_back(TopLevel());
  Log().clear();
  platform_test::ProcessPending();
  for (HWND w : later) EXPECT_EQ(CountOf(w, kPong), 0);
}

// Posted messages and input come in arrival order, then a paint, then a timer tick, whatever
// order they were raised in.
TEST_F(MessageTest, PostedComeBeforePaintAndPaintBeforeTimer) {
  HWND w = TopLevel();
  platform_test::ProcessPending();
  ASSERT_EQ(SetTimer(w, 1, 60000, nullptr), 1u);
  Log().clear();
  platform_test::FireTimer(w, 1);
  InvalidateRect(w, nullptr, TRUE);
  PostMessage(w, kPing, 0, 0);
  platform_test::PressKey(w, VK_LEFT);
  EXPECT_EQ(Messages(w), (std::vector<UINT>{kPing, WM_KEYDOWN, WM_KEYUP, WM_PAINT, WM_TIMER}));
}

TEST_F(MessageTest, TwoInvalidationsGiveOnePaintOfBothRectangles) {
  HWND w = TopLevel();
  platform_test::ProcessPending();
  Log().clear();
  RECT a{10, 10, 20, 20}, b{40, 5, 50, 15};
  InvalidateRect(w, &a, FALSE);
  InvalidateRect(w, &b, FALSE);
  platform_test::ProcessPending();
  ASSERT_EQ(CountOf(w, WM_PAINT), 1);
  RECT painted = Log().back().paint;
  EXPECT_EQ(painted.left, 10);
  EXPECT_EQ(painted.top, 5);
  EXPECT_EQ(painted.right, 50);
  EXPECT_EQ(painted.bottom, 20);
}

TEST_F(MessageTest, UpdateWindowPaintsAtOnceAndNotAgain) {
  HWND w = TopLevel();
  platform_test::ProcessPending();
  Log().clear();
  InvalidateRect(w, nullptr, TRUE);
  UpdateWindow(w);
  EXPECT_EQ(CountOf(w, WM_PAINT), 1);
  EXPECT_TRUE(platform::IsEmpty(platform_test::UpdateRect(w)));
  platform_test::ProcessPending();
  UpdateWindow(w);
  EXPECT_EQ(CountOf(w, WM_PAINT), 1);
}

// A procedure that takes WM_PAINT without BeginPaint is not asked again and again.
LRESULT LazyPainter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT || message == WM_ACTIVATE) {
    Log().push_back(Seen{hwnd, message, wParam, lParam, RECT{}});
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(MessageTest, PaintWithoutBeginPaintIsNotRepeated) {
  RegisterProcedure("CoreLazyPainter", LazyPainter);
  HWND w = CreateWindow("CoreLazyPainter", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, 0,
                        nullptr, nullptr);
  // The one paint, and the window's activation where showing it made it the active window.
  const int dispatched = platform_test::ProcessPending();
  EXPECT_EQ(dispatched, 1 + CountOf(w, WM_ACTIVATE));
  EXPECT_EQ(CountOf(w, WM_PAINT), 1);
}

TEST_F(MessageTest, TimerTicksCarryTheIdAndCoalesce) {
  HWND w = TopLevel();
  platform_test::ProcessPending();
  SetTimer(w, 5, 60000, nullptr);
  Log().clear();
  platform_test::FireTimer(w, 5);
  platform_test::FireTimer(w, 5);
  platform_test::ProcessPending();
  ASSERT_EQ(CountOf(w, WM_TIMER), 1);
  EXPECT_EQ(Log().back().wParam, 5u);
}

TEST_F(MessageTest, RunningTimerTicksUntilKilled) {
  HWND w = TopLevel();
  SetTimer(w, 2, 5, nullptr);
  platform_test::RunFor(60);
  EXPECT_GE(CountOf(w, WM_TIMER), 1);
  platform_test::FireTimer(w, 2);
  EXPECT_TRUE(KillTimer(w, 2));
  Log().clear();
  platform_test::RunFor(30);
  EXPECT_EQ(CountOf(w, WM_TIMER), 0);
  EXPECT_EQ(platform_test::TimerPeriod(w, 2), 0u);
  EXPECT_FALSE(KillTimer(w, 2));
}

TEST_F(MessageTest, SetTimerPastTheLimitGivesZero) {
  HWND w = TopLevel();
  platform_test::SetTimerLimit(2);
  EXPECT_EQ(SetTimer(w, 1, 1000, nullptr), 1u);
  EXPECT_EQ(SetTimer(w, 2, 1000, nullptr), 2u);
  EXPECT_EQ(SetTimer(w, 3, 1000, nullptr), 0u);
  // Setting a timer the window has already restarts it, with no new slot needed.
  EXPECT_EQ(SetTimer(w, 2, 250, nullptr), 2u);
  EXPECT_EQ(platform_test::TimerPeriod(w, 2), 250u);
  KillTimer(w, 1);
  EXPECT_EQ(SetTimer(w, 3, 1000, nullptr), 3u);
}

TEST_F(MessageTest, TimersOfADestroyedWindowStop) {
  HWND w = TopLevel();
  SetTimer(w, 1, 1000, nullptr);
  DestroyWindow(w);
  EXPECT_EQ(platform_test::TimerPeriod(w, 1), 0u);
  platform_test::SetTimerLimit(1);
  HWND other = TopLevel();
  EXPECT_EQ(SetTimer(other, 1, 1000, nullptr), 1u);  // the slot is free again
}

TEST_F(MessageTest, GetMessageGivesFalseForQuitWithTheExitCode) {
  HWND w = TopLevel();
  PostMessage(w, kPing, 0, 0);
  PostQuitMessage(3);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, kPing);
  DispatchMessage(&msg);
  while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);  // the first paint may come first
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(MessageTest, PeekMessageWithoutRemoveLeavesTheMessage) {
  HWND w = TopLevel();
  platform_test::ProcessPending();
  PostMessage(w, kPing, 1, 2);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, kPing);
  EXPECT_EQ(platform_test::QueuedCount(), 1);
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(platform_test::QueuedCount(), 0);
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageTest, PeekMessageFiltersByWindowAndRange) {
  HWND a = TopLevel();
  HWND b = TopLevel();
  platform_test::ProcessPending();
  PostMessage(a, kPing, 0, 0);
  PostMessage(b, kPong, 0, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, kPong);
  EXPECT_FALSE(PeekMessage(&msg, nullptr, kPong, kPong, PM_REMOVE));
  ASSERT_TRUE(PeekMessage(&msg, nullptr, kPing, kPing, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, a);
}

// A modal loop drains the same queue: posted messages and timer ticks keep arriving, and a
// filter of the loop sees messages first.
TEST_F(MessageTest, ModalLoopKeepsTheQueueGoingAndAsksItsFilterFirst) {
  HWND w = TopLevel();
  SetTimer(w, 1, 60000, nullptr);
  platform_test::FireTimer(w, 1);
  PostMessage(w, kPing, 0, 0);
  PostMessage(w, kPong, 0, 0);
  int filtered = 0;
  platform::ScopedMessageFilter filter([&](MSG& m) {
    if (m.message != kPong) return false;
    ++filtered;
    return true;
  });
  bool ended = platform::RunLoopUntil([&] { return CountOf(w, WM_TIMER) > 0; });
  EXPECT_TRUE(ended);
  EXPECT_EQ(CountOf(w, kPing), 1);
  EXPECT_EQ(CountOf(w, kPong), 0);
  EXPECT_EQ(filtered, 1);
}

TEST_F(MessageTest, ModalLoopEndsOnQuitAndLeavesItForTheOuterLoop) {
  TopLevel();
  PostQuitMessage(9);
  EXPECT_FALSE(platform::RunLoopUntil([] { return false; }));
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
  EXPECT_EQ(msg.wParam, 9u);
}

// A loop of Qt's own (a Qt dialog's exec, a context menu) does not starve the queue: posted
// messages and timer ticks still reach the windows while it runs.
TEST_F(MessageTest, QtNestedLoopKeepsTheQueueGoing) {
  HWND w = TopLevel();
  platform_test::ProcessPending();
  SetTimer(w, 1, 60000, nullptr);
  Log().clear();
  QEventLoop loop;
  QTimer
      giveUp;  // ends the loop should the queue starve, so that the test fails instead of hanging
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
  giveUp.start(5000);
  QTimer::singleShot(0, [&] {
    PostMessage(w, kPing, 0, 0);
    platform_test::FireTimer(w, 1);
  });
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
    if (CountOf(w, WM_TIMER) > 0) loop.quit();
  });
  watch.start(1);
  loop.exec();
  EXPECT_TRUE(giveUp.isActive());
  EXPECT_EQ(Messages(w), (std::vector<UINT>{kPing, WM_TIMER}));
}

TEST_F(MessageTest, TranslateMessageTurnsAKeyIntoItsCharacterNext) {
  HWND w = TopLevel();
  platform_test::ProcessPending();
  Log().clear();
  platform_test::PressKey(w, VK_SPACE);
  EXPECT_EQ(Messages(w), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
  EXPECT_EQ(Log()[1].wParam, WPARAM(' '));
  Log().clear();
  platform_test::PressKey(w, VK_F1);
  EXPECT_EQ(Messages(w), (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
  EXPECT_EQ(Log()[0].wParam, WPARAM(VK_F1));
}

}  // namespace
}  // namespace core_test
