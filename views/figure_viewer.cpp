// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/figure_viewer.h"

#include "base/resource_ids.h"
#include "base/texts.h"
#include "base/window_helpers.h"
#include "views/block_painters.h"

namespace {

constexpr int kTurnCount = 4;

// The viewer's state while its dialog is open: the set as the caller gave it, the name for the
// caption, the figure (0 to size - 1) and turn (0 to 3) on show, and the preview control.
struct ViewerState {
  std::span<const FigureRecord> records;
  std::string setName;
  std::size_t figure = 0;
  int turn = 0;
  HWND preview = nullptr;
};
ViewerState viewer;

void EnableButton(HWND dialog, int id, BOOL enable) {
  EnableWindow(GetDlgItem(dialog, id), enable);
}

// The caption becomes "Figure Viewer (tumbix.fig)"; the preview's placeholder text goes.
BOOL OnInitDialog(HWND dialog) {
  viewer.figure = 0;
  viewer.turn = 0;
  FormatWindowText(dialog, "%s (%s)", WindowText(dialog), viewer.setName);
  viewer.preview = GetDlgItem(dialog, kViewerPreview);
  SetWindowText(viewer.preview, "");
  const BOOL severalFigures = viewer.records.size() >= 2;
  EnableButton(dialog, kViewerNextFigure, severalFigures);
  EnableButton(dialog, kViewerPrevFigure, severalFigures);
  SetFocus(GetDlgItem(dialog, IDOK));
  return FALSE;  // the focus has been given
}

// Shows the current figure in the current turn. The preview is painted at once, so that it
// follows every step; the texts of the statics repaint from the message loop.
void OnPaint(HWND dialog) {
  PAINTSTRUCT paint;
  BeginPaint(dialog, &paint);
  const FigureRecord& figure = viewer.records[viewer.figure];
  SetDlgItemText(dialog, kViewerBitmapName,
                 figure.bitmapName ? figure.bitmapName->c_str() : LoadText(kNoneText).c_str());
  SetDlgItemInt(dialog, kViewerLevel, figure.level, FALSE);
  // Points are kept as 16 bits exactly as the file gives them and are shown without sign.
  SetDlgItemInt(dialog, kViewerPoints, static_cast<WORD>(figure.points[viewer.turn]), FALSE);
  ShowFigureTurn(viewer.preview, figure, viewer.turn);
  EndPaint(dialog, &paint);
}

BOOL OnCommand(HWND dialog, WPARAM id) {
  const std::size_t count = viewer.records.size();
  switch (id) {
    case IDOK:
    case IDCANCEL: EndDialog(dialog, 1); return TRUE;
    case kViewerNextFigure: viewer.figure = (viewer.figure + 1) % count; break;
    case kViewerPrevFigure: viewer.figure = (viewer.figure + count - 1) % count; break;
    case kViewerTurn: viewer.turn = (viewer.turn + 1) % kTurnCount; break;
    default: return FALSE;
  }
  SendMessage(dialog, WM_PAINT, 0, 0);
  return TRUE;
}

}  // namespace

int ShowFigureViewer(HWND owner, std::span<const FigureRecord> records,
                     const std::optional<std::string>& fileName) {
  if (records.empty()) return 0;
  viewer = ViewerState{};
  viewer.records = records;
  viewer.setName = fileName ? *fileName : std::string(LoadText(kNoNameText));
  const int result = RunDialog("FigViewBox", owner, FIGVIEWDLGPROC);
  viewer = ViewerState{};
  return result;
}

BOOL FIGVIEWDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog);
    case WM_PAINT: OnPaint(dialog); return FALSE;
    case WM_COMMAND: return OnCommand(dialog, wParam);
    default: return FALSE;
  }
}
