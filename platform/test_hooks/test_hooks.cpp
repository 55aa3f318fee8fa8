// SPDX-License-Identifier: GPL-3.0-or-later
// The test hooks of the layer's start, reset, queue, clock, timers, windows and files
// (test_hooks.h). They live in the library tumbix_test_hooks, which tests, benchmarks and fuzz
// targets link and the program does not; what they set inside the layer they reach through
// test_seams.h.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/test_hooks/test_hooks.h"
#include "platform/test_hooks/test_seams.h"

namespace platform_test {

using platform::Clock;

// --- Start and reset --------------------------------------------------------------------------

void InitForTests(int& argc, char** argv) {
  // Tests never need a display; a caller that wants one sets the platform itself.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::StartLayer(argc, argv);
  platform::SetTestRun(true);  // boxes and dialogs answer from the test's queue
}

void Reset() { platform::ResetLayer(); }

// --- The queue --------------------------------------------------------------------------------

int ProcessPending() { return platform::DispatchDue(Clock::time_point::min()); }

void RunFor(int milliseconds) {
  auto deadline = platform::ClockNow() + std::chrono::milliseconds(std::max(0, milliseconds));
  if (platform::ClockStopped()) {
    // Only this loop moves the clock: from one due tick or key repeat to the next.
    for (;;) {
      platform::DispatchDue(platform::ClockNow());
      const std::optional<Clock::time_point> next = platform::NextDue();
      const Clock::time_point to = next && *next < deadline ? *next : deadline;
      if (to <= platform::ClockNow()) break;
      platform::MoveStoppedClock(to);
    }
  }
  MSG msg;
  for (auto now = platform::ClockNow(); now < deadline; now = platform::ClockNow()) {
    if (platform::TakeMessage(&msg, nullptr, 0, 0, true)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(int(msg.wParam));
        return;
      }
      platform::FilterAndDispatch(msg);
      continue;
    }
    platform::WaitForWork(
        int(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count()));
  }
  // Whatever fell due within the time still comes, however late the last wait woke.
  platform::DispatchDue(deadline);
}

int QueuedCount() { return platform::QueuedCount(); }

// --- Windows ----------------------------------------------------------------------------------

std::vector<HWND> WindowsOfClass(const char* className) {
  std::vector<HWND> found;
  for (platform::Window* w : platform::AllWindows()) {
    if (!w->destroyed && w->windowClass &&
        platform::SameName(w->windowClass->name.c_str(), className)) {
      found.push_back(platform::HandleOf(w));
    }
  }
  return found;
}

// --- Timers and the clock ---------------------------------------------------------------------

void StopClock() { platform::StopClock(); }

void AdvanceClock(int milliseconds) {
  platform::StopClock();
  platform::MoveStoppedClock(platform::ClockNow() +
                             std::chrono::milliseconds(std::max(0, milliseconds)));
}

void SetTimerLimit(int limit) { platform::SetTimerLimit(limit); }
UINT TimerPeriod(HWND hwnd, UINT id) { return platform::TimerPeriod(hwnd, id); }
void FireTimer(HWND hwnd, UINT id) { platform::FireTimer(hwnd, id); }

// --- Files and paths --------------------------------------------------------------------------

void SetModulePath(const std::string& path) { platform::SetModulePath(path); }
void FailWritesAfter(long bytes) { platform::FailWritesAfter(bytes); }

}  // namespace platform_test
