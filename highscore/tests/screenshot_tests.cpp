// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the Hall of Fame window over the shipped highscore file, of the player dialog
// and of the box for a file that cannot be read, for a person to look at: the columns must line
// up and nothing may be cut off; and of the boxes for an empty file where others write and for
// a save refused through a planted link. Runs only when TUMBIX_SHOTS names the folder for the
// pictures (scripts/screenshots.sh hall-of-fame runs it under Xvfb with a window manager).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/settings.h"
#include "highscore/hall_of_fame.h"
#include "highscore/highscore_table.h"
#include "highscore/tests/highscore_fixture.h"
#include "tests/support/screenshots.h"

namespace highscore_test {
namespace {

std::string pictureDir;

// The whole screen as a PNG, as a person would see it.
void Screenshot(const std::string& name) {
  platform_test::RunFor(500);
  const std::string path = pictureDir + "/" + name + ".png";
  ASSERT_TRUE(platform_test::SaveScreenImage(path)) << path;
  EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
}

using HallScreenshot = HighscoreTest;

TEST_F(HallScreenshot, HallOfFameWindowAndPlayerDialog) {
  pictureDir = ShotFolder();
  if (pictureDir.empty()) GTEST_SKIP() << "set TUMBIX_SHOTS (scripts/screenshots.sh hall-of-fame)";
  WriteHighscoreFile(ReadFileBytes(std::string(TUMBIX_SOURCE_DIR) + "/resources/tumbix.hsc"));
  MoveWindow(main_, 200, 120, 560, 480, TRUE);

  ShowHighscores();
  ASSERT_EQ(HallWindows().size(), 1u);
  Screenshot("hall-of-fame");

  // A wide window shows whole lines, the longest motto included.
  HWND window = HallWindows()[0];
  MoveWindow(window, 120, 80, 760, 460, TRUE);
  Screenshot("hall-of-fame-wide");
  DestroyWindow(window);

  platform_test::QueueDialogScript([](HWND dialog) {
    platform_test::SetControlText(dialog, kPlayerNameField, "Jürgen Groß");
    platform_test::SetControlText(dialog, kPlayerMottoField, "Never, ever give up!");
    Screenshot("player-dialog");
    platform_test::PressButton(dialog, IDOK);
  });
  EnterHighscore(6, 3500);
  ASSERT_EQ(HallWindows().size(), 1u);
  Screenshot("hall-of-fame-after-entry");

  // The box that says why a Hall of Fame cannot be read, on the screen.
  for (HWND hall : HallWindows()) DestroyWindow(hall);
  WriteHighscoreFile(FileOf({Line("Bad", 2, 3, 92, 10, 1, "m"), "Bad,minus,-1;\n"}));
  bool shown = false;
  platform_test::QueueBoxScript([&shown](const platform_test::ShownBox&) {
    Screenshot("cannot-be-read");
    shown = true;
    return IDOK;
  });
  ShowHighscores();
  EXPECT_TRUE(shown);

  // The box for an empty file in a folder that everyone may write.
  const std::filesystem::path open = scratch_.path() / "open";
  std::filesystem::create_directories(open);
  std::filesystem::permissions(open, std::filesystem::perms::all);
  scratch_.Write("open/tumbix.hsc", "");
  ASSERT_NE(OpenFile((open / "tumbix.hsc").c_str(), &highscoreFile, OF_PARSE), HFILE_ERROR);
  shown = false;
  platform_test::QueueBoxScript([&shown](const platform_test::ShownBox& box) {
    EXPECT_NE(box.text.find("holds no entry"), std::string::npos) << box.text;
    Screenshot("empty-where-others-write");
    shown = true;
    return IDOK;
  });
  ShowHighscores();
  EXPECT_TRUE(shown);

  // The box of a save refused through a link that another user planted in a shared folder deep
  // down a long path: the path shortened in its middle, the reason whole.
  if (geteuid() != 0) return;
  const std::filesystem::path shared =
      scratch_.path() / std::string(90, 'f') / std::string(90, 'g') / "shared";
  std::filesystem::create_directories(shared);
  std::filesystem::permissions(shared, std::filesystem::perms::all);
  const std::string mine = scratch_.Write("mine.hsc", FileWithScores({100, 90}));
  const std::string link = (shared / "tumbix.hsc").string();
  std::filesystem::create_symlink(mine, link);
  ASSERT_EQ(lchown(link.c_str(), 65534, 65534), 0);
  ASSERT_NE(OpenFile(link.c_str(), &highscoreFile, OF_PARSE), HFILE_ERROR);
  shown = false;
  platform_test::QueueDialogScript([](HWND dialog) { platform_test::PressButton(dialog, IDOK); });
  platform_test::QueueBoxScript([&shown](const platform_test::ShownBox& box) {
    EXPECT_NE(box.text.find("A symbolic link that another user could have put there."),
              std::string::npos)
        << box.text;
    Screenshot("link-refused");
    shown = true;
    return IDOK;
  });
  EnterHighscore(3, 5000);
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace highscore_test
