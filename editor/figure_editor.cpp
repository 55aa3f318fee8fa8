// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/figure_editor.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/resource_ids.h"
#include "base/settings.h"
#include "base/texts.h"
#include "base/window_helpers.h"
#include "editor/edit_field.h"
#include "editor/figure_document.h"
#include "editor/playtest_dialog.h"
#include "views/block_painters.h"
#include "views/figure_viewer.h"

namespace {

constexpr int kTurns = 4;
constexpr int kRows = 4;
constexpr int kColumns = 4;

// The help topic of each of the editor's help commands. Columns: command, context number.
struct HelpTopic {
  UINT command;
  DWORD context;
};
constexpr HelpTopic kHelpTopics[] = {
    {kEditorHelpIndexCommand, kEditorIndexContext},
    {kEditorHelpEditingCommand, kEditingContext},
    {kEditorHelpCommandsCommand, kEditorCommandsContext},
};

// The open editor.
//   dialog       the dialog's window
//   cells        the cell windows by turn, row and column (column 0 at the right)
//   captionBase  the caption as the template gives it, "Figure Editor"
//   filling      set while FillEditor writes the current figure into the controls, so that the
//                change notifications of that writing are not taken as edits
struct EditorState {
  HWND dialog = nullptr;
  HWND cells[kTurns][kRows][kColumns] = {};
  std::string captionBase;
  bool filling = false;
};

EditorState editor;

FigureRecord& CurrentRecord() { return figureDocument.set.records[figureDocument.current]; }

bool DocumentIsEmpty() { return figureDocument.set.count == 0; }

void SetNumber(int id, unsigned value) { SetDlgItemInt(editor.dialog, id, value, FALSE); }

// --- Cells --------------------------------------------------------------------------------------

// Replaces the placeholder by 4 by 4 square cells, as large as the placeholder allows and
// centred in it; column 0 stands at the right, as in the preview. The cells are made in
// reading order; the first, at the top left, is the grid's tab stop, from which the arrow keys
// move on. A screen reader reads each as a check box named by its turn, row and column.
void CreateCellGrid(HWND dialog, int placeholder, int turn) {
  const RECT frame = TakePlaceholder(dialog, placeholder);
  POINT topLeft{frame.left, frame.top};
  const int side =
      std::min((frame.right - frame.left) / kColumns, (frame.bottom - frame.top) / kRows);
  const int width = side, height = side;
  topLeft.x += (frame.right - frame.left - kColumns * side) / 2;
  topLeft.y += (frame.bottom - frame.top - kRows * side) / 2;
  for (int row = 0; row < kRows; ++row) {
    for (int column = kColumns - 1; column >= 0; --column) {
      const DWORD tabStop = row == 0 && column == kColumns - 1 ? WS_TABSTOP : 0;
      HWND cell =
          CreateWindow("EditField", "", WS_CHILD | WS_VISIBLE | WS_BORDER | tabStop,
                       topLeft.x + (kColumns - 1 - column) * width, topLeft.y + row * height, width,
                       height, dialog, 0, ProgramInstance(), nullptr);
      SetWindowWord(cell, kCellTurn, WORD(turn));
      SetWindowWord(cell, kCellRow, WORD(row));
      SetWindowWord(cell, kCellColumn, WORD(column));
      SetAccessibleRole(cell, AccessibleRole::kCheckBox);
      SetAccessibleName(
          cell, FormatText(LoadText(kCellName), turn + 1, row + 1, kColumns - column).c_str());
      SetAccessibleChecked(cell, false);
      editor.cells[turn][row][column] = cell;
    }
  }
}

// Every cell to the state of its bit in the figure's turns.
void ShowCellGrids(const FigureRecord& figure) {
  for (int turn = 0; turn < kTurns; ++turn) {
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        ShowCellState(editor.cells[turn][row][column],
                      (figure.turns[turn] & CellBit(row, column)) != 0);
      }
    }
  }
}

void ClearCellGrids() { ShowCellGrids(FigureRecord{}); }

// --- What the dialog shows ----------------------------------------------------------------------

void ShowPreview(int turn) {
  ShowFigureTurn(GetDlgItem(editor.dialog, kFirstPreview + turn), CurrentRecord(), turn);
}

void UpdateEditorCommands() {
  const FigureDocument& document = figureDocument;
  const unsigned count = document.set.count;
  HMENU menu = GetMenu(editor.dialog);
  const bool savable = document.modified && document.set.fileName.has_value();
  EnableMenuItem(menu, kEditorSaveCommand, MF_BYCOMMAND | (savable ? MF_ENABLED : MF_GRAYED));
  EnableMenuItem(menu, kEditorViewCommand, MF_BYCOMMAND | (count >= 2 ? MF_ENABLED : MF_GRAYED));
  EnableMenuItem(menu, kEditorPlaytestCommand,
                 MF_BYCOMMAND | (count >= 1 ? MF_ENABLED : MF_GRAYED));
  for (int button : {kDeleteButton, kWipeButton})
    EnableWindow(GetDlgItem(editor.dialog, button), count >= 1);
  for (int button : {kNextButton, kPreviousButton})
    EnableWindow(GetDlgItem(editor.dialog, button), count >= 2);
}

