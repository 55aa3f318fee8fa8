// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/resource_ids.h"
#include "resources/resources.h"

namespace {

// Every dialog of this file: a pop-up with caption, system menu and modal frame, in the
// system font.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

constexpr DWORD kLabel = SS_RIGHT;
constexpr DWORD kNumberField = WS_BORDER | WS_TABSTOP;
constexpr DWORD kOkButton = BS_DEFPUSHBUTTON | WS_TABSTOP;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;

// Templates list their controls in tab order. Columns of a control: class, text, id, x, y,
// width, height (dialog units), style.

DialogResource MetricsBox() {
  return {"MetricsBox",
          kDialogStyle,
          66,
          30,
          142,
          100,
          "Fieldmetrics",
          nullptr,
          {
              {"STATIC", "Width:", -1, 52, 19, 21, 8, kLabel},
              {"STATIC", "Height:", -1, 49, 43, 24, 8, kLabel},
              {"EDIT", "", kWidthField, 78, 16, 12, 12, kNumberField},
              {"EDIT", "", kHeightField, 78, 40, 12, 12, kNumberField},
              {"BUTTON", "OK", IDOK, 11, 76, 52, 12, kOkButton},
              {"BUTTON", "Cancel", IDCANCEL, 78, 76, 52, 12, kButton},
          }};
}

DialogResource LevelsBox() {
  return {"LevelsBox",
          kDialogStyle,
          90,
          45,
          126,
          61,
          "Levels",
          nullptr,
          {
              {"STATIC", "Level:", -1, 46, 16, 21, 8, kLabel},
              {"EDIT", "", kStartLevelField, 69, 14, 12, 12, kNumberField | WS_GROUP},
              {"BUTTON", "OK", IDOK, 12, 40, 52, 12, kOkButton},
              {"BUTTON", "Cancel", IDCANCEL, 69, 40, 52, 12, kButton},
          }};
}

// The texts are centred in lines that span the box's width; the icon stands at the left of
// the program's name.
DialogResource AboutBox() {
  return {"AboutBox",
          kDialogStyle,
          56,
          21,
          171,
          123,
          "Info",
          nullptr,
          {
              {"BUTTON", "OK", IDOK, 61, 99, 52, 11, kOkButton},
              {"STATIC", "TUMBIX", -1, 25, 4, 16, 16, SS_ICON},
              {"STATIC", "Tumbix", -1, 0, 4, 170, 8, SS_CENTER},
              {"STATIC", "Version 1.00", -1, 0, 21, 170, 8, SS_CENTER},
              {"STATIC", "© 2026 the Tumbix developers", -1, 0, 39, 170, 8, SS_CENTER},
              {"STATIC", "--------------------", -1, 0, 54, 170, 8, SS_CENTER},
              {"STATIC", "For everyone who waits", -1, 0, 70, 170, 8, SS_CENTER},
              {"STATIC", "for the long bar", -1, 0, 80, 170, 8, SS_CENTER},
          }};
}

// The Keys dialog: each action's label at the left of the field that shows its key, one row an
// action in the order of PlayerAction; below them the line that prompts and gives the reason of
// a refused key (two lines high, for the longest reason), then OK and Cancel.
DialogResource KeysBox() {
  constexpr DWORD kKeyField = WS_BORDER | WS_TABSTOP;
  return {"KeysBox",
          kDialogStyle,
          60,
          24,
          184,
          150,
          "Keys",
          nullptr,
          {
              {"STATIC", "Move &left:", -1, 8, 10, 64, 8, kLabel},
              {"KeyField", "", kFirstKeyField + 0, 78, 8, 64, 12, kKeyField},
              {"STATIC", "Move &right:", -1, 8, 26, 64, 8, kLabel},
              {"KeyField", "", kFirstKeyField + 1, 78, 24, 64, 12, kKeyField},
              {"STATIC", "Turn &back:", -1, 8, 42, 64, 8, kLabel},
              {"KeyField", "", kFirstKeyField + 2, 78, 40, 64, 12, kKeyField},
              {"STATIC", "Turn &on:", -1, 8, 58, 64, 8, kLabel},
              {"KeyField", "", kFirstKeyField + 3, 78, 56, 64, 12, kKeyField},
              {"STATIC", "&Drop:", -1, 8, 74, 64, 8, kLabel},
              {"KeyField", "", kFirstKeyField + 4, 78, 72, 64, 12, kKeyField},
              {"STATIC", "", kKeysStatus, 8, 92, 168, 32, SS_LEFT},
              {"BUTTON", "OK", IDOK, 34, 130, 52, 14, kOkButton},
              {"BUTTON", "Cancel", IDCANCEL, 98, 130, 52, 14, kButton},
          }};
}

// The viewer. Left, the group "Figure" around the preview; right, the figure's level and
// points and the group "Others" with its bitmap's name; both groups end on one line, and the
// buttons stand below them in one row, Next and Previous of one width, Turn and OK of another.
// The values stand in one column with OK. The preview is 36 by 40 units, 81 by 80 pixels in
// the system font: the 4 by 4 blocks of 16 pixels with a margin of 8 pixels around them. The
// values' statics are wide enough for 65535 and for every bitmap name of the program.
DialogResource FigViewBox() {
  return {"FigViewBox",
          kDialogStyle,
          40,
          24,
          196,
          94,
          "Figure Viewer",
          nullptr,
          {
              {"STATIC", "Figure", kViewerPreview, 12, 20, 36, 40, SS_CENTER},
              {"STATIC", "First occurency in level:", -1, 62, 14, 94, 8, SS_LEFT},
              {"STATIC", "88888", kViewerLevel, 160, 14, 30, 8, SS_LEFT},
              {"STATIC", "Points:", -1, 62, 26, 94, 8, SS_LEFT},
              {"STATIC", "88888", kViewerPoints, 160, 26, 30, 8, SS_LEFT},
              {"STATIC", "Bitmap:", -1, 70, 53, 30, 8, SS_LEFT},
              {"STATIC", "Name", kViewerBitmapName, 102, 53, 82, 8, SS_LEFT},
              {"BUTTON", "&Next Figure", kViewerNextFigure, 6, 74, 56, 14, kButton},
              {"BUTTON", "&Previous Figure", kViewerPrevFigure, 66, 74, 56, 14, kButton},
              {"BUTTON", "&Turn", kViewerTurn, 126, 74, 30, 14, kButton},
              {"BUTTON", "OK", IDOK, 160, 74, 30, 14, kOkButton},
              {"BUTTON", "Figure", -1, 6, 4, 48, 62, BS_GROUPBOX},
              {"BUTTON", "Others", -1, 62, 38, 128, 28, BS_GROUPBOX},
          }};
}

}  // namespace

ResourceTables OptionResources() {
  ResourceTables tables;
  tables.dialogs = {MetricsBox(), LevelsBox(), KeysBox(), AboutBox(), FigViewBox()};
  return tables;
}
