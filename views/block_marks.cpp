// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/block_marks.h"

#include <array>
#include <string_view>

#include "base/window_handles.h"
#include "engine/game_state.h"

namespace {

bool marksShown = false;

// A mark is 8 by 8 pixels drawn at pixels 4 to 11 of the block, inside the face that the
// bevels frame (pixels 2 to 13): '#' is a pixel of the mark's tone, '.' leaves the face.
// Every two marks differ in at least 8 pixels, so that they are told apart by shape alone.
using MarkPattern = std::array<std::string_view, 8>;
constexpr int kMarkOrigin = 4;

constexpr MarkPattern kDot = {"........", "........", "..####..", "..####..",
                              "..####..", "..####..", "........", "........"};
constexpr MarkPattern kBar = {"........", "........", "........", "########",
                              "########", "........", "........", "........"};
constexpr MarkPattern kCross = {"...##...", "...##...", "...##...", "########",
                                "########", "...##...", "...##...", "...##..."};
constexpr MarkPattern kRing = {"########", "########", "##....##", "##....##",
                               "##....##", "##....##", "########", "########"};
constexpr MarkPattern kCorner = {"##......", "##......", "##......", "##......",
                                 "##......", "##......", "########", "########"};
constexpr MarkPattern kDiamond = {"...##...", "..####..", ".######.", "########",
                                  "########", ".######.", "..####..", "...##..."};
constexpr MarkPattern kStripe = {"##......", "###.....", ".###....", "..###...",
                                 "...###..", "....###.", ".....###", "......##"};
constexpr MarkPattern kSaltire = {"##....##", "###..###", ".######.", "..####..",
                                  "..####..", ".######.", "###..###", "##....##"};

// Columns: the face colour by which a shipped block is known (its centre pixel), its mark, and
// the stock brush of the mark's tone: black on the light faces, white on the dark ones. The
// light-grey block gets the ring, the mark with the most dark pixels, so that it stands out
// from the field's light grey.
struct BlockMark {
  COLORREF face;
  const MarkPattern* pattern;
  int tone;
};
constexpr std::array<BlockMark, 8> kBlockMarks = {{
    {RGB(0, 0, 255), &kDot, WHITE_BRUSH},         // BLUEBLOCK
    {RGB(0, 255, 0), &kBar, BLACK_BRUSH},         // GREENBLOCK
    {RGB(192, 192, 192), &kRing, BLACK_BRUSH},    // LGRAYBLOCK
    {RGB(128, 128, 128), &kCorner, WHITE_BRUSH},  // GRAYBLOCK
    {RGB(255, 0, 0), &kCross, WHITE_BRUSH},       // REDBLOCK
    {RGB(255, 0, 255), &kDiamond, BLACK_BRUSH},   // MAGENTABLOCK
    {RGB(255, 255, 0), &kStripe, BLACK_BRUSH},    // YELLOWBLOCK
    {RGB(0, 0, 0), &kSaltire, WHITE_BRUSH},       // BLACKBOX
}};

const BlockMark* MarkOfFace(COLORREF face) {
  for (const BlockMark& mark : kBlockMarks) {
    if (mark.face == face) return &mark;
  }
  return nullptr;
}

void Repaint(HWND window) {
  if (window != nullptr) InvalidateRect(window, nullptr, TRUE);
}

}  // namespace

void SetBlockMarks(bool on) {
  marksShown = on;
  Repaint(playground);
  Repaint(shadowBar);
  Repaint(nextWindow);
}

bool BlockMarksShown() { return marksShown; }

void PaintBlockMark(HDC target, HDC block, int x, int y) {
  if (!marksShown) return;
  constexpr int kCentre = 8;
  const BlockMark* mark = MarkOfFace(GetPixel(block, kCentre, kCentre));
  if (mark == nullptr) return;
  HGDIOBJ previous = SelectObject(target, GetStockObject(mark->tone));
  // Each run of '#' in a row is one PatBlt.
  for (int row = 0; row < 8; ++row) {
    const std::string_view line = (*mark->pattern)[row];
    for (std::size_t start = line.find('#'); start != std::string_view::npos;) {
      const std::size_t end = std::min(line.find('.', start), line.size());
      PatBlt(target, x + kMarkOrigin + int(start), y + kMarkOrigin + row, int(end - start), 1,
             PATCOPY);
      start = line.find('#', end);
    }
  }
  SelectObject(target, previous);
}
