// SPDX-License-Identifier: GPL-3.0-or-later
// An installed game, whose shipped files in share/tumbix/ are never written: a finished game's
// entry lands in the user's copy of the highscore file, the installed file stays as it was byte
// for byte, and the next run reads the entry back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "base/settings.h"
#include "highscore/hall_of_fame.h"
#include "highscore/tests/highscore_fixture.h"

namespace highscore_test {
namespace {

namespace fs = std::filesystem;

class InstalledHallOfFameTest : public HighscoreTest {
 protected:
  void SetUp() override {
    HighscoreTest::SetUp();
    const fs::path prefix = scratch_.path() / "prefix";
    shipped_ = prefix / "share" / "tumbix" / "tumbix.hsc";
    copy_ = scratch_.path() / "data" / "tumbix" / "tumbix.hsc";
    fs::create_directories(prefix / "bin");
    fs::create_directories(shipped_.parent_path());
    fs::copy_file(TUMBIX_SOURCE_DIR "/resources/tumbix.hsc", shipped_);
    platform_test::SetModulePath((prefix / "bin" / "tumbix").string());
    if (const char* data = std::getenv("XDG_DATA_HOME")) savedData_ = data;
    ::setenv("XDG_DATA_HOME", (scratch_.path() / "data").c_str(), 1);
  }

  void TearDown() override {
    if (savedData_) {
      ::setenv("XDG_DATA_HOME", savedData_->c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
    platform_test::SetModulePath("");
    HighscoreTest::TearDown();
  }

  fs::path shipped_, copy_;
  std::optional<std::string> savedData_;
};

TEST_F(InstalledHallOfFameTest, FinishedGamesEntryLandsInTheUsersCopyAndTheNextRunShowsIt) {
  const std::string installed = ReadFileBytes(shipped_.string());
  ASSERT_FALSE(installed.empty());

  PrepareHighscoreFile(ProgramDirectory(nullptr));
  platform_test::QueueDialogScript([](HWND dialog) {
    platform_test::SetControlText(dialog, kPlayerNameField, "Ada");
    platform_test::PressButton(dialog, IDOK);
  });
  EnterHighscore(7, 65000);
  EXPECT_TRUE(ShownTexts().empty());
  EXPECT_EQ(ReadFileBytes(shipped_.string()), installed);
  EXPECT_NE(ReadFileBytes(copy_.string()).find("Ada,"), std::string::npos);

  // The next run: the Hall of Fame closed, the path fixed anew, the table read anew.
  for (HWND hall : HallWindows()) DestroyWindow(hall);
  highscores = {};
  PrepareHighscoreFile(ProgramDirectory(nullptr));
  EXPECT_EQ(std::string(highscoreFile.szPathName), copy_.string());
  ASSERT_TRUE(ReadHighscores());
  EXPECT_EQ(highscores[0].name, "Ada");
  EXPECT_EQ(highscores[0].score, 65000);
  EXPECT_EQ(highscores[0].level, 7);
  EXPECT_EQ(ReadFileBytes(shipped_.string()), installed);
}

// Root, or anyone whose own copy cannot be made: the installed file is read and never written,
// and the game says why its entry was not kept.
TEST_F(InstalledHallOfFameTest, InstalledFileIsNeverWrittenWhenNoCopyCanBeMade) {
  const std::string installed = ReadFileBytes(shipped_.string());
  std::ofstream(scratch_.path() / "data") << "a file where the data directory should be";
  PrepareHighscoreFile(ProgramDirectory(nullptr));
  ASSERT_EQ(ShownTexts().size(), 1u);  // the copy that cannot be made
  platform_test::ClearShownBoxes();
  platform_test::QueueDialogScript([](HWND dialog) {
    platform_test::SetControlText(dialog, kPlayerNameField, "Root");
    platform_test::PressButton(dialog, IDOK);
  });
  EnterHighscore(7, 65000);
  EXPECT_EQ(ShownTexts(),
            std::vector<std::string>{"Highscore (" + shipped_.string() +
                                     ") could not be saved: the installed file is never written, "
                                     "and your own copy could not be made."});
  EXPECT_EQ(ReadFileBytes(shipped_.string()), installed);
  EXPECT_EQ(highscores[0].name, "Root");  // shown all the same
}

}  // namespace
}  // namespace highscore_test
