// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/playtest_command.h"

#include <cstdio>
#include <string>

#include "app/figure_check.h"
#include "figures/figure_file.h"
#include "figures/figure_set.h"

int PlaytestCommand(const char* fileName, const PlaytestOptions& options) {
  FigureSet set;
  if (!LoadFigureFileForCommand(fileName, set)) return 1;
  const std::string mode = options.level == 0 ? std::string("in the traditional mode")
                                              : "at level " + std::to_string(options.level);
  std::printf("Playtest of %s: %d %s %s on %d by %d, seed %u%s\n", BaseFileName(fileName).c_str(),
              options.games, options.games == 1 ? "game" : "games", mode.c_str(), options.width,
              options.height, options.seed, options.lookahead ? "" : ", without looking ahead");
  const PlaytestReport report = RunPlaytest(set.records, options);
  for (const std::string& line : PlaytestTable(report, set.records)) {
    std::printf("%s\n", line.c_str());
  }
  std::printf("%s\n", PlaytestSummary(report).c_str());
  std::fflush(stdout);
  FreeFigureSet(set);
  return 0;
}
