// SPDX-License-Identifier: GPL-3.0-or-later
// The help that the menu commands and F1 open in the running program: the index comes back
// after any topic, of the game or of the figure editor, and the keyboard topic shows the keys
// that the player has set.
#include <gtest/gtest.h>

#include <string>

#include "base/player_keys.h"
#include "base/resource_ids.h"
#include "base/window_handles.h"
#include "platform/test_hooks/test_hooks.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr const char* kIndexTitle = "Tumbix Help";

class HelpCommandTest : public GameTest {
 protected:
  void TearDown() override {
    GameTest::TearDown();
    playerKeys = kDefaultPlayerKeys;
    ReadPlayerKeys();  // the defaults' words in the help again
  }
  static std::string Shown() { return platform_test::HelpViewerState().title; }
};

TEST_F(HelpCommandTest, IndexAndF1ShowTheIndexAfterTheGamesTopics) {
  for (UINT topic : {kHelpKeyboardCommand, kHelpCommandsCommand}) {
    ASSERT_TRUE(Choose(topic));
    EXPECT_NE(Shown(), kIndexTitle);
    ASSERT_TRUE(Choose(kHelpIndexCommand));
    EXPECT_EQ(Shown(), kIndexTitle) << topic;
    ASSERT_TRUE(Choose(topic));
    Press(VK_F1);
    EXPECT_EQ(Shown(), kIndexTitle) << topic;
  }
}

TEST_F(HelpCommandTest, IndexShowsTheGamesIndexAfterAnEditorTopic) {
  platform_test::QueueDialogScript([](HWND editor) {
    ASSERT_TRUE(platform_test::ChooseMenuItem(editor, kEditorHelpEditingCommand));
    platform_test::ProcessPending();
    EXPECT_EQ(Shown(), "Editing Figures");
    platform_test::PressButton(editor, IDCANCEL);
  });
  ASSERT_TRUE(Choose(kEditFiguresCommand));
  ASSERT_TRUE(Choose(kHelpIndexCommand));
  EXPECT_EQ(Shown(), kIndexTitle);
  Press(VK_F1);
  EXPECT_EQ(Shown(), kIndexTitle);
}

TEST_F(HelpCommandTest, TheKeyboardTopicShowsThePlayersKeys) {
  ASSERT_TRUE(Choose(kHelpKeyboardCommand));
  std::string text = platform_test::HelpViewerState().text;
  EXPECT_NE(text.find("| Left | moves the figure one column to the left |"), std::string::npos)
      << text;
  playerKeys = {'A', 'D', 'S', 'W', VK_RETURN};
  ASSERT_TRUE(WritePlayerKeys(playerKeys));
  ReadPlayerKeys();
  ASSERT_TRUE(Choose(kHelpKeyboardCommand));
  text = platform_test::HelpViewerState().text;
  for (const char* row : {"| A | moves the figure one column to the left |",
                          "| D | moves the figure one column to the right |",
                          "| W | turns the figure to its next turn |",
                          "| S | turns the figure back to its previous turn |",
                          "| Enter | drops the figure straight down as far as it can fall |"}) {
    EXPECT_NE(text.find(row), std::string::npos) << row;
  }
  EXPECT_EQ(text.find("{{"), std::string::npos);
}

}  // namespace
