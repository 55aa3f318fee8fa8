// SPDX-License-Identifier: GPL-3.0-or-later
// The program's main routine: hands the command line to WinMain.
#include <string>

#include "platform/internal.h"

int main(int argc, char** argv) {
  platform::StartLayer(argc, argv);
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  return WinMain(ProgramInstance(), nullptr, commandLine.c_str(), SW_SHOWNORMAL);
}
