// SPDX-License-Identifier: GPL-3.0-or-later
// Test hooks of what a start and an idle program do: held timers and the wait cursor.
#include "platform/internal.h"
#include "platform/test_hooks/test_hooks.h"

namespace platform_test {

bool TimersHeld(HWND hwnd) {
  platform::Window* w = platform::FromHandle(hwnd);
  return w && w->timersHeld;
}

bool CursorShown(HCURSOR cursor) { return platform::CursorOnScreen(cursor); }

}  // namespace platform_test
