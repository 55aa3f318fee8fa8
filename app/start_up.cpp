// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start_up.h"

#include <ctime>
#include <string>

#include "app/main_window.h"
#include "app/replay_command.h"
#include "app/window_classes.h"
#include "base/game_messages.h"
#include "base/resource_ids.h"
#include "base/settings.h"
#include "base/texts.h"
#include "base/window_handles.h"
#include "engine/game_figures.h"
#include "engine/random.h"
#include "figures/figure_file.h"
#include "resources/resources.h"
#include "views/field_window.h"

std::string className;

namespace {

// A failed start ends the program with this status, so that a shell or launcher sees it.
constexpr int kStartFailed = 1;

// The main window has no sizing border and no maximize box: it keeps the size that fits the
// field (Fieldmetrics refits it), which the player cannot change.
constexpr DWORD kMainWindowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

}  // namespace

BOOL SetTimerWithRetry(HWND window, UINT id, UINT milliseconds, const char* caption) {
  while (SetTimer(window, id, milliseconds, nullptr) == 0) {
    if (MessageBox(nullptr, LoadText(kTooManyTimersText).c_str(), caption,
                   MB_TASKMODAL | MB_ICONEXCLAMATION | MB_RETRYCANCEL) == IDCANCEL) {
      return FALSE;
    }
  }
  return TRUE;
}

BOOL RegisterProgram(HINSTANCE instance) {
  programInstance = instance;
  RegisterProgramResources();
  className = LoadText(kClassNameText);
  return RegisterWindowClasses(instance, className.c_str());
}

HWND CreateMainWindow(int cmdShow) {
  mainWindow = CreateWindow(className.c_str(), LoadText(kMainCaption).c_str(), kMainWindowStyle,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, 0,
                            programInstance, nullptr);
  if (mainWindow != nullptr) ShowWindow(mainWindow, cmdShow);
  return mainWindow;
}

bool PrepareGame() {
  HCURSOR kept = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const std::string figureFile = ReadSetting("figures", "tumbix.fig");
  if (!LoadGameFigures(figureFile.c_str())) {
    SetCursor(kept);
    ReportFigureFileError(figureFile.c_str());
    return false;
  }
  SeedRandom(static_cast<std::uint16_t>(std::time(nullptr)));
  if (!SetTimerWithRetry(fieldWindow, kClockTimer, kIdleClockPeriod, className.c_str()) ||
      !SetTimerWithRetry(fieldWindow, kLevelTimer, kIdleLevelPeriod, className.c_str())) {
    SetCursor(kept);
    return false;
  }
  // The wait cursor stays until the mouse moves and the class cursor replaces it.
  SendMessage(fieldWindow, GM_SETLEVEL, traditionalFlag != 0 ? 0 : 1, 0);
  return true;
}

int RunMessageLoop() {
  HACCEL accelerators = LoadAccelerators(programInstance, className.c_str());
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    if (TranslateAccelerator(mainWindow, accelerators, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return static_cast<int>(msg.wParam);
}

int StartProgram(HINSTANCE instance, int cmdShow) {
  if (!RegisterProgram(instance) || CreateMainWindow(cmdShow) == nullptr) return kStartFailed;
  if (!PrepareGame()) {
    SendMessage(mainWindow, WM_CLOSE, 0, 0);
    return kStartFailed;
  }
  UpdateWindow(mainWindow);
  StartWatchAtStart();
  const int exitCode = RunMessageLoop();
  KillTimer(fieldWindow, kClockTimer);
  KillTimer(fieldWindow, kLevelTimer);
  return exitCode;
}
