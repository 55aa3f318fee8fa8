// SPDX-License-Identifier: GPL-3.0-or-later
// The computer player's speed and strength. The playtest plays the shipped figure set on a 12 by
// 20 field (its rate is the "pieces_per_second" counter: the playtest must reach 100,000 on
// one core), and the seven four-block figures on a 10 by 20 field without obstacles, where at
// least 9 of 10 games must reach 10,000 pieces (counter "games_at_limit"; the run fails below).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/player.h"
#include "engine/playtest.h"
#include "engine/tests/test_figures.h"
#include "figures/figure_file.h"
#include "figures/figure_set.h"

namespace {

// The shipped figure set, read as the game reads it but without loading bitmaps.
std::vector<FigureRecord> ShippedFigures() {
  FigureSet set;
  const std::string path = std::string(TUMBIX_BUILD_DIR) + "/tumbix.fig";
  if (!LoadFigureFile(path.c_str(), false, set)) return {};
  return std::move(set.records);
}

// Whole playtest games of the shipped set in the traditional mode on 12 by 20; each iteration
// is one game of at most 10,000 pieces, the seed moving on with each.
void BM_PlaytestShippedSet(benchmark::State& state) {
  const std::vector<FigureRecord> figures = ShippedFigures();
  if (figures.empty()) {
    state.SkipWithError("the shipped figure set could not be read");
    return;
  }
  PlaytestOptions options;
  std::vector<FigureTally> tally;
  std::uint64_t pieces = 0;
  std::uint32_t seed = 1;
  for (auto _ : state) {
    const PlaytestGame game = PlayPlaytestGame(figures, options, seed++, tally);
    pieces += game.pieces;
    benchmark::DoNotOptimize(game.score);
  }
  state.counters["pieces_per_second"] =
      benchmark::Counter(static_cast<double>(pieces), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlaytestShippedSet)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One choice of the player for every figure of the shipped set on a field half full of a
// rough stack, the place it spends its time in.
void BM_ChooseMove(benchmark::State& state) {
  const std::vector<FigureRecord> figures = ShippedFigures();
  if (figures.empty()) {
    state.SkipWithError("the shipped figure set could not be read");
    return;
  }
  Playfield field;
  field.width = 12;
  field.height = 20;
  SetWallMasks(field, 12);
  ResetPlayfield(field);
  for (int y = 10; y < 20; ++y) {
    for (int v = 0; v < 12; ++v) {
      if ((v * 7 + y * 3) % 5 != 0) SetBlock(field, v, y, 1);
    }
  }
  const Board board = BoardOf(field);
  std::size_t f = 0;
  for (auto _ : state) {
    PlayerPiece piece;
    piece.shapes = figures[f].turns;
    piece.column = 12 - SpawnShiftFor(12) - 2;
    piece.row = 0;
    benchmark::DoNotOptimize(ChooseMove(board, piece));
    f = (f + 1) % figures.size();
  }
}
BENCHMARK(BM_ChooseMove);

// Ten games of the seven four-block figures on 10 by 20 in the traditional mode.
void BM_PlayerStrength(benchmark::State& state) {
  std::vector<FigureRecord> figures = TestFigureRecords();
  for (FigureRecord& figure : figures) figure.level = 1;  // all seven from the start
  PlaytestOptions options;
  options.games = 10;
  options.width = 10;
  options.height = 20;
  int atLimit = 0;
  double meanLines = 0;
  for (auto _ : state) {
    const PlaytestReport report = RunPlaytest(figures, options);
    atLimit = GamesAtLimit(report);
    meanLines = MeanLines(report);
  }
  state.counters["games_at_limit"] = atLimit;
  state.counters["mean_lines"] = meanLines;
  if (atLimit < 9) state.SkipWithError("fewer than 9 of 10 games reached 10,000 pieces");
}
BENCHMARK(BM_PlayerStrength)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
