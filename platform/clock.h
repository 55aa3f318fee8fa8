// SPDX-License-Identifier: GPL-3.0-or-later
// The layer's clock as the program reads it: the clock that timers and message times follow,
// which a test can stop and move by hand (platform/test_hooks/test_hooks.h).
#pragma once

#include "platform/platform.h"

// Milliseconds since the layer started; wraps round after 49 days, so that only differences of
// two readings mean anything.
DWORD GetTickCount();
