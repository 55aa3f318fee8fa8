// SPDX-License-Identifier: GPL-3.0-or-later
// The program brought up headless for a benchmark, as start-up brings it up, with the shipped
// files of the build beside it; and taken down again.
#pragma once

#include <string>

#include "app/start_up.h"
#include "base/window_handles.h"
#include "engine/random.h"
#include "platform/test_hooks/test_hooks.h"

inline void BringUpProgramForBench() {
  static const bool registered = (RegisterProgram(ProgramInstance()), true);
  (void)registered;
  platform_test::Reset();
  platform_test::SetModulePath(std::string(TUMBIX_BUILD_DIR) + "/tumbix");
  CreateMainWindow(SW_SHOWNORMAL);
  PrepareGame();
  SeedRandom(1);
}

inline void StopProgramForBench() {
  DestroyWindow(mainWindow);
  platform_test::Reset();
  platform_test::SetModulePath("");
}
