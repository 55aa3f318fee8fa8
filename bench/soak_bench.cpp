// SPDX-License-Identifier: GPL-3.0-or-later
// A soak: a million pieces played headless by a simple strategy, game after game (a game ends
// when a piece has no room, or after kLongestGame pieces), each game at the next of levels 1
// to 10 and the traditional mode (level 0, with its speed-up
// ticking), on the engine alone (its windows are 0, so every call into the windowing layer
// returns at once). Reports pieces per second, and the resident memory and the open descriptors
// before and after, which must not grow with the pieces.
#include <benchmark/benchmark.h>

#include <dirent.h>

#include <fstream>
#include <string>

#include "engine/falling_piece.h"
#include "engine/landing.h"
#include "engine/levels.h"
#include "engine/playfield.h"
#include "engine/random.h"
#include "engine/tests/drop_strategy.h"
#include "engine/tests/test_figures.h"

namespace {

constexpr long kSoakPieces = 1000000;
// A game that the strategy would play for ever ends after this many pieces, so that the soak
// goes through every level many times.
constexpr long kLongestGame = 5000;

// The resident memory of this process in KiB (VmRSS), 0 when it cannot be read.
double ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stod(line.substr(6));
  }
  return 0;
}

// The descriptors this process has open.
double OpenDescriptors() {
  DIR* directory = opendir("/proc/self/fd");
  if (directory == nullptr) return 0;
  int count = 0;
  while (readdir(directory) != nullptr) ++count;
  closedir(directory);
  return count - 3;  // ".", ".." and the directory's own descriptor
}

// Prepares a 12 by 20 field for `level` and the first piece.
void StartGame(WORD level) {
  PrepareLevel(level);
  ChooseNextFigure();
  resting = false;
  NewPiece();
}

void BM_SoakMillionPieces(benchmark::State& state) {
  UseTestFigures();
  playfield.width = 12;
  playfield.height = 20;
  SetWallMasks(playfield.width);
  SeedRandom(1);
  const double memoryBefore = ResidentKilobytes();
  const double descriptorsBefore = OpenDescriptors();
  long pieces = 0;
  long games = 0;
  for (auto _ : state) {
    WORD level = 1;
    long gamePieces = 0;
    StartGame(level);
    for (long i = 0; i < kSoakPieces; ++i, ++gamePieces) {
      DropDeepest();
      bool landed = false;
      while (!landed) StepDown(landed);
      if (level == 0) SpeedUp();  // the traditional mode's clock
      NewPiece();
      ++pieces;
      if (!FitsBelow() || gamePieces == kLongestGame) {
        ++games;
        gamePieces = 0;
        level = static_cast<WORD>((level + 1) % kLevelCount);
        StartGame(level);
      }
    }
  }
  state.SetItemsProcessed(pieces);
  state.counters["games"] = benchmark::Counter(static_cast<double>(games));
  state.counters["rss_kib_before"] = memoryBefore;
  state.counters["rss_kib_after"] = ResidentKilobytes();
  state.counters["fds_before"] = descriptorsBefore;
  state.counters["fds_after"] = OpenDescriptors();
}
BENCHMARK(BM_SoakMillionPieces)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
