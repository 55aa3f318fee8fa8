// SPDX-License-Identifier: GPL-3.0-or-later
// The Keys dialog as a player uses it in the running program, by keyboard: what it opens with,
// a new key taken by a key press, the keys it refuses with their reasons, and OK, which writes
// the settings file and makes the game use the new key at once (Cancel keeps everything).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "base/player_keys.h"
#include "base/resource_ids.h"
#include "base/window_handles.h"
#include "base/window_helpers.h"
#include "engine/falling_piece.h"
#include "engine/game_state.h"
#include "platform/test_hooks/test_hooks.h"
#include "tests/support/dialog_helpers.h"
#include "tests/support/game_fixture.h"

namespace {

using dialog_test::ControlText;
using platform_test::PressKey;

HWND KeyField(HWND dialog, PlayerAction action) {
  return GetDlgItem(dialog, kFirstKeyField + action);
}

// The field's action chosen by its label's letter, then Space and `key`.
void ChooseKey(char letter, UINT key) {
  PressKey(nullptr, UINT(letter), false, false, true);
  PressKey(nullptr, VK_SPACE);
  PressKey(nullptr, key);
}

class KeysDialogTest : public GameTest {
 protected:
  void TearDown() override {
    GameTest::TearDown();
    playerKeys = kDefaultPlayerKeys;
  }
  std::string SettingsText() const {
    std::ifstream in(directory_.path() / "tumbix.ini");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Runs the dialog from the Options menu with the script; gives whether the command was there.
  bool RunKeys(platform_test::DialogScript script) {
    platform_test::QueueDialogScript(std::move(script));
    return Choose(kKeysCommand);
  }
};

TEST_F(KeysDialogTest, OpensWithThePlayersKeysAndTheFocusOnTheFirst) {
  ASSERT_TRUE(RunKeys([](HWND dialog) {
    EXPECT_EQ(ControlText(dialog, kFirstKeyField + kMoveLeft), "Left");
    EXPECT_EQ(ControlText(dialog, kFirstKeyField + kMoveRight), "Right");
    EXPECT_EQ(ControlText(dialog, kFirstKeyField + kTurnLeft), "Down");
    EXPECT_EQ(ControlText(dialog, kFirstKeyField + kTurnRight), "Up");
    EXPECT_EQ(ControlText(dialog, kFirstKeyField + kDrop), "Space");
    EXPECT_EQ(GetFocus(), KeyField(dialog, kMoveLeft));
    PressKey(nullptr, VK_ESCAPE);
  }));
}

// Tab walks the five fields and the buttons in order; each label's letter reaches its field.
TEST_F(KeysDialogTest, TabAndTheLabelsLettersReachEveryField) {
  ASSERT_TRUE(RunKeys([](HWND dialog) {
    for (int action = 1; action < kPlayerActionCount; ++action) {
      PressKey(nullptr, VK_TAB);
      EXPECT_EQ(GetFocus(), KeyField(dialog, PlayerAction(action))) << action;
    }
    PressKey(nullptr, VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
    PressKey(nullptr, VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));
    const char letters[] = {'L', 'R', 'B', 'O', 'D'};
    for (int action = 0; action < kPlayerActionCount; ++action) {
      PressKey(nullptr, UINT(letters[action]), false, false, true);
      EXPECT_EQ(GetFocus(), KeyField(dialog, PlayerAction(action))) << letters[action];
    }
    PressKey(nullptr, VK_ESCAPE);
  }));
}

// Each case: the label's letter, the key pressed, what the field then shows and the line under
// the fields.
struct OfferCase {
  const char* name;
  char letter;
  UINT key;
  const char* shown;
  const char* status;
};

void PrintTo(const OfferCase& c, std::ostream* out) { *out << c.name; }

class KeyOfferTest : public KeysDialogTest, public testing::WithParamInterface<OfferCase> {};

TEST_P(KeyOfferTest, TakesAKeyOrSaysWhyNot) {
  const OfferCase& c = GetParam();
  ASSERT_TRUE(RunKeys([&c](HWND dialog) {
    ChooseKey(c.letter, c.key);
    HWND field = GetFocus();
    EXPECT_EQ(std::size_t(GetDlgCtrlID(field) - kFirstKeyField),
              std::string("LRBOD").find(c.letter));
    EXPECT_EQ(WindowText(field), c.shown);
    EXPECT_EQ(WindowText(GetDlgItem(dialog, kKeysStatus)), c.status);
    PressKey(nullptr, VK_ESCAPE);  // the field waits no more: Escape closes the dialog
  }));
  EXPECT_EQ(playerKeys, kDefaultPlayerKeys);  // the dialog was cancelled
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyOfferTest,
    testing::Values(
        OfferCase{"ALetter", 'L', 'J', "J", "J is now the key for \"Move left\"."},
        OfferCase{"TabIsAKeyToo", 'D', VK_TAB, "Tab", "Tab is now the key for \"Drop\"."},
        OfferCase{"EnterIsAKeyToo", 'O', VK_RETURN, "Enter",
                  "Enter is now the key for \"Turn on\"."},
        OfferCase{"Escape", 'R', VK_ESCAPE, "Right",
                  "Escape ends a game: it cannot move the figures."},
        OfferCase{"AFunctionKey", 'B', VK_F5, "Down",
                  "F5 belongs to help and the menu commands: it cannot move the figures."},
        OfferCase{"F1", 'B', VK_F1, "Down",
                  "F1 belongs to help and the menu commands: it cannot move the figures."},
        OfferCase{"AKeyInUse", 'L', VK_SPACE, "Left", "Space is already the key for \"Drop\"."},
        OfferCase{"AKeyWithoutAName", 'D', 0xBE, "Space",
                  "That key cannot move the figures. Choose a letter, a digit, an arrow key, "
                  "Space, Enter, Tab, Backspace, Insert, Delete, Home, End, Page Up or Page "
                  "Down."}),
    [](const testing::TestParamInfo<OfferCase>& test) { return std::string(test.param.name); });

// The whole road: a new key for dropping, OK, the settings file as a player would have written
// it, and the game that drops the piece with that key (and no longer with the space bar).
TEST_F(KeysDialogTest, OkWritesTheSettingAndTheGameUsesTheNewKey) {
  const std::string before = SettingsText();
  ASSERT_TRUE(RunKeys([](HWND) {
    ChooseKey('D', 'J');
    PressKey(nullptr, VK_RETURN);  // the field waits no more: Enter presses OK
  }));
  EXPECT_EQ(playerKeys[kDrop], UINT('J'));
  const std::string after = SettingsText();
  EXPECT_TRUE(after.starts_with(before)) << after;
  EXPECT_NE(after.find("keydrop=J\n"), std::string::npos) << after;
  EXPECT_NE(after.find("keyleft=Left\n"), std::string::npos) << after;

  // The key is read back as the program reads it at start.
  playerKeys = kDefaultPlayerKeys;
  ReadPlayerKeys();
  EXPECT_EQ(playerKeys[kDrop], UINT('J'));
  EXPECT_TRUE(BoxTexts().empty());

  ASSERT_TRUE(Choose(kStartCommand));
  const FallingPiece piece = pieceInPlay;
  Press(VK_SPACE);
  EXPECT_EQ(pieceInPlay.row, piece.row);
  Press('J');
  EXPECT_GE(pieceInPlay.row, piece.row + 10);
}

TEST_F(KeysDialogTest, CancelKeepsTheKeysAndTheFile) {
  const std::string before = SettingsText();
  ASSERT_TRUE(RunKeys([](HWND dialog) {
    ChooseKey('D', 'J');
    platform_test::PressButton(dialog, IDCANCEL);
  }));
  EXPECT_EQ(playerKeys, kDefaultPlayerKeys);
  EXPECT_EQ(SettingsText(), before);
}

// A settings file that cannot be rewritten is reported; the new key holds all the same.
TEST_F(KeysDialogTest, ASettingsFileThatCannotBeWrittenIsReported) {
  platform_test::FailWritesAfter(0);
  ASSERT_TRUE(RunKeys([](HWND dialog) {
    ChooseKey('L', 'J');
    platform_test::PressButton(dialog, IDOK);
  }));
  platform_test::FailWritesAfter(-1);
  ASSERT_EQ(BoxTexts().size(), 1U);
  EXPECT_TRUE(BoxTexts()[0].starts_with("The keys could not be saved in ")) << BoxTexts()[0];
  EXPECT_EQ(playerKeys[kMoveLeft], UINT('J'));
}

TEST_F(KeysDialogTest, TheCommandIsGreyedDuringAGame) {
  ASSERT_TRUE(Choose(kStartCommand));
  EXPECT_TRUE(Greyed(kKeysCommand));
  ASSERT_TRUE(Choose(kStopCommand));
  EXPECT_FALSE(Greyed(kKeysCommand));
}

}  // namespace
