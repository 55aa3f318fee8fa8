// SPDX-License-Identifier: GPL-3.0-or-later
// The computer player's speed and strength, against the player as it was (bench/frozen_player.h)
// in the same run:
//   - BM_PlayerSpeed: pieces per CPU second of whole games of the seven four-block figures on 12
//     by 20 without looking ahead, today's player and the frozen one; it fails when today's is
//     not four times as fast.
//   - BM_PlaytestShippedSet: the playtest's rate with the shipped set (at least 100,000).
//   - BM_LevelsGame: the levels game from level 1 with the shipped set on 12 by 20, seeds 1 to 10,
//     looking ahead as the Demo does: a table of the levels each seed passed; it fails when
//     fewer than 9 of 10 games pass level 10.
//   - BM_LinesByLevel: the median lines of 20 games started at each level, the frozen player,
//     today's and today's looking ahead.
//   - BM_PlayerStrength: the seven four-block figures on 10 by 20, where at least 9 of 10 games
//     must reach 10,000 pieces.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/frozen_player.h"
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

// The seven four-block figures, all from level 1.
std::vector<FigureRecord> FourBlockFigures() {
  std::vector<FigureRecord> figures = TestFigureRecords();
  for (FigureRecord& figure : figures) figure.level = 1;
  return figures;
}

// The frozen player, asked as the playtest asks its player.
Move FrozenChooser(const Board& board, const PlayerPiece& piece, const PlayerPiece*) {
  const frozen::Move chosen = frozen::ChooseMove(board, piece);
  Move move;
  move.found = chosen.found;
  move.turn = chosen.turn;
  move.column = chosen.column;
  move.row = chosen.row;
  move.features.holes = chosen.features.holes;
  move.features.landingHalfRows = chosen.features.landingHalfRows;
  return move;
}

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The pieces and CPU seconds of the games played so far with one player, and the seed of the
// next game.
struct Played {
  std::uint64_t pieces = 0;
  double seconds = 0;
  std::uint32_t seed = 1;

  double PerSecond() const { return static_cast<double>(pieces) / seconds; }
};

// Plays games with these options until at least `pieces` more pieces have landed.
void Play(std::span<const FigureRecord> figures, const PlaytestOptions& options,
          std::uint64_t pieces, Played& played) {
  std::vector<FigureTally> tally;
  const std::uint64_t until = played.pieces + pieces;
  const double start = ThreadSeconds();
  while (played.pieces < until) {
    played.pieces += PlayPlaytestGame(figures, options, played.seed++, tally).pieces;
  }
  played.seconds += ThreadSeconds() - start;
}

void BM_PlayerSpeed(benchmark::State& state) {
  const std::vector<FigureRecord> figures = FourBlockFigures();
  PlaytestOptions options;
  options.pieceLimit = 20000;
  options.lookahead = false;
  PlaytestOptions frozenOptions = options;
  frozenOptions.chooser = FrozenChooser;
  // The two players take turns, ten rounds of about 0.1 CPU second each, so that a machine
  // slowed for a while by other work slows both alike.
  Played frozen;
  Played quick;
  for (auto _ : state) {
    for (int round = 0; round < 10; ++round) {
      Play(figures, frozenOptions, 20000, frozen);
      Play(figures, options, 100000, quick);
    }
  }
  const double before = frozen.PerSecond();
  const double today = quick.PerSecond();
  state.counters["pieces_per_cpu_second"] = today;
  state.counters["frozen_pieces_per_cpu_second"] = before;
  state.counters["times_as_fast"] = today / before;
  std::printf(
      "player speed, 12 by 20, seven four-block figures: %.0f pieces per CPU second, "
      "before %.0f (%.2f times), bit count %s\n",
      today, before, today / before, HardwareBitCount() ? "by the instruction" : "in place");
  if (today < 4 * before) state.SkipWithError("the player is not four times as fast as before");
}
BENCHMARK(BM_PlayerSpeed)->Unit(benchmark::kSecond)->Iterations(1);

