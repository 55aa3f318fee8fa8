// SPDX-License-Identifier: GPL-3.0-or-later
// The three pictures of the software centres' page (resources/desktop/screenshots/), taken of
// the real program with the shipped figures: a game in the sixth level, the figure editor with
// a figure of the shipped set, and the Hall of Fame over the shipped highscore file, each the
// window alone with its frame at its own size: software centres want no picture larger than
// 1000 by 700 pixels, which the game's window at twice its size would pass. Runs only when
// TUMBIX_SHOTS names the folder for the pictures (scripts/screenshots.sh store).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/game_messages.h"
#include "base/resource_ids.h"
#include "base/window_handles.h"
#include "figures/tests/scratch_files.h"
#include "platform/test_hooks/test_hooks.h"
#include "tests/support/game_fixture.h"
#include "tests/support/screenshots.h"

namespace {

std::string shotDir;

// The width and height of a PNG picture, from its header (both 0 for a file that is no PNG).
std::pair<int, int> PngSize(const std::string& path) {
  const std::string bytes = ReadFileBytes(path);
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  const auto number = [&bytes](std::size_t at) {
    int value = 0;
    for (std::size_t i = at; i < at + 4; ++i)
      value = value * 256 + static_cast<unsigned char>(bytes[i]);
    return value;
  };
  return {number(16), number(20)};
}

// The largest picture that software centres take.
constexpr int kMostWidth = 1000, kMostHeight = 700;

// Lets the window manager show the window, then saves it as the screen shows it, with the window
// manager's title bar and border, as `name` in the folder; the picture holds the whole window and
// no more than software centres take.
void Shoot(HWND window, const char* name) {
  platform_test::RunFor(400);
  const std::string path = shotDir + "/" + name;
  ASSERT_TRUE(platform_test::SaveFramedWindowImage(window, path))
      << path << ": no screen, or no window manager to frame the window (run it with "
      << "scripts/screenshots.sh store, under openbox)";
  EXPECT_GT(std::filesystem::file_size(path), 2000u) << path;
  const auto [width, height] = PngSize(path);
  RECT client;
  GetClientRect(window, &client);
  EXPECT_GT(width, client.right) << path << " has no border";
  EXPECT_GT(height, client.bottom + 10) << path << " has no title bar";
  EXPECT_LE(width, kMostWidth) << path;
  EXPECT_LE(height, kMostHeight) << path;
}

class StoreScreenshots : public GameTest {
 protected:
  void SetUp() override {
    shotDir = ShotFolder();
    if (shotDir.empty()) GTEST_SKIP() << "set TUMBIX_SHOTS (scripts/screenshots.sh store)";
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
