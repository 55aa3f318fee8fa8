// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/window_handles.h"
#include "engine/levels.h"
#include "engine/playfield.h"
#include "engine/random.h"
#include "engine_fixture.h"
#include "platform/test_hooks/test_hooks.h"

namespace {

using Cell = std::pair<int, int>;  // visible column, visible row
using Grid = std::map<Cell, std::uint16_t>;

// The blocks of the visible field with their colours, after checking that every mask bit has
// its cell and no block lies outside the visible field.
Grid Blocks() {
  Grid blocks;
  // The arrays have a border of three cells around the visible field, so visible column 0 is x = 3
  // and visible row 0 is r = 3.
  const int width = playfield.width;
  for (int r = 0; r < kFieldRows; ++r) {
    for (int x = 0; x < kFieldColumns; ++x) {
      const std::uint16_t cell = playfield.cells[r][x];
      const bool visible = r >= 3 && r < playfield.height + 3 && x >= 3 && x < width + 3;
      if (!visible) {
        // EXPECT, not ASSERT, so that one wrong cell does not stop the scan and each further one
        // is reported too.
        EXPECT_EQ(cell, 0) << "cell " << r << "," << x;
        continue;
      }
      // Row masks run from right to left: the leftmost visible column is bit `width`, the
      // rightmost bit 1. At width 12, x = 3 gives bit 12 and x = 14 gives bit 1; bits 0 and 13 are
      // the walls and are not looked at here.
      const bool bit = (playfield.rows[r] >> (width + 3 - x) & 1) != 0;
      EXPECT_EQ(bit, cell != 0) << "cell " << r << "," << x;
      if (cell != 0) blocks[{x - 3, r - 3}] = cell;
    }
  }
  return blocks;
}

// Drops the colours, which are drawn at random, so that a fixed pattern can be compared by
// position alone.
std::set<Cell> Places(const Grid& grid) {
  std::set<Cell> places;
  for (const auto& [cell, colour] : grid) places.insert(cell);
  return places;
}

// Blocks in columns first to last of rows top to bottom.
void AddSpan(std::set<Cell>& cells, int first, int last, int top, int bottom) {
  for (int y = top; y <= bottom; ++y) {
    for (int v = first; v <= last; ++v) cells.insert({v, y});
  }
}

// Both ends are inclusive, in visible coordinates: {0, 0, 10, 19} is the ten lowest cells of the
// left column on a field 20 high.
struct Span {
  int first, last, top, bottom;
};

// One level on one field size. An empty `spans` means that the field must come out empty. The name
// becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct PatternCase {
  std::string name;
  WORD level;
  int width;
  int height;
  std::vector<Span> spans;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type; without it a failure would print the raw bytes of the case.
void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

class LevelsTest : public EngineTest {
 protected:
  // Colours count from 1 because 0 marks an empty cell.
  void ExpectColoursInRange(const Grid& grid) {
    for (const auto& [cell, colour] : grid) {
      EXPECT_GE(colour, 1) << cell.first << "," << cell.second;
      EXPECT_LE(colour, kTestFigureCount) << cell.first << "," << cell.second;
    }
  }
};

class FixedPattern : public LevelsTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(FixedPattern, PlacesItsBlocks) {
  const PatternCase& c = GetParam();
  UseField(c.width, c.height);
  // No pattern below has a block at column 1, row 1, so a block that survived would show up as an
  // extra place in every case.
  SetBlock(1, 1, 4);  // left from before: the level starts from an empty field
  PrepareLevel(c.level);
  std::set<Cell> expected;
  for (const Span& s : c.spans) AddSpan(expected, s.first, s.last, s.top, s.bottom);
  const Grid blocks = Blocks();
  EXPECT_EQ(Places(blocks), expected);
  ExpectColoursInRange(blocks);
  // Visible rows end at index height + 2; the next one is the floor, which must still be solid
  // after the level is laid.
  EXPECT_EQ(playfield.rows[c.height + 3], playfield.fullRow);
}

// The small field checks how the patterns shrink. Pyramid rows lose a block at either side until
// two are left: 10, 8, 6, 4, 2 at width 12, but only 4, 2 at width 6. Shelves stand three rows
// apart and leave two columns open at alternating walls; 6 rows have room for two of them.
INSTANTIATE_TEST_SUITE_P(
    Levels, FixedPattern,
    ::testing::Values(
        PatternCase{"Level1", 1, 12, 20, {}}, PatternCase{"Level2", 2, 12, 20, {}},
        PatternCase{"Traditional", 0, 12, 20, {}},
        PatternCase{"Edge12x20", 3, 12, 20, {{0, 0, 10, 19}, {11, 11, 10, 19}}},
        PatternCase{"Table12x20", 4, 12, 20, {{3, 3, 10, 19}, {8, 8, 10, 19}, {2, 9, 9, 9}}},
        PatternCase{"Block12x20", 5, 12, 20, {{3, 8, 7, 18}}},
        PatternCase{"Shelf12x20",
                    8,
                    12,
                    20,
                    {{0, 9, 19, 19}, {0, 9, 13, 13}, {2, 11, 16, 16}, {2, 11, 10, 10}}},
        PatternCase{
            "Pyramid12x20",
            9,
            12,
            20,
            {{1, 10, 19, 19}, {2, 9, 18, 18}, {3, 8, 17, 17}, {4, 7, 16, 16}, {5, 6, 15, 15}}},
        PatternCase{"Edge6x6", 3, 6, 6, {{0, 0, 3, 5}, {5, 5, 3, 5}}},
        PatternCase{"Table6x6", 4, 6, 6, {{0, 0, 3, 5}, {5, 5, 3, 5}, {2, 3, 2, 2}}},
        PatternCase{"Block6x6", 5, 6, 6, {{1, 3, 2, 4}}},
        PatternCase{"Shelf6x6", 8, 6, 6, {{0, 3, 5, 5}, {2, 5, 2, 2}}},
        PatternCase{"Pyramid6x6", 9, 6, 6, {{1, 4, 5, 5}, {2, 3, 4, 4}}}),
    [](const auto& test) { return test.param.name; });

// Each block draws its own colour from the whole set, also at a level that allows fewer.
TEST_F(LevelsTest, EveryColourOfTheSetAppears) {
  std::set<std::uint16_t> colours;
  for (int i = 0; i < 5; ++i) {
    PrepareLevel(3);  // level 3 allows six of the seven figures
    for (const auto& [cell, colour] : Blocks()) colours.insert(colour);
  }
  // Seven different values of which the smallest is 1 and the largest 7 can only be 1 to 7, so
  // these three checks together prove the whole set.
  EXPECT_EQ(colours.size(), kTestFigureCount);
  EXPECT_EQ(*colours.begin(), 1);
  EXPECT_EQ(*colours.rbegin(), kTestFigureCount);
}

// The random patterns, modelled draw by draw from the description of the levels; the field
// must come out cell for cell the same, colours included.
Grid ModelScatter(int width, int height, int figures) {
  Grid grid;
  // Covers about the lowest third, from the bottom up: at height 20 the last row is 38 / 3 + 1 =
  // 13, at height 6 it is 10 / 3 + 1 = 4. These are the `top` values of the cases.
  for (int y = height - 1; y >= 2 * (height - 1) / 3 + 1; --y) {
    // The limit is drawn anew before each pass, and the draw that ends the row counts too. Drawing
    // it once before the loop would shift every later value.
    for (int k = 0; Random(width) > k; ++k) {
      // The colour is drawn before the column. A block that hits a taken column replaces its
      // colour, so a row can hold fewer blocks than passes.
      const auto colour = static_cast<std::uint16_t>(1 + Random(figures));
      grid[{Random(width), y}] = colour;
    }
  }
  return grid;
}

Grid ModelRun(int width, int height, int figures) {
  Grid grid;
  for (int y = height - 1; y >= 2 * (height - 1) / 3 + 1; --y) {
    // The counter itself is the column, so a run has no gap and needs no draw for its place.
    for (int v = 0; Random(width) > v; ++v)
      grid[{v, y}] = static_cast<std::uint16_t>(1 + Random(figures));
  }
  return grid;
}

Grid ModelStack(int width, int height, int figures) {
  Grid grid;
  const int range = 2 * (height - 1) / 3;
  // The limit is redrawn on each pass and lies between width - 4 and width - 2, which gives 8 to
  // 10 stacks at width 12. Two may share a column; the later one then recolours from the bottom
  // up.
  for (int k = 0; width - 2 - Random(3) > k; ++k) {
    const int v = Random(width);
    int y = height - 1;
    while (true) {
      const int a = Random(range);
      // The second draw happens only when the first is below height - 4. At height 20 the first is
      // at most 11, below 16, so there are always two draws. At height 6 a first draw of 2 is not
      // below 2 and becomes the limit without another.
      const int limit = a < height - 4 ? Random(range) : height - 4;
      // A limit is never negative, so a stack ends at row 0 at the latest and row 1 is the highest
      // it can fill.
      if (limit >= y) break;
      grid[{v, y}] = static_cast<std::uint16_t>(1 + Random(figures));
      --y;
    }
  }
  return grid;
}

struct RandomCase {
  std::string name;
  WORD level;
  int width;
  int height;
  // Must make its draws in the same order and number as the level, from the same generator.
  Grid (*model)(int, int, int);
  int top;  // no block above this visible row
};

void PrintTo(const RandomCase& c, std::ostream* os) { *os << c.name; }

class RandomPattern : public LevelsTest, public ::testing::WithParamInterface<RandomCase> {};

TEST_P(RandomPattern, DrawsInOrderAndStaysInItsRows) {
  const RandomCase& c = GetParam();
  UseField(c.width, c.height);
  for (std::uint32_t seed : {1u, 2u, 77u, 4096u}) {
    SeedRandom(seed);
    PrepareLevel(c.level);
    const Grid blocks = Blocks();
    // The next value stands for the generator's state after the level. It has to be taken before
    // the reseeding below, and is compared with the value that follows the model's draws.
    const std::uint32_t afterLevel = static_cast<std::uint32_t>(NextRandom());
    // The model draws from the same generator as the level, so it needs the same start.
    SeedRandom(seed);
    EXPECT_EQ(blocks, c.model(c.width, c.height, kTestFigureCount)) << "seed " << seed;
    EXPECT_EQ(static_cast<std::uint32_t>(NextRandom()), afterLevel)
        << "as many draws, seed " << seed;
    for (const auto& [cell, colour] : blocks) EXPECT_GE(cell.second, c.top) << "seed " << seed;
    ExpectColoursInRange(blocks);
    // The same seed gives the same field.
    const auto rows = playfield.rows;
    const auto cells = playfield.cells;
    SeedRandom(seed);
    PrepareLevel(c.level);
    EXPECT_EQ(playfield.rows, rows);
    EXPECT_EQ(playfield.cells, cells);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, RandomPattern,
                         ::testing::Values(RandomCase{"Scatter12x20", 6, 12, 20, ModelScatter, 13},
                                           RandomCase{"Run12x20", 7, 12, 20, ModelRun, 13},
                                           RandomCase{"Stack12x20", 10, 12, 20, ModelStack, 1},
                                           RandomCase{"Scatter6x6", 6, 6, 6, ModelScatter, 4},
                                           RandomCase{"Run6x6", 7, 6, 6, ModelRun, 4},
                                           RandomCase{"Stack6x6", 10, 6, 6, ModelStack, 1},
                                           RandomCase{"Stack29x22", 10, 29, 22, ModelStack, 1}),
                         [](const auto& test) { return test.param.name; });

TEST_F(LevelsTest, RunsStartAtTheLeftWallAndStacksAtTheBottom) {
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    SeedRandom(seed);
    PrepareLevel(7);
    const Grid runs = Blocks();
    for (const auto& [cell, colour] : runs) {
      // Each block needs a left neighbour, which by repetition leads back to column 0.
      if (cell.first > 0) {
        EXPECT_TRUE(runs.count({cell.first - 1, cell.second})) << "seed " << seed;
      }
    }
    PrepareLevel(10);
    const Grid stacks = Blocks();
    // Without this, a level that laid nothing would pass the loop below unnoticed.
    EXPECT_FALSE(stacks.empty());
    for (const auto& [cell, colour] : stacks) {
      // On a 12 by 20 field every stack fills at least rows 12 to 19 of its column.
      for (int y = 12; y <= 19; ++y) EXPECT_TRUE(stacks.count({cell.first, y})) << "seed " << seed;
      if (cell.second < 19) {
        EXPECT_TRUE(stacks.count({cell.first, cell.second + 1}));
      }
    }
  }
}

TEST_F(LevelsTest, TableHoldsElevenLevels) {
  EXPECT_EQ(LevelTable[0].delay, 1000);
  EXPECT_EQ(LevelTable[0].argument, 4000);
  EXPECT_EQ(LevelTable[0].lines, 0);
  EXPECT_EQ(LevelTable[0].timerRoutine, &SpeedUp);
  EXPECT_EQ(LevelTable[1].delay, 500);
  EXPECT_EQ(LevelTable[1].lines, 10);
  for (int level = 1; level <= 10; ++level) EXPECT_EQ(LevelTable[level].timerRoutine, nullptr);
  for (int level = 2; level <= 10; ++level) {
    EXPECT_EQ(LevelTable[level].delay, 250) << level;
    EXPECT_EQ(LevelTable[level].lines, 15) << level;
  }
}

TEST_F(LevelsTest, TraditionalModeStartsTheSpeedUpTimer) {
  // This delay and the 60000 of the timer below differ from the expected values, so 1000 and 4000
  // can only come from preparing the level.
  traditionalDelay = 35;
  SetTimer(fieldWindow, 2, 60000, nullptr);
  PrepareLevel(0);
  EXPECT_EQ(traditionalDelay, 1000);
  EXPECT_EQ(platform_test::TimerPeriod(fieldWindow, 2), 4000u);
  EXPECT_TRUE(Blocks().empty());
}

TEST_F(LevelsTest, SpeedUpAtTwentySetsBothTimersAndTicksOnce) {
  traditionalDelay = 20;
  SpeedUp();
  EXPECT_EQ(traditionalDelay, 15);
  EXPECT_EQ(platform_test::TimerPeriod(fieldWindow, 1), 15u);
  // Timer 2 runs at four times the new delay, 4 * 15 = 60, the same ratio as 4000 to 1000 at the
  // start.
  EXPECT_EQ(platform_test::TimerPeriod(fieldWindow, 2), 60u);
  // Counted before the queue is processed, while the extra tick is still waiting in it.
  EXPECT_EQ(platform_test::QueuedCount(), 1);
  platform_test::ProcessPending();
  bool ticked = false;
  for (const Recorded& r : Messages())
    ticked = ticked || (r.message == WM_TIMER && r.window == fieldWindow && r.wParam == 1);
  EXPECT_TRUE(ticked) << "the extra tick of timer 1 reached the field window";
}

TEST_F(LevelsTest, SpeedUpAtFifteenDoesNothing) {
  traditionalDelay = 15;
  // Periods that the speed-up would not choose, so that setting either timer again would show.
  SetTimer(fieldWindow, 1, 777, nullptr);
  SetTimer(fieldWindow, 2, 888, nullptr);
  SpeedUp();
  EXPECT_EQ(traditionalDelay, 15);
  EXPECT_EQ(platform_test::TimerPeriod(fieldWindow, 1), 777u);
  EXPECT_EQ(platform_test::TimerPeriod(fieldWindow, 2), 888u);
  EXPECT_EQ(platform_test::QueuedCount(), 0);
}

TEST_F(LevelsTest, SpeedUpFromTheStartReachesFifteenAfter197Steps) {
  PrepareLevel(0);
  int steps = 0;
  // `before` starts at 0 to let the first pass in. The loop ends after the pass that leaves the
  // delay unchanged, and that pass is counted as well.
  for (std::uint16_t before = 0; before != traditionalDelay; ++steps) {
    before = traditionalDelay;
    SpeedUp();
    platform_test::ProcessPending();
  }
  // From 1000 down to 15 in steps of 5 is 985 / 5 = 197; the one taken off is the last pass, which
  // changed nothing.
  EXPECT_EQ(steps - 1, 197);
  EXPECT_EQ(traditionalDelay, 15);
  EXPECT_EQ(platform_test::TimerPeriod(fieldWindow, 1), 15u);
  EXPECT_EQ(platform_test::TimerPeriod(fieldWindow, 2), 60u);
  EXPECT_GE(CountOf(WM_TIMER), 197) << "one extra tick per step";
}

}  // namespace
