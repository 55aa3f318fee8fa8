// Start-up of the program: registers the classes, makes the main window, loads the figures,
// arms the field window's timers and runs the message loop.
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "engine/field_window.h"
#include "engine/random.h"
#include "figures/figure_check.h"
#include "figures/figure_file.h"
#include "resources/resources.h"
#include "shell/game_messages.h"
#include "shell/main_window.h"
#include "shell/platform/platform.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "shell/texts.h"
#include "shell/window_classes.h"

namespace {

// The main window's class name, which also names the main menu, the icon and the accelerator
// table; string 0 of the string table, at most 9 characters.
constexpr int kClassNameSize = 10;
char className[kClassNameSize];

constexpr UINT kClassNameText = 0;
constexpr UINT kMainCaption = 1;
constexpr UINT kTooManyTimers = 19;

// A failed start ends the program with this status, so that a shell or launcher sees it.
constexpr int kStartFailed = 1;

// `tumbix --check-figures FILE`: checks a figure file without opening a window.
int RunFigureCheck(const std::vector<std::string>& arguments) {
  if (arguments.size() != 2) {
    std::fprintf(stderr, "usage: tumbix %s FILE\n", kCheckFiguresOption);
    return 2;
  }
  return CheckFigureFileCommand(arguments[1].c_str());
}

// Loads the figures named in the settings and arms the field window's timers; gives false
// when the program cannot go on (the player has been told why).
bool PrepareGame() {
  HCURSOR kept = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const std::string figureFile = ReadSetting("figures", "tumbix.fig");
  if (!LoadGameFigures(figureFile.c_str())) {
    SetCursor(kept);
    ReportFigureFileError(figureFile.c_str());
    return false;
  }
  SeedRandom(static_cast<std::uint16_t>(std::time(nullptr)));
  if (!SetTimerWithRetry(fieldWindow, kClockTimer, kIdleClockPeriod, className) ||
      !SetTimerWithRetry(fieldWindow, kLevelTimer, kIdleLevelPeriod, className)) {
    SetCursor(kept);
    return false;
  }
  // With the level mode off the game starts as the Traditional command leaves it.
  SendMessage(fieldWindow, GM_SETLEVEL, traditionalFlag != 0 ? 0 : 1, 0);
  return true;
}

int RunMessageLoop(HACCEL accelerators) {
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    if (TranslateAccelerator(mainWindow, accelerators, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace

BOOL SetTimerWithRetry(HWND window, UINT id, UINT milliseconds, const char* caption) {
  while (SetTimer(window, id, milliseconds, nullptr) == 0) {
    if (MessageBox(nullptr, LoadText(kTooManyTimers), caption,
                   MB_TASKMODAL | MB_ICONEXCLAMATION | MB_RETRYCANCEL) == IDCANCEL) {
      return FALSE;
    }
  }
  return TRUE;
}

int StartProgram(HINSTANCE instance, int cmdShow) {
  programInstance = instance;
  RegisterProgramResources();
  LoadString(instance, kClassNameText, className, kClassNameSize);
  // Every running instance registers its own classes: classes are not shared between processes.
  if (!RegisterWindowClasses(instance, className)) return kStartFailed;
  mainWindow = CreateWindow(className, LoadText(kMainCaption), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, 0,
                            instance, nullptr);
  if (mainWindow == nullptr) return kStartFailed;
  ShowWindow(mainWindow, cmdShow);
  if (!PrepareGame()) {
    SendMessage(mainWindow, WM_CLOSE, 0, 0);
    return kStartFailed;
  }
  UpdateWindow(mainWindow);
  const int exitCode = RunMessageLoop(LoadAccelerators(instance, className));
  KillTimer(fieldWindow, kClockTimer);
  KillTimer(fieldWindow, kLevelTimer);
  return exitCode;
}

int WinMain(HINSTANCE instance, HINSTANCE, const char*, int cmdShow) {
  const std::vector<std::string>& arguments = CommandLineArguments();
  if (!arguments.empty() && arguments[0] == kCheckFiguresOption) {
    return RunFigureCheck(arguments);
  }
  return StartProgram(instance, cmdShow);
}
