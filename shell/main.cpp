// Start-up of the program.
#include <cstdio>

#include "shell/platform/platform.h"

int WinMain(HINSTANCE, HINSTANCE, const char*, int) {
  std::fprintf(stderr, "Tumbix is not playable yet: the main window is still being built.\n");
  return 1;
}
