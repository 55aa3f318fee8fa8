// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/playtest_command.h"

#include <cstdio>
#include <string>

#include "app/figure_check.h"
#include "figures/figure_file.h"
#include "figures/figure_set.h"
#include "os/translation.h"

int PlaytestCommand(const char* fileName, const PlaytestOptions& options) {
  FigureSet set;
  if (!LoadFigureFileForCommand(fileName, set)) return 1;
  const std::string name = BaseFileName(fileName);
  const char* lookahead = options.lookahead ? "" : Translate(", without looking ahead");
  if (options.level == 0) {
    std::printf(TranslatePlural("Playtest of %s: %d game in the traditional mode on %d by %d, "
                                "seed %u%s\n",
                                "Playtest of %s: %d games in the traditional mode on %d by %d, "
                                "seed %u%s\n",
                                unsigned(options.games)),
                name.c_str(), options.games, options.width, options.height, options.seed,
                lookahead);
  } else {
    std::printf(TranslatePlural("Playtest of %s: %d game at level %d on %d by %d, seed %u%s\n",
                                "Playtest of %s: %d games at level %d on %d by %d, seed %u%s\n",
                                unsigned(options.games)),
                name.c_str(), options.games, options.level, options.width, options.height,
                options.seed, lookahead);
  }
  const PlaytestReport report = RunPlaytest(set.records, options);
  for (const std::string& line : PlaytestTable(report, set.records)) {
    std::printf("%s\n", line.c_str());
  }
  std::printf("%s\n", PlaytestSummary(report).c_str());
  std::fflush(stdout);
  FreeFigureSet(set);
  return 0;
}
