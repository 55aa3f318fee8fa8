// The settings file, the program's directory, the companion files in it and the highscore
// path fixed at start-up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "resources/resources.h"
#include "shell/platform/test_hooks.h"
#include "shell/settings.h"

namespace fs = std::filesystem;

namespace {

// Makes missing parent folders first, so a test can write config/tumbix/tumbix.ini although SetUp
// creates neither of those folders. An existing file is replaced, and the temporary stream closes
// at the end of its statement, so the text is in the file before the caller reads it back.
void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// The figures value differs from the "tumbix.fig" that the tests pass as default, so a read that
// fell back to the default shows up.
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
    // Process number and test name together keep tests that run at the same time in separate
    // trees.
    root_ = fs::temp_directory_path() /
            ("tumbix-settings-" + std::to_string(::getpid()) + "-" +
             testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process number may have left behind.
    fs::remove_all(root_);
    programDir_ = root_ / "program";
    configDir_ = root_ / "config";
    currentDir_ = root_ / "current";
    fs::create_directories(programDir_);
    fs::create_directories(currentDir_);
    // No program file is created at this path; the tests use its directory part.
    platform_test::SetModulePath((programDir_ / "tumbix").string());
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv below, which may invalidate the pointer from getenv. An empty optional
    // records that the variable was unset, which TearDown restores differently from an empty
    // value.
    savedConfig_ = oldConfig != nullptr ? std::optional<std::string>(oldConfig) : std::nullopt;
    ::setenv("XDG_CONFIG_HOME", configDir_.c_str(), 1);
    savedCurrent_ = fs::current_path();
    fs::current_path(currentDir_);
  }

  void TearDown() override {
    // Leaves the temporary tree before it is deleted below; the saved directory lies outside it.
    fs::current_path(savedCurrent_);
    if (savedConfig_) {
      ::setenv("XDG_CONFIG_HOME", savedConfig_->c_str(), 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
    platform_test::SetModulePath("");
    // The path is a global that outlives the fixture, so a full path into the deleted tree must
    // not reach the next test.
    settingsPath = "tumbix.ini";
    fs::remove_all(root_);
  }

  // What the main window does when it is created.
  void LocateSettings() {
    // The result depends on which files exist at this moment, so tests call this after writing
    // their files.
    settingsPath = FindInProgramDir(ProgramDirectory(nullptr), "tumbix.ini");
  }

  fs::path root_, programDir_, configDir_, currentDir_;
  std::optional<std::string> savedConfig_;
  fs::path savedCurrent_;
};

TEST_F(SettingsTest, ProgramDirectoryIsTheExecutablesDirectoryWithTrailingSlash) {
  // The module path <root>/program/tumbix gives <root>/program/, to which a file name can be
  // appended directly.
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
  // "only" begins with "on", so comparing just the first two letters would fail here. The empty
  // value counts as off, whereas a missing key counts as on.
  const Case cases[] = {{"on", 1}, {"ON", 1}, {"On", 1}, {"oN", 1},  {"1", 0},
                        {"yes", 0}, {"", 0}, {"off", 0}, {"only", 0}};
  for (const Case& c : cases) {
    WriteFile(programDir_ / "tumbix.ini", SettingsText(c.value));
    LocateSettings();
    EXPECT_EQ(SettingIsOn("shadow"), c.on) << "value \"" << c.value << "\"";
  }
}

// Covers both ways a value can be absent: first no settings file in any of the three directories,
// then a file that has the section but lacks the key asked for.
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
  // "on" is also what a missing setting gives, so the value below could not prove which file was
  // used; the path does.
  EXPECT_EQ(settingsPath, programDir_.string() + "/tumbix.ini");
  EXPECT_EQ(SettingIsOn("shadow"), 1);
}

TEST_F(SettingsTest, WithoutFileBesideTheProgramTheConfigurationDirectoryIsRead) {
  WriteFile(configDir_ / "tumbix" / "tumbix.ini", SettingsText("off"));
  // The current directory says "on", as the default would, so the "off" read below can come from
  // the configuration directory alone.
  WriteFile(currentDir_ / "tumbix.ini", SettingsText("on"));
  LocateSettings();
  // The path stays a bare name; the configuration directory comes into play when a setting is
  // read.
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
  // Kept in a variable so that HOME is put back before the check. XDG_CONFIG_HOME is left to
  // TearDown.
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
  // Compares addresses, not text: a caller that needs a value beyond the next ReadSetting must
  // copy it.
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "off");
}

TEST_F(SettingsTest, LongValueIsCutToTheBuffer) {
  WriteFile(programDir_ / "tumbix.ini", "[tumbix]\nfigures=" + std::string(600, 'x') + ".fig\n");
  LocateSettings();
  // The value in the file has 604 characters; the first 255 come back and the extension is lost.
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
  // Month and year are kept as struct tm counts them, from 0 and from 1900: March 2024 is month 2,
  // year 124.
  EXPECT_EQ(startDate.month, today.tm_mon);
  EXPECT_EQ(startDate.year, today.tm_year);
}

TEST_F(SettingsTest, HighscorePathThatCannotBeFixedIsReportedOnce) {
  // Paths may be of any length, but no file system takes a name this long.
  const std::string tooLong = "/" + std::string(NAME_MAX + 1, 'd') + "/";
  // NAME_MAX limits a single path component, so the directory name alone, one character over,
  // makes the path unusable.
  PrepareHighscoreFile(tooLong.c_str());
  // Stops the test here if no box was shown, since the lines below index the first one.
  ASSERT_EQ(platform_test::ShownBoxes().size(), 1u);
  EXPECT_EQ(platform_test::ShownBoxes()[0].text, "Highscore (TUMBIX.HSC) not found!");
  EXPECT_EQ(platform_test::ShownBoxes()[0].caption, "Error");
}

}  // namespace
