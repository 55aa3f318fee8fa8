// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/demo.h"

#include "engine/falling_piece.h"
#include "engine/player.h"
#include "engine/playfield.h"
#include "figures/figure_set.h"

namespace {

// The plan for the piece in play and how far it has got: the turns and shifts still to make,
// and whether the piece has been dropped.
struct DemoPlan {
  bool planned = false;
  bool dropped = false;
  int turnsLeft = 0;   // > 0 forward, < 0 back
  int shiftsLeft = 0;  // > 0 right, < 0 left
};

DemoPlan plan;

// Needs a piece in play: figure counts from 1, so figure 0 would index before the first record.
// DemoStep checks that before calling.
void Plan() {
  const FigureRecord& figure = gameFigures.records[pieceInPlay.figure - 1];
  const PlayerPiece next = NextFigureAsSeen();
  const Move move = ChooseMove(BoardOf(playfield), PlayerPieceOf(pieceInPlay, figure), &next);
  plan.planned = true;
  plan.turnsLeft = move.turnSteps;
  plan.shiftsLeft = move.shift;
}

}  // namespace

void ForgetDemoPlan() { plan = DemoPlan{}; }

PlayerPiece NextFigureAsSeen() {
  FallingPiece coming;
  MakePiece(nextFigure, coming, 0);
  // The box is raised so that its lowest block stands in the top visible row: with blocks in box
  // rows 0 and 1 only, the row is kTopVisibleRow - 1.
  coming.row = static_cast<std::uint8_t>(kTopVisibleRow - LowestBoxRow(coming));
  return PlayerPieceOf(coming, gameFigures.records[nextFigure]);
}

bool DemoStep(ReplayAction* done) {
  if (plan.dropped || pieceInPlay.figure == 0) return false;
  if (!plan.planned) Plan();
  bool moved = true;
  ReplayAction action = ReplayAction::kDrop;
  if (plan.turnsLeft != 0) {
    const bool forward = plan.turnsLeft > 0;
    action = forward ? ReplayAction::kTurnRight : ReplayAction::kTurnLeft;
    moved = TurnPiece(forward);
    // The count moves toward 0 even when the turn is refused; planning again then overwrites it.
    // From -2, two turns back reach 0 and the shifts begin.
    plan.turnsLeft += forward ? -1 : 1;
  } else if (plan.shiftsLeft != 0) {
    const bool right = plan.shiftsLeft > 0;
    action = right ? ReplayAction::kRight : ReplayAction::kLeft;
    moved = right ? MoveRight() : MoveLeft();
    plan.shiftsLeft += right ? -1 : 1;
  } else {
    DropPiece();
    plan.dropped = true;
  }
  if (!moved) plan.planned = false;
  // A refused move is still reported, and the step still gives true.
  if (done != nullptr) *done = action;
  return true;
}
