// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/levels.h"

#include "base/window_handles.h"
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

// Where a pattern puts its blocks: the field, the sequence its draws come from and the number
// of figures whose colours the blocks get (the whole set, not only the figures the level
// allows). The game's patterns go into the game's playfield with the game's sequence.
struct PatternSite {
  Playfield& field;
  RandomSequence& random;
  int colours;

  int Width() const { return field.width; }
  int Height() const { return field.height; }
  int Random(int n) { return random.Below(n); }
  std::uint16_t DrawColour() { return static_cast<std::uint16_t>(1 + Random(colours)); }
  // A block of a fresh colour; the colour is drawn just before the block is placed.
  void PlaceBlock(int v, int y) { SetBlock(field, v, y, DrawColour()); }
  // The first row (from the top) of the lower half and of the lowest third of the field.
  int LowerHalfTop() const { return (Height() - 1) / 2 + 1; }
  int LowestThirdTop() const { return 2 * (Height() - 1) / 3 + 1; }
};

PatternSite GameSite() { return PatternSite{playfield, GameRandom(), GameFigureCount()}; }

void Rearm(UINT id, UINT milliseconds) {
  KillTimer(fieldWindow, id);
  SetTimer(fieldWindow, id, milliseconds, nullptr);
}

// Two posts along the side walls in the lower half.
void EdgeBlocks(PatternSite& site) {
  for (int y = site.Height() - 1; y >= site.LowerHalfTop(); --y) {
    site.PlaceBlock(0, y);
    site.PlaceBlock(site.Width() - 1, y);
  }
}

// Two legs five columns apart in the middle and a top across them.
void TableBlocks(PatternSite& site) {
  const int x = (site.Width() - 6) / 2;
  for (int y = site.Height() - 1; y >= site.LowerHalfTop(); --y) {
    site.PlaceBlock(x, y);
    site.PlaceBlock(x + 5, y);
  }
  const int top = (site.Height() - 1) / 2;
  for (int v = 2; v <= site.Width() - 3; ++v) {
    site.PlaceBlock(v, top);
  }
}

// A centred rectangle half as wide as the field that leaves the bottom row empty.
void BlockBlocks(PatternSite& site) {
  const int left = site.Width() / 4;
  const int right = left + site.Width() / 2 - 1;
  for (int y = site.Height() - 2; y >= (site.Height() - 1) / 3 + 1; --y) {
    for (int v = left; v <= right; ++v) {
      site.PlaceBlock(v, y);
    }
  }
}

// Random blocks in the lowest third; a cell may be hit more than once.
void ScatterBlocks(PatternSite& site) {
  for (int y = site.Height() - 1; y >= site.LowestThirdTop(); --y) {
    for (int k = 0; site.Random(site.Width()) > k; ++k) {
      const std::uint16_t colour = site.DrawColour();
      const int v = site.Random(site.Width());
      SetBlock(site.field, v, y, colour);
    }
  }
}

// In every row of the lowest third a run of random length from the left wall.
void RunBlocks(PatternSite& site) {
  for (int y = site.Height() - 1; y >= site.LowestThirdTop(); --y) {
    for (int v = 0; site.Random(site.Width()) > v; ++v) {
      site.PlaceBlock(v, y);
    }
  }
}

// Shelves three rows apart, leaving a gap of two columns at the right and at the left in turn.
void ShelfBlocks(PatternSite& site) {
  for (int y = site.Height() - 1; y > 2 * (site.Height() - 1) / 3; y -= 6) {
    for (int v = 0; v <= site.Width() - 3; ++v) {
      site.PlaceBlock(v, y);
    }
    for (int v = 2; v <= site.Width() - 1; ++v) {
      site.PlaceBlock(v, y - 3);
    }
  }
}

// A centred stepped pyramid that narrows by one block on each side per row.
void PyramidBlocks(PatternSite& site) {
  int n = site.Width() - 2;
  for (int y = site.Height() - 1; n > 0 && y > 2 * (site.Height() - 1) / 3; --y, n -= 2) {
    for (int k = 0; k < n; ++k) {
      site.PlaceBlock((site.Width() - n) / 2 + k, y);
    }
  }
}

// Vertical stacks from the bottom row up, in random columns that may repeat.
void StackBlocks(PatternSite& site) {
  const int height = site.Height();
  const int range = 2 * (height - 1) / 3;
  for (int k = 0; site.Width() - 2 - site.Random(3) > k; ++k) {
    const int v = site.Random(site.Width());
    for (int y = height - 1;; --y) {
      const int a = site.Random(range);
      const int limit = a < height - 4 ? site.Random(range) : height - 4;
      if (limit >= y) {
        break;
      }
      site.PlaceBlock(v, y);
    }
  }
}

// The pattern of each level, or none.
using PatternRoutine = void (*)(PatternSite& site);
constexpr std::array<PatternRoutine, kLevelCount> kPatterns = {
    nullptr,       nullptr,   nullptr,     EdgeBlocks,    TableBlocks, BlockBlocks,
    ScatterBlocks, RunBlocks, ShelfBlocks, PyramidBlocks, StackBlocks,
};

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

void PlaceObstacles(WORD level, Playfield& field, RandomSequence& random, int colours) {
  if (level >= kLevelCount || kPatterns[level] == nullptr) return;
  PatternSite site{field, random, colours};
  kPatterns[level](site);
}

namespace {

void PlaceGamePattern(WORD level) {
  PatternSite site = GameSite();
  kPatterns[level](site);
}

}  // namespace

void EdgePattern(WORD, WORD, WORD) { PlaceGamePattern(3); }
void TablePattern(WORD, WORD, WORD) { PlaceGamePattern(4); }
void BlockPattern(WORD, WORD, WORD) { PlaceGamePattern(5); }
void ScatterPattern(WORD, WORD, WORD) { PlaceGamePattern(6); }
void RunPattern(WORD, WORD, WORD) { PlaceGamePattern(7); }
void ShelfPattern(WORD, WORD, WORD) { PlaceGamePattern(8); }
void PyramidPattern(WORD, WORD, WORD) { PlaceGamePattern(9); }
void StackPattern(WORD, WORD, WORD) { PlaceGamePattern(10); }
