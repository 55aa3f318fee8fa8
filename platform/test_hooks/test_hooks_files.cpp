// SPDX-License-Identifier: GPL-3.0-or-later
// Test hooks of the file services: a failing step of the next rewrite, and the wait for
// another program's lock.
#include <algorithm>

#include "platform/internal.h"
#include "platform/test_hooks/test_hooks.h"

namespace platform_test {

void FailFileStep(FileStep step, int error) {
  os::FileTestSettings& tests = os::FileTestState();
  tests.failingStep = static_cast<int>(step);
  tests.failingError = error;
}

void SetLockWait(int milliseconds) {
  os::FileTestState().lockWaitMilliseconds = std::max(0, milliseconds);
}

}  // namespace platform_test
