// SPDX-License-Identifier: GPL-3.0-or-later
// Help files and the help viewer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "os/help_file.h"
#include "platform/platform.h"
#include "platform/test_hooks/test_hooks.h"

namespace {

constexpr const char* kHelpText =
    "Notes that are never shown.\n"
    "@index Test Help\n"
    "Welcome.\n"
    "@256 Keyboard\n"
    "Arrows move.\n"
    "@@ starts with one at\n"
    "@word is no topic line\n"
    "@272 Commands\r\n"
    "Start and stop.\r\n";

TEST(HelpFileFormat, TopicsHaveContextsTitlesAndBodies) {
  HelpFile file = ParseHelpText(kHelpText);
  ASSERT_EQ(file.topics.size(), 3u);
  const HelpTopic* keyboard = file.FindContext(256);
  ASSERT_NE(keyboard, nullptr);
  EXPECT_EQ(keyboard->title, "Keyboard");
  EXPECT_EQ(keyboard->body, "Arrows move.\n@ starts with one at\n@word is no topic line\n");
  EXPECT_EQ(file.FindContext(272)->body, "Start and stop.\n");
  EXPECT_EQ(file.FindRole(HelpRole::Index)->title, "Test Help");
  EXPECT_EQ(file.FindRole(HelpRole::HelpOnHelp), nullptr);
  EXPECT_EQ(file.FindContext(999), nullptr);
  EXPECT_FALSE(ReadHelpFile("/nonexistent/help.hlp").has_value());
}

TEST(HelpFileFormat, TheShippedHelpFileAnswersEveryContextOfTheProgram) {
  auto file = ReadHelpFile(std::string(TUMBIX_SOURCE_DIR) + "/resources/tumbix.hlp");
  ASSERT_TRUE(file.has_value());
  for (DWORD context : {256u, 272u, 512u, 528u, 544u})
    EXPECT_NE(file->FindContext(context), nullptr) << context;
  EXPECT_NE(file->FindRole(HelpRole::Index), nullptr);
  EXPECT_NE(file->FindRole(HelpRole::HelpOnHelp), nullptr);
}

// The zoom and the key repeat settings are explained in a topic of their own.
TEST(HelpFileFormat, TheShippedHelpFileExplainsZoomAndKeyRepeat) {
  auto file = ReadHelpFile(std::string(TUMBIX_SOURCE_DIR) + "/resources/tumbix.hlp");
  ASSERT_TRUE(file.has_value());
  const HelpTopic* topic = file->FindContext(600);
  ASSERT_NE(topic, nullptr);
  EXPECT_EQ(topic->title, "Zoom and Key Repeat");
  for (const char* word : {"zoom=", "--zoom", "repeatdelay=", "repeatrate=", "tumbix.ini"}) {
    EXPECT_NE(topic->body.find(word), std::string::npos) << word;
  }
}

class HelpViewer : public testing::Test {
 protected:
  void SetUp() override {
    platform_test::Reset();
    path_ =
        std::filesystem::temp_directory_path() / ("ui_help_" + std::to_string(::getpid()) + ".hlp");
    std::ofstream(path_) << kHelpText;
  }
  void TearDown() override {
    platform_test::Reset();
    std::filesystem::remove(path_);
  }
  BOOL Help(UINT command, DWORD data) { return WinHelp(nullptr, path_.c_str(), command, data); }