// Writes the current figure into every control; an empty document shows figure number 0, a
// blank figure and empty previews.
void FillEditor() {
  editor.filling = true;
  if (DocumentIsEmpty() || figureDocument.current >= figureDocument.set.count) {
    ClearCellGrids();
    SetNumber(kFigureNumberText, 0);
    for (int turn = 0; turn < kTurns; ++turn) SetNumber(kFirstPointsField + turn, 0);
    SetNumber(kFigureLevelField, 1);
    SetDlgItemText(editor.dialog, kBitmapField, "");
    for (int turn = 0; turn < kTurns; ++turn)
      RepaintNow(GetDlgItem(editor.dialog, kFirstPreview + turn));
  } else {
    const FigureRecord& figure = CurrentRecord();
    ShowCellGrids(figure);
    SetNumber(kFigureNumberText, figureDocument.current + 1u);
    for (int turn = 0; turn < kTurns; ++turn) {
      SetNumber(kFirstPointsField + turn, static_cast<std::uint16_t>(figure.points[turn]));
    }
    SetNumber(kFigureLevelField, figure.level);
    SetDlgItemText(editor.dialog, kBitmapField,
                   figure.bitmapName ? figure.bitmapName->c_str() : "");
    for (int turn = 0; turn < kTurns; ++turn) ShowPreview(turn);
  }
  editor.filling = false;
}

void SetEditorCaption(const std::string& name) {
  FormatWindowText(editor.dialog, "%s (%s)", editor.captionBase, name);
}

void FocusBitmapName() { SetFocus(GetDlgItem(editor.dialog, kBitmapField)); }

// --- The edits
// ------------------------------------------------------------------------------------

// An edit of an empty document makes its first figure, which the number shows.
void NumberFirstFigure() {
  if (DocumentIsEmpty()) SetNumber(kFigureNumberText, 1);
}

void BitmapNameChanged() {
  NumberFirstFigure();
  SetFigureBitmap(DialogItemText(editor.dialog, kBitmapField).c_str());
  for (int turn = 0; turn < kTurns; ++turn) ShowPreview(turn);
}

// The field keeps the text as typed, also when it is taken as level 1.
void LevelChanged() {
  NumberFirstFigure();
  BOOL isNumber = FALSE;
  const UINT level = GetDlgItemInt(editor.dialog, kFigureLevelField, &isNumber, FALSE);
  SetFigureLevel(level, isNumber);
}

void PointsChanged(int turn) {
  NumberFirstFigure();
  BOOL isNumber = FALSE;
  const UINT points = GetDlgItemInt(editor.dialog, kFirstPointsField + turn, &isNumber, FALSE);
  SetFigurePoints(turn, points, isNumber);
}

// Whether the notification reports a new text of the field: the bitmap name is a drop-down box
// whose name the user types or chooses from its list, the others are edit fields.
bool IsTextChange(int id, WORD code) {
  if (id == kBitmapField) return code == CBN_EDITCHANGE || code == CBN_SELCHANGE;
  return code == EN_CHANGE;
}

// A change of the text of a points, level or bitmap name field, unless FillEditor made it.
void OnFieldCommand(int id, WORD code) {
  if (!IsTextChange(id, code) || editor.filling) return;
  if (id == kBitmapField)
    BitmapNameChanged();
  else if (id == kFigureLevelField)
    LevelChanged();
  else
    PointsChanged(id - kFirstPointsField);
  UpdateEditorCommands();
}

// --- The commands
// ---------------------------------------------------------------------------------

int OnSaveAs() {
  const int saved = SaveDocumentAs(editor.dialog);
  SetEditorCaption(DocumentName());
  UpdateEditorCommands();
  return saved;
}

// Gives 1 when the caller may drop the document: it was not modified, the user declined to save
// it, or it was saved. A cancelled or failed save keeps it, and the caller does not go on.
int AskToSave() {
  if (!figureDocument.modified) return 1;
  switch (QuestionBox(kSaveQuestionText, DocumentName())) {
    case IDYES: return OnSaveAs();
    case IDNO: return 1;
    default: return 0;
  }
}

void OnClose() {
  if (!AskToSave()) return;
  FreeDocument();
  EndDialog(editor.dialog, 0);
}

void OnNew() {
  if (!AskToSave()) return;
  FreeDocument();
  UpdateEditorCommands();
  SetEditorCaption(DocumentName());
  FocusBitmapName();
  FillEditor();
}

