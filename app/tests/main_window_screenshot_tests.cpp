// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the main window on a real X server, for a person to look at: the frame fitted to
// its children at several field sizes, with and without the shadow bar, a prepared level after a
// change of the field's size, and the Pause box over the window. Each is saved as the whole
// screen with the window manager's frames. Runs only when TUMBIX_MAIN_SHOTS names the folder
// for the pictures (scripts/screenshots.sh main-window).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/main_window.h"
#include "base/game_messages.h"
#include "base/window_handles.h"
#include "figures/tests/scratch_files.h"
#include "platform/test_hooks/test_hooks.h"
#include "tests/support/game_fixture.h"

namespace {

std::string shotDir;

void ShootScreen(const std::string& name) {
  platform_test::RunFor(400);
  const std::string screen = shotDir + "/" + name + ".png";
  ASSERT_TRUE(platform_test::SaveScreenImage(screen)) << screen;
  EXPECT_GT(std::filesystem::file_size(screen), 500u) << screen;
}

// The real program with the shipped figure set.
class MainWindowScreenshots : public GameTest {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("TUMBIX_MAIN_SHOTS");
    if (dir == nullptr || *dir == '\0')
      GTEST_SKIP() << "set TUMBIX_MAIN_SHOTS (scripts/screenshots.sh main-window)";
    shotDir = dir;
    std::filesystem::create_directories(shotDir);
    figures_ = ReadFileBytes(TUMBIX_SOURCE_DIR "/resources/tumbix.fig");
    GameTest::SetUp();
  }
};

TEST_F(MainWindowScreenshots, FittedFramesAndThePauseBox) {
  ShootScreen("start-12x20");
  SendMessage(fieldWindow, GM_SETLEVEL, 4, 0);
  SendMessage(fieldWindow, GM_SETMETRICS, 0, MAKELPARAM(20, 15));
  ShootScreen("level4-20x15");
  SendMessage(fieldWindow, GM_SETMETRICS, 0, MAKELPARAM(10, 22));
  ShootScreen("level4-10x22");
  ASSERT_TRUE(Choose(kShadowingCommand));
  SendMessage(fieldWindow, GM_SETMETRICS, 0, MAKELPARAM(6, 6));
  ShootScreen("level4-6x6-no-shadow");
  ASSERT_TRUE(Choose(kShadowingCommand));
  SendMessage(fieldWindow, GM_SETMETRICS, 0, MAKELPARAM(29, 22));
  ShootScreen("level4-29x22");
  ASSERT_TRUE(Choose(kStartCommand));
  platform_test::QueueBoxScript([](const platform_test::ShownBox&) {
    ShootScreen("pause-box");
    return IDOK;
  });
  Press(VK_F2, false, true);
  ASSERT_TRUE(Choose(kStopCommand));
}

}  // namespace