  std::string path_;
};

TEST_F(HelpViewer, AContextShowsItsTopicAndAnUnknownOneTheIndex) {
  EXPECT_TRUE(Help(HELP_CONTEXT, 256));
  auto view = platform_test::HelpViewerState();
  EXPECT_TRUE(view.open);
  EXPECT_EQ(view.file, path_);
  EXPECT_EQ(view.title, "Keyboard");
  EXPECT_NE(view.text.find("Arrows move."), std::string::npos);
  EXPECT_TRUE(Help(HELP_CONTEXT, 4711));
  view = platform_test::HelpViewerState();
  EXPECT_EQ(view.title, "Test Help");
  // The index lists every numbered topic as a link.
  EXPECT_NE(view.text.find("Welcome."), std::string::npos);
  EXPECT_NE(view.text.find("[Commands](#272)"), std::string::npos);
}

TEST_F(HelpViewer, SetIndexChangesWhatTheIndexShowsAndQuitCloses) {
  Help(HELP_INDEX, 0);
  EXPECT_EQ(platform_test::HelpViewerState().title, "Test Help");
  EXPECT_TRUE(Help(HELP_SETINDEX, 272));
  EXPECT_EQ(platform_test::HelpViewerState().title, "Test Help");  // nothing shown by it
  Help(HELP_INDEX, 0);
  EXPECT_EQ(platform_test::HelpViewerState().title, "Commands");
  Help(HELP_SETINDEX, 999);  // unknown: the index stays
  Help(HELP_INDEX, 0);
  EXPECT_EQ(platform_test::HelpViewerState().title, "Commands");
  EXPECT_TRUE(WinHelp(nullptr, path_.c_str(), HELP_QUIT, 0));
  EXPECT_FALSE(platform_test::HelpViewerState().open);
  // A new session starts with the file's own index again.
  Help(HELP_INDEX, 0);
  EXPECT_EQ(platform_test::HelpViewerState().title, "Test Help");
}

// The window's title names the help file's index once, and the topic after it.
TEST_F(HelpViewer, TheTitleNamesTheIndexOnceAndTheTopicAfterIt) {
  Help(HELP_INDEX, 0);
  EXPECT_EQ(platform_test::HelpViewerState().windowTitle, "Test Help");
  Help(HELP_CONTEXT, 256);
  EXPECT_EQ(platform_test::HelpViewerState().windowTitle, "Test Help - Keyboard");
}

// Context 0 gives the file's own index back after another topic was made the index.
TEST_F(HelpViewer, SetIndexZeroGivesTheFilesOwnIndexBack) {
  Help(HELP_SETINDEX, 272);
  Help(HELP_INDEX, 0);
  EXPECT_EQ(platform_test::HelpViewerState().title, "Commands");
  EXPECT_TRUE(Help(HELP_SETINDEX, 0));
  Help(HELP_INDEX, 0);
  EXPECT_EQ(platform_test::HelpViewerState().title, "Test Help");
}

// A word that the program gave a value shows that value wherever the file writes
// "{{word}}"; a word without a value stays as it is written.
TEST_F(HelpViewer, WordsOfTheProgramShowTheirValues) {
  std::ofstream(path_) << "@index Test Help\nWelcome.\n@256 Keyboard\n"
                          "| {{keyleft}} | moves left |\nAnd {{nothing}} else.\n";
  SetHelpValue("keyleft", "A");
  Help(HELP_CONTEXT, 256);
  EXPECT_EQ(platform_test::HelpViewerState().text, "| A | moves left |\nAnd {{nothing}} else.\n");
  SetHelpValue("keyleft", "Left");
  Help(HELP_CONTEXT, 256);
  EXPECT_EQ(platform_test::HelpViewerState().text,
            "| Left | moves left |\nAnd {{nothing}} else.\n");
}

// A table drawn after a block of code has its header row in bold, as every other table.
TEST_F(HelpViewer, ATableAfterACodeBlockHasABoldHeader) {
  std::ofstream(path_) << "@index Test Help\nWelcome.\n@256 Keyboard\n"
                          "Example:\n\n```\n[tumbix]\nkeyleft=A\n```\n\n"
                          "| Setting | Default |\n|---|---|\n| keyleft | Left |\n";
  Help(HELP_CONTEXT, 256);
  const std::string html = platform_test::HelpViewerState().html;
  EXPECT_NE(html.find("font-weight:700;\">Setting</span>"), std::string::npos) << html;
  EXPECT_NE(html.find("font-weight:700;\">Default</span>"), std::string::npos) << html;
}

TEST_F(HelpViewer, HelpOnHelpHasATopicAlsoWhenTheFileHasNone) {
  EXPECT_TRUE(Help(HELP_HELPONHELP, 0));
  auto view = platform_test::HelpViewerState();
  EXPECT_TRUE(view.open);
  EXPECT_EQ(view.title, "Using Help");
  EXPECT_FALSE(view.text.empty());
}

TEST_F(HelpViewer, AMissingHelpFileGivesAClearMessageAndNoViewer) {
  EXPECT_FALSE(WinHelp(nullptr, "/nonexistent/tumbix.hlp", HELP_INDEX, 0));
  EXPECT_FALSE(platform_test::HelpViewerState().open);
  ASSERT_EQ(platform_test::ShownBoxes().size(), 1u);
  EXPECT_EQ(platform_test::ShownBoxes()[0].text,
            "The help file \"/nonexistent/tumbix.hlp\" cannot be read.");
}

// A file that holds no topic, such as one of NUL bytes or of garbage, is no help file.
TEST_F(HelpViewer, AHelpFileWithoutTopicsGivesTheSameMessageAndNoViewer) {
  const std::string contents[] = {std::string(64, '\0'), "\x89PNG\r\n\x1a\n garbage @ @@ x\n", "",
                                  "notes only\n"};
  for (const std::string& bytes : contents) {
    platform_test::ClearShownBoxes();
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_FALSE(WinHelp(nullptr, path_.c_str(), HELP_CONTEXT, 256));
    EXPECT_FALSE(platform_test::HelpViewerState().open);
    ASSERT_EQ(platform_test::ShownBoxes().size(), 1u);
    EXPECT_EQ(platform_test::ShownBoxes()[0].text,
              "The help file \"" + path_ + "\" cannot be read.");
  }
}

}  // namespace
