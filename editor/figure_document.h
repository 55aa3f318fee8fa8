// SPDX-License-Identifier: GPL-3.0-or-later
// The figure editor's document: a figure set of its own, apart from the game's, with the file
// it came from or goes to, the figure being edited and whether anything changed since it was
// opened or written.
//
// Cells of a turn: the editor addresses a block of a turn by its row r (0 the top row) and its
// column c, counted from the right: column 0 is the rightmost column of the 4 by 4 box, column
// 3 the leftmost. Cell (r, c) is bit (3 - r) * 8 + c of the turn mask, which is the figure
// record's layout (row byte r, bit c of it): cell (0, 3) is bit 27, the top left block; cell
// (3, 0) is bit 0, the bottom right one. Bits 4 to 7 of a row byte are never set by the editor.
//
// Invariants:
//   - set.records.size() == set.count, 0 to 255 figures;
//   - current < count while the document holds figures, and 0 when it holds none;
//   - every record has a bitmap loaded (BLACKBOX for a blank figure or an unknown name), and
//     the document owns every bitmap, every bitmap name and the file name.
// A blank figure has level 1, all turns and points 0, no bitmap name and BLACKBOX as bitmap.
#pragma once

#include <cstdint>
#include <string>

#include "figures/figure_set.h"
#include "platform/platform.h"

struct FigureDocument {
  FigureSet set;             // the figures and the file name without its directory
  OFSTRUCT openFile;         // the file last chosen in a file dialog; writing reopens it
  std::uint8_t current = 0;  // index of the figure being edited
  bool modified = false;     // changed since it was opened or last written
};

// The one document; it lives while the editor dialog is open.
extern FigureDocument figureDocument;

// The bit of a turn mask that holds cell (row, column).
constexpr std::uint32_t CellBit(int row, int column) {
  return std::uint32_t{1} << ((3 - row) * 8 + column);
}

// Empties the document without freeing anything (its figures have been freed or never were);
// the open-file record stays.
void ClearDocument();
// Frees the figures and the file name, then clears the document.
void FreeDocument();
// The document holds one blank figure, has no file name and is not marked modified anew.
void StartFigureSet();

// Adds a blank figure behind the last one and makes it current (on an empty document it is the
// first figure of a new set, and `modified` stays). A document of 255 figures takes no more:
// the user is told and 0 is given.
int AddFigure();
// Ask the user first; give 1 when the current figure was deleted or wiped, 0 when declined.
// Deleting the last figure makes the one before it current; deleting any other makes the
// figure that followed it current.
int DeleteFigure();
int WipeFigure();
// Step to the next or previous figure with wrap-around; the document must hold figures.
void NextFigure();
void PreviousFigure();

// The edits of the current figure. Each makes the first figure when the document is empty,
// and marks the document modified.
void SetFigureCell(int turn, int row, int column, bool on);
// A level that was no number or lies outside 1 to 10 becomes 1.
void SetFigureLevel(UINT number, BOOL isNumber);
// Points that were no number become 0.
void SetFigurePoints(int turn, UINT number, BOOL isNumber);
// An empty text gives an empty name; a name no bitmap has is painted with BLACKBOX.
void SetFigureBitmap(const char* text);

// The file name, or "<noname>" when there is none.
std::string DocumentName();

// Lets the user choose a figure file and reads it, without the game checks, in place of the
// document. Gives 1 when a file was chosen and read. Cancelled, nothing changes; a file that
// cannot be read leaves the document empty and unnamed.
int OpenDocument(HWND owner);
// Rewrites the file of the open-file record with the figures. Gives 1 and clears `modified`
// when written; a failed write is shown in an error box naming the file, the old file stays
// whole and the document stays modified.
int SaveDocument();
// Lets the user choose a name, then saves there. Gives 0 when cancelled, refused or failed:
// then no file of the new name has been made and the document keeps its file and name; only a
// save that went through gives the document the new ones.
int SaveDocumentAs(HWND owner);
