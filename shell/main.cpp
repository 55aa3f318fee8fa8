// Start-up of the program.
#include <cstdio>

#include "shell/command_line.h"
#include "shell/platform/platform.h"

int WinMain(HINSTANCE, HINSTANCE, const char*, int) {
  // The condition tests whether there is an exit code, not its value, so a code of 0 also ends the
  // program here.
  if (const std::optional<int> exitCode = RunCommandLine(CommandLineArguments())) return *exitCode;
  std::fprintf(stderr, "Tumbix is not playable yet: the main window is still being built.\n");
  return 1;
}
