// SPDX-License-Identifier: GPL-3.0-or-later
// The string table, the text slots, window texts and the three message boxes.
#include <gtest/gtest.h>

#include <string>

#include "base/texts.h"
#include "platform/test_hooks/test_hooks.h"
#include "resources/resources.h"

namespace {

class TextsTest : public testing::Test {
 protected:
  void SetUp() override {
    platform_test::Reset();
    RegisterResources(StringTable());
  }

  static const platform_test::ShownBox& LastBox() {
    EXPECT_FALSE(platform_test::ShownBoxes().empty());
    return platform_test::ShownBoxes().back();
  }
};

// True when `text` is whole UTF-8: no character is cut at its end.
bool IsWholeUtf8(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (i + length > text.size()) return false;
    i += length;
  }
  return true;
}

TEST_F(TextsTest, StringTableHoldsExactlyTheProgramsTexts) {
  struct Entry {
    UINT number;
    const char* text;
  };
  const Entry table[] = {
      {0, "Tumbix"},
      {1, "Tumbix"},
      {2, "Error"},
      {3, "Playground"},
      {4, "Information"},
      {5, "<noname>"},
      {6, "<none>"},
      {16, "Width can range from %d through %d!"},
      {17, "Height can range from %d through %d!"},
      {18, "Level can range from %d through %d!"},
      {19, "Too many clocks or timers!"},
      {20, "Highscore (TUMBIX.HSC) not found!"},
      {21, "Highscore (%s) could not be saved: %s."},   // a failed rewrite of the Hall of Fame
      {22, "Highscore (%s) cannot be read: %s."},       // a failed read of the Hall of Fame
      {23, "no number where one belongs in line %lu"},  // and its reasons
      {24, "the installed file is never written, and your own copy could not be made"},
      {25, "Setting %s: \"%s\" is not a key that can move the figures; %s is used."},  // keys
      {26, "Key %s is set for both %s and %s; the default keys are used."},
      {32, "P A U S E"},
      {33, "That's it!"},
      {34, "Level"},
      {35, "Lines"},
      {36, "Scout"},
      {37, "Score"},
      {38, "Game aborted!"},
      {39, "Hall Of Fame"},
      {40, "Tumbix - Demo"},
      {48, "Figure %u: %s or %s expected."},
      {49, "Figure %u: Invalid level %u."},
      {50, "Figure %u: %s or %s expected."},
      {52, "Figure %u: Figure description expected."},
      {53, "At least one figure must start at level 1."},
      {54, "Error in figure file \"%s\"."},
      {55, "Figure %u: Null figure."},
      {56, "Number expected in line %lu column %lu."},
      {64, "Figure Editor"},
      {65, "%s not saved. Save?"},
      {66, "Figures have been modified. Really cancel?"},
      {67, "Do you really want to %s this figure?"},
      {68, "delete"},
      {69, "wipe"},
      {70, "A figure set holds at most %u figures: no figure was added."},
      {71, "The figures could not be saved in \"%s\"; the file on disk is as it was."},
      {72, "Playing %d games in the traditional mode on %d by %d ..."},
      {73, "The game would not load the figures of %s as they are. Save them all the same?"},
      {74, "%d games"},
      {75, "%s lines"},
      {76, "lines of a game"},
      {77, "Every game reached the limit of %d pieces: the figures never filled the field."},
      {80, "Warning: Figure %u have no valid bitmap (%s)!"},
  };
  size_t next = 0;
  for (UINT number = 0; number <= 200; ++number) {
    const char* expected = "";
    if (next < std::size(table) && table[next].number == number) expected = table[next++].text;
    EXPECT_STREQ(LoadText(number), expected) << "string " << number;
  }
}

TEST_F(TextsTest, TextInSlotOneOutlivesLoadsIntoSlotZero) {
  const char* argument = LoadText(68, 1);
  const char* ordinary = LoadText(2);
  EXPECT_NE(argument, ordinary);
  EXPECT_STREQ(argument, "delete");
  EXPECT_STREQ(LoadText(4), "Information");
  EXPECT_STREQ(argument, "delete");
  EXPECT_EQ(LoadText(5, 1), argument);
}

