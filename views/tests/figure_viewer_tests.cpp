// SPDX-License-Identifier: GPL-3.0-or-later
// The figure viewer driven as a user drives it: stepping through the figures and turns, what
// it shows of each figure, its caption, and the preview's blocks pixel by pixel.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/test_hooks/test_hooks.h"
#include "resources/resources.h"
#include "tests/support/dialog_helpers.h"
#include "tests/support/marked_blocks.h"
#include "views/figure_viewer.h"

namespace {

using test_blocks::kMarker;
using test_blocks::kRed;

// Three figures that differ in every shown value. Turn masks: row 0 in the top byte, bit 3
// of a row byte the leftmost column.
std::vector<FigureRecord> ThreeFigures(HBITMAP block) {
  std::vector<FigureRecord> records(3);
  records[0].level = 1;
  records[0].turns = {0x0C0C0000, 0x00060C00, 0x08080808, 0x0000000F};  // square, S, bars
  records[0].points = {10, 11, 12, 13};
  records[0].bitmapName = "TESTBLOCK";
  records[1].level = 4;
  records[1].turns = {0x08080C00, 0x000E0800, 0x0C040400, 0x00020E00};  // an L in four turns
  records[1].points = {20, 21, 22, 23};
  records[1].bitmapName = "SECONDBLOCK";
  records[2].level = 9;
  records[2].turns = {0x04040404, 0x0F000000, 0x02020202, 0x000000F8};  // 0xF0 lies outside the box
  records[2].points = {30, 31, 32, -1};  // a file's 65535 is kept as -1
  records[2].bitmapName = "THIRDBLOCK";
  for (FigureRecord& r : records) r.bitmap = block;
  return records;
}

class FigureViewer : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterProgramResources();
    ResourceTables tables;
    tables.bitmaps = {{"VIEWERTESTRED", test_blocks::kRedXpm}};
    RegisterResources(tables);
  }
  void SetUp() override {
    platform_test::Reset();
    block_ = LoadBitmap(ProgramInstance(), "VIEWERTESTRED");
    ASSERT_NE(block_, nullptr);
    records_ = ThreeFigures(block_);
  }
  void TearDown() override {
    DeleteObject(block_);
    platform_test::Reset();
  }

  // Shows `count` of the records in the viewer with the script; gives what the viewer gave.
  int View(std::size_t count, const std::optional<std::string>& fileName,
           platform_test::DialogScript script) {
    platform_test::QueueDialogScript(std::move(script));
    return ShowFigureViewer(nullptr, std::span<const FigureRecord>(records_.data(), count),
                            fileName);
  }

  HBITMAP block_ = nullptr;
  std::vector<FigureRecord> records_;
};

using dialog_test::ControlText;

// What the viewer shows: level, points, bitmap name.
struct Shown {
  std::string level;
  std::string points;
  std::string bitmap;
  bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << "level " << s.level << ", points " << s.points << ", bitmap " << s.bitmap;
}
Shown ShownIn(HWND dialog) {
  return {ControlText(dialog, kViewerLevel), ControlText(dialog, kViewerPoints),
          ControlText(dialog, kViewerBitmapName)};
}

// The preview shows exactly the blocks of the turn's mask, each at pixel (8 + 16p, 8 + 16q)
// and drawn pixel for pixel; every other pixel of the 80 by 80 area is the background.
void ExpectPreview(HWND dialog, std::uint32_t mask) {
  HWND preview = GetDlgItem(dialog, kViewerPreview);
  RECT client;
  GetClientRect(preview, &client);
  ASSERT_GE(client.right, 80) << "the preview is too narrow for four blocks and their margins";
  ASSERT_GE(client.bottom, 80) << "the preview is too low for four blocks and their margins";
  const COLORREF background = platform_test::ClientPixel(preview, 0, 0);
  ASSERT_NE(background, kRed);
  int blocks = 0;
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 80; ++x) {
      const int p = (x - 8) / 16, q = (y - 8) / 16;
      const bool inBox = x >= 8 && y >= 8 && p < 4 && q < 4;
      const bool block = inBox && ((mask >> (8 * (3 - q))) & (8u >> p)) != 0;
      COLORREF expected = background;
      if (block) expected = ((x - 8) % 16 == 0 && (y - 8) % 16 == 0) ? kMarker : kRed;
      if (block && expected == kMarker) ++blocks;
      ASSERT_EQ(platform_test::ClientPixel(preview, x, y), expected)
          << "pixel (" << x << ", " << y << ") of the preview, mask " << std::hex << mask;
    }
  }
  EXPECT_GT(blocks, 0);
}

