// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's moves and a whole game of a simple strategy. The engine's windows are 0 here,
// so that every call into the windowing layer returns at once and only the engine is timed.
#include <benchmark/benchmark.h>

#include "engine/falling_piece.h"
#include "engine/landing.h"
#include "engine/levels.h"
#include "engine/playfield.h"
#include "engine/random.h"
#include "engine/tests/drop_strategy.h"
#include "engine/tests/test_figures.h"

namespace {

// A 12 by 20 field prepared for level 1 with the seven test figures.
void PrepareGame() {
  UseTestFigures();
  playfield.width = 12;
  playfield.height = 20;
  SetWallMasks(playfield.width);
  SeedRandom(1);
  PrepareLevel(1);
  ChooseNextFigure();
  resting = false;
}

void BM_MoveLeft(benchmark::State& state) {
  PrepareGame();
  NewPiece();
  const FallingPiece start = pieceInPlay;
  for (auto _ : state) {
    pieceInPlay = start;
    benchmark::DoNotOptimize(MoveLeft());
  }
}
BENCHMARK(BM_MoveLeft);

void BM_TurnPiece(benchmark::State& state) {
  PrepareGame();
  MakePiece(kTee - 1, pieceInPlay, 0);
  pieceInPlay.row = 3;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TurnPiece(true));
  }
}
BENCHMARK(BM_TurnPiece);

void BM_FitsBelow(benchmark::State& state) {
  PrepareGame();
  NewPiece();
  for (auto _ : state) {
    benchmark::DoNotOptimize(FitsBelow());
  }
}
BENCHMARK(BM_FitsBelow);

void BM_NewPiece(benchmark::State& state) {
  PrepareGame();
  for (auto _ : state) {
    NewPiece();
    benchmark::DoNotOptimize(pieceInPlay.masks);
  }
}
BENCHMARK(BM_NewPiece);

// Whole games on a 12 by 20 field: each piece is placed by DropDeepest and landed by the
// ticks; a game ends when a new piece cannot fall, and the next one starts on a new field.
void BM_FullGame(benchmark::State& state) {
  PrepareGame();
  NewPiece();
  long pieces = 0;
  long games = 0;
  for (auto _ : state) {
    DropDeepest();
    bool landed = false;
    while (!landed) StepDown(landed);
    NewPiece();
    ++pieces;
    if (!FitsBelow()) {
      ++games;
      PrepareLevel(1);
      ChooseNextFigure();
      NewPiece();
    }
  }
  state.SetItemsProcessed(pieces);
  state.counters["pieces_per_game"] =
      benchmark::Counter(static_cast<double>(pieces) / static_cast<double>(games + 1));
}
BENCHMARK(BM_FullGame);

}  // namespace
