// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file, the program's directory, the companion files in it and the highscore
// path fixed at start-up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/settings.h"
#include "base/texts.h"
#include "platform/test_hooks/test_hooks.h"
#include "resources/resources.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string SettingsText(const std::string& shadow) {
  return "[tumbix]\nfigures=shapes.fig\nlevels=on\nshadow=" + shadow + "\n";
}

// A program directory, a configuration directory ($XDG_CONFIG_HOME) and a current directory,
// each in a fresh temporary tree; the program seems to run from the program directory.
class SettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    platform_test::Reset();
    RegisterResources(StringTable());
    root_ =
        fs::temp_directory_path() / ("tumbix-settings-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    programDir_ = root_ / "program";
    configDir_ = root_ / "config";
    currentDir_ = root_ / "current";
    fs::create_directories(programDir_);
    fs::create_directories(currentDir_);
    platform_test::SetModulePath((programDir_ / "tumbix").string());
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    savedConfig_ = oldConfig != nullptr ? std::optional<std::string>(oldConfig) : std::nullopt;
    ::setenv("XDG_CONFIG_HOME", configDir_.c_str(), 1);
    savedCurrent_ = fs::current_path();
    fs::current_path(currentDir_);
  }

  void TearDown() override {
    fs::current_path(savedCurrent_);
    if (savedConfig_) {
      ::setenv("XDG_CONFIG_HOME", savedConfig_->c_str(), 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
    platform_test::SetModulePath("");
    settingsPath = "tumbix.ini";
    fs::remove_all(root_);
  }

  // What the main window does when it is created.
  void LocateSettings() {
    settingsPath = FindInProgramDir(ProgramDirectory(nullptr), "tumbix.ini");
  }

  fs::path root_, programDir_, configDir_, currentDir_;
  std::optional<std::string> savedConfig_;
  fs::path savedCurrent_;
};

TEST_F(SettingsTest, ProgramDirectoryIsTheExecutablesDirectoryWithTrailingSlash) {
  EXPECT_EQ(std::string(ProgramDirectory(nullptr)), programDir_.string() + "/");
}

TEST_F(SettingsTest, FindInProgramDirGivesTheFullPathOnlyWhenTheFileIsThere) {
  const std::string directory = ProgramDirectory(nullptr);
  EXPECT_EQ(FindInProgramDir(directory.c_str(), "tumbix.hlp"), "tumbix.hlp");
  WriteFile(programDir_ / "tumbix.hlp", "help\n");
  EXPECT_EQ(FindInProgramDir(directory.c_str(), "tumbix.hlp"), directory + "tumbix.hlp");
}

TEST_F(SettingsTest, OnInAnyCaseCountsAsOnAndEverythingElseAsOff) {
  struct Case {
    const char* value;
    int on;
  };
  const Case cases[] = {{"on", 1},  {"ON", 1}, {"On", 1},  {"oN", 1},  {"1", 0},
                        {"yes", 0}, {"", 0},   {"off", 0}, {"only", 0}};
  for (const Case& c : cases) {
    WriteFile(programDir_ / "tumbix.ini", SettingsText(c.value));
    LocateSettings();
    EXPECT_EQ(SettingIsOn("shadow"), c.on) << "value \"" << c.value << "\"";
  }
}

TEST_F(SettingsTest, MissingFileOrKeyGivesTheDefaults) {
  LocateSettings();
  EXPECT_STREQ(ReadSetting("figures", "tumbix.fig"), "tumbix.fig");
  EXPECT_EQ(SettingIsOn("levels"), 1);
  WriteFile(programDir_ / "tumbix.ini", "[tumbix]\nfigures=shapes.fig\n");
  LocateSettings();
  EXPECT_EQ(SettingIsOn("shadow"), 1);
  EXPECT_STREQ(ReadSetting("other", "fallback"), "fallback");
}

TEST_F(SettingsTest, FileBesideTheProgramWinsOverConfigurationAndCurrentDirectory) {
  WriteFile(programDir_ / "tumbix.ini", SettingsText("on"));
  WriteFile(configDir_ / "tumbix" / "tumbix.ini", SettingsText("off"));
  WriteFile(currentDir_ / "tumbix.ini", SettingsText("off"));
  LocateSettings();
  EXPECT_EQ(settingsPath, programDir_.string() + "/tumbix.ini");
  EXPECT_EQ(SettingIsOn("shadow"), 1);
}

TEST_F(SettingsTest, WithoutFileBesideTheProgramTheConfigurationDirectoryIsRead) {
  WriteFile(configDir_ / "tumbix" / "tumbix.ini", SettingsText("off"));
  WriteFile(currentDir_ / "tumbix.ini", SettingsText("on"));
  LocateSettings();
  EXPECT_EQ(settingsPath, "tumbix.ini");
  EXPECT_EQ(SettingIsOn("shadow"), 0);
  EXPECT_STREQ(ReadSetting("figures", "tumbix.fig"), "shapes.fig");
}

TEST_F(SettingsTest, ConfigurationDirectoryDefaultsToDotConfigInHome) {
  ::unsetenv("XDG_CONFIG_HOME");
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome != nullptr ? oldHome : "";
  ::setenv("HOME", (root_ / "home").c_str(), 1);
  WriteFile(root_ / "home" / ".config" / "tumbix" / "tumbix.ini", SettingsText("off"));
  LocateSettings();
  const int on = SettingIsOn("shadow");
  ::setenv("HOME", savedHome.c_str(), 1);
  EXPECT_EQ(on, 0);
}

TEST_F(SettingsTest, ReadingTwiceGivesTheSameBufferWithTheSecondValue) {
  WriteFile(programDir_ / "tumbix.ini", SettingsText("off"));
  LocateSettings();
  const char* first = ReadSetting("figures", "tumbix.fig");
  EXPECT_STREQ(first, "shapes.fig");
  const char* second = ReadSetting("shadow", "on");
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "off");
}

