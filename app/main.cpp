// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry: the player's language first (the catalogues lie beside the program or in
// ../share/locale, as its other files do), then the command line (options that need no window
// end the program there; zoom and key repeat are set up before the first window), then the game.
#include <optional>

#include "app/command_line.h"
#include "app/start_up.h"
#include "base/settings.h"
#include "os/translation.h"
#include "platform/platform.h"

int WinMain(HINSTANCE instance, HINSTANCE, const char*, int cmdShow) {
  StartTranslations(LocaleFolderOf(ProgramDirectory(nullptr)));
  if (const std::optional<int> exitCode = RunCommandLine(CommandLineArguments())) return *exitCode;
  return StartProgram(instance, cmdShow);
}
