// SPDX-License-Identifier: GPL-3.0-or-later
// The levels: the table of the traditional mode (level 0) and levels 1 to 10, the preparation
// of the playfield for a level with its obstacle pattern, and the speed-up of the traditional
// mode.
#pragma once

#include <array>
#include <cstdint>

#include "engine/playfield.h"
#include "engine/random.h"
#include "platform/platform.h"

// The field window's timers: timer 1 is the game's clock, timer 2 drives the level's timer
// routine.
inline constexpr UINT kClockTimer = 1;
inline constexpr UINT kLevelTimer = 2;

using LevelStartRoutine = void (*)(WORD delay, WORD argument, WORD lines);
using LevelTimerRoutine = void (*)();

// One level. The speed of a game is set once, from the delay of the level it starts at;
// only the traditional mode changes it while it runs.
struct LevelEntry {
  std::uint16_t delay;     // period of timer 1 in ms when a game starts at this level
  std::uint16_t argument;  // second value for the start routine: timer 2's period at level 0
  std::uint16_t lines;     // rows to remove to finish the level; 0 where lines count up
  LevelStartRoutine startRoutine;  // called by PrepareLevel on the emptied field, or none
  LevelTimerRoutine timerRoutine;  // called on every tick of timer 2 while playing, or none
};

inline constexpr int kLevelCount = 11;  // level 0, the traditional mode, and levels 1 to 10

extern const std::array<LevelEntry, kLevelCount> LevelTable;

// The current period of timer 1 in the traditional mode.
extern std::uint16_t traditionalDelay;

// Empties the playfield and runs the level's start routine (its obstacle pattern, or the
// timers of the traditional mode).
void PrepareLevel(WORD level);

// Level 0: starts timer 2 for the speed-up.
void StartTraditional(WORD delay, WORD argument, WORD lines);
// Level 0's timer routine: 5 ms faster, down to 15 ms, with one extra tick at once.
void SpeedUp();

// Places the obstacle pattern of `level` (levels 3 to 10; nothing for the others) into a
// prepared field, drawing from `random`; each block gets a figure number from 1 to `colours`.
// The game's patterns and the playtest's both come from here.
void PlaceObstacles(WORD level, Playfield& field, RandomSequence& random, int colours);

// The obstacle patterns of levels 3 to 10 in the game's playfield. Each block gets its own colour,
// a random figure number of the whole game's set. The three values are ignored.
void EdgePattern(WORD delay, WORD argument, WORD lines);
void TablePattern(WORD delay, WORD argument, WORD lines);
void BlockPattern(WORD delay, WORD argument, WORD lines);
void ScatterPattern(WORD delay, WORD argument, WORD lines);
void RunPattern(WORD delay, WORD argument, WORD lines);
void ShelfPattern(WORD delay, WORD argument, WORD lines);
void PyramidPattern(WORD delay, WORD argument, WORD lines);
void StackPattern(WORD delay, WORD argument, WORD lines);