// Whole playtest games of the shipped set in the traditional mode on 12 by 20; each iteration
// is one game of at most 10,000 pieces, the seed moving on with each.
void BM_PlaytestShippedSet(benchmark::State& state) {
  const std::vector<FigureRecord> figures = ShippedFigures();
  if (figures.empty()) {
    state.SkipWithError("the shipped figure set could not be read");
    return;
  }
  PlaytestOptions options;
  options.lookahead = false;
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

// The visible rows of a board, '#' a block, '.' a gap, each row indented.
void PrintBoard(const Board& board) {
  for (int y = 0; y < board.height; ++y) {
    std::string line = "        ";
    for (int v = 0; v < board.width; ++v) {
      line += (board.rows[y + kTopVisibleRow] >> (board.width - v) & 1) != 0 ? '#' : '.';
    }
    std::printf("%s\n", line.c_str());
  }
}

// The levels game: from level 1, 10 lines, then 15 for each of levels 2 to 10; at most 5,000
// pieces, far more than the 145 lines need.
void BM_LevelsGame(benchmark::State& state) {
  const std::vector<FigureRecord> figures = ShippedFigures();
  if (figures.empty()) {
    state.SkipWithError("the shipped figure set could not be read");
    return;
  }
  PlaytestOptions options;
  options.level = 1;
  options.pieceLimit = 5000;
  options.lookahead = state.range(0) != 0;
  int passed = 0;
  for (auto _ : state) {
    passed = 0;
    std::printf("levels game, shipped set, 12 by 20, %s:\n",
                options.lookahead ? "looking ahead" : "without looking ahead");
    std::printf("  seed  levels done  lines  pieces  passed level 10\n");
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
      std::vector<FigureTally> tally;
      Board end;
      const PlaytestGame game = PlayPlaytestGame(figures, options, seed, tally, &end);
      const bool won = game.levelsDone >= 10;
      passed += won ? 1 : 0;
      std::printf("  %4u  %11d  %5llu  %6llu  %s\n", seed, game.levelsDone,
                  static_cast<unsigned long long>(game.lines),
                  static_cast<unsigned long long>(game.pieces), won ? "yes" : "no");
      if (!won) PrintBoard(end);
    }
  }
  state.counters["passed_level_10"] = passed;
  if (options.lookahead && passed < 9) {
    state.SkipWithError("fewer than 9 of 10 games passed level 10");
  }
}
BENCHMARK(BM_LevelsGame)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

// The median lines of 20 games started at each level (0 the traditional mode), at most 2,000
// pieces a game: the player before, today's, and today's looking ahead.
void BM_LinesByLevel(benchmark::State& state) {
  const std::vector<FigureRecord> figures = ShippedFigures();
  if (figures.empty()) {
    state.SkipWithError("the shipped figure set could not be read");
    return;
  }
  for (auto _ : state) {
    std::printf("median lines of 20 games (at most 2,000 pieces), shipped set, 12 by 20:\n");
    std::printf("  level  before  today  looking ahead\n");
    for (int level = 0; level <= 10; ++level) {
      PlaytestOptions options;
      options.games = 20;
      options.level = level;
      options.pieceLimit = 2000;
      options.lookahead = false;
      PlaytestOptions frozenOptions = options;
      frozenOptions.chooser = FrozenChooser;
      PlaytestOptions ahead = options;
      ahead.lookahead = true;
      std::printf(
          "  %5d  %6.1f  %5.1f  %13.1f\n", level, MedianLines(RunPlaytest(figures, frozenOptions)),
          MedianLines(RunPlaytest(figures, options)), MedianLines(RunPlaytest(figures, ahead)));
      std::fflush(stdout);
    }
  }
}
BENCHMARK(BM_LinesByLevel)->Unit(benchmark::kSecond)->Iterations(1);

// Ten games of the seven four-block figures on 10 by 20 in the traditional mode.
void BM_PlayerStrength(benchmark::State& state) {
  const std::vector<FigureRecord> figures = FourBlockFigures();
  PlaytestOptions options;
  options.games = 10;
  options.width = 10;
  options.height = 20;
  options.lookahead = false;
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
