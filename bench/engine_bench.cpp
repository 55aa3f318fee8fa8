// The engine's moves and a whole game of a simple strategy. The engine's windows are 0 here,
// so that every call into the windowing layer returns at once and only the engine is timed.
#include <benchmark/benchmark.h>

#include "engine/falling_piece.h"
#include "engine/landing.h"
#include "engine/levels.h"
#include "engine/playfield.h"
#include "engine/random.h"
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

// Tries every turn and every column for the piece in play and leaves it, dropped, where its
// lowest block comes to lie deepest; ties go to the first tried.
void DropDeepest() {
  const FallingPiece start = pieceInPlay;
  int bestTurns = 0;
  int bestShift = 0;
  int bestDepth = -1;
  for (int turns = 0; turns < 4; ++turns) {
    for (int shift = -playfield.width; shift <= playfield.width; ++shift) {
      pieceInPlay = start;
      bool placed = true;
      for (int t = 0; t < turns && placed; ++t) placed = TurnPiece(true);
      for (int s = 0; s < shift && placed; ++s) placed = MoveRight();
      for (int s = 0; s > shift && placed; --s) placed = MoveLeft();
      if (!placed) continue;
      DropPiece();
      int lowest = 3;
      while (lowest > 0 && pieceInPlay.masks[lowest] == 0) --lowest;
      if (pieceInPlay.row + lowest > bestDepth) {
        bestDepth = pieceInPlay.row + lowest;
        bestTurns = turns;
        bestShift = shift;
      }
    }
  }
  pieceInPlay = start;
  for (int t = 0; t < bestTurns; ++t) TurnPiece(true);
  for (int s = 0; s < bestShift; ++s) MoveRight();
  for (int s = 0; s > bestShift; --s) MoveLeft();
  DropPiece();
}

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
