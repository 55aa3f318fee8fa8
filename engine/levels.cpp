// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/levels.h"

#include "base/shared_state.h"
#include "engine/playfield.h"
#include "engine/random.h"
#include "figures/figure_set.h"

// Columns: delay (ms), argument, lines, start routine, timer routine. Levels 1 and 2 start on
// an empty field; levels 3 to 10 each place their obstacle pattern.
const std::array<LevelEntry, kLevelCount> LevelTable = {{
    {1000, 4000, 0, StartTraditional, SpeedUp},
    {500, 0, 10, nullptr, nullptr},
    {250, 0, 15, nullptr, nullptr},
    {250, 0, 15, EdgePattern, nullptr},
    {250, 0, 15, TablePattern, nullptr},
    {250, 0, 15, BlockPattern, nullptr},
    {250, 0, 15, ScatterPattern, nullptr},
    {250, 0, 15, RunPattern, nullptr},
    {250, 0, 15, ShelfPattern, nullptr},
    {250, 0, 15, PyramidPattern, nullptr},
    {250, 0, 15, StackPattern, nullptr},
}};

std::uint16_t traditionalDelay = 0;

namespace {

// The game's clock and the timer of the level's timer routine.
constexpr UINT kClockTimer = 1;
constexpr UINT kLevelTimer = 2;
// The traditional mode stops speeding up once the clock is below this period.
constexpr std::uint16_t kFastestLowered = 20;
constexpr std::uint16_t kSpeedUpStep = 5;

// Every obstacle block gets its own colour, drawn from the whole set (not only the figures
// the level allows).
std::uint16_t DrawColour() { return static_cast<std::uint16_t>(1 + Random(GameFigureCount())); }

// A block of a fresh colour; the colour is drawn just before the block is placed.
void PlaceBlock(int v, int y) { SetBlock(v, y, DrawColour()); }

// The field's size; patterns use integer divisions of it.
int Width() { return playfield.width; }
int Height() { return playfield.height; }

// The first row (from the top) of the lower half and of the lowest third of the field.
int LowerHalfTop() { return (Height() - 1) / 2 + 1; }
int LowestThirdTop() { return 2 * (Height() - 1) / 3 + 1; }

void Rearm(UINT id, UINT milliseconds) {
  KillTimer(fieldWindow, id);
  SetTimer(fieldWindow, id, milliseconds, nullptr);
}

}  // namespace

void PrepareLevel(WORD level) {
  ResetPlayfield();
  if (level >= kLevelCount) {
    return;
  }
  const LevelEntry& entry = LevelTable[level];
  if (entry.startRoutine != nullptr) {
    entry.startRoutine(entry.delay, entry.argument, entry.lines);
  }
}

void StartTraditional(WORD delay, WORD argument, WORD) {
  traditionalDelay = delay;
  Rearm(kLevelTimer, argument);
}

void SpeedUp() {
  if (traditionalDelay < kFastestLowered) {
    return;
  }
  traditionalDelay -= kSpeedUpStep;
  Rearm(kClockTimer, traditionalDelay);
  Rearm(kLevelTimer, 4u * traditionalDelay);
  // One tick of the new speed at once.
  PostMessage(fieldWindow, WM_TIMER, kClockTimer, 0);
}

// Two posts along the side walls in the lower half.
void EdgePattern(WORD, WORD, WORD) {
  for (int y = Height() - 1; y >= LowerHalfTop(); --y) {
    PlaceBlock(0, y);
    PlaceBlock(Width() - 1, y);
  }
}

// Two legs five columns apart in the middle and a top across them.
void TablePattern(WORD, WORD, WORD) {
  const int x = (Width() - 6) / 2;
  for (int y = Height() - 1; y >= LowerHalfTop(); --y) {
    PlaceBlock(x, y);
    PlaceBlock(x + 5, y);
  }
  const int top = (Height() - 1) / 2;
  for (int v = 2; v <= Width() - 3; ++v) {
    PlaceBlock(v, top);
  }
}

// A centred rectangle half as wide as the field that leaves the bottom row empty.
void BlockPattern(WORD, WORD, WORD) {
  const int left = Width() / 4;
  const int right = left + Width() / 2 - 1;
  for (int y = Height() - 2; y >= (Height() - 1) / 3 + 1; --y) {
    for (int v = left; v <= right; ++v) {
      PlaceBlock(v, y);
    }
  }
}

// Random blocks in the lowest third; a cell may be hit more than once.
void ScatterPattern(WORD, WORD, WORD) {
  for (int y = Height() - 1; y >= LowestThirdTop(); --y) {
    for (int k = 0; Random(Width()) > k; ++k) {
      const std::uint16_t colour = DrawColour();
      const int v = Random(Width());
      SetBlock(v, y, colour);
    }
  }
}

// In every row of the lowest third a run of random length from the left wall.
void RunPattern(WORD, WORD, WORD) {
  for (int y = Height() - 1; y >= LowestThirdTop(); --y) {
    for (int v = 0; Random(Width()) > v; ++v) {
      PlaceBlock(v, y);
    }
  }
}

// Shelves three rows apart, leaving a gap of two columns at the right and at the left in turn.
void ShelfPattern(WORD, WORD, WORD) {
  for (int y = Height() - 1; y > 2 * (Height() - 1) / 3; y -= 6) {
    for (int v = 0; v <= Width() - 3; ++v) {
      PlaceBlock(v, y);
    }
    for (int v = 2; v <= Width() - 1; ++v) {
      PlaceBlock(v, y - 3);
    }
  }
}

// A centred stepped pyramid that narrows by one block on each side per row.
void PyramidPattern(WORD, WORD, WORD) {
  int n = Width() - 2;
  for (int y = Height() - 1; n > 0 && y > 2 * (Height() - 1) / 3; --y, n -= 2) {
    for (int k = 0; k < n; ++k) {
      PlaceBlock((Width() - n) / 2 + k, y);
    }
  }
}

// Vertical stacks from the bottom row up, in random columns that may repeat.
void StackPattern(WORD, WORD, WORD) {
  const int range = 2 * (Height() - 1) / 3;
  for (int k = 0; Width() - 2 - Random(3) > k; ++k) {
    const int v = Random(Width());
    for (int y = Height() - 1;; --y) {
      const int a = Random(range);
      const int limit = a < Height() - 4 ? Random(range) : Height() - 4;
      if (limit >= y) {
        break;
      }
      PlaceBlock(v, y);
    }
  }
}
