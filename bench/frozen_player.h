// SPDX-License-Identifier: GPL-3.0-or-later
// The computer player as it was before its landings were rated incrementally: a frozen copy,
// kept so that the benchmarks measure the player of today against it in the same run. It rates
// every landing by measuring the whole field again, with six features and fixed weights.
#pragma once

#include <cstdint>

#include "engine/player.h"

namespace frozen {

struct Features {
  int landingHalfRows = 0;
  int rowsRemoved = 0;
  int erodedCells = 0;
  int rowTransitions = 0;
  int columnTransitions = 0;
  int holes = 0;
  int wellSums = 0;
};

struct Move {
  bool found = false;
  int turnSteps = 0;
  int shift = 0;
  int turn = 0;
  int column = 0;
  int row = 0;
  Features features;
  std::int64_t rating = 0;
};

Move ChooseMove(const Board& board, const PlayerPiece& piece);

}  // namespace frozen
