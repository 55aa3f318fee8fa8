// The figure set shipped beside the program.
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
#include "platform/test_hooks.h"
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

}  // namespace
