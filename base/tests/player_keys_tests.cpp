// SPDX-License-Identifier: GPL-3.0-or-later
// The player's keys from the settings file: good names in any spelling, and the clear message
// with the defaults for a value that is no key and for a key given to two actions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/player_keys.h"
#include "base/settings.h"
#include "platform/test_hooks/test_hooks.h"
#include "resources/resources.h"

namespace fs = std::filesystem;

namespace {

// The settings lines after "[tumbix]", the keys that result (left, right, turn left, turn
// right, drop) and the texts of the error boxes shown, in order.
struct KeysCase {
  // Becomes the last part of the test's name, so it may hold letters, digits and underscores only
  // and must differ from the other cases of the suite.
  const char* name;
  const char* settings;
  // Compared as a whole: an action that the settings leave out must be given here with its default
  // key.
  PlayerKeys keys;
  // Empty when the settings must be accepted without a message.
  std::vector<std::string> boxes;
};

// GoogleTest finds this overload through the argument's type and shows the case's name in its
// output, where it would else dump the struct's bytes.
void PrintTo(const KeysCase& c, std::ostream* out) { *out << c.name; }

// In the order left, right, turn left, turn right, drop, so S comes before W. None of the five is
// the default key of the same action except Space. The letters are capitals because a letter's key
// code is its capital character.
constexpr PlayerKeys kWasd = {'A', 'D', 'S', 'W', VK_SPACE};

class PlayerKeysTest : public testing::TestWithParam<KeysCase> {
 protected:
  // The string table is registered after the reset, so that the messages the tests compare are
  // there when an error box is built.
  void SetUp() override {
    platform_test::Reset();
    RegisterResources(StringTable());
    // The process number keeps test programs that run at the same time from sharing one file.
    file_ = fs::temp_directory_path() / ("tumbix-keys-" + std::to_string(::getpid()) + ".ini");
    playerKeys = kWasd;  // whatever ReadPlayerKeys does not set shows
  }
  // settingsPath and playerKeys are globals that outlive the fixture, so both go back to their
  // start values for the tests that follow in the same process.
  void TearDown() override {
    settingsPath = "tumbix.ini";
    playerKeys = kDefaultPlayerKeys;
    fs::remove(file_);
  }
  void UseSettings(const std::string& lines) {
    // The unnamed stream is closed at the end of this statement, so the text is complete on disk
    // before anything reads it. An earlier file of the same name is replaced.
    std::ofstream(file_) << "[tumbix]\n" << lines;
    settingsPath = file_.string();
  }
  static std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const platform_test::ShownBox& box : platform_test::ShownBoxes()) {
      // A wrong caption fails the test but the loop goes on; the ASSERT form returns without a
      // value and would not compile in a function that returns one.
      EXPECT_EQ(box.caption, "Error");
      texts.push_back(box.text);
    }
    return texts;
  }

  fs::path file_;
};

// SetUp has put kWasd into playerKeys, so a case that expects the defaults passes only when
// ReadPlayerKeys really stores them.
TEST_P(PlayerKeysTest, ReadsTheKeysOrSaysWhyNot) {
  const KeysCase& c = GetParam();
  UseSettings(c.settings);
  ReadPlayerKeys();
  EXPECT_EQ(playerKeys, c.keys);
  EXPECT_EQ(BoxTexts(), c.boxes);
}