// The caption follows the document also after an open that failed, which leaves it unnamed;
// after a cancelled one nothing has changed.
void OnOpen() {
  if (!AskToSave()) return;
  OpenDocument(editor.dialog);
  SetEditorCaption(DocumentName());
  UpdateEditorCommands();
  FocusBitmapName();
  FillEditor();
}

void OnSave() {
  SaveDocument();
  UpdateEditorCommands();
}

void OnView() {
  ShowFigureViewer(editor.dialog, figureDocument.set.records, figureDocument.set.fileName);
}

// Every topic of the editor keeps the editor's own index as the help's index.
void OnHelp(DWORD context) {
  WinHelp(editor.dialog, helpPath.c_str(), HELP_CONTEXT, context);
  WinHelp(editor.dialog, helpPath.c_str(), HELP_SETINDEX, kEditorIndexContext);
}

void OnAdd() {
  AddFigure();
  UpdateEditorCommands();
  FillEditor();
}

void OnDelete() {
  if (!DeleteFigure()) return;
  UpdateEditorCommands();
  FillEditor();
}

void OnWipe() {
  if (!WipeFigure()) return;
  UpdateEditorCommands();
  FillEditor();
}

void OnStep(void (*step)()) {
  step();
  FillEditor();
}

const HelpTopic* HelpTopicOf(UINT command) {
  for (const HelpTopic& topic : kHelpTopics) {
    if (topic.command == command) return &topic;
  }
  return nullptr;
}

BOOL OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (id >= kFirstPointsField && id <= kBitmapField) {
    OnFieldCommand(id, HIWORD(lParam));
    return TRUE;
  }
  if (const HelpTopic* topic = HelpTopicOf(UINT(id))) {
    OnHelp(topic->context);
    return TRUE;
  }
  switch (id) {
    case IDOK: OnClose(); return TRUE;
    case IDCANCEL: return TRUE;  // Escape does not close the editor
    case kEditorNewCommand: OnNew(); return TRUE;
    case kEditorOpenCommand: OnOpen(); return TRUE;
    case kEditorSaveCommand: OnSave(); return TRUE;
    case kEditorSaveAsCommand: OnSaveAs(); return TRUE;
    case kEditorViewCommand: OnView(); return TRUE;
    case kEditorPlaytestCommand:
      RunPlaytestDialog(editor.dialog, figureDocument.set.records);
      return TRUE;
    case kEditorQuitCommand: SendMessage(editor.dialog, WM_COMMAND, IDOK, 0); return TRUE;
    case kEditorHelpOnHelpCommand:
      WinHelp(editor.dialog, helpPath.c_str(), HELP_HELPONHELP, 0);
      return TRUE;
    case kAddButton: OnAdd(); return TRUE;
    case kDeleteButton: OnDelete(); return TRUE;
    case kWipeButton: OnWipe(); return TRUE;
    case kNextButton: OnStep(NextFigure); return TRUE;
    case kPreviousButton: OnStep(PreviousFigure); return TRUE;
    default: return FALSE;
  }
}

// The bitmap names offered in the bitmap field's list: those the program knows.
void ListBitmapNames() {
  for (const std::string& name : BitmapNames())
    SendDlgItemMessage(editor.dialog, kBitmapField, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(name.c_str()));
}

// The editor opens on an empty, unnamed document, the grids in place of their placeholders and
// the known bitmap names in the bitmap field's list.
void OnInitDialog(HWND dialog) {
  editor.dialog = dialog;
  ListBitmapNames();
  ClearDocument();
  UpdateEditorCommands();
  for (int turn = 0; turn < kTurns; ++turn) {
    CreateCellGrid(dialog, kFirstGridPlace + turn, turn);
    SetDlgItemText(dialog, kFirstPreview + turn, "");
  }
  editor.captionBase = WindowText(dialog);
  SetEditorCaption(DocumentName());
  FillEditor();
}

}  // namespace

void CellChanged(int turn, int row, int column, int state) {
  NumberFirstFigure();
  SetFigureCell(turn, row, column, state == 1);
  ShowPreview(turn);
  UpdateEditorCommands();
}

HWND EditorCell(int turn, int row, int column) {
  if (turn < 0 || turn >= kTurns || row < 0 || row >= kRows || column < 0 || column >= kColumns)
    return nullptr;
  HWND cell = editor.cells[turn][row][column];
  return IsWindow(cell) ? cell : nullptr;
}

BOOL FIGEDITDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: OnInitDialog(dialog); return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) != SC_CLOSE) return FALSE;
      SendMessage(dialog, WM_COMMAND, IDOK, 0);
      return TRUE;
    case WM_COMMAND: return OnCommand(wParam, lParam);
    default: return FALSE;
  }
}
