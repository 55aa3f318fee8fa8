// SPDX-License-Identifier: GPL-3.0-or-later
// The computer player on small hand-made fields where the best move is plain to see, the
// features it measures, the turns it reaches and the walls it keeps to.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/player.h"
#include "engine/playfield.h"
#include "engine/playtest.h"
#include "engine/tests/test_figures.h"

namespace {

// A board of `width` by `height` prepared as the game prepares it, whose lowest visible rows
// are drawn by `picture`, the last string the bottom row: '#' a block, anything else a gap.
Board Field(int width, int height, const std::vector<std::string>& picture = {}) {
  Playfield field;
  field.width = static_cast<std::uint16_t>(width);
  field.height = static_cast<std::uint16_t>(height);
  SetWallMasks(field, field.width);
  ResetPlayfield(field);
  const int firstRow = height - static_cast<int>(picture.size());
  for (std::size_t y = 0; y < picture.size(); ++y) {
    for (int v = 0; v < width; ++v) {
      if (picture[y][v] == '#') SetBlock(field, v, firstRow + static_cast<int>(y), 1);
    }
  }
  return BoardOf(field);
}

// The turn masks of a test figure.
std::array<std::uint32_t, 4> ShapesOf(TestFigure figure) {
  return TestFigureRecords()[figure - 1].turns;
}

// A piece as the game makes it: from `shapes` in `turn`, its box in the middle of the field,
// its lowest block in the top visible row.
PlayerPiece Spawned(const Board& board, const std::array<std::uint32_t, 4>& shapes, int turn) {
  PlayerPiece piece;
  piece.shapes = shapes;
  piece.turn = turn;
  piece.column = board.width - SpawnShiftFor(static_cast<std::uint16_t>(board.width)) - 2;
  BoxMasks masks{};
  EXPECT_TRUE(ShapeMasks(board, shapes[turn], piece.column, masks));
  piece.row = kTopVisibleRow - LowestBlockRow(masks);
  return piece;
}

// The visible columns (0 at the left) in which the piece of `move` has blocks.
std::vector<int> ColumnsOf(const Board& board, const PlayerPiece& piece, const Move& move) {
  BoxMasks masks{};
  EXPECT_TRUE(ShapeMasks(board, piece.shapes[move.turn], move.column, masks));
  std::uint32_t all = 0;
  for (const std::uint32_t mask : masks) all |= mask;
  std::vector<int> columns;
  for (int v = 0; v < board.width; ++v) {
    if ((all >> (board.width - v) & 1) != 0) columns.push_back(v);
  }
  return columns;
}

// A 4 by 4 turn mask turned a quarter clockwise: box cell (row, column) goes to
// (column, 3 - row).
std::uint32_t TurnedClockwise(std::uint32_t shape) {
  std::uint32_t turned = 0;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      if ((shape >> (8 * (3 - row) + (3 - column)) & 1) == 0) continue;
      const int newRow = column;
      const int newColumn = 3 - row;
      turned |= 1u << (8 * (3 - newRow) + (3 - newColumn));
    }
  }
  return turned;
}

// An asymmetric figure of the whole 4 by 4 box, flat on top with every column hanging down
// from the top row, in its four turns:   ####
//                                        ###.
//                                        #...
//                                        #...
std::array<std::uint32_t, 4> HookShapes() {
  std::array<std::uint32_t, 4> shapes{0x0F0E0808};
  for (int t = 1; t < 4; ++t) shapes[t] = TurnedClockwise(shapes[t - 1]);
  return shapes;
}

