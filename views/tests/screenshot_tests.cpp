// SPDX-License-Identifier: GPL-3.0-or-later
// The game's views together as the main window lays them out: the next window, the three value
// windows and the field window with the playground, a piece in play and the shadow bar. The
// scene's blocks are checked in place; with TUMBIX_SHOTS set to a folder the
// scene is also saved there as views.png (scripts/screenshots.sh views does so under Xvfb).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/game_messages.h"
#include "resources/resources.h"
#include "tests/support/screenshots.h"
#include "views/block_painters.h"
#include "views/shadow_bar.h"
#include "views/tests/view_fixture.h"

namespace view_test {
namespace {

LRESULT SceneMainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// The program's own block bitmaps where they are registered, else the tests' two (red for
// figure 1, blue for figure 2), which the checks below can tell apart exactly.
std::vector<HBITMAP> SceneBitmaps(bool& testBlocks) {
  RegisterResources(ImageResources());
  std::vector<HBITMAP> bitmaps;
  for (const char* name : {"REDBLOCK", "BLUEBLOCK", "GREENBLOCK", "YELLOWBLOCK", "MAGENTABLOCK",
                           "GRAYBLOCK", "LGRAYBLOCK"}) {
    if (HBITMAP bitmap = LoadBitmap(ProgramInstance(), name)) bitmaps.push_back(bitmap);
  }
  testBlocks = bitmaps.size() < 2;
  if (testBlocks) bitmaps = {RedBlock(), BlueBlock()};
  return bitmaps;
}

class SceneTest : public FieldFixture {};

TEST_F(SceneTest, ViewsTogetherShowCellsPieceNextFigureValuesAndShadow) {
  WNDCLASS wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = SceneMainProc;
  wc.hInstance = ProgramInstance();
  wc.hbrBackground = GetStockObject(BLACK_BRUSH);
  wc.lpszClassName = "SceneMain";
  RegisterClass(&wc);

  bool testBlocks = false;
  const std::vector<HBITMAP> bitmaps = SceneBitmaps(testBlocks);
  gameFigures = FigureSet{};
  for (HBITMAP bitmap : bitmaps) {
    FigureRecord record;
    record.level = 1;
    record.turns = {0x00060C00, 0, 0, 0};  // an S in turn 0
    record.bitmap = bitmap;
    gameFigures.records.push_back(record);
  }
  gameFigures.count = static_cast<std::uint8_t>(bitmaps.size());
  nextFigure = 1;

  constexpr int kWidth = 12, kHeight = 20;
  width_ = kWidth;
  height_ = kHeight;
  playfield.width = kWidth;
  playfield.height = kHeight;
  SetWallMasks(kWidth);
  ResetPlayfield();
  // Three rows of rubble at the bottom, each with one gap, in the figures' colours.
  for (int y = kHeight - 3; y < kHeight; ++y) {
    for (int v = 0; v < kWidth; ++v) {
      if (v != (y * 5) % kWidth) {
        SetBlock(v, y, static_cast<std::uint16_t>(1 + (v + y) % bitmaps.size()));
      }
    }
  }

  const int caption = GetSystemMetrics(SM_CYCAPTION);
  HWND main = CreateWindow("SceneMain", "Tumbix", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                           84 + kWidth * 16 + 34 + 8, 2 + kHeight * 16 + 52 + caption + 40, nullptr,
                           0, ProgramInstance(), nullptr);
  ASSERT_NE(main, nullptr);
  HWND next = CreateWindow("Next", "Scout", WS_CHILD | WS_VISIBLE | WS_CAPTION, 2, 2, 80, 104, main,
                           0, ProgramInstance(), nullptr);
  std::vector<HWND> values;
  int y = 108;
  for (const char* title : {"Level", "Lines", "Score"}) {
    values.push_back(CreateWindow("Values", title, WS_CHILD | WS_VISIBLE | WS_CAPTION, 2, y, 80, 80,
                                  main, 0, ProgramInstance(), nullptr));
    y += 82;
  }
  field_ = CreateWindow(
      "TestField", "Playground", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CAPTION, 84, 2,
      kWidth * 16 + 34, kHeight * 16 + 52 + caption, main, 0, ProgramInstance(), nullptr);
  ASSERT_NE(field_, nullptr);
  fieldWindow = field_;
  SetWindowWord(field_, 0, kWidth);
  SetWindowWord(field_, 2, kHeight);
  playground =
      CreateWindow("Playground", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 15, 15, kWidth * 16 + 2,
                   kHeight * 16 + 2, field_, 0, ProgramInstance(), nullptr);
  MakeShadowBar();
  platform_test::ProcessPending();

  SendMessage(values[0], GM_SETVALUE, 3, 0);
  SendMessage(values[1], GM_SETVALUE, 27, 0);
  SendMessage(values[2], GM_SETVALUE, 65535, 0);
  // A T standing in the middle of the field, its box reaching into the hidden rows.
  pieceInPlay = PieceAt(kWidth, {0, 0xE, 0x4, 0}, 5, 9, bitmaps[0]);
  SendMessage(playground, GM_NEWPIECE, 0, 0);
  platform_test::ProcessPending();

  if (const std::string folder = ShotFolder(); !folder.empty()) {
    const std::string path = folder + "/views.png";
    EXPECT_TRUE(platform_test::SaveWindowImage(main, path)) << path;
  }

  // The piece's blocks sit in their cells, the shadow under its three columns, the rubble and
  // the empty cells as the playfield says; the next window shows its S.
  const auto pieceCells = CellsOf(pieceInPlay, kWidth);
  ASSERT_EQ(pieceCells.size(), 4u);
  if (testBlocks) {
    ExpectField(pieceCells, Square::kRedBlock);
    EXPECT_EQ(Name(SquareAt(next, 8 + 16, 8 + 16)), Name(Square::kBlueBlock));
  }
  for (int v = 0; v < kWidth; ++v) {
    const bool shaded = v >= 4 && v <= 6;
    EXPECT_EQ(SquareAt(shadowBar, 16 * v, 0) == Square::kLightGreyGround, !shaded)
        << "column " << v;
  }
  // Whatever the bitmaps, every block of the piece is pixel for pixel the block under its
  // column in the shadow bar: both lie exactly on the grid.
  for (auto [v, row] : pieceCells) {
    for (int j = 0; j < 16; ++j) {
      for (int i = 0; i < 16; ++i) {
        ASSERT_EQ(platform_test::ClientPixel(playground, 16 * v + i, 16 * row + j),
                  platform_test::ClientPixel(shadowBar, 16 * v + i, j))
            << "cell (" << v << ", " << row << ") pixel (" << i << ", " << j << ")";
      }
    }
  }
  for (HWND value : values) EXPECT_NE(GetWindowWord(value, 0), 0);
}

}  // namespace
}  // namespace view_test
