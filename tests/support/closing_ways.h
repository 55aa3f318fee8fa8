// The ways a user closes a modal dialog that only shows something: the OK button, Enter (the
// default button), Escape, and the window's Close (the close button, Alt+F4 or the system
// menu), for tests that each must close the dialog.
#pragma once

#include <functional>
#include <vector>

#include "shell/platform/platform.h"
#include "shell/platform/test_hooks.h"

namespace dialog_test {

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
