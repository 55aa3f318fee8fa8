// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/option_dialogs.h"

#include "base/game_messages.h"
#include "base/resource_ids.h"
#include "base/texts.h"
#include "base/window_handles.h"
#include "engine/levels.h"
#include "engine/playfield.h"

namespace {

// One number field of a dialog: its control, the values it allows, and the string-table text
// that the error box shows otherwise (a format whose two %d take the lowest and the highest).
struct NumberField {
  int control;
  int lowest;
  int highest;
  UINT rangeText;
};

constexpr NumberField kWidth{kWidthField, kMinFieldWidth, kMaxFieldWidth, kWidthRangeText};
constexpr NumberField kHeight{kHeightField, kMinFieldHeight, kMaxFieldHeight, kHeightRangeText};
// Level 0 is the traditional mode, which only the Traditional command chooses.
constexpr NumberField kLevel{kStartLevelField, 1, kLevelCount - 1, kLevelRangeText};

// Word offsets of the windows the dialogs read.
constexpr int kFieldWidthWord = 0;
constexpr int kFieldHeightWord = 2;
constexpr int kLevelValueWord = 0;

// The values the dialogs show and pass on: set when a dialog starts and when OK is pressed.
WORD fieldWidth = 0;
WORD fieldHeight = 0;
WORD startLevel = 0;

void ShowNumber(HWND dialog, const NumberField& field, WORD value) {
  SetDlgItemInt(dialog, field.control, value, FALSE);
}

// Reads the field's number into `value`. Text that is not a number counts as out of range:
// the error box names the range, the field gets the focus again, and false comes back.
bool ReadNumber(HWND dialog, const NumberField& field, WORD& value) {
  BOOL isNumber = FALSE;
  const UINT number = GetDlgItemInt(dialog, field.control, &isNumber, FALSE);
  if (!isNumber || number < UINT(field.lowest) || number > UINT(field.highest)) {
    ErrorBox(LoadText(field.rangeText), field.lowest, field.highest);
    SetFocus(GetDlgItem(dialog, field.control));
    return false;
  }
  value = static_cast<WORD>(number);
  return true;
}

// --- Fieldmetrics ------------------------------------------------------------------------------

BOOL OnMetricsInit(HWND dialog) {
  fieldWidth = GetWindowWord(fieldWindow, kFieldWidthWord);
  fieldHeight = GetWindowWord(fieldWindow, kFieldHeightWord);
  ShowNumber(dialog, kWidth, fieldWidth);
  ShowNumber(dialog, kHeight, fieldHeight);
  SetFocus(GetDlgItem(dialog, kWidth.control));
  return FALSE;  // the focus has been given
}

// The height is read only once the width has passed, so that one error box at a time comes.
// The field window ignores metrics equal to its own.
void OnMetricsOk(HWND dialog) {
  if (!ReadNumber(dialog, kWidth, fieldWidth) || !ReadNumber(dialog, kHeight, fieldHeight)) return;
  SendMessage(fieldWindow, GM_SETMETRICS, 0, MAKELPARAM(fieldWidth, fieldHeight));
  EndDialog(dialog, 1);
}

// --- Level -------------------------------------------------------------------------------------

BOOL OnLevelInit(HWND dialog) {
  startLevel = GetWindowWord(levelWindow, kLevelValueWord);
  ShowNumber(dialog, kLevel, startLevel);
  SetFocus(GetDlgItem(dialog, kLevel.control));
  return FALSE;  // the focus has been given
}

void OnLevelOk(HWND dialog) {
  if (!ReadNumber(dialog, kLevel, startLevel)) return;
  SendMessage(fieldWindow, GM_SETLEVEL, startLevel, 0);
  EndDialog(dialog, 1);
}

}  // namespace

BOOL OptionDialog(HWND dialog, UINT message, WPARAM wParam, BOOL (*onInit)(HWND),
                  void (*onOk)(HWND)) {
  switch (message) {
    case WM_INITDIALOG: return onInit(dialog);
    case WM_COMMAND:
      switch (wParam) {
        case IDOK: onOk(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

BOOL METRICSDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return OptionDialog(dialog, message, wParam, OnMetricsInit, OnMetricsOk);
}

BOOL LEVELSDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return OptionDialog(dialog, message, wParam, OnLevelInit, OnLevelOk);
}

// OK, Escape and the system menu's Close all just close the box.
BOOL ABOUTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: return TRUE;  // the dialog manager gives the focus to OK
    case WM_COMMAND:
      if (wParam != IDOK && wParam != IDCANCEL) return FALSE;
      EndDialog(dialog, 0);
      return TRUE;
    default: return FALSE;
  }
}