TEST_F(TextsTest, EachBoxHasItsCaptionFlagsAndNoOwner) {
  ErrorBox(LoadText(16), 6, 29);
  InfoBox(33);
  QuestionBox(67, LoadText(69, 1));
  const auto& boxes = platform_test::ShownBoxes();
  ASSERT_EQ(boxes.size(), 3u);

  EXPECT_EQ(boxes[0].text, "Width can range from 6 through 29!");
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(boxes[0].flags, MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);

  EXPECT_EQ(boxes[1].text, "That's it!");
  EXPECT_EQ(boxes[1].caption, "Information");
  EXPECT_EQ(boxes[1].flags, MB_OK | MB_ICONASTERISK | MB_TASKMODAL);

  EXPECT_EQ(boxes[2].text, "Do you really want to wipe this figure?");
  EXPECT_EQ(boxes[2].caption, "Information");
  EXPECT_EQ(boxes[2].flags, MB_YESNOCANCEL | MB_ICONHAND | MB_TASKMODAL);

  for (const auto& box : boxes) EXPECT_EQ(box.owner, nullptr);
}

TEST_F(TextsTest, QuestionBoxGivesTheChosenButton) {
  for (int answer : {IDYES, IDNO, IDCANCEL}) {
    platform_test::QueueBoxAnswer(answer);
    EXPECT_EQ(QuestionBox(65, "SHAPES.FIG"), answer);
    EXPECT_EQ(LastBox().text, "SHAPES.FIG not saved. Save?");
  }
}

TEST_F(TextsTest, LongTextIsCutTo255CharactersWithoutHarm) {
  const std::string name(400, 'n');
  ErrorBox("%s", name.c_str());
  EXPECT_EQ(LastBox().text, std::string(255, 'n'));
  EXPECT_EQ(LastBox().caption, "Error");

  ErrorBox(LoadText(54), name.c_str());
  const std::string shown = LastBox().text;
  EXPECT_EQ(shown.size(), 255u);
  EXPECT_EQ(shown.rfind("Error in figure file \"n", 0), 0u);
}

TEST_F(TextsTest, CutNeverSplitsACharacter) {
  // Two-byte characters: 255 bytes would end in the middle of one.
  std::string name;
  for (int i = 0; i < 200; ++i) name += "\xC3\xA9";  // é
  ErrorBox("%s", name.c_str());
  EXPECT_EQ(LastBox().text.size(), 254u);
  EXPECT_TRUE(IsWholeUtf8(LastBox().text));
  // Three-byte characters after one ASCII letter: byte 255 would be the first of a character.
  std::string euros = "x";
  for (int i = 0; i < 100; ++i) euros += "\xE2\x82\xAC";  // €
  InfoBox(65, euros.c_str());
  EXPECT_EQ(LastBox().text.size(), 253u);
  EXPECT_TRUE(IsWholeUtf8(LastBox().text));
}

TEST_F(TextsTest, TextFromAFileIsShownLiterallyNeverUsedAsFormat) {
  const char* fileName = "100%s%n%d.fig";
  ErrorBox(LoadText(54), fileName);
  EXPECT_EQ(LastBox().text, "Error in figure file \"100%s%n%d.fig\".");
}

TEST_F(TextsTest, FormatWindowTextSetsTheWindowsText) {
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.hInstance = ProgramInstance();
  wc.lpszClassName = "TextsTestWindow";
  RegisterClass(&wc);
  HWND window = CreateWindow("TextsTestWindow", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, 0,
                             ProgramInstance(), nullptr);
  ASSERT_NE(window, nullptr);
  char text[512];

  FormatWindowText(window, "%s (%s)", "Figure Viewer", "tumbix.fig");
  GetWindowText(window, text, sizeof text);
  EXPECT_STREQ(text, "Figure Viewer (tumbix.fig)");

  FormatWindowText(window, "%s (%s)", "Figure Editor", std::string(300, 'f').c_str());
  EXPECT_EQ(GetWindowText(window, text, sizeof text), 255);
  EXPECT_EQ(std::string(text), "Figure Editor (" + std::string(240, 'f'));
}

}  // namespace
