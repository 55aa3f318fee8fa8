// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/next_window.h"

#include <strings.h>

#include <cstdio>

#include "base/resource_ids.h"
#include "base/texts.h"
#include "engine/falling_piece.h"
#include "figures/figure_set.h"
#include "views/block_painters.h"

namespace {

// Until the figure file has been loaded the set is empty and there is nothing to show.
// The colours of the shipped blocks, by the names of their bitmaps, for screen readers.
struct BlockColour {
  const char* bitmapName;
  UINT colourName;
};
constexpr BlockColour kBlockColours[] = {
    {"BLUEBLOCK", kBlueName},     {"GREENBLOCK", kGreenName}, {"LGRAYBLOCK", kLightGreyName},
    {"GRAYBLOCK", kGreyName},     {"REDBLOCK", kRedName},     {"MAGENTABLOCK", kMagentaName},
    {"YELLOWBLOCK", kYellowName}, {"BLACKBOX", kBlackName},
};

// The colour of a figure's blocks in words (slot 1): a shipped block's colour, else the name of
// its bitmap as the figure file gives it.
const char* ColourOf(const FigureRecord& figure) {
  if (!figure.bitmapName) return LoadText(kNoneText, 1);
  for (const BlockColour& colour : kBlockColours) {
    if (strcasecmp(figure.bitmapName->c_str(), colour.bitmapName) == 0)
      return LoadText(colour.colourName, 1);
  }
  return figure.bitmapName->c_str();
}

// A screen reader names the window by the figure it shows: "Next figure: 3, red".
void NameShownFigure(HWND window) {
  if (nextFigure >= gameFigures.records.size()) {
    SetAccessibleName(window, LoadText(kNoNextFigureName));
    return;
  }
  char name[kTextBufferSize];
  std::snprintf(name, sizeof name, LoadText(kNextFigureName), nextFigure + 1,
                ColourOf(gameFigures.records[nextFigure]));
  SetAccessibleName(window, name);
}

void OnCreate(HWND window) {
  SetAccessibleRole(window, AccessibleRole::kPicture);
  NameShownFigure(window);
}

void OnPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (nextFigure < gameFigures.records.size()) {
    PaintFigureTurn(dc, gameFigures.records[nextFigure], 0);
  }
  NameShownFigure(window);
  EndPaint(window, &paint);
}

}  // namespace

LRESULT NEXTWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: OnCreate(window); return 0;
    case WM_PAINT: OnPaint(window); return 0;
    case WM_NCHITTEST: return HTTRANSPARENT;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}