TEST_F(FigureViewer, WithOneFigureOnlyTurnStepsAndItCyclesThroughTheFourTurns) {
  View(1, "tumbix.fig", [this](HWND dialog) {
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kViewerNextFigure)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kViewerPrevFigure)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kViewerTurn)));
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
    for (int turn : {0, 1, 2, 3, 0}) {
      SCOPED_TRACE(turn);
      EXPECT_EQ(ShownIn(dialog), (Shown{"1", std::to_string(10 + turn), "TESTBLOCK"}));
      ExpectPreview(dialog, records_[0].turns[turn]);
      platform_test::PressButton(dialog, kViewerTurn);
    }
  });
}

TEST_F(FigureViewer, NextAndPreviousWrapAroundTheSet) {
  View(3, "tumbix.fig", [this](HWND dialog) {
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kViewerNextFigure)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kViewerPrevFigure)));
    EXPECT_EQ(ShownIn(dialog).level, "1");
    platform_test::PressButton(dialog, kViewerPrevFigure);  // from the first to the third
    EXPECT_EQ(ShownIn(dialog), (Shown{"9", "30", "THIRDBLOCK"}));
    ExpectPreview(dialog, records_[2].turns[0]);
    platform_test::PressButton(dialog, kViewerNextFigure);  // from the third to the first
    EXPECT_EQ(ShownIn(dialog), (Shown{"1", "10", "TESTBLOCK"}));
    platform_test::PressButton(dialog, kViewerNextFigure);
    EXPECT_EQ(ShownIn(dialog), (Shown{"4", "20", "SECONDBLOCK"}));
    ExpectPreview(dialog, records_[1].turns[0]);
  });
}

TEST_F(FigureViewer, TheTurnIsKeptWhenTheFigureChangesAndOnlyThePointsFollowIt) {
  View(3, "tumbix.fig", [this](HWND dialog) {
    platform_test::PressButton(dialog, kViewerTurn);
    platform_test::PressButton(dialog, kViewerTurn);
    EXPECT_EQ(ShownIn(dialog), (Shown{"1", "12", "TESTBLOCK"}));
    platform_test::PressButton(dialog, kViewerNextFigure);
    EXPECT_EQ(ShownIn(dialog), (Shown{"4", "22", "SECONDBLOCK"}));
    ExpectPreview(dialog, records_[1].turns[2]);
    platform_test::PressButton(dialog, kViewerPrevFigure);
    platform_test::PressButton(dialog, kViewerPrevFigure);
    platform_test::PressButton(dialog, kViewerTurn);
    // Points are shown as the unsigned 16-bit number the file held.
    EXPECT_EQ(ShownIn(dialog), (Shown{"9", "65535", "THIRDBLOCK"}));
    ExpectPreview(dialog, records_[2].turns[3]);  // one block; the bits outside are not painted
  });
}

TEST_F(FigureViewer, CaptionNamesTheFileOrNoname) {
  struct Case {
    std::optional<std::string> fileName;
    const char* caption;
  };
  const Case cases[] = {
      {"tumbix.fig", "Figure Viewer (tumbix.fig)"},
      {"shapes.fig", "Figure Viewer (shapes.fig)"},
      {std::nullopt, "Figure Viewer (<noname>)"},
  };
  for (const Case& c : cases) {
    std::string caption;
    View(2, c.fileName, [&](HWND dialog) {
      char text[100];
      GetWindowText(dialog, text, sizeof text);
      caption = text;
    });
    EXPECT_EQ(caption, c.caption);
  }
}

TEST_F(FigureViewer, AFigureWithoutBitmapNameShowsNoneAndAnEmptyNameShowsEmpty) {
  records_[0].bitmapName.reset();
  records_[1].bitmapName = "";
  View(2, std::nullopt, [](HWND dialog) {
    EXPECT_EQ(ControlText(dialog, kViewerBitmapName), "<none>");
    platform_test::PressButton(dialog, kViewerNextFigure);
    EXPECT_EQ(ControlText(dialog, kViewerBitmapName), "");
  });
}

TEST_F(FigureViewer, OkEscapeAndCloseEndTheViewer) {
  for (const dialog_test::ClosingWay& way : dialog_test::WaysToClose()) {
    SCOPED_TRACE(way.name);
    // A viewer that the script left open would be ended by the test's loop with IDCANCEL.
    EXPECT_EQ(View(3, "tumbix.fig", way.close), 1);
  }
}

TEST_F(FigureViewer, AnEmptySetOpensNoViewer) {
  bool ran = false;
  EXPECT_EQ(View(0, "empty.fig", [&](HWND) { ran = true; }), 0);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(platform_test::ShownDialogs().empty());
}

}  // namespace
