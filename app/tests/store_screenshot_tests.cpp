// SPDX-License-Identifier: GPL-3.0-or-later
// The three pictures of the software centres' page (resources/desktop/screenshots/), taken of
// the real program with the shipped figures: a game in the sixth level, the figure editor with
// a figure of the shipped set, and the Hall of Fame over the shipped highscore file, each the
// window alone, enlarged twice by repeating every pixel (netpbm's pnmenlarge), so that blocks
// stay crisp squares and the pictures are as wide as software centres want them. Runs only when
// TUMBIX_STORE_SHOTS names the folder for the pictures (scripts/screenshots.sh store).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/game_messages.h"
#include "base/resource_ids.h"
#include "base/window_handles.h"
#include "figures/tests/scratch_files.h"
#include "platform/test_hooks/test_hooks.h"
#include "tests/support/game_fixture.h"

namespace {

std::string shotDir;

// Lets the window manager show the window, then saves it alone, twice as large, as `name` in
// the folder.
void Shoot(HWND window, const char* name) {
  platform_test::RunFor(400);
  const std::string path = shotDir + "/" + name;
  const std::string small = path + ".small.png";
  ASSERT_TRUE(platform_test::SaveWindowImage(window, small)) << small;
  const std::string enlarge = "pngtopnm '" + small + "' | pnmenlarge 2 | pnmtopng > '" + path + "'";
  ASSERT_EQ(std::system(enlarge.c_str()), 0) << enlarge;
  std::filesystem::remove(small);
  EXPECT_GT(std::filesystem::file_size(path), 2000u) << path;
}

class StoreScreenshots : public GameTest {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("TUMBIX_STORE_SHOTS");
    if (dir == nullptr || *dir == '\0')
      GTEST_SKIP() << "set TUMBIX_STORE_SHOTS (scripts/screenshots.sh store)";
    shotDir = dir;
    std::filesystem::create_directories(shotDir);
    figures_ = ReadFileBytes(TUMBIX_SOURCE_DIR "/resources/tumbix.fig");
    directory_.Write("tumbix.hsc", ReadFileBytes(TUMBIX_SOURCE_DIR "/resources/tumbix.hsc"));
    GameTest::SetUp();
  }
};

TEST_F(StoreScreenshots, AGameTheFigureEditorAndTheHallOfFame) {
  MoveWindow(mainWindow, 20, 20, 316, 430, TRUE);
  SendMessage(fieldWindow, GM_SETLEVEL, 6, 0);
  ASSERT_TRUE(Choose(kStartCommand));
  // Pieces pushed to either side and dropped, then one on its way down.
  for (int shift : {-5, 4, -2, 3, 0, -4, 1}) {
    for (int i = 0; i < std::abs(shift); ++i) Press(shift < 0 ? VK_LEFT : VK_RIGHT);
    Press(VK_SPACE);
    TickUntilLanded();
  }
  for (int i = 0; i < 7; ++i) Tick();
  Shoot(mainWindow, "game.png");
  Choose(kStopCommand);

  // The tenth figure of the shipped set is the P of five blocks.
  platform_test::QueueDialogScript([](HWND editor) {
    platform_test::QueueDialogScript([](HWND open) {
      platform_test::SetControlText(open, kFileNameField,
                                    TUMBIX_SOURCE_DIR "/resources/tumbix.fig");
      platform_test::PressButton(open, IDOK);
    });
    ASSERT_TRUE(platform_test::ChooseMenuItem(editor, kEditorOpenCommand));
    platform_test::ProcessPending();
    for (int i = 0; i < 9; ++i) platform_test::PressButton(editor, kNextButton);
    Shoot(editor, "editor.png");
  });
  ASSERT_TRUE(Choose(kEditFiguresCommand));

  ASSERT_TRUE(Choose(kHighscoreCommand));
  const std::vector<HWND> halls = platform_test::WindowsOfClass("Highscore");
  ASSERT_EQ(halls.size(), 1u);
  // Wide enough for the mottoes, which the window otherwise shows by scrolling.
  RECT place;
  GetWindowRect(halls[0], &place);
  MoveWindow(halls[0], place.left, place.top, 560, place.bottom - place.top, TRUE);
  Shoot(halls[0], "hall-of-fame.png");
}

}  // namespace
