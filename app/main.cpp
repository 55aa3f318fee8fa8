// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry: the command line first (options that need no window end the program
// there; zoom and key repeat are set up before the first window), then the game.
#include <optional>

#include "app/command_line.h"
#include "app/start_up.h"
#include "platform/platform.h"

int WinMain(HINSTANCE instance, HINSTANCE, const char*, int cmdShow) {
  if (const std::optional<int> exitCode = RunCommandLine(CommandLineArguments())) return *exitCode;
  return StartProgram(instance, cmdShow);
}