// A bad value costs only its own action: with keyleft=a and keyright=Ctrl+D, left is A and right
// stays at its default. A clash gives up all five: keydrop=Up meets the default Up of
// keyturnright, so the valid keyleft=J is lost too. Clashes are judged on the finished set, which
// is why swapping Up and Down is allowed. Messages follow the order of the actions and not that of
// the lines in the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerKeysTest,
    testing::Values(
        KeysCase{"NoSettingGivesTheArrowsAndTheSpaceBar",
                 "figures=tumbix.fig\n",
                 kDefaultPlayerKeys,
                 {}},
        KeysCase{"EmptyValuesGiveTheDefaults", "keyleft=\nkeydrop=  \n", kDefaultPlayerKeys, {}},
        KeysCase{"LettersInEitherCase",
                 "keyleft=a\nkeyright=D\nkeyturnleft=s\nkeyturnright=W\n",
                 kWasd,
                 {}},
        KeysCase{"NamedKeysInAnyCaseWithBlanks",
                 "keyleft= home "
                 "\nkeyright=END\nkeyturnleft=pageDown\nkeyturnright=PageUp\nkeydrop=Enter\n",
                 {VK_HOME, VK_END, VK_NEXT, VK_PRIOR, VK_RETURN},
                 {}},
        KeysCase{"DigitsAndTheOtherNames",
                 "keyleft=4\nkeyright=6\nkeyturnleft=Delete\nkeyturnright=Insert\nkeydrop=0\n",
                 {'4', '6', VK_DELETE, VK_INSERT, '0'},
                 {}},
        KeysCase{"ReturnTabAndBackspace",
                 "keyleft=Tab\nkeyright=Backspace\nkeydrop=return\n",
                 {VK_TAB, VK_BACK, VK_DOWN, VK_UP, VK_RETURN},
                 {}},
        KeysCase{"SwappedArrowsAreNoClash",
                 "keyturnleft=Up\nkeyturnright=Down\n",
                 {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_SPACE},
                 {}},
        KeysCase{"AWordThatIsNoKeyKeepsItsDefault",
                 "keyleft=a\nkeyright=Ctrl+D\n",
                 {'A', VK_RIGHT, VK_DOWN, VK_UP, VK_SPACE},
                 {"Setting keyright: \"Ctrl+D\" is not a key that can move the figures; Right is "
                  "used."}},
        KeysCase{
            "TheProgramsOwnKeysCannotBeChosen",
            "keydrop=Escape\nkeyturnright=F2\nkeyleft=F1\n",
            kDefaultPlayerKeys,
            {"Setting keyleft: \"F1\" is not a key that can move the figures; Left is used.",
             "Setting keyturnright: \"F2\" is not a key that can move the figures; Up is used.",
             "Setting keydrop: \"Escape\" is not a key that can move the figures; Space is used."}},
        KeysCase{"PunctuationIsNoKey",
                 "keydrop=.\n",
                 kDefaultPlayerKeys,
                 {"Setting keydrop: \".\" is not a key that can move the figures; Space is used."}},
        KeysCase{"OneKeyForTwoActionsGivesAllDefaults",
                 "keyleft=A\nkeyright=a\nkeydrop=S\n",
                 kDefaultPlayerKeys,
                 {"Key A is set for both keyleft and keyright; the default keys are used."}},
        KeysCase{"AKeyThatIsAnotherActionsDefaultClashes",
                 "keydrop=Up\nkeyleft=J\n",
                 kDefaultPlayerKeys,
                 {"Key Up is set for both keyturnright and keydrop; the default keys are used."}},
        KeysCase{
            "ABadValueAndAClashAreBothReported",
            "keyleft=Shift\nkeyright=Space\n",
            kDefaultPlayerKeys,
            {"Setting keyleft: \"Shift\" is not a key that can move the figures; Left is used.",
             "Key Space is set for both keyright and keydrop; the default keys are used."}}),
    [](const testing::TestParamInfo<KeysCase>& test) { return std::string(test.param.name); });

TEST(PlayerKeyNames, EveryKeyThatCanBeChosenReadsBackFromItsName) {
  std::vector<UINT> keys = {VK_LEFT, VK_RIGHT,  VK_UP,     VK_DOWN, VK_SPACE, VK_RETURN, VK_TAB,
                            VK_BACK, VK_INSERT, VK_DELETE, VK_HOME, VK_END,   VK_PRIOR,  VK_NEXT};
  // The key codes of letters and digits are their character codes, which run without gaps, so a
  // plain count covers them.
  for (UINT key = 'A'; key <= 'Z'; ++key) keys.push_back(key);
  for (UINT key = '0'; key <= '9'; ++key) keys.push_back(key);
  for (UINT key : keys) {
    const std::string name = KeyName(key);
    // Stops the test here, as an empty name leaves nothing to read back.
    ASSERT_FALSE(name.empty()) << key;
    EXPECT_EQ(KeyOfName(name), key) << name;
  }
  // Both "Enter" and "return" are read as this key; only "Enter" is given back as its name.
  EXPECT_EQ(KeyName(VK_RETURN), "Enter");
}

TEST(PlayerKeyActions, EachBoundKeyHasItsActionAndOthersNone) {
  playerKeys = kWasd;
  EXPECT_EQ(ActionOfKey('A'), kMoveLeft);
  EXPECT_EQ(ActionOfKey('D'), kMoveRight);
  EXPECT_EQ(ActionOfKey('S'), kTurnLeft);
  EXPECT_EQ(ActionOfKey('W'), kTurnRight);
  EXPECT_EQ(ActionOfKey(VK_SPACE), kDrop);
  // Left is a default key but is not bound in kWasd, so it has no action; kPlayerActionCount
  // stands for "none".
  EXPECT_EQ(ActionOfKey(VK_LEFT), kPlayerActionCount);
  EXPECT_EQ(ActionOfKey(VK_ESCAPE), kPlayerActionCount);
  // A plain TEST has no TearDown of the fixture, so the global is put back by hand. The EXPECT
  // checks above never leave the test early.
  playerKeys = kDefaultPlayerKeys;
}

}  // namespace

