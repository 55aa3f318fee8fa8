// SPDX-License-Identifier: GPL-3.0-or-later
// What tests of the program's dialogs share: the text of a control, and the ways a user closes
// a dialog that only shows something.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/test_hooks/test_hooks.h"

namespace dialog_test {

// The text of the dialog's control `id` (at most 99 bytes).
inline std::string ControlText(HWND dialog, int id) {
  char text[100];
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

// The OK button, Enter (the default button), Escape, and the window's Close (its close button,
// Alt+F4 or the system menu).

struct ClosingWay {
  const char* name;
  std::function<void(HWND dialog)> close;
};

inline std::vector<ClosingWay> WaysToClose() {
  return {
      {"OK", [](HWND dialog) { platform_test::PressButton(dialog, IDOK); }},
      {"Enter", [](HWND) { platform_test::PressKey(nullptr, VK_RETURN); }},
      {"Escape", [](HWND) { platform_test::PressKey(nullptr, VK_ESCAPE); }},
      {"Close",
       [](HWND dialog) {
         SendMessage(dialog, WM_CLOSE, 0, 0);
         platform_test::ProcessPending();
       }},
  };
}

}  // namespace dialog_test