TEST(PlayerTest, FeaturesOfHandMadeFields) {
  // Each case lands one piece at a given place of a 6 by 6 field and measures what it leaves.
  struct Case {
    const char* what;
    std::vector<std::string> picture;
    std::uint32_t shape;
    int column;  // the box's column; the box's left edge is in visible column column - 1
    Features expected;
  };
  const Case cases[] = {
      // A square in the bottom left corner of an empty field: rows 7 and 8 of 9, heights 2
      // and 1; 7 empty rows and two rows with one gap run each; columns 0 and 1 change once,
      // the four empty columns once at the floor.
      {"square on the empty field", {}, 0x0C0C0000, 1, {3, 0, 0, 18, 6, 0, 0}},
      // A single block on a post at the right:   #.#..#   one hole under the block in
      //                                           ..####   column 0, one well cell in column 1.
      {"hole and well", {"#.#...", "..####"}, 0x08000000, 6, {4, 0, 0, 20, 8, 1, 1}},
      // A single block on the left over a well of three at the right wall: 1 + 2 + 3.
      {"deep well at the wall",
       {"......", "#####.", "#####.", "#####."},
       0x08000000,
       1,
       {8, 0, 0, 18, 6, 0, 6}},
      // A square into a gap of two: the bottom row goes with two of the square's blocks.
      {"square removes a row", {"##..##"}, 0x0C0C0000, 3, {3, 1, 2, 20, 6, 0, 0}},
  };
  for (const Case& c : cases) {
    const Board board = Field(6, 6, c.picture);
    BoxMasks masks{};
    ASSERT_TRUE(ShapeMasks(board, c.shape, c.column, masks)) << c.what;
    const int row = DropRow(board, masks, 0);
    const Features f = Assess(board, masks, row);
    EXPECT_EQ(f.landingHalfRows, c.expected.landingHalfRows) << c.what;
    EXPECT_EQ(f.rowsRemoved, c.expected.rowsRemoved) << c.what;
    EXPECT_EQ(f.erodedCells, c.expected.erodedCells) << c.what;
    EXPECT_EQ(f.rowTransitions, c.expected.rowTransitions) << c.what;
    EXPECT_EQ(f.columnTransitions, c.expected.columnTransitions) << c.what;
    EXPECT_EQ(f.holes, c.expected.holes) << c.what;
    EXPECT_EQ(f.wellSums, c.expected.wellSums) << c.what;
  }
}

TEST(PlayerTest, OnlyTheLongBarFillsTheWell) {
  // Four rows full but for column 7: the upright bar removes all four, and the player sends it
  // there from the lying turn it appears in.
  const std::vector<std::string> picture(4, "#######.##");
  const Board board = Field(10, 20, picture);
  const PlayerPiece bar = Spawned(board, ShapesOf(kBar), 0);
  const Move move = ChooseMove(board, bar);
  ASSERT_TRUE(move.found);
  EXPECT_EQ(move.features.rowsRemoved, 4);
  EXPECT_EQ(move.features.erodedCells, 16);
  EXPECT_EQ(ColumnsOf(board, bar, move), std::vector<int>{7});
  EXPECT_NE(move.turnSteps, 0) << "the bar appears lying and must be turned upright";

  // The square and the T, which lie flat without a hole anywhere else, leave the well open.
  for (const TestFigure figure : {kSquare, kTee}) {
    const PlayerPiece piece = Spawned(board, ShapesOf(figure), 0);
    const Move other = ChooseMove(board, piece);
    EXPECT_EQ(other.features.holes, 0) << "figure " << int{figure};
    for (const int column : ColumnsOf(board, piece, other)) {
      EXPECT_NE(column, 7) << "figure " << int{figure};
    }
  }
}

TEST(PlayerTest, MakesNoHoleWhereItNeedNot) {
  // Fields on which the deepest place for the piece would cover a gap; the player finds the
  // place that leaves none.
  struct Case {
    const char* what;
    std::vector<std::string> picture;
    TestFigure figure;
    int rowsRemoved;
  };
  const Case cases[] = {
      // The T's stem goes into the gap and completes the row.
      {"T into a notch", {"###.##"}, kTee, 1},
      // The square lying over the single gap would cover it; it goes on the flat part.
      {"square beside a notch", {"#.....", "##.###"}, kSquare, 0},
      // The upright S steps down into the gap and completes the bottom row.
      {"S into a step", {"##....", "###.##"}, kEss, 1},
  };
  for (const Case& c : cases) {
    const Board board = Field(6, 8, c.picture);
    const Move move = ChooseMove(board, Spawned(board, ShapesOf(c.figure), 0));
    ASSERT_TRUE(move.found) << c.what;
    EXPECT_EQ(move.features.holes, 0) << c.what;
    EXPECT_EQ(move.features.rowsRemoved, c.rowsRemoved) << c.what;
  }
}

TEST(PlayerTest, TurnsAnAsymmetricFigureFromEveryTurn) {
  // A pit that only turn 0 of the hook fills, under columns 2 to 5 of a 6-wide field: from each
  // turn it appears in the player turns the shorter way round (forward on a tie), shifts one
  // column right and removes all four rows.
  const std::array<std::uint32_t, 4> hook = HookShapes();
  const std::vector<std::string> pit = {"##....", "##...#", "##.###", "##.###"};
  struct Case {
    int startTurn;
    int turnSteps;
  };
  const Case cases[] = {{0, 0}, {1, -1}, {2, 2}, {3, 1}};
  for (const Case& c : cases) {
    const Board board = Field(6, 8, pit);
    const PlayerPiece piece = Spawned(board, hook, c.startTurn);
    const Move move = ChooseMove(board, piece);
    ASSERT_TRUE(move.found) << "start turn " << c.startTurn;
    EXPECT_EQ(move.turn, 0) << "start turn " << c.startTurn;
    EXPECT_EQ(move.turnSteps, c.turnSteps) << "start turn " << c.startTurn;
    EXPECT_EQ(move.shift, 1) << "start turn " << c.startTurn;
    EXPECT_EQ(move.features.rowsRemoved, 4) << "start turn " << c.startTurn;
    EXPECT_EQ(move.features.holes, 0) << "start turn " << c.startTurn;
  }
}

TEST(PlayerTest, EveryTurnOfTheHookIsPlacedWhereItsShapeSays) {
  // Each turn of the hook, laid into an empty 8-wide field at the left wall, fills exactly the
  // cells its mask names.
  const std::array<std::uint32_t, 4> hook = HookShapes();
  for (int turn = 0; turn < 4; ++turn) {
    const Board board = Field(8, 8);
    BoxMasks masks{};
    ASSERT_TRUE(ShapeMasks(board, hook[turn], 1, masks)) << "turn " << turn;
    Board landed = board;
    const int row = DropRow(board, masks, 0);
    EXPECT_EQ(LandOn(landed, masks, row), 0);
    int blocks = 0;
    for (int k = 0; k < 4; ++k) {
      const std::uint32_t rowByte = hook[turn] >> (8 * (3 - k)) & 0x0F;
      // The box's left edge is the field's visible column 0: mask bits W to W - 3.
      EXPECT_EQ(masks[k], rowByte << (board.width - 3)) << "turn " << turn << ", box row " << k;
      EXPECT_EQ(landed.rows[row + k] & masks[k], masks[k]) << "turn " << turn << ", box row " << k;
      blocks += std::popcount(masks[k]);
    }
    EXPECT_EQ(blocks, 9) << "turn " << turn;
    EXPECT_EQ(row + LowestBlockRow(masks), 8 + kTopVisibleRow - 1) << "on the floor, turn " << turn;
  }
}

TEST(PlayerTest, KeepsToTheWallsOfASixWideField) {
  // A well of four at either wall of a 6-wide field: the upright bar goes into it, and no
  // place of any turn lies beyond a wall.
  struct Case {
    std::string row;
    int column;
  };
  const Case cases[] = {{".#####", 0}, {"#####.", 5}};
  for (const Case& c : cases) {
    const Board board = Field(6, 10, std::vector<std::string>(4, c.row));
    const PlayerPiece bar = Spawned(board, ShapesOf(kBar), 0);
    const Move move = ChooseMove(board, bar);
    ASSERT_TRUE(move.found) << c.row;
    EXPECT_EQ(ColumnsOf(board, bar, move), std::vector<int>{c.column}) << c.row;
    EXPECT_EQ(move.features.rowsRemoved, 4) << c.row;
  }
  // The lying bar fits three places between the walls, and none beyond them.
  const Board board = Field(6, 10);
  const std::uint32_t lying = ShapesOf(kBar)[0];  // box row 1, box columns 0 to 3
  BoxMasks masks{};
  for (int column = -3; column <= 9; ++column) {
    const bool inside = column >= 1 && column <= 3;
    EXPECT_EQ(ShapeMasks(board, lying, column, masks) && FitsAt(board, masks, 5), inside)
        << "column " << column;
  }
}

TEST(PlayerTest, APieceThatCannotMoveFallsWhereItStands) {
  // The piece overlaps a block where it stands (an obstacle under the spawn place): it cannot
  // turn or shift, and the move leaves it where it is.
  Board board = Field(6, 6);
  const PlayerPiece square = Spawned(board, ShapesOf(kSquare), 0);
  board.rows[kTopVisibleRow] |= board.fullRow ^ board.walls;  // the whole top visible row
  const Move move = ChooseMove(board, square);
  EXPECT_FALSE(move.found);
  EXPECT_EQ(move.turn, 0);
  EXPECT_EQ(move.column, square.column);
  EXPECT_EQ(move.row, square.row);
}

// A random field of `width` by `height`: a stack of random height whose rows are filled at
// random, so that it has holes, overhangs and wells; never a full row.
Board RandomField(std::mt19937& random, int width, int height) {
  Playfield field;
  field.width = static_cast<std::uint16_t>(width);
  field.height = static_cast<std::uint16_t>(height);
  SetWallMasks(field, field.width);
  ResetPlayfield(field);
  const int stack = std::uniform_int_distribution<int>(0, height - 5)(random);
  const int density = std::uniform_int_distribution<int>(20, 90)(random);
  for (int y = height - stack; y < height; ++y) {
    int blocks = 0;
    for (int v = 0; v < width; ++v) {
      if (std::uniform_int_distribution<int>(0, 99)(random) < density && blocks < width - 1) {
        SetBlock(field, v, y, 1);
        ++blocks;
      }
    }
  }
  return BoardOf(field);
}

// A random field of a random size.
Board RandomlySizedField(std::mt19937& random) {
  const int width = std::uniform_int_distribution<int>(kMinFieldWidth, kMaxFieldWidth)(random);
  const int height = std::uniform_int_distribution<int>(kMinFieldHeight, kMaxFieldHeight)(random);
  return RandomField(random, width, height);
}

// A random figure of up to 4 by 4 blocks, not always connected, in its four turns.
std::array<std::uint32_t, 4> RandomShapes(std::mt19937& random) {
  std::uint32_t shape = 0;
  while (shape == 0) {
    for (int k = 0; k < 4; ++k) {
      const auto bits = std::uniform_int_distribution<std::uint32_t>(0, 15)(random);
      // Mostly small figures: many rows stay empty.
      if (std::uniform_int_distribution<int>(0, 2)(random) == 0) shape |= bits << (8 * (3 - k));
    }
  }
  std::array<std::uint32_t, 4> shapes{shape};
  for (int t = 1; t < 4; ++t) shapes[t] = TurnedClockwise(shapes[t - 1]);
  return shapes;
}

// Random weights around the player's own, so that each field is searched for other places;
// one weight in five changes its sign, so that the search meets weights that reward what the
// player's own punish (wells, transitions), where it cannot leave a place early.
PlayerWeights RandomWeights(std::mt19937& random) {
  const auto w = [&random](std::int64_t weight) {
    const std::int64_t sign = std::uniform_int_distribution<int>(0, 4)(random) == 0 ? -1 : 1;
    return sign * weight * std::uniform_int_distribution<std::int64_t>(0, 200)(random) / 100;
  };
  const PlayerWeights& p = kPlayerWeights;
  return PlayerWeights{w(p.landingHeight),     w(p.erodedCells),  w(p.rowTransitions),
                       w(p.columnTransitions), w(p.holes),        w(p.wellSums),
                       w(p.holeDepth),         w(p.rowsWithHoles)};
}

bool SameFeatures(const Features& a, const Features& b) {
  return a.landingHalfRows == b.landingHalfRows && a.rowsRemoved == b.rowsRemoved &&
         a.erodedCells == b.erodedCells && a.rowTransitions == b.rowTransitions &&
         a.columnTransitions == b.columnTransitions && a.holes == b.holes &&
         a.wellSums == b.wellSums && a.holeDepth == b.holeDepth &&
         a.rowsWithHoles == b.rowsWithHoles;
}

// Whether the move goes to the place, the same way, leaving the same features.
bool MovesTo(const Move& move, const Place& place) {
  return move.turn == place.turn && move.column == place.column && move.row == place.row &&
         move.turnSteps == place.turnSteps && move.shift == place.shift &&
         SameFeatures(move.features, place.features);
}

// The place that rating every reachable place on the whole field chooses: the first of the
// best; null when the piece cannot move.
const Place* WholeSearchBest(const std::vector<Place>& places, const PlayerWeights& weights) {
  const Place* best = places.empty() ? nullptr : &places.front();
  for (const Place& place : places) {
    if (Rate(place.features, weights) > Rate(best->features, weights)) best = &place;
  }
  return best;
}

// Whether the quick search's move is the whole search's place with the same rating.
testing::AssertionResult SameChoice(const Move& move, const Place* best,
                                    const PlayerWeights& weights) {
  if (move.found != (best != nullptr)) {
    return testing::AssertionFailure() << "found " << move.found;
  }
  if (best == nullptr) return testing::AssertionSuccess();
  if (move.rating != Rate(best->features, weights) || !MovesTo(move, *best)) {
    return testing::AssertionFailure()
           << "quick: turn " << move.turn << " column " << move.column << " row " << move.row
           << " rating " << move.rating << "; whole: turn " << best->turn << " column "
           << best->column << " row " << best->row << " rating " << Rate(best->features, weights);
  }
  return testing::AssertionSuccess();
}

TEST(PlayerTest, TheQuickSearchChoosesAsTheWholeSearch) {
  // On random fields, with random figures and random weights, the quick search (each landing
  // measured only where it changes the field, each place of equal shapes rated once) chooses
  // the place that rating every reachable place on the whole field chooses: the first of the
  // best, with the same features.
  std::mt19937 random(2026);
  int compared = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    const Board board = RandomlySizedField(random);
    const PlayerPiece piece =
        Spawned(board, RandomShapes(random), std::uniform_int_distribution<int>(0, 3)(random));
    const PlayerWeights weights = RandomWeights(random);
    const Move move = ChooseMove(board, piece, nullptr, weights);
    const std::vector<Place> places = AllPlaces(board, piece);
    ASSERT_TRUE(SameChoice(move, WholeSearchBest(places, weights), weights)) << "trial " << trial;
    compared += places.empty() ? 0 : 1;
  }
  EXPECT_GT(compared, 2000) << "most random pieces can move";
}

TEST(PlayerTest, OnAFieldThatGainsBlocksTheQuickSearchChoosesAsTheWholeSearch) {
  // The player measures a field again only where it gained blocks since its last choice: blocks
  // in one to five rows anywhere, filling holes, covering gaps, above the stack, and now and
  // then a block taken away; each choice is the whole search's.
  std::mt19937 random(2029);
  int compared = 0;
  for (int trial = 0; trial < 300; ++trial) {
    Board board = RandomlySizedField(random);
    for (int step = 0; step < 12; ++step) {
      const int floor = board.height + kTopVisibleRow;
      const int rows = std::uniform_int_distribution<int>(1, 5)(random);
      const int first = std::uniform_int_distribution<int>(0, floor - rows)(random);
      for (int r = first; r < first + rows; ++r) {
        const auto cells = std::uniform_int_distribution<std::uint32_t>(0, ~0u)(random);
        board.rows[r] |= cells & (board.fullRow ^ board.walls) & ~(1u << (r % board.width + 1));
      }
      if (std::uniform_int_distribution<int>(0, 9)(random) == 0) {
        board.rows[floor - 1] &=
            ~(1u << std::uniform_int_distribution<int>(1, board.width)(random));
      }
      const PlayerPiece piece =
          Spawned(board, RandomShapes(random), std::uniform_int_distribution<int>(0, 3)(random));
      const PlayerWeights weights = RandomWeights(random);
      const std::vector<Place> places = AllPlaces(board, piece);
      ASSERT_TRUE(SameChoice(ChooseMove(board, piece, nullptr, weights),
                             WholeSearchBest(places, weights), weights))
          << "trial " << trial << " step " << step;
      compared += places.empty() ? 0 : 1;
    }
  }
  EXPECT_GT(compared, 1000) << "most random pieces can move";
}

// The fields and pieces of whole games, checked one choice at a time by CheckedChooser.
int gameChoices = 0;
int gameMismatches = 0;

Move CheckedChooser(const Board& board, const PlayerPiece& piece, const PlayerPiece*) {
  const Move move = ChooseMove(board, piece);
  ++gameChoices;
  const testing::AssertionResult same =
      SameChoice(move, WholeSearchBest(AllPlaces(board, piece), kPlayerWeights), kPlayerWeights);
  if (!same && ++gameMismatches <= 3)
    ADD_FAILURE() << "choice " << gameChoices << ": " << same.message();
  return move;
}

// Whole games of the seven four-block figures in the traditional mode and in levels with
// obstacles, on fields the player builds itself: stacks with wells, rows it removes, holes
// under obstacles. Every choice is checked against the whole search.
void CheckWholeGames() {
  const std::vector<FigureRecord> figures = TestFigureRecords();
  gameChoices = 0;
  gameMismatches = 0;
  for (const int level : {0, 4, 7, 10}) {
    for (const int width : {6, 12, 29}) {
      PlaytestOptions options;
      options.games = 2;
      options.level = level;
      options.width = width;
      options.pieceLimit = 400;
      options.lookahead = false;
      options.chooser = CheckedChooser;
      RunPlaytest(figures, options);
    }
  }
  EXPECT_EQ(gameMismatches, 0);
  EXPECT_GT(gameChoices, 3000) << "the games are long enough to build stacks";
}

TEST(PlayerTest, InWholeGamesTheQuickSearchChoosesAsTheWholeSearch) { CheckWholeGames(); }

// Makes the player count bits in place for as long as it lives.
struct BitsCountedInPlace {
  BitsCountedInPlace() { CountBitsInPlace(true); }
  ~BitsCountedInPlace() { CountBitsInPlace(false); }
  BitsCountedInPlace(const BitsCountedInPlace&) = delete;
  BitsCountedInPlace& operator=(const BitsCountedInPlace&) = delete;
};

TEST(PlayerTest, InWholeGamesTheCountInPlaceChoosesAsTheWholeSearch) {
  // The search for processors without the bit count instruction, run here even where the
  // processor has it.
  const BitsCountedInPlace inPlace;
  CheckWholeGames();
}

TEST(PlayerTest, BothBitCountsChooseTheSameMove) {
  // On random fields, with random figures and weights, looking ahead or not, the search that
  // counts bits in place gives the very move of the search this processor uses: the same place,
  // way, features and rating.
  std::mt19937 random(2027);
  int found = 0;
  for (int trial = 0; trial < 1000; ++trial) {
    const Board board = RandomlySizedField(random);
    const PlayerPiece piece = Spawned(board, RandomShapes(random), 0);
    const PlayerPiece next = Spawned(board, RandomShapes(random), 0);
    const PlayerWeights weights = RandomWeights(random);
    const PlayerPiece* ahead = trial % 2 == 0 ? &next : nullptr;
    const Move usual = ChooseMove(board, piece, ahead, weights);
    Move counted;
    {
      const BitsCountedInPlace inPlace;
      counted = ChooseMove(board, piece, ahead, weights);
    }
    ASSERT_EQ(usual.found, counted.found) << "trial " << trial;
    EXPECT_TRUE(usual.turn == counted.turn && usual.column == counted.column &&
                usual.row == counted.row && usual.turnSteps == counted.turnSteps &&
                usual.shift == counted.shift && usual.rating == counted.rating &&
                SameFeatures(usual.features, counted.features))
        << "trial " << trial << ": turn " << usual.turn << "/" << counted.turn << " column "
        << usual.column << "/" << counted.column << " row " << usual.row << "/" << counted.row
        << " rating " << usual.rating << "/" << counted.rating;
    found += usual.found ? 1 : 0;
  }
  EXPECT_GT(found, 600) << "most random pieces can move";
}

// The cells a place fills, row by row: two turns of the same shape shifted in its box fill the
// same cells at some places.
std::vector<std::uint32_t> CellsOf(const Board& board, const PlayerPiece& piece,
                                   const Place& place) {
  BoxMasks masks{};
  ShapeMasks(board, piece.shapes[place.turn], place.column, masks);
  std::vector<std::uint32_t> rows(kFieldRows + 4, 0);
  for (int k = 0; k < 4; ++k) rows[place.row + k] = masks[k];
  return rows;
}