TEST_F(SettingsTest, LongValueIsCutToTheBuffer) {
  WriteFile(programDir_ / "tumbix.ini", "[tumbix]\nfigures=" + std::string(600, 'x') + ".fig\n");
  LocateSettings();
  EXPECT_EQ(std::string(ReadSetting("figures", "tumbix.fig")), std::string(255, 'x'));
}

TEST_F(SettingsTest, HighscorePathIsFixedInTheProgramDirectoryWithTodaysDate) {
  const std::string directory = ProgramDirectory(nullptr);
  const std::time_t before = std::time(nullptr);
  PrepareHighscoreFile(directory.c_str());
  std::tm today{};
  localtime_r(&before, &today);

  // The file need not exist: only an unusable path is reported.
  EXPECT_TRUE(platform_test::ShownBoxes().empty());
  EXPECT_EQ(std::string(highscoreFile.szPathName), directory + "tumbix.hsc");
  // A later change of the current directory does not move the file.
  fs::current_path(root_);
  EXPECT_EQ(std::string(highscoreFile.szPathName), directory + "tumbix.hsc");
  EXPECT_EQ(startDate.day, today.tm_mday);
  EXPECT_EQ(startDate.month, today.tm_mon);
  EXPECT_EQ(startDate.year, today.tm_year);
}

TEST_F(SettingsTest, HighscorePathThatCannotBeFixedIsReportedOnce) {
  // Paths may be of any length, but no file system takes a name this long.
  const std::string tooLong = "/" + std::string(NAME_MAX + 1, 'd') + "/";
  PrepareHighscoreFile(tooLong.c_str());
  ASSERT_EQ(platform_test::ShownBoxes().size(), 1u);
  EXPECT_EQ(platform_test::ShownBoxes()[0].text, "Highscore (TUMBIX.HSC) not found!");
  EXPECT_EQ(platform_test::ShownBoxes()[0].caption, "Error");
}

