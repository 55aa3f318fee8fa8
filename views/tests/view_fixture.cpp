// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/tests/view_fixture.h"

#include <algorithm>

#include "base/game_messages.h"
#include "views/shadow_bar.h"
#include "views/view_classes.h"

namespace view_test {

namespace {

// Stands in for the field window: two words for W and H, and a white background.
LRESULT TestFieldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// Compares all 256 pixels of the square and gives up at the first mismatch. A plain background is
// tested by passing the same colour for corner and rest.
bool Solid(HWND window, int x, int y, COLORREF corner, COLORREF rest) {
  for (int j = 0; j < 16; ++j) {
    for (int i = 0; i < 16; ++i) {
      const COLORREF expected = (i == 0 && j == 0) ? corner : rest;
      if (platform_test::ClientPixel(window, x + i, y + j) != expected) return false;
    }
  }
  return true;
}

}  // namespace

Square SquareAt(HWND window, int x, int y) {
  if (Solid(window, x, y, kMarker, kRed)) return Square::kRedBlock;
  if (Solid(window, x, y, kMarker, kBlue)) return Square::kBlueBlock;
  if (Solid(window, x, y, kLightGrey, kLightGrey)) return Square::kLightGreyGround;
  if (Solid(window, x, y, kWhite, kWhite)) return Square::kWhiteGround;
  return Square::kOther;
}

// Turns the enumerator into words so that a failed comparison prints something readable.
std::string Name(Square square) {
  switch (square) {
    case Square::kRedBlock: return "red block";
    case Square::kBlueBlock: return "blue block";
    case Square::kLightGreyGround: return "light grey";
    case Square::kWhiteGround: return "white";
    case Square::kOther: return "something else";
  }
  return "?";
}

void RegisterOnce() {
  static bool done = false;
  if (done) return;
  // Set before the work is done, so a failed registration is not tried again by later tests.
  done = true;
  ResourceTables tables;
  tables.bitmaps = {{"TESTRED", test_blocks::kRedXpm}, {"TESTBLUE", test_blocks::kBlueXpm}};
  RegisterResources(tables);
  // The game fixture of this program's field-window tests may have registered the view classes
  // already (RegisterClass refuses a second time); a class missing altogether still fails every
  // test that makes its window.
  RegisterViewClasses(ProgramInstance());
  WNDCLASS wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = TestFieldProc;
  // Room for two 16-bit words, at offsets 0 and 2, which MakeField fills with the width and
  // height.
  wc.cbWndExtra = 4;
  wc.hInstance = ProgramInstance();
  wc.hbrBackground = GetStockObject(WHITE_BRUSH);
  wc.lpszClassName = "TestField";
  ASSERT_NE(RegisterClass(&wc), 0);
}

HBITMAP RedBlock() { return LoadBitmap(ProgramInstance(), "TESTRED"); }

HBITMAP BlueBlock() { return LoadBitmap(ProgramInstance(), "TESTBLUE"); }

FallingPiece PieceAt(int width, std::array<std::uint8_t, 4> rows, int column, int row,
                     HBITMAP bitmap) {
  FallingPiece piece;
  // The figure number stays 1 whichever bitmap is passed, so a blue piece made here also carries
  // figure 1.
  piece.figure = 1;
  piece.bitmap = bitmap;
  piece.column = static_cast<std::int16_t>(column);
  piece.row = static_cast<std::uint8_t>(row);
  // Visible column v is mask bit width - v, so box bit 3 lands on visible column column - 1. With
  // width 12 and column 3 the shift is 7, and row 0xF fills bits 10 to 7, which are columns 2 to
  // 5. Near the right wall the shift turns negative and the row moves right instead, dropping its
  // lowest bits.
  const int shift = width - column - 2;
  for (int k = 0; k < 4; ++k) {
    piece.masks[k] =
        shift >= 0 ? std::uint32_t{rows[k]} << shift : std::uint32_t{rows[k]} >> -shift;
  }
  return piece;
}

// Reads the masks back with the same bit rule that PieceAt writes them by. Rows above the visible
// field are left out, but nothing is cut off at the bottom, since the height is not known here.
std::vector<std::pair<int, int>> CellsOf(const FallingPiece& piece, int width) {
  std::vector<std::pair<int, int>> cells;
  for (int k = 0; k < 4; ++k) {
    for (int v = 0; v < width; ++v) {
      const int y = piece.row - kTopVisibleRow + k;
      if (y >= 0 && (piece.masks[k] >> (width - v) & 1) != 0) cells.emplace_back(v, y);
    }
  }
  return cells;
}

void FieldFixture::SetUp() {
  platform_test::Reset();
  RegisterOnce();
  playground = nullptr;
  shadowBar = nullptr;
  // Figure 1 is painted red, figure 2 blue.
  gameFigures = FigureSet{};
  // The order matters: the first record belongs to figure 1 and the second to figure 2, which is
  // also how CellSquare maps cell values to colours.
  for (HBITMAP bitmap : {RedBlock(), BlueBlock()}) {
    FigureRecord record;
    record.level = 1;
    record.bitmap = bitmap;
    gameFigures.records.push_back(record);
  }
  gameFigures.count = 2;
}

// Clears the globals as well as the platform state, so the next test does not start with window
// handles or figures left from this one.
void FieldFixture::TearDown() {
  platform_test::Reset();
  gameFigures = FigureSet{};
  playground = nullptr;
  shadowBar = nullptr;
  fieldWindow = nullptr;
}

// The playfield, its walls and the field's words are set before the child windows are created, so
// that whatever these read while being created or painted already has the new size. An ASSERT that
// fails here leaves only this function; the calling test carries on.
void FieldFixture::MakeField(int width, int height, bool withShadow) {
  width_ = width;
  height_ = height;
  playfield.width = static_cast<std::uint16_t>(width);
  playfield.height = static_cast<std::uint16_t>(height);
  SetWallMasks(playfield.width);
  ResetPlayfield();
  field_ = CreateWindow("TestField", "Playground", WS_POPUP | WS_VISIBLE, 0, 0, width * 16 + 34,
                        height * 16 + 60, nullptr, 0, ProgramInstance(), nullptr);
  ASSERT_NE(field_, nullptr);
  fieldWindow = field_;
  SetWindowWord(field_, 0, static_cast<WORD>(width));
  SetWindowWord(field_, 2, static_cast<WORD>(height));
  // The extra 2 pixels are the one-pixel border on each side, so 10 columns give a window 162 wide
  // with a client area of exactly 160.
  playground = CreateWindow("Playground", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 15, 15,
                            width * 16 + 2, height * 16 + 2, field_, 0, ProgramInstance(), nullptr);
  ASSERT_NE(playground, nullptr);
  if (withShadow) MakeShadowBar();
  platform_test::ProcessPending();
}

void FieldFixture::MakeShadowBar() {
  // Uses width_ and height_, so MakeField must have stored them first. Of the two 2s in the top,
  // one is the playground's borders and the other the gap: for 20 rows the bar starts at 15 + 320
  // + 2 + 2 = 339.
  shadowBar =
      CreateWindow("Shadow", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 15, 15 + height_ * 16 + 2 + 2,
                   width_ * 16 + 2, kShadowBarHeight, field_, 0, ProgramInstance(), nullptr);
  ASSERT_NE(shadowBar, nullptr);
}

void FieldFixture::RepaintPlayground() {
  InvalidateRect(playground, nullptr, TRUE);
  platform_test::ProcessPending();
}

Square FieldFixture::CellSquare(int v, int y) const {
  // Skips the hidden rows and columns around the visible field. Only the low byte picks the
  // square; higher bits of the cell are ignored.
  switch (playfield.cells[y + kTopVisibleRow][v + kFirstVisibleColumn] & 0xFF) {
    case 0: return Square::kLightGreyGround;
    case 1: return Square::kRedBlock;
    case 2: return Square::kBlueBlock;
    default: return Square::kOther;
  }
}

void FieldFixture::ExpectField(const std::vector<std::pair<int, int>>& pieceCells,
                               Square pieceSquare) {
  for (int y = 0; y < height_; ++y) {
    for (int v = 0; v < width_; ++v) {
      // A piece cell wins over whatever the playfield holds there. With an empty list, the whole
      // playground must match the playfield alone.
      const bool inPiece =
          std::find(pieceCells.begin(), pieceCells.end(), std::pair{v, y}) != pieceCells.end();
      const Square expected = inPiece ? pieceSquare : CellSquare(v, y);
      EXPECT_EQ(Name(SquareAt(playground, 16 * v, 16 * y)), Name(expected))
          << "visible cell (" << v << ", " << y << ")";
    }
  }
}

}  // namespace view_test
