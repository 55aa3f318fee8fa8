// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/resource_ids.h"
#include "resources/resources.h"

namespace {

constexpr DWORD kLabel = SS_LEFT;
constexpr DWORD kRightLabel = SS_RIGHT;
constexpr DWORD kCentred = SS_CENTER;
constexpr DWORD kField = WS_BORDER | WS_TABSTOP;
constexpr DWORD kWideField = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kDropDownField = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kDefaultButton = BS_DEFPUSHBUTTON | WS_TABSTOP;
constexpr DWORD kFrame = BS_GROUPBOX;
constexpr DWORD kDialog = WS_POPUP | DS_MODALFRAME;

// "FileOpenBox": the name or pattern above the list of files, subdirectories and drives of the
// directory that 603 names; the buttons beside the list.
DialogResource FileOpenBox() {
  return {"FileOpenBox",
          kDialog,
          20,
          20,
          204,
          134,
          nullptr,
          nullptr,
          {{"STATIC", "Open File &Name:", -1, 6, 6, 120, 10, kLabel},
           {"EDIT", "Name", kFileNameField, 6, 18, 130, 12, kWideField},
           {"STATIC", "&Files in", -1, 6, 36, 34, 10, kLabel},
           {"STATIC", "", kFileDirectoryText, 40, 36, 158, 10, kLabel},
           {"LISTBOX", "", kFileList, 6, 50, 130, 78, LBS_STANDARD | WS_TABSTOP},
           {"BUTTON", "&Open", IDOK, 146, 50, 52, 14, kDefaultButton},
           {"BUTTON", "Cancel", IDCANCEL, 146, 68, 52, 14, kButton}}};
}

// "FileSaveBox": the directory above the name; OK and Cancel below them.
DialogResource FileSaveBox() {
  return {"FileSaveBox",
          kDialog,
          20,
          20,
          204,
          72,
          nullptr,
          nullptr,
          {{"STATIC", "Save File &Name As:", -1, 6, 6, 192, 10, kLabel},
           {"STATIC", "", kFileDirectoryText, 6, 18, 192, 10, kLabel},
           {"EDIT", "Name", kFileNameField, 6, 32, 192, 12, kWideField},
           {"BUTTON", "Cancel", IDCANCEL, 146, 52, 52, 14, kButton},
           {"BUTTON", "OK", IDOK, 88, 52, 52, 14, kDefaultButton}}};
}

// "FigEditBox", in tab order. The four turns stand side by side, 63 units apart: each has a
// placeholder for its grid of cells (626 + turn), its preview (631 + turn), its points label
// and field (635 + turn) and its group box; the buttons stand at the right.
DialogResource FigEditBox() {
  return {"FigEditBox",
          kDialog | WS_CAPTION | WS_SYSMENU,
          3,
          12,
          316,
          154,
          "Figure Editor",
          "FEDMENU",
          {{"STATIC", "Figure Number:", -1, 11, 12, 58, 12, kRightLabel},
           {"STATIC", "0", kFigureNumberText, 74, 12, 22, 12, kLabel},
           {"STATIC", "Bitmap:", -1, 113, 12, 29, 12, kRightLabel},
           {"STATIC", "Level:", -1, 213, 12, 24, 12, kRightLabel},
           {"COMBOBOX", "Name", kBitmapField, 146, 10, 67, 12, kDropDownField},
           {"EDIT", "88", kFigureLevelField, 240, 10, 13, 12, kField},
           {"STATIC", "Centered", kFirstGridPlace, 11, 41, 46, 36, kCentred},
           {"STATIC", "Centered", kFirstGridPlace + 1, 74, 41, 46, 36, kCentred},
           {"STATIC", "Centered", kFirstGridPlace + 2, 137, 41, 46, 36, kCentred},
           {"STATIC", "Centered", kFirstGridPlace + 3, 200, 41, 46, 36, kCentred},
           {"STATIC", "Centered", kFirstPreview, 11, 87, 46, 36, kCentred},
           {"STATIC", "Centered", kFirstPreview + 1, 74, 87, 46, 36, kCentred},
           {"STATIC", "Centered", kFirstPreview + 2, 137, 87, 46, 36, kCentred},
           {"STATIC", "Centered", kFirstPreview + 3, 200, 87, 46, 36, kCentred},
           {"STATIC", "Points:", -1, 11, 133, 25, 11, kRightLabel},
           {"STATIC", "Points:", -1, 74, 133, 25, 11, kRightLabel},
           {"STATIC", "Points:", -1, 137, 133, 25, 11, kRightLabel},
           {"STATIC", "Points:", -1, 200, 133, 25, 11, kRightLabel},
           {"EDIT", "88", kFirstPointsField, 39, 131, 13, 12, kField},
           {"EDIT", "88", kFirstPointsField + 1, 102, 131, 13, 12, kField},
           {"EDIT", "88", kFirstPointsField + 2, 165, 131, 13, 12, kField},
           {"EDIT", "88", kFirstPointsField + 3, 228, 131, 13, 12, kField},
           {"BUTTON", "&Add", kAddButton, 257, 33, 52, 12, kButton},
           {"BUTTON", "&Delete", kDeleteButton, 257, 47, 52, 12, kButton},
           {"BUTTON", "&Wipe", kWipeButton, 257, 62, 52, 12, kButton},
           {"BUTTON", "&Next", kNextButton, 257, 87, 52, 12, kButton},
           {"BUTTON", "&Previous", kPreviousButton, 257, 102, 52, 12, kButton},
           {"BUTTON", "No Turn", -1, 4, 29, 60, 119, kFrame},
           {"BUTTON", "One Turn", -1, 67, 29, 60, 119, kFrame},
           {"BUTTON", "Two Turns", -1, 130, 29, 60, 119, kFrame},
           {"BUTTON", "Three Turns", -1, 193, 29, 60, 119, kFrame}}};
}

// "PlaytestBox", in tab order. The choices stand in two rows above the rest, each label right
// aligned in a column 40 units wide before its field: games, level and seed in the first row,
// width and height under games and level in the second; Start and Cancel stand at the right,
// one beside each row, centred on its fields. Under them the status line, the progress bar, the
// table of the figures and the histogram of lines, one under the other: at zoom 2 the whole box
// with its frame fits a screen 1200 pixels high.
DialogResource PlaytestBox() {
  return {"PlaytestBox",
          kDialog | WS_CAPTION | WS_SYSMENU,
          10,
          6,
          300,
          234,
          "Playtest",
          nullptr,
          {{"STATIC", "&Games:", -1, 6, 8, 40, 10, kRightLabel},
           {"EDIT", "", kPlaytestGamesField, 48, 6, 34, 12, kField},
           {"STATIC", "&Level:", -1, 86, 8, 40, 10, kRightLabel},
           {"EDIT", "", kPlaytestLevelField, 128, 6, 16, 12, kField},
           {"STATIC", "S&eed:", -1, 148, 8, 40, 10, kRightLabel},
           {"EDIT", "", kPlaytestSeedField, 190, 6, 48, 12, kField},
           {"STATIC", "&Width:", -1, 6, 24, 40, 10, kRightLabel},
           {"EDIT", "", kPlaytestWidthField, 48, 22, 16, 12, kField},
           {"STATIC", "&Height:", -1, 86, 24, 40, 10, kRightLabel},
           {"EDIT", "", kPlaytestHeightField, 128, 22, 16, 12, kField},
           {"BUTTON", "&Start", IDOK, 242, 5, 52, 14, kDefaultButton},
           {"BUTTON", "Cancel", IDCANCEL, 242, 21, 52, 14, kButton},
           {"STATIC", "", kPlaytestStatus, 6, 40, 288, 18, kLabel},
           {"STATIC", "", kPlaytestProgress, 6, 60, 288, 8, kLabel},
           {"STATIC", "", kPlaytestTable, 6, 74, 288, 78, kLabel},
           {"STATIC", "", kPlaytestHistogram, 6, 156, 288, 72, kLabel}}};
}

// "FEDMENU": the editor's file commands and, at the right end of the bar, its help.
MenuResource FedMenu() {
  return {"FEDMENU",
          {{"&File",
            0,
            MF_POPUP,
            {{"&New", kEditorNewCommand, 0, {}},
             {"&Open ...", kEditorOpenCommand, 0, {}},
             {"&Save", kEditorSaveCommand, 0, {}},
             {"Save &As ...", kEditorSaveAsCommand, 0, {}},
             {nullptr, 0, MF_SEPARATOR, {}},
             {"&View", kEditorViewCommand, 0, {}},
             {"&Playtest ...", kEditorPlaytestCommand, 0, {}},
             {nullptr, 0, MF_SEPARATOR, {}},
             {"&Quit Editor", kEditorQuitCommand, 0, {}}}},
           {"\b&Help",
            0,
            MF_POPUP,
            {{"&Index for Figure Editor", kEditorHelpIndexCommand, 0, {}},
             {"&Editing", kEditorHelpEditingCommand, 0, {}},
             {"&Commands", kEditorHelpCommandsCommand, 0, {}},
             {"&Help On Help", kEditorHelpOnHelpCommand, 0, {}}}}}};
}

}  // namespace

ResourceTables EditorResources() {
  ResourceTables tables;
  tables.dialogs = {FileOpenBox(), FileSaveBox(), FigEditBox(), PlaytestBox()};
  tables.menus = {FedMenu()};
  return tables;
}