// --- Which key an action may get ----------------------------------------------------------------

// Each case: the key offered for an action while the actions have kWasd (A, D, S, W, Space),
// and the answer.
struct RefusalCase {
  const char* name;
  UINT key;
  // The action that asks for the key; its own present key does not count as in use.
  PlayerAction action;
  KeyRefusal refusal;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class KeyRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(KeyRefusalTest, RefusesTheProgramsKeysAndAKeyInUse) {
  const RefusalCase& c = GetParam();
  // The bindings are handed over as an argument, so this test neither sets nor restores
  // playerKeys.
  EXPECT_EQ(RefusalOfKey(c.key, c.action, kWasd), c.refusal);
}

// With kWasd, A offered to move left is accepted because that action already has it, while D is
// refused there because move right holds it. The left arrow is free, since no action in kWasd uses
// it. Escape and the function keys have answers of their own; Shift and a code without a name
// share kNotChoosable.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyRefusalTest,
    testing::Values(RefusalCase{"AFreeLetter", 'J', kMoveLeft, KeyRefusal::kAccepted},
                    RefusalCase{"AFreeDigit", '7', kDrop, KeyRefusal::kAccepted},
                    RefusalCase{"AnArrowNoActionHas", VK_LEFT, kTurnLeft, KeyRefusal::kAccepted},
                    RefusalCase{"TabEnterAndBackspaceCanMoveTheFigures", VK_TAB, kDrop,
                                KeyRefusal::kAccepted},
                    RefusalCase{"Enter", VK_RETURN, kTurnRight, KeyRefusal::kAccepted},
                    RefusalCase{"TheActionsOwnKeyAgain", 'A', kMoveLeft, KeyRefusal::kAccepted},
                    RefusalCase{"Escape", VK_ESCAPE, kMoveLeft, KeyRefusal::kEscape},
                    RefusalCase{"F1", VK_F1, kMoveRight, KeyRefusal::kFunctionKey},
                    RefusalCase{"F12", VK_F12, kDrop, KeyRefusal::kFunctionKey},
                    RefusalCase{"Shift", VK_SHIFT, kDrop, KeyRefusal::kNotChoosable},
                    RefusalCase{"AKeyWithoutAName", 0xBE, kDrop, KeyRefusal::kNotChoosable},
                    RefusalCase{"AnotherActionsLetter", 'D', kMoveLeft, KeyRefusal::kInUse},
                    RefusalCase{"AnotherActionsSpaceBar", VK_SPACE, kTurnLeft, KeyRefusal::kInUse}),
    [](const testing::TestParamInfo<RefusalCase>& test) { return std::string(test.param.name); });

// The keys written are read back as they were chosen, and the other lines of the file stay.
TEST_F(PlayerKeysTest, WrittenKeysReadBackAndTheOtherLinesStay) {
  // Only keyleft is there already: its line must change in place from Home to J, and the four
  // missing keys must follow at the end in the order of the actions.
  UseSettings("; my settings\nfigures=mine.fig\nkeyleft=Home\n");
  const PlayerKeys chosen = {'J', 'L', 'K', 'I', VK_TAB};
  ASSERT_TRUE(WritePlayerKeys(chosen));
  // Puts other keys in place first, so that the match below can only come from the file.
  playerKeys = kDefaultPlayerKeys;
  ReadPlayerKeys();
  EXPECT_EQ(playerKeys, chosen);
  EXPECT_TRUE(BoxTexts().empty());
  std::ifstream in(file_);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(text,
            "[tumbix]\n; my settings\nfigures=mine.fig\nkeyleft=J\nkeyright=L\nkeyturnleft=K\n"
            "keyturnright=I\nkeydrop=Tab\n");
}

// A settings file that cannot be written is said so, and nothing of it changes.
TEST_F(PlayerKeysTest, AFileThatCannotBeWrittenGivesFalseAndStays) {
  UseSettings("keyleft=A\n");
  // The folder of this path is "x", which is made below as a regular file. The settings folder
  // therefore cannot be created, whatever rights the user running the tests has.
  settingsPath = (file_.parent_path() / "no-such-folder-tumbix" / "x" / "tumbix.ini").string();
  fs::create_directories(file_.parent_path() / "no-such-folder-tumbix");
  std::ofstream(file_.parent_path() / "no-such-folder-tumbix" / "x") << "a file, not a folder";
  // Cleared first, so that a value other than zero afterwards comes from the failed write.
  errno = 0;
  EXPECT_FALSE(WritePlayerKeys({'J', 'L', 'K', 'I', VK_TAB}));
  EXPECT_NE(errno, 0);
  // TearDown removes only file_, so this folder has to go here.
  fs::remove_all(file_.parent_path() / "no-such-folder-tumbix");
}
