// SPDX-License-Identifier: GPL-3.0-or-later
// The figure sets shipped with the program: the default one beside it and the others in sets/.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "figures/figure_file.h"
#include "figures/figure_set.h"
#include "platform/test_hooks/test_hooks.h"
#include "resources/resources.h"

namespace {

using Cell = std::pair<int, int>;  // box row, box column

std::set<Cell> Cells(std::uint32_t turn) {
  std::set<Cell> cells;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      if (turn & (std::uint32_t{8} >> column) << (8 * (3 - row))) cells.insert({row, column});
    }
  }
  return cells;
}

int Blocks(std::uint32_t turn) { return std::popcount(turn & kBoxBits); }

// Whether turn `to` is turn `from` turned a quarter clockwise about the box point (y, x), given
// in half cells: cell (r, c) goes to (y + (c - x), x - (r - y)).
bool TurnsClockwiseAbout(std::uint32_t from, std::uint32_t to, int y2, int x2) {
  std::set<Cell> turned;
  for (const auto& [r, c] : Cells(from)) {
    const int row2 = y2 + (2 * c - x2);
    const int column2 = x2 - (2 * r - y2);
    if (row2 % 2 != 0 || column2 % 2 != 0) return false;
    turned.insert({row2 / 2, column2 / 2});
  }
  return turned == Cells(to);
}

// Whether the four turns of the figure are quarter turns clockwise about one fixed point.
bool TurnsAboutOneCentre(const FigureRecord& record) {
  for (int y2 = 0; y2 <= 6; ++y2) {
    for (int x2 = 0; x2 <= 6; ++x2) {
      bool all = true;
      for (int t = 0; t < 4 && all; ++t) {
        all = TurnsClockwiseAbout(record.turns[t], record.turns[(t + 1) % 4], y2, x2);
      }
      if (all) return true;
    }
  }
  return false;
}

class ShippedFigures : public testing::Test {
 protected:
  void SetUp() override {
    RegisterProgramResources();
    platform_test::ClearShownBoxes();
    ASSERT_TRUE(LoadFigureFile(TUMBIX_SOURCE_DIR "/resources/tumbix.fig", true, figures));
  }
  void TearDown() override { FreeFigureSet(figures); }

  FigureSet figures;
};

TEST_F(ShippedFigures, PassTheGameChecksWithoutAWarning) {
  EXPECT_TRUE(platform_test::ShownBoxes().empty());
  for (const FigureRecord& record : figures.records) {
    EXPECT_GE(record.level, 1);
    EXPECT_LE(record.level, 10);
  }
}

TEST_F(ShippedFigures, LevelOneHoldsTheSevenFiguresOfFourBlocks) {
  std::vector<std::set<Cell>> shapes;
  for (const FigureRecord& record : figures.records) {
    if (record.level != 1) continue;
    for (std::uint32_t turn : record.turns) EXPECT_EQ(Blocks(turn), 4);
    shapes.push_back(Cells(record.turns[0]));
  }
  EXPECT_EQ(shapes.size(), 7u);
  // Seven different shapes: no two figures of level 1 share a turn 0.
  EXPECT_EQ(std::set<std::set<Cell>>(shapes.begin(), shapes.end()).size(), shapes.size());
}

TEST_F(ShippedFigures, EveryFigureTurnsAboutOneCentre) {
  for (std::size_t i = 0; i < figures.records.size(); ++i) {
    EXPECT_TRUE(TurnsAboutOneCentre(figures.records[i])) << "figure " << i + 1;
  }
}

TEST_F(ShippedFigures, HigherLevelsAddFiguresOfOtherSizes) {
  std::set<int> sizes;
  std::set<unsigned> levels;
  for (const FigureRecord& record : figures.records) {
    levels.insert(record.level);
    if (record.level > 1) sizes.insert(Blocks(record.turns[0]));
  }
  EXPECT_TRUE(sizes.count(3) == 1 && sizes.count(5) == 1);
  EXPECT_GE(levels.size(), 3u);
}

TEST_F(ShippedFigures, PointsRewardBiggerAndHarderFigures) {
  // The game scores the low 8 bits of the points.
  unsigned squarePoints = 0;
  unsigned mostOfLevelOne = 0;
  unsigned leastOfFive = 255;
  for (const FigureRecord& record : figures.records) {
    for (std::int16_t points : record.points) {
      EXPECT_GT(points, 0);
      EXPECT_LE(points, 255);
    }
    const unsigned points = static_cast<unsigned>(record.points[0]);
    if (record.turns[0] == record.turns[1] && Blocks(record.turns[0]) == 4) squarePoints = points;
    if (record.level == 1) mostOfLevelOne = std::max(mostOfLevelOne, points);
    if (Blocks(record.turns[0]) == 5) leastOfFive = std::min(leastOfFive, points);
  }
  EXPECT_LT(squarePoints, mostOfLevelOne);
  EXPECT_LT(mostOfLevelOne, leastOfFive);
}

