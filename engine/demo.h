// SPDX-License-Identifier: GPL-3.0-or-later
// The Demo's hands: the computer player moves the piece in play as a person would, one key at a
// time (the turns, then the shifts, then the drop), with the game's own moves, while the
// clock goes on. The field window calls DemoStep on every tick of its demo timer.
#pragma once

#include "engine/player.h"
#include "highscore/replay_file.h"

// The next figure as the player looks ahead at it: as the next window shows it, in its first
// turn, where a new piece starts. The playtest sees its next figure the same way.
PlayerPiece NextFigureAsSeen();

// Forgets the plan for the piece in play; the next step plans for the new piece.
void ForgetDemoPlan();

// One key of the Demo for the piece in play: the first step plans where the piece goes (from
// where it stands now), every step then turns it, shifts it or drops it. A move the game
// refuses (the clock has let the piece fall where that move no longer fits) makes the next
// step plan again from where the piece stands. After the drop nothing is done until the plan
// is forgotten. Gives false when nothing was left to do; else `done`, when given, receives the
// key's action, for the game's replay.
bool DemoStep(ReplayAction* done = nullptr);
