// The figure editor: the modal dialog "FigEditBox" with its menu "FEDMENU", in which the user
// builds and changes figure files. It shows one figure of the editor's document at a time: its
// number, bitmap name and level, each of its four turns as a grid of 4 by 4 clickable cells
// ("EditField" windows) and as a preview painted with the figure's bitmap, and its points in
// each turn.
//
// The dialog starts with an empty, unnamed document and writes the current figure into its
// controls after every command; a change of a control's text or a click on a cell is an edit
// of the current figure, and the first edit of an empty document makes its first figure.
// Nothing the user made is dropped without asking: New, Open and closing ask first whether
// a modified document is to be saved. The dialog ends only through command 1 (Quit Editor, the
// system menu's Close, Enter outside the push buttons); Escape does nothing.
#pragma once

#include "shell/platform/platform.h"

// Controls of "FigEditBox".
inline constexpr int kFigureNumberText = 630;  // number of the current figure from 1, 0 for none
inline constexpr int kFirstGridPlace = 626;    // 626 + turn: placeholder of the turn's grid
inline constexpr int kFirstPreview = 631;      // 631 + turn: preview of the turn
inline constexpr int kFirstPointsField = 635;  // 635 + turn: points of the turn
inline constexpr int kFigureLevelField = 639;
inline constexpr int kBitmapField = 640;
inline constexpr int kAddButton = 641;
inline constexpr int kDeleteButton = 642;
inline constexpr int kWipeButton = 643;
inline constexpr int kNextButton = 644;
inline constexpr int kPreviousButton = 645;

// Commands of "FEDMENU".
inline constexpr UINT kEditorNewCommand = 226;
inline constexpr UINT kEditorOpenCommand = 227;
inline constexpr UINT kEditorSaveCommand = 228;
inline constexpr UINT kEditorSaveAsCommand = 229;
inline constexpr UINT kEditorViewCommand = 230;
inline constexpr UINT kEditorQuitCommand = 231;
inline constexpr UINT kEditorHelpIndexCommand = 276;
inline constexpr UINT kEditorHelpEditingCommand = 277;
inline constexpr UINT kEditorHelpCommandsCommand = 278;
inline constexpr UINT kEditorHelpOnHelpCommand = 279;

BOOL FIGEDITDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Called by a cell after a click, with its turn, row, column and new state (1 set, 0 clear).
void CellChanged(int turn, int row, int column, int state);

// The cell window of (turn, row, column) while the editor is open, else 0.
HWND EditorCell(int turn, int row, int column);
