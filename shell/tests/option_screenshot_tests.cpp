// Pictures of the option dialogs, the About box and the figure viewer on a real X server, for
// a person to look at: each dialog opened by its menu command over a main window, saved as the
// whole screen (with the window manager's title bar) and as the dialog alone.
// Runs only when TUMBIX_OPTION_SHOTS names the folder for the pictures
// (scripts/options-screenshot.sh).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "figures/figure_file.h"
#include "figures/figure_set.h"
#include "figures/figure_viewer.h"
#include "resources/resources.h"
#include "shell/dialog_commands.h"
#include "shell/platform/test_hooks.h"
#include "shell/shell_state.h"

namespace {

std::string shotDir;

LRESULT ShotMainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// Saves the screen and the dialog alone as <name>-screen.png and <name>.png.
void Shoot(HWND dialog, const std::string& name) {
  platform_test::RunFor(400);
  const std::string screen = shotDir + "/" + name + "-screen.png";
  const std::string alone = shotDir + "/" + name + ".png";
  ASSERT_TRUE(platform_test::SaveScreenImage(screen)) << screen;
  ASSERT_TRUE(platform_test::SaveWindowImage(dialog, alone)) << alone;
  EXPECT_GT(std::filesystem::file_size(alone), 500u) << alone;
}

TEST(OptionScreenshots, DialogsAndViewer) {
  const char* dir = std::getenv("TUMBIX_OPTION_SHOTS");
  if (dir == nullptr || *dir == '\0') GTEST_SKIP() << "set TUMBIX_OPTION_SHOTS (scripts/options-screenshot.sh)";
  shotDir = dir;
  std::filesystem::create_directories(shotDir);
  platform_test::Reset();
  RegisterProgramResources();
  WNDCLASS wc;
  wc.lpfnWndProc = ShotMainProc;
  wc.hbrBackground = GetStockObject(BLACK_BRUSH);
  wc.cbWndExtra = 4;
  wc.lpszClassName = "ShotMain";
  RegisterClass(&wc);
  HWND main = CreateWindow("ShotMain", "Tumbix", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 560, 420, nullptr, 0,
                           ProgramInstance(), nullptr);
  ASSERT_NE(main, nullptr);
  // The field and level windows whose words the dialogs read.
  fieldWindow = CreateWindow("ShotMain", "", WS_CHILD, 0, 0, 10, 10, main, 0, ProgramInstance(), nullptr);
  levelWindow = CreateWindow("ShotMain", "", WS_CHILD, 0, 0, 10, 10, main, 0, ProgramInstance(), nullptr);
  SetWindowWord(fieldWindow, 0, 12);
  SetWindowWord(fieldWindow, 2, 20);
  SetWindowWord(levelWindow, 0, 1);

  platform_test::QueueDialogScript([](HWND dialog) { Shoot(dialog, "metrics"); });
  FieldmetricsCommand(main);
  platform_test::QueueDialogScript([](HWND dialog) { Shoot(dialog, "levels"); });
  LevelCommand(main);
  platform_test::QueueDialogScript([](HWND dialog) { Shoot(dialog, "about"); });
  AboutCommand(main);

  // The shipped set; its tenth figure, the P, has five blocks and the longest bitmap name.
  const std::string figures = std::string(TUMBIX_SOURCE_DIR) + "/resources/tumbix.fig";
  ASSERT_TRUE(LoadGameFigures(figures.c_str()));
  platform_test::QueueDialogScript([](HWND dialog) {
    for (int i = 0; i < 9; ++i) platform_test::PressButton(dialog, kViewerNextFigure);
    platform_test::PressButton(dialog, kViewerTurn);
    Shoot(dialog, "viewer");
  });
  ViewFiguresCommand(main);
  ReleaseGameFigures();
  fieldWindow = levelWindow = nullptr;
  platform_test::Reset();
}

}  // namespace
