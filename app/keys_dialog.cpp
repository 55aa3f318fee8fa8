// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/keys_dialog.h"

#include <cerrno>
#include <string>

#include "app/option_dialogs.h"
#include "base/player_keys.h"
#include "base/resource_ids.h"
#include "base/settings.h"
#include "base/texts.h"
#include "base/window_helpers.h"

namespace {

// Word 0 of a key field: whether it waits for the new key.
constexpr int kWaitingWord = 0;

// Width of the frame that marks the field with the keyboard's focus, inside its border.
constexpr int kFocusFrame = 2;

// A waiting field is painted in this colour, so that the player sees which action the next key
// goes to.
constexpr COLORREF kWaitingColour = RGB(255, 255, 160);

// The keys as the dialog shows them: the player's keys when it opens, then each accepted change.
// OK makes them the player's keys.
PlayerKeys chosenKeys = kDefaultPlayerKeys;

PlayerAction ActionOfField(HWND field) {
  return static_cast<PlayerAction>(GetDlgCtrlID(field) - kFirstKeyField);
}

std::string ActionName(int action) { return LoadText(UINT(kMoveLeftName + action)); }

void SetStatus(HWND dialog, const std::string& text) {
  SetDlgItemText(dialog, kKeysStatus, text.c_str());
}

// A field shows its key and is named, for a screen reader, by its action and its key.
void ShowKey(HWND dialog, int action) {
  HWND field = GetDlgItem(dialog, kFirstKeyField + action);
  const std::string name = KeyName(chosenKeys[action]);
  SetWindowText(field, name.c_str());
  SetAccessibleName(field, (ActionName(action) + ": " + name).c_str());
  InvalidateRect(field, nullptr, FALSE);
}

// Why `key` was refused for `action`, in words.
std::string Refusal(KeyRefusal refusal, UINT key, PlayerAction action) {
  switch (refusal) {
    case KeyRefusal::kEscape: return LoadText(kKeyEscapeText);
    case KeyRefusal::kFunctionKey:
      return FormatText(LoadText(kKeyFunctionText), "F" + std::to_string(key - VK_F1 + 1));
    case KeyRefusal::kNotChoosable: return LoadText(kKeyNotChoosableText);
    case KeyRefusal::kInUse: {
      int holder = 0;
      while (holder < kPlayerActionCount && (holder == action || chosenKeys[holder] != key))
        ++holder;
      return FormatText(LoadText(kKeyInUseText), KeyName(key), ActionName(holder));
    }
    case KeyRefusal::kAccepted: break;
  }
  return {};
}

// The key pressed in a waiting field: taken, or refused with the reason.
void OfferKey(HWND field, UINT key) {
  HWND dialog = GetParent(field);
  const PlayerAction action = ActionOfField(field);
  const KeyRefusal refusal = RefusalOfKey(key, action, chosenKeys);
  if (refusal != KeyRefusal::kAccepted) {
    SetStatus(dialog, Refusal(refusal, key, action));
    return;
  }
  chosenKeys[action] = key;
  ShowKey(dialog, action);
  SetStatus(dialog, FormatText(LoadText(kKeyTakenText), KeyName(key), ActionName(action)));
}

void SetWaiting(HWND field, bool waiting) {
  if ((GetWindowWord(field, kWaitingWord) != 0) == waiting) return;
  SetWindowWord(field, kWaitingWord, waiting ? 1 : 0);
  InvalidateRect(field, nullptr, FALSE);
  if (waiting) {
    SetStatus(GetParent(field),
              FormatText(LoadText(kPressKeyText), ActionName(ActionOfField(field))));
  }
}

// --- The key field -----------------------------------------------------------------------------

// The key's name centred; the focus frame inside the border while the field has the focus.
void OnFieldPaint(HWND field) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(field, &paint);
  RECT client;
  GetClientRect(field, &client);
  const bool waiting = GetWindowWord(field, kWaitingWord) != 0;
  HBRUSH background = waiting ? CreateSolidBrush(kWaitingColour) : nullptr;
  FillRect(dc, &client, background != nullptr ? background : GetStockObject(WHITE_BRUSH));
  if (background != nullptr) DeleteObject(background);
  if (GetFocus() == field) PaintFocusFrame(dc, client, kFocusFrame);
  const std::string text = waiting ? std::string("?") : WindowText(field);
  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_CENTER | TA_TOP);
  TextOut(dc, client.right / 2, (client.bottom - int(metrics.tmHeight)) / 2, text.c_str(),
          static_cast<int>(text.size()));
  EndPaint(field, &paint);
}

// Waiting, every key is offered (a lone Shift, Ctrl or Alt waits on for the key it comes
// with); otherwise Space starts the wait.
void OnFieldKey(HWND field, UINT key) {
  if (GetWindowWord(field, kWaitingWord) == 0) {
    if (key == VK_SPACE) SetWaiting(field, true);
    return;
  }
  if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) return;
  SetWaiting(field, false);
  OfferKey(field, key);
}

void OnFieldClick(HWND field) {
  SetFocus(field);
  SetWaiting(field, true);
}

// The focus frame comes and goes; a field that loses the focus waits no more.
void OnFieldFocus(HWND field, bool gained) {
  if (!gained) SetWaiting(field, false);
  InvalidateRect(field, nullptr, FALSE);
}

// --- The dialog --------------------------------------------------------------------------------

BOOL OnInit(HWND dialog) {
  chosenKeys = playerKeys;
  // A field is pressed, as a button is, to take its new key.
  for (int action = 0; action < kPlayerActionCount; ++action) {
    SetAccessibleRole(GetDlgItem(dialog, kFirstKeyField + action), AccessibleRole::kButton);
    ShowKey(dialog, action);
  }
  SetStatus(dialog, LoadText(kKeysHintText));
  SetFocus(GetDlgItem(dialog, kFirstKeyField));
  return FALSE;  // the focus has been given
}

// The keys are the player's from now on, written or not.
void OnOk(HWND dialog) {
  if (chosenKeys != playerKeys) {
    UsePlayerKeys(chosenKeys);
    if (!WritePlayerKeys(chosenKeys)) {
      const int reason = errno;
      ErrorBox(LoadText(kKeysNotSavedText), PathForBox(SettingsFileToWrite(), 120),
               OpenFileErrorText(reason));
    }
  }
  EndDialog(dialog, 1);
}

}  // namespace

LRESULT KEYFIELDWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: SetWindowWord(window, kWaitingWord, 0); return 0;
    case WM_PAINT: OnFieldPaint(window); return 0;
    case WM_GETDLGCODE: return GetWindowWord(window, kWaitingWord) != 0 ? DLGC_WANTALLKEYS : 0;
    case WM_KEYDOWN: OnFieldKey(window, UINT(wParam)); return 0;
    case WM_LBUTTONDOWN: OnFieldClick(window); return 0;
    case WM_SETFOCUS: OnFieldFocus(window, true); return 0;
    case WM_KILLFOCUS: OnFieldFocus(window, false); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}

BOOL KEYSDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return OptionDialog(dialog, message, wParam, OnInit, OnOk);
}
