// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/playtest_command.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>

#include "app/figure_check.h"
#include "figures/figure_file.h"
#include "figures/figure_set.h"
#include "os/translation.h"

namespace {

// Set by Ctrl-C (SIGINT): the games stop after the one being played, and the report of those
// finished is printed.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

// How often the progress line on a terminal is written anew.
constexpr auto kProgressEvery = std::chrono::milliseconds(500);

// Tells the progress on standard error when that is a terminal (a long run shows it is alive),
// and stops the games at Ctrl-C.
PlaytestProgress ProgressOnTerminal() {
  const bool terminal = isatty(STDERR_FILENO) != 0;
  auto last = std::chrono::steady_clock::now();
  return [terminal, last](int done, int total) mutable {
    const auto now = std::chrono::steady_clock::now();
    if (terminal && (now - last >= kProgressEvery || done == total)) {
      last = now;
      std::fputs("\r", stderr);
      std::fprintf(stderr, Translate("%d of %d games played"), done, total);
      if (done == total) std::fputs("\n", stderr);
    }
    if (interrupted && terminal) std::fputs("\n", stderr);
    return interrupted == 0;
  };
}

}  // namespace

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
  std::fflush(stdout);
  interrupted = 0;
  const auto previous = std::signal(SIGINT, OnInterrupt);
  const PlaytestReport report = RunPlaytest(set.records, options, ProgressOnTerminal());
  std::signal(SIGINT, previous);
  if (report.cancelled) {
    std::printf(Translate("Stopped after %llu of %d games; the report of those:\n"),
                static_cast<unsigned long long>(report.games), options.games);
  }
  for (const std::string& line : PlaytestTable(report, set.records)) {
    std::printf("%s\n", line.c_str());
  }
  std::printf("%s\n", PlaytestSummary(report).c_str());
  std::fflush(stdout);
  FreeFigureSet(set);
  return report.cancelled ? 130 : 0;  // 128 + SIGINT, as a shell reports an interrupted program
}
