// The program's entry: checks a figure file from the command line, or starts the game.
#include <cstdio>
#include <string>
#include <vector>

#include "figures/figure_check.h"
#include "shell/platform/platform.h"
#include "shell/start_up.h"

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

int WinMain(HINSTANCE instance, HINSTANCE, const char*, int cmdShow) {
  const std::vector<std::string>& arguments = CommandLineArguments();
  if (!arguments.empty() && arguments[0] == kCheckFiguresOption) {
    return RunFigureCheck(arguments);
  }
  return StartProgram(instance, cmdShow);
}