TEST_F(ShippedFigures, UseAllEightBitmaps) {
  std::set<std::string> names;
  for (const FigureRecord& record : figures.records) {
    std::string name = record.bitmapName.value_or("");
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    names.insert(name);
  }
  EXPECT_EQ(names, (std::set<std::string>{"BLACKBOX", "BLUEBLOCK", "GREENBLOCK", "LGRAYBLOCK",
                                          "GRAYBLOCK", "REDBLOCK", "MAGENTABLOCK", "YELLOWBLOCK"}));
}

// The smallest rows and columns of the 4 by 4 box that hold every block of the turn.
struct Extent {
  int rows = 0;
  int columns = 0;
};

Extent ExtentOf(std::uint32_t turn) {
  int top = 4, bottom = -1, left = 4, right = -1;
  for (const auto& [r, c] : Cells(turn)) {
    top = std::min(top, r);
    bottom = std::max(bottom, r);
    left = std::min(left, c);
    right = std::max(right, c);
  }
  return bottom < 0 ? Extent{} : Extent{bottom - top + 1, right - left + 1};
}

// The figure sets shipped in resources/sets/ and what makes each of them what it is.
struct ShippedSet {
  const char* name;  // file name without ".fig"
  std::size_t figures;
  // Gives an empty text when the figure fits the set, else what is wrong with it.
  std::string (*fits)(const FigureRecord& record);
};

void PrintTo(const ShippedSet& set, std::ostream* out) { *out << set.name; }

std::string EveryTurnHasBlocks(const FigureRecord& record, int fewest, int most) {
  for (std::uint32_t turn : record.turns) {
    const int blocks = Blocks(turn);
    if (blocks < fewest || blocks > most) return std::to_string(blocks) + " blocks in a turn";
  }
  return {};
}

const ShippedSet kShippedSets[] = {
    {"classic", 7,
     [](const FigureRecord& record) {
       if (record.level != 1) return std::string("not from level 1");
       return EveryTurnHasBlocks(record, 4, 4);
     }},
    {"gentle", 4, [](const FigureRecord& record) { return EveryTurnHasBlocks(record, 1, 3); }},
    // The big figures fill a box of four by four in one of their turns; the three helpers of
    // level 1 (the long hook, the square and the bar) are small.
    {"hard", 12,
     [](const FigureRecord& record) {
       const bool fourByFour = std::any_of(record.turns.begin(), record.turns.end(), [](auto turn) {
         const Extent extent = ExtentOf(turn);
         return extent.rows == 4 && extent.columns == 4;
       });
       if (fourByFour) return EveryTurnHasBlocks(record, 7, 16);
       if (record.level != 1) return std::string("small, but not a helper of level 1");
       return EveryTurnHasBlocks(record, 4, 5);
     }},
};

class ShippedSetTest : public testing::TestWithParam<ShippedSet> {
 protected:
  void SetUp() override {
    RegisterProgramResources();
    platform_test::ClearShownBoxes();
    const std::string path =
        std::string(TUMBIX_SOURCE_DIR "/resources/sets/") + GetParam().name + ".fig";
    ASSERT_TRUE(LoadFigureFile(path.c_str(), true, figures)) << path;
  }
  void TearDown() override { FreeFigureSet(figures); }

  FigureSet figures;
};

TEST_P(ShippedSetTest, PassesTheGameChecksWithoutAWarningAndTurnsEveryFigureAboutOneCentre) {
  EXPECT_TRUE(platform_test::ShownBoxes().empty());
  EXPECT_EQ(figures.records.size(), GetParam().figures);
  for (std::size_t i = 0; i < figures.records.size(); ++i) {
    const FigureRecord& record = figures.records[i];
    EXPECT_TRUE(TurnsAboutOneCentre(record)) << "figure " << i + 1;
    EXPECT_EQ(GetParam().fits(record), "") << "figure " << i + 1;
    for (std::int16_t points : record.points) {
      EXPECT_GT(points, 0) << "figure " << i + 1;
      EXPECT_LE(points, 255) << "figure " << i + 1;
    }
  }
}

// The cells of a turn moved to the box's top left corner: the shape wherever it stands.
std::set<Cell> Shape(std::uint32_t turn) {
  const std::set<Cell> cells = Cells(turn);
  int top = 4, left = 4;
  for (const auto& [r, c] : cells) {
    top = std::min(top, r);
    left = std::min(left, c);
  }
  std::set<Cell> shape;
  for (const auto& [r, c] : cells) shape.insert({r - top, c - left});
  return shape;
}

TEST_P(ShippedSetTest, NoTwoFiguresShareAShapeInAnyTurn) {
  std::set<std::set<Cell>> seen;
  for (std::size_t i = 0; i < figures.records.size(); ++i) {
    std::set<std::set<Cell>> own;
    for (std::uint32_t turn : figures.records[i].turns) own.insert(Shape(turn));
    for (const std::set<Cell>& shape : own)
      EXPECT_TRUE(seen.insert(shape).second) << "figure " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, ShippedSetTest, testing::ValuesIn(kShippedSets),
                         [](const testing::TestParamInfo<ShippedSet>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace
