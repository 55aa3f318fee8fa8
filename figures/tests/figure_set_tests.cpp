// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "figures/figure_set.h"
#include "platform/platform.h"
#include "platform/test_hooks/test_hooks.h"

namespace {

// A 16 by 16 bitmap of one colour, in XPM form.
const char* const kBlock[] = {"16 16 1 1",        "x c #0000FF",      "xxxxxxxxxxxxxxxx",
                              "xxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxx",
                              "xxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxx",
                              "xxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxx",
                              "xxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxx",
                              "xxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxx"};

// Builds lists by hand, without the file reader. TearDown releases only the game's set, so a test
// that builds a local set has to free it itself, and a list whose nodes hold bitmaps has to go
// through FreeFigureList, because destroying the nodes does not delete them.
class FigureSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_test::Reset();
    ResourceTables tables;
    // BLACKBOX has to be among the resources because LoadFigureBitmap falls back to it. Both names
    // share one picture, as the tests compare handles and not pixels.
    tables.bitmaps = {{"BLUEBLOCK", kBlock}, {"BLACKBOX", kBlock}};
    RegisterResources(tables);
  }
  void TearDown() override { ReleaseGameFigures(); }

  // Appends a node, as the reader does after sorting: the list is given in set order.
  FigureNode& Append(std::uint16_t level, std::uint32_t turn0, const char* name) {
    auto node = std::make_unique<FigureNode>();
    node->record.level = level;
    node->record.turns = {turn0, turn0, turn0, turn0};
    node->record.points = {static_cast<std::int16_t>(level), 2, 3, 4};
    if (name != nullptr) {
      node->record.bitmapName = name;
      // The node owns this bitmap until BuildFigureSet takes it over or FreeFigureList deletes it.
      // Without a name none is loaded, not even the fallback.
      node->record.bitmap = LoadFigureBitmap(node->record.bitmapName);
    }
    // Taken before the move, which leaves `node` null.
    FigureNode& added = *node;
    *tail_ = std::move(node);
    // `tail_` points to the empty link at the end of the list, so appending never walks the nodes
    // already there, which matters for the list of 200000.
    tail_ = &added.next;
    ++count_;
    return added;
  }

  std::unique_ptr<FigureNode> list_;
  std::unique_ptr<FigureNode>* tail_ = &list_;
  std::uint8_t count_ = 0;
};

TEST_F(FigureSetTest, BuildMovesTheNodesInListOrderIntoTheSet) {
  Append(1, 0x0C0C0000, "BlueBlock");
  Append(1, 0x000F0000, nullptr);
  Append(2, 0xF4F4F4F4, "BlackBox");  // bits outside the box are kept as read
  Append(3, 0x04040404, "BlueBlock");
  // Remembered before the build, which clears the handle in the node; the set must hold this same
  // handle and not a newly loaded one.
  const HBITMAP firstBitmap = list_->record.bitmap;
  ASSERT_NE(firstBitmap, nullptr);

  FigureSet set;
  ASSERT_TRUE(BuildFigureSet(list_.get(), count_, set));
  ASSERT_EQ(set.count, 4);
  ASSERT_EQ(set.records.size(), 4u);
  EXPECT_EQ(set.records[0].turns[0], 0x0C0C0000u);
  EXPECT_EQ(set.records[1].turns[0], 0x000F0000u);
  EXPECT_EQ(set.records[2].turns[0], 0xF4F4F4F4u);
  EXPECT_EQ(set.records[3].level, 3);
  // Append stores the level as the first points value, so the third node, of level 2, must give 2.
  EXPECT_EQ(set.records[2].points[0], 2);
  EXPECT_EQ(set.records[0].bitmap, firstBitmap);
  EXPECT_EQ(set.records[0].bitmapName, "BlueBlock");
  EXPECT_FALSE(set.records[1].bitmapName.has_value());
  EXPECT_EQ(set.records[1].bitmap, nullptr);
  // The set owns the bitmaps and names now; the list keeps none, so freeing it with its
  // contents cannot delete what the set uses.
  for (FigureNode* node = list_.get(); node != nullptr; node = node->next.get()) {
    EXPECT_EQ(node->record.bitmap, nullptr);
    EXPECT_FALSE(node->record.bitmapName.has_value());
  }
  FreeFigureList(list_, true);
  EXPECT_EQ(list_, nullptr);

  set.fileName = "tumbix.fig";
  FreeFigureSet(set);
  EXPECT_EQ(set.count, 0);
  EXPECT_TRUE(set.records.empty());
  EXPECT_EQ(set.fileName, "tumbix.fig") << "the name is the owner's";
}

TEST_F(FigureSetTest, BuildTakesOnlyCountNodes) {
  Append(1, 0x0C0C0000, nullptr);
  Append(2, 0x000F0000, nullptr);
  FigureSet set;
  // The list has two nodes but the count allows one, so the loop stops at the count and leaves the
  // second node as it was.
  ASSERT_TRUE(BuildFigureSet(list_.get(), 1, set));
  EXPECT_EQ(set.count, 1);
  EXPECT_EQ(list_->next->record.turns[0], 0x000F0000u) << "the rest stays in the list";
  FreeFigureList(list_, true);
  FreeFigureSet(set);
}

TEST_F(FigureSetTest, FreeingAListWithItsContentsAfterAFailedRead) {
  Append(4, 0x0C0C0000, "BlueBlock");
  Append(5, 0x0C0C0000, nullptr);
  FreeFigureList(list_, true);
  EXPECT_EQ(list_, nullptr);
}

TEST_F(FigureSetTest, AVeryLongListIsFreedWithoutDeepRecursion) {
  // Left to its destructor, each node would destroy the next from within its own destruction,
  // nesting 200000 levels deep and risking the stack. FreeFigureList unlinks a node before
  // destroying it.
  for (int i = 0; i < 200000; ++i) Append(1, 0x0C0C0000, nullptr);
  FreeFigureList(list_, false);
  EXPECT_EQ(list_, nullptr);
}

TEST_F(FigureSetTest, UnknownOrMissingBitmapNamesFallBackToTheBlackBox) {
  // Starts as true so that the false expected after the first call shows that the function wrote
  // it.
  bool fellBack = true;
  const HBITMAP blue = LoadFigureBitmap(std::string("blueblock"), &fellBack);
  EXPECT_NE(blue, nullptr) << "names are matched without regard to case";
  EXPECT_FALSE(fellBack);
  const HBITMAP unknown = LoadFigureBitmap(std::string("PURPLEBLOCK"), &fellBack);
  EXPECT_NE(unknown, nullptr);
  EXPECT_TRUE(fellBack);
  const HBITMAP none = LoadFigureBitmap(std::nullopt, &fellBack);
  EXPECT_NE(none, nullptr);
  EXPECT_TRUE(fellBack);
  // Each call loaded a bitmap that belongs to the caller, so all three are deleted, those that
  // fell back included.
  for (HBITMAP bitmap : {blue, unknown, none}) DeleteObject(bitmap);
}

TEST_F(FigureSetTest, GameSetGivesBitmapsByFigureNumberAndReleasesToEmpty) {
  Append(1, 0x0C0C0000, "BlueBlock");
  ASSERT_TRUE(BuildFigureSet(list_.get(), count_, gameFigures));
  // Only the nodes are freed, as the bitmap now belongs to the game's set.
  FreeFigureList(list_, false);
  gameFigures.fileName = "one.fig";
  EXPECT_EQ(GameFigureCount(), 1);
  EXPECT_NE(GameFigureBitmap(1), nullptr);
  EXPECT_EQ(GameFigureBitmap(1), gameFigures.records[0].bitmap) << "figure 1 is record 0";
  EXPECT_EQ(GameFigureBitmap(0), nullptr);
  EXPECT_EQ(GameFigureBitmap(2), nullptr);
  ReleaseGameFigures();
  EXPECT_EQ(GameFigureCount(), 0);
  EXPECT_TRUE(gameFigures.records.empty());
  EXPECT_FALSE(gameFigures.fileName.has_value());
  // Figure 1 was valid before the release, so the lookup has to follow the count and not reach
  // into the freed records. TearDown releases once more, which an empty set allows.
  EXPECT_EQ(GameFigureBitmap(1), nullptr);
}

}  // namespace