// A settings file that is there but is not read is told in a box as the main window is made,
// as a desktop launcher shows no standard error; a missing one, and one of the largest size
// that is read, are not.
TEST_F(SettingsTest, SettingsFileThatIsNotReadIsToldInABox) {
  const std::string beside = programDir_.string() + "/tumbix.ini";
  const std::string users = configDir_.string() + "/tumbix/tumbix.ini";
  const std::string tooLarge = "it is larger than " + std::to_string(kLargestSettingsFile) +
                               " bytes, which no settings file is";
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string box;  // empty: none
  };
  const Case cases[] = {
      {"missing", [] {}, ""},
      {"largestThatIsRead",
       [&] {
         const std::string head = SettingsText("off");
         WriteFile(beside, head + std::string(kLargestSettingsFile - head.size(), '#'));
       },
       ""},
      {"tooLargeBesideTheProgram",
       [&] { WriteFile(beside, SettingsText("off") + std::string(kLargestSettingsFile, '#')); },
       "Settings (" + beside + ") cannot be read: " + tooLarge + ". Its settings are not used."},
      {"aFolderInTheConfigurationDirectory", [&] { fs::create_directories(users); },
       "Settings (" + users + ") cannot be read: Is a directory. Its settings are not used."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(beside);
    fs::remove_all(configDir_);
    c.make();
    LocateSettings();
    platform_test::ClearShownBoxes();
    TellSettingsProblems();
    std::vector<std::string> texts;
    for (const platform_test::ShownBox& box : platform_test::ShownBoxes()) {
      texts.push_back(box.text);
      EXPECT_EQ(box.caption, "Error");
    }
    EXPECT_EQ(texts, c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
  }
}

// What was found before any window could show it is told once, when the main window is made.
TEST_F(SettingsTest, ProblemsFoundBeforeTheWindowsAreToldOnceWhenTheyExist) {
  LocateSettings();
  TellOnceWindowsExist([] { ErrorBox("first %d", 1); });
  TellOnceWindowsExist([] { ErrorBox("second %s", "2"); });
  EXPECT_TRUE(platform_test::ShownBoxes().empty());
  TellSettingsProblems();
  ASSERT_EQ(platform_test::ShownBoxes().size(), 2u);
  EXPECT_EQ(platform_test::ShownBoxes()[0].text, "first 1");
  EXPECT_EQ(platform_test::ShownBoxes()[1].text, "second 2");
  TellSettingsProblems();
  EXPECT_EQ(platform_test::ShownBoxes().size(), 2u);
}

// An installed program: bin/tumbix with its shipped files in share/tumbix/ of the same prefix,
// the user's data in $XDG_DATA_HOME.
class InstalledTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    binDir_ = root_ / "prefix" / "bin";
    sharedDir_ = root_ / "prefix" / "share" / "tumbix";
    dataDir_ = root_ / "data";
    fs::create_directories(binDir_);
    platform_test::SetModulePath((binDir_ / "tumbix").string());
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      savedEnvironment_.emplace_back(
          name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    ::setenv("XDG_DATA_HOME", dataDir_.c_str(), 1);
  }

  void TearDown() override {
    for (const auto& [name, value] : savedEnvironment_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
    SettingsTest::TearDown();
  }

  std::string BinDirectory() const { return binDir_.string() + "/"; }

  // Rewrites the highscore file as the Hall of Fame does: through its open-file record.
  static void RewriteHighscores(const std::string& text) {
    OFSTRUCT record;
    const HFILE file = OpenFile(highscoreFile.szPathName, &record, OF_CREATE | OF_WRITE);
    ASSERT_NE(file, HFILE_ERROR) << highscoreFile.szPathName;
    ASSERT_EQ(_lwrite(file, text.data(), UINT(text.size())), text.size());
    ASSERT_EQ(_lclose(file), 0);
  }

  fs::path binDir_, sharedDir_, dataDir_;
  std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment_;
};

constexpr const char* kShippedScores = "; Hall of Fame\nNobody,Nothing,0,1,1,90\n";

// Where a shipped file is found: beside the program first, then in the shared directory.
TEST_F(InstalledTest, ShippedFilesAreFoundBesideTheProgramOrInTheSharedDirectory) {
  struct Case {
    bool beside;
    bool shared;
    std::string expected;
  };
  const Case cases[] = {{false, false, "tumbix.hlp"},
                        {false, true, (sharedDir_ / "tumbix.hlp").string()},
                        {true, true, BinDirectory() + "tumbix.hlp"},
                        {true, false, BinDirectory() + "tumbix.hlp"}};
  for (const Case& c : cases) {
    fs::remove(binDir_ / "tumbix.hlp");
    fs::remove(sharedDir_ / "tumbix.hlp");
    if (c.beside) WriteFile(binDir_ / "tumbix.hlp", "help\n");
    if (c.shared) WriteFile(sharedDir_ / "tumbix.hlp", "help\n");
    EXPECT_EQ(FindInProgramDir(ProgramDirectory(nullptr), "tumbix.hlp"), c.expected)
        << "beside " << c.beside << ", shared " << c.shared;
  }
  EXPECT_EQ(SharedDataDirectory(BinDirectory().c_str()), sharedDir_.string() + "/");
}

TEST_F(InstalledTest, UsersSettingsWinKeyByKeyOverTheShippedOnes) {
  WriteFile(sharedDir_ / "tumbix.ini", "[tumbix]\nzoom=2\nshadow=off\n");
  WriteFile(configDir_ / "tumbix" / "tumbix.ini", "[tumbix]\nzoom=3\n");
  LocateSettings();
  EXPECT_EQ(settingsPath, (sharedDir_ / "tumbix.ini").string());
  EXPECT_STREQ(ReadSetting("zoom", "1"), "3");
  EXPECT_STREQ(ReadSetting("shadow", "on"), "off");
  EXPECT_STREQ(ReadSetting("levels", "on"), "on");
}

TEST_F(InstalledTest, HighscoresLiveInTheUsersCopyAndTheInstalledFileStaysAsItWas) {
  WriteFile(sharedDir_ / "tumbix.hsc", kShippedScores);
  const std::string copy = (dataDir_ / "tumbix" / "tumbix.hsc").string();

  PrepareHighscoreFile(ProgramDirectory(nullptr));
  EXPECT_TRUE(platform_test::ShownBoxes().empty());
  EXPECT_EQ(std::string(highscoreFile.szPathName), copy);
  EXPECT_EQ(ReadFileText(copy), kShippedScores);  // made from the shipped file

  const std::string entry = "; Hall of Fame\nAda,Quick,5230,15,12,126\n";
  RewriteHighscores(entry);
  EXPECT_EQ(ReadFileText((sharedDir_ / "tumbix.hsc").string()), kShippedScores);

  // The next run reads the user's copy with the entry; the shipped file does not replace it.
  PrepareHighscoreFile(ProgramDirectory(nullptr));
  EXPECT_EQ(std::string(highscoreFile.szPathName), copy);
  EXPECT_EQ(ReadFileText(copy), entry);
  EXPECT_EQ(ReadFileText((sharedDir_ / "tumbix.hsc").string()), kShippedScores);
  // No file was made beside it either.
  EXPECT_EQ(std::distance(fs::directory_iterator(sharedDir_), fs::directory_iterator{}), 1);
}

TEST_F(InstalledTest, UsersDataDirectoryDefaultsToDotLocalShareInHome) {
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", (root_ / "home").c_str(), 1);
  WriteFile(sharedDir_ / "tumbix.hsc", kShippedScores);
  PrepareHighscoreFile(ProgramDirectory(nullptr));
  const std::string copy = (root_ / "home" / ".local" / "share" / "tumbix" / "tumbix.hsc").string();
  EXPECT_EQ(std::string(highscoreFile.szPathName), copy);
  EXPECT_EQ(ReadFileText(copy), kShippedScores);
}

TEST_F(InstalledTest, CopyThatCannotBeMadeIsReportedAndTheShippedFileIsRead) {
  WriteFile(sharedDir_ / "tumbix.hsc", kShippedScores);
  WriteFile(dataDir_, "a file where the data directory should be");
  PrepareHighscoreFile(ProgramDirectory(nullptr));
  ASSERT_EQ(platform_test::ShownBoxes().size(), 1u);
  EXPECT_EQ(
      platform_test::ShownBoxes()[0].text,
      "Your Hall of Fame cannot be kept in " + (dataDir_ / "tumbix" / "tumbix.hsc").string() + ".");
  EXPECT_EQ(std::string(highscoreFile.szPathName), (sharedDir_ / "tumbix.hsc").string());
  EXPECT_TRUE(highscoreReadOnly);
}

// A program that runs from a folder of its own, as the build tree: its highscore file is
// rewritten where it lies, and no copy is made.
TEST_F(InstalledTest, WritableFileBesideTheProgramIsUsedWhereItLies) {
  WriteFile(binDir_ / "tumbix.hsc", kShippedScores);
  WriteFile(sharedDir_ / "tumbix.hsc", "; another\n");
  PrepareHighscoreFile(ProgramDirectory(nullptr));
  EXPECT_EQ(std::string(highscoreFile.szPathName), BinDirectory() + "tumbix.hsc");
  EXPECT_FALSE(fs::exists(dataDir_));
  EXPECT_FALSE(highscoreReadOnly);
}

// The file beside the program stays the one also when it cannot be written: a save there fails
// with a box, and no copy elsewhere hides entries from view.
TEST_F(InstalledTest, ReadOnlyFileBesideTheProgramIsStillTheOne) {
  WriteFile(binDir_ / "tumbix.hsc", kShippedScores);
  WriteFile(sharedDir_ / "tumbix.hsc", "; another\n");
  fs::permissions(binDir_ / "tumbix.hsc",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  PrepareHighscoreFile(ProgramDirectory(nullptr));
  EXPECT_TRUE(platform_test::ShownBoxes().empty());
  EXPECT_EQ(std::string(highscoreFile.szPathName), BinDirectory() + "tumbix.hsc");
  EXPECT_FALSE(highscoreReadOnly);
  EXPECT_FALSE(fs::exists(dataDir_));
}

// A program directory whose path is longer than any buffer a path once had.
TEST_F(InstalledTest, ProgramDirectoryOfAnyLengthIsKeptWhole) {
  const std::string deep =
      root_.string() + "/" + std::string(200, 'd') + "/" + std::string(200, 'e');
  std::string directory = deep;
  while (directory.size() < 9000) directory += "/" + std::string(250, 'x');
  platform_test::SetModulePath(directory + "/tumbix");
  EXPECT_EQ(std::string(ProgramDirectory(nullptr)), directory + "/");
}

}  // namespace
