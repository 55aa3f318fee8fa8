// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the option dialogs, the About box and the figure viewer on a real X server, for
// a person to look at: each dialog opened by its menu command in the real program, saved as the
// whole screen (with the window manager's title bar) and as the dialog alone.
// Runs only when TUMBIX_SHOTS names the folder for the pictures
// (scripts/screenshots.sh options).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/main_window.h"
#include "base/window_handles.h"
#include "figures/tests/scratch_files.h"
#include "platform/test_hooks/test_hooks.h"
#include "tests/support/game_fixture.h"
#include "tests/support/screenshots.h"
#include "views/figure_viewer.h"

namespace {

std::string shotDir;

// Saves the screen and the dialog alone as <name>-screen.png and <name>.png.
void Shoot(HWND dialog, const std::string& name) {
  platform_test::RunFor(400);
  const std::string screen = shotDir + "/" + name + "-screen.png";
  const std::string alone = shotDir + "/" + name + ".png";
  ASSERT_TRUE(platform_test::SaveScreenImage(screen)) << screen;
  ASSERT_TRUE(platform_test::SaveWindowImage(dialog, alone)) << alone;
  EXPECT_GT(std::filesystem::file_size(alone), 500u) << alone;
}

// The real program with the shipped figure set.
class OptionScreenshots : public GameTest {
 protected:
  void SetUp() override {
    shotDir = ShotFolder();
    if (shotDir.empty()) GTEST_SKIP() << "set TUMBIX_SHOTS (scripts/screenshots.sh options)";
    figures_ = ReadFileBytes(TUMBIX_SOURCE_DIR "/resources/tumbix.fig");
    GameTest::SetUp();
  }
};

TEST_F(OptionScreenshots, DialogsAndViewer) {
  MoveWindow(mainWindow, 20, 20, 560, 440, TRUE);
  platform_test::QueueDialogScript([](HWND dialog) { Shoot(dialog, "metrics"); });
  ASSERT_TRUE(Choose(kFieldmetricsCommand));
  platform_test::QueueDialogScript([](HWND dialog) { Shoot(dialog, "levels"); });
  ASSERT_TRUE(Choose(kLevelCommand));
  // The Keys dialog as it opens, waiting for the key of dropping, and after a refused key.
  platform_test::QueueDialogScript([](HWND dialog) {
    Shoot(dialog, "keys");
    platform_test::PressKey(nullptr, 'D', false, false, true);
    platform_test::PressKey(nullptr, VK_SPACE);
    Shoot(dialog, "keys-waiting");
    platform_test::PressKey(nullptr, VK_F5);
    Shoot(dialog, "keys-refused");
  });
  ASSERT_TRUE(Choose(kKeysCommand));
  platform_test::QueueDialogScript([](HWND dialog) { Shoot(dialog, "about"); });
  ASSERT_TRUE(Choose(kAboutCommand));
  // The shipped set's tenth figure, the P, has five blocks and the longest bitmap name.
  platform_test::QueueDialogScript([](HWND dialog) {
    for (int i = 0; i < 9; ++i) platform_test::PressButton(dialog, kViewerNextFigure);
    platform_test::PressButton(dialog, kViewerTurn);
    Shoot(dialog, "viewer");
  });
  ASSERT_TRUE(Choose(kViewFiguresCommand));
}

}  // namespace