// The choice of the whole search looking ahead: of the places that fill other cells than an
// earlier one, the 16 best by their own rating (the earlier first among equals), each rated
// again by its own landing and rows and by the best place of the next figure on the field it
// leaves; the first of the best.
const Place* WholeSearchAhead(const Board& board, const std::vector<Place>& places,
                              const PlayerPiece& piece, const PlayerPiece& next,
                              const PlayerWeights& weights) {
  std::vector<const Place*> candidates;
  std::vector<std::vector<std::uint32_t>> filled;
  for (const Place& place : places) {
    std::vector<std::uint32_t> cells = CellsOf(board, piece, place);
    if (std::find(filled.begin(), filled.end(), cells) != filled.end()) continue;
    filled.push_back(std::move(cells));
    candidates.push_back(&place);
  }
  // The earlier first among equals: the places stand in the search's order in `places`.
  std::sort(candidates.begin(), candidates.end(), [&](const Place* a, const Place* b) {
    const std::int64_t ratingA = Rate(a->features, weights);
    const std::int64_t ratingB = Rate(b->features, weights);
    return ratingA > ratingB || (ratingA == ratingB && a < b);
  });
  if (candidates.size() > 16) candidates.resize(16);
  const Place* best = nullptr;
  std::int64_t bestTotal = std::numeric_limits<std::int64_t>::min();
  for (const Place* place : candidates) {
    Board after = board;
    BoxMasks masks{};
    ShapeMasks(board, piece.shapes[place->turn], place->column, masks);
    LandOn(after, masks, place->row);
    const std::vector<Place> replies = AllPlaces(after, next);
    const Place* reply = WholeSearchBest(replies, weights);
    const Features& f = place->features;
    const std::int64_t total = f.landingHalfRows * weights.landingHeight +
                               2 * f.erodedCells * weights.erodedCells +
                               (reply != nullptr ? Rate(reply->features, weights)
                                                 : std::numeric_limits<std::int64_t>::min() / 4);
    if (total > bestTotal) {
      bestTotal = total;
      best = place;
    }
  }
  return best;
}

TEST(PlayerTest, LookingAheadTheQuickSearchChoosesAsTheWholeSearch) {
  // The quick search keeps the best places as it rates them, leaving those that cannot enter
  // the best 16; its choice looking ahead is the whole search's.
  std::mt19937 random(2028);
  int compared = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const Board board = RandomlySizedField(random);
    const PlayerPiece piece =
        Spawned(board, RandomShapes(random), std::uniform_int_distribution<int>(0, 3)(random));
    const PlayerPiece next = Spawned(board, RandomShapes(random), 0);
    const PlayerWeights weights = RandomWeights(random);
    const Move move = ChooseMove(board, piece, &next, weights);
    const std::vector<Place> places = AllPlaces(board, piece);
    const Place* best = WholeSearchAhead(board, places, piece, next, weights);
    ASSERT_EQ(move.found, best != nullptr) << "trial " << trial;
    if (best == nullptr) continue;
    EXPECT_TRUE(MovesTo(move, *best))
        << "trial " << trial << ": quick turn " << move.turn << " column " << move.column << " row "
        << move.row << "; whole turn " << best->turn << " column " << best->column << " row "
        << best->row;
    ++compared;
  }
  EXPECT_GT(compared, 250) << "most random pieces can move";
}

TEST(PlayerTest, LookingAheadChoosesAReachablePlace) {
  // With the next figure the player still chooses among the places the piece reaches; on an
  // empty field the next bar makes no place impossible, so a place is always found.
  std::mt19937 random(7);
  for (int trial = 0; trial < 200; ++trial) {
    const Board board = RandomField(random, 10, 20);
    const PlayerPiece piece = Spawned(board, RandomShapes(random), 0);
    const PlayerPiece next = Spawned(board, ShapesOf(kBar), 0);
    const Move move = ChooseMove(board, piece, &next);
    const std::vector<Place> places = AllPlaces(board, piece);
    ASSERT_EQ(move.found, !places.empty()) << "trial " << trial;
    if (!move.found) continue;
    const bool reachable = std::any_of(places.begin(), places.end(),
                                       [&](const Place& place) { return MovesTo(move, place); });
    EXPECT_TRUE(reachable) << "trial " << trial;
  }
}

TEST(PlayerTest, BoardOfTheGameFieldKeepsItsMasks) {
  Playfield field;
  field.width = 12;
  field.height = 20;
  SetWallMasks(field, 12);
  ResetPlayfield(field);
  SetBlock(field, 11, 19, 3);
  const Board board = BoardOf(field);
  EXPECT_EQ(board.width, 12);
  EXPECT_EQ(board.height, 20);
  EXPECT_EQ(board.walls, 0x2001u);
  EXPECT_EQ(board.fullRow, 0x3FFFu);
  EXPECT_EQ(board.rows, field.rows);
}

}  // namespace
