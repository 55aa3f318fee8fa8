// SPDX-License-Identifier: GPL-3.0-or-later
// An installed game, whose shipped files in share/tumbix/ are never written: a finished game's
// entry lands in the user's copy of the highscore file, the installed file stays as it was byte
// for byte, and the next run reads the entry back.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "base/settings.h"
#include "highscore/hall_of_fame.h"
#include "highscore/tests/highscore_fixture.h"
#include "tests/support/time_limit.h"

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

// The user's copy is there but cannot be read: it is the user's Hall of Fame all the same. It is
// left as it is, never replaced by the installed file, and the game tells why it cannot read it
// as it does for any Hall of Fame.
TEST_F(InstalledHallOfFameTest, CopyThatCannotBeReadIsLeftAloneAndReported) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    std::string reason;
  };
  const Case cases[] = {
      {"directory", [](const fs::path& copy) { fs::create_directory(copy); }, "Is a directory"},
      {"fifo", [](const fs::path& copy) { mkfifo(copy.c_str(), 0600); }, "Not a regular file"},
      {"link to a drive not mounted",
       [this](const fs::path& copy) {
         fs::create_symlink(scratch_.path() / "nas" / "x.hsc", copy);
       },
       "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(copy_.parent_path());
    fs::create_directories(copy_.parent_path());
    c.make(copy_);
    const fs::file_type type = fs::symlink_status(copy_).type();
    platform_test::ClearShownBoxes();
    PrepareHighscoreFile(ProgramDirectory(nullptr));
    EXPECT_EQ(std::string(highscoreFile.szPathName), copy_.string());
    EXPECT_FALSE(highscoreReadOnly);
    ShowHighscores();
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Highscore (" + copy_.string() +
                                                     ") cannot be read: " + c.reason + "."});
    EXPECT_TRUE(HallWindows().empty());
    EXPECT_EQ(fs::symlink_status(copy_).type(), type) << "the copy was replaced";
  }
}

// A copy that its user may write but not read (mode 200): as that user, the start leaves it as
// it is instead of writing the installed file over the user's entries.
TEST_F(InstalledHallOfFameTest, CopyTheUserMayNotReadIsNeverReplaced) {
  if (geteuid() != 0) GTEST_SKIP() << "playing another user needs root";
  constexpr uid_t kUser = 65534;
  const std::string mine = FileOf({Line("Mine", 2, 3, 126, 900, 4, "kept")});
  fs::create_directories(copy_.parent_path());
  std::ofstream(copy_) << mine;
  for (const fs::path& path : {scratch_.path() / "data", copy_.parent_path(), copy_})
    ASSERT_EQ(chown(path.c_str(), kUser, kUser), 0);
  ASSERT_EQ(chmod(copy_.c_str(), 0200), 0);
  fs::permissions(scratch_.path(), fs::perms::others_exec, fs::perm_options::add);
  const auto chosen = ExitCodeWithin(kHangLimit, [] {
    if (setgid(kUser) != 0 || setuid(kUser) != 0) return 100;
    PrepareHighscoreFile(ProgramDirectory(nullptr));
    return highscoreReadOnly ? 2 : 0;
  });
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, 0) << "100: no such user; 2: the installed file was chosen";
  EXPECT_EQ(ReadFileBytes(copy_.string()), mine);
}

}  // namespace
}  // namespace highscore_test
