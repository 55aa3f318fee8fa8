// Start-up of the program.
#include <cstdio>
#include <string>
#include <vector>

#include "figures/figure_check.h"
#include "shell/platform/platform.h"

namespace {

// `tumbix --check-figures FILE`: checks a figure file without opening a window.
int RunFigureCheck(const std::vector<std::string>& arguments) {
  if (arguments.size() != 2) {
    std::fprintf(stderr, "usage: tumbix %s FILE\n", kCheckFiguresOption);
    return 2;
  }
  return CheckFigureFileCommand(arguments[1].c_str());
}

}  // namespace

int WinMain(HINSTANCE, HINSTANCE, const char*, int) {
  const std::vector<std::string>& arguments = CommandLineArguments();
  if (!arguments.empty() && arguments[0] == kCheckFiguresOption) {
    return RunFigureCheck(arguments);
  }
  std::fprintf(stderr, "Tumbix is not playable yet: the main window is still being built.\n");
  return 1;
}
