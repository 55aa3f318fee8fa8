// SPDX-License-Identifier: GPL-3.0-or-later
// The string table, formatting, window texts and the three message boxes.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "base/texts.h"
#include "platform/test_hooks/test_hooks.h"
#include "resources/resources.h"

namespace {

// Message boxes are not answered by a user here: the test hooks record each box and supply the
// button. Each test resets the hooks and registers the program's strings, calls the text
// functions, and then compares what was recorded. A test that needs a certain button queues it
// before the box is shown.
class TextsTest : public testing::Test {
 protected:
  void SetUp() override {
    platform_test::Reset();
    RegisterResources(StringTable());
  }

  static const platform_test::ShownBox& LastBox() {
    // An ASSERT_ macro cannot stand here, because it returns without a value and this function
    // returns a reference.
    EXPECT_FALSE(platform_test::ShownBoxes().empty());
    return platform_test::ShownBoxes().back();
  }
};

TEST_F(TextsTest, StringTableHoldsExactlyTheProgramsTexts) {
  struct Entry {
    UINT number;
    // Compared with its placeholders unfilled. Callers pass arguments by position, so a
    // placeholder changed or moved here needs the same change at the calls that use the text.
    const char* text;
  };
  // The entries must stay in ascending order of number, because the loop below walks the table
  // once with a single index. An entry out of order would never be matched and would hold up all
  // those behind it.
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
      {27, "a NUL byte, which cannot stand in the text, in line %lu"},
      {28, "a number larger than 65535 in line %lu"},
      {29, "the file ends inside the entry of line %lu, so it may be no Hall of Fame"},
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
      {57, "Figure %u: Invalid points %u in turn %u; a figure scores 0 to 255."},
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
      {96, "Next figure: %d, %s"},
      {97, "Next figure: none"},
      {98, "Field"},
      {99, "Shadow"},
      {100, "Stack %d of %d rows high, %d holes"},
      {101, "; figure %d falling in column %d, turn %d"},
      {104, "blue"},
      {105, "green"},
      {106, "light grey"},
      {107, "grey"},
      {108, "red"},
      {109, "magenta"},
      {110, "yellow"},
      {111, "black"},
      {112, "Turn %d, row %d, column %d"},
      {113,
       "the file holds no entry, and other users may write it or its folder, so it may be no "
       "Hall of Fame"},
      {114, "Settings (%s) cannot be read: %s. Its settings are not used."},
      {115, "it is larger than %lu bytes, which no settings file is"},
      {116, "Setting zoom \"%s\" is neither auto nor a whole number from 1 to %d; zoom 1 is used."},
      {117,
       "Setting %s \"%s\" is not a number of milliseconds from 1 to %d; the desktop's own key "
       "repeat is used."},
      {118, "Name"},
      {119, "Date"},
      {120, "Motto"},
      {130, "The replay \"%s\" cannot be played: %s."},
      {131, "it is not a replay of Tumbix"},
      {132, "it is of version %u, and this Tumbix reads version 1"},
      {133, "line %u is not as a replay's line must be"},
      {134, "it ends before its last line"},
      {135, "it was played with other figures than those of %s"},
      {136, "Tumbix - Replay of %s's game"},
      {137, "Tumbix - Replay of the last game"},
      {138, "No replay was kept of this game."},
      {139, "A replay can be watched when no game runs."},
      {140,
       "Statistics (%s) cannot be read: %s. The file is left as it is, and games are not "
       "counted in it until it is mended or removed."},
      {141, "Statistics (%s) could not be saved: %s."},
      {142, "an unknown word \"%s\" in line %lu"},
      {143, "a word that is no number in line %lu"},
      {144, "a number out of its range in line %lu"},
      {145, "\"%s\" a second time in line %lu"},
      {146, "too few or too many numbers in line %lu"},
      {147, "a NUL byte in line %lu"},
      {148, "Figure %s: %s"},
      {149, "Scores of the last games, oldest first: %s"},
      {150, "No game finished yet"},
      {180, "Choose an action with Tab or its letter, press Space, then its new key."},
      {181, "Press the new key for \"%s\"."},
      {182, "Escape ends a game: it cannot move the figures."},
      {183, "%s belongs to help and the menu commands: it cannot move the figures."},
      {184,
       "That key cannot move the figures. Choose a letter, a digit, an arrow key, Space, Enter, "
       "Tab, Backspace, Insert, Delete, Home, End, Page Up or Page Down."},
      {185, "%s is already the key for \"%s\"."},
      {186, "%s is now the key for \"%s\"."},
      {187, "The keys could not be saved in %s: %s. They hold until Tumbix ends."},
      {188, "Move left"},
      {189, "Move right"},
      {190, "Turn back"},
      {191, "Turn on"},
      {192, "Drop"},
      {193, "Games can range from %d through %d!"},
      {194, "Seed can range from %lu through %lu!"},
      {195, "Playing %d games from level %d on %d by %d ..."},
      {196, "Choose the games to play, then press Start."},
  };
  size_t next = 0;
  // The range goes past the last entry, 196, so that a string added there without an entry here is
  // noticed. Raise the limit when the table grows beyond 200, or the new entries are not compared.
  for (UINT number = 0; number <= 200; ++number) {
    const char* expected = "";
    // The index moves on only when the number matches. After 6 it waits at the entry for 16, so 7
    // to 15 are expected to be empty, which is what LoadText gives for a number without a string.
    if (next < std::size(table) && table[next].number == number) expected = table[next++].text;
    EXPECT_EQ(LoadText(number), expected) << "string " << number;
  }
}

TEST_F(TextsTest, LoadTextGivesATextLongerThanAnyBufferWhole) {
  // Lengths around the first read's size as well as far beyond it, in two-byte characters so
  // that a cut at a whole character would show.
  static std::deque<std::string> texts;  // the table keeps pointers to them
  // Each character takes two bytes, so 127, 128 and 129 characters are 254, 256 and 258 bytes, and
  // 1000 are 2000 bytes.
  for (size_t characters : {120u, 127u, 128u, 129u, 200u, 1000u}) {
    // A deque does not move its elements when it grows at the end, so the pointers taken in
    // earlier rounds stay valid. It is static so that they outlive the test body as well.
    std::string& text = texts.emplace_back();
    for (size_t i = 0; i < characters; ++i) text += "\xC3\xA9";  // é
    ResourceTables tables;
    // The pointer is taken only once the text is complete, since appending could move the string's
    // buffer.
    tables.strings.push_back({9100, text.c_str()});
    RegisterResources(tables);
    EXPECT_EQ(LoadText(9100), text) << characters << " characters";
  }
}

TEST_F(TextsTest, EachBoxHasItsCaptionFlagsAndNoOwner) {
  // ErrorBox takes the format itself, so a numbered text goes through LoadText first, while
  // InfoBox and QuestionBox take the number and load the text themselves.
  ErrorBox(LoadText(16), 6, 29);
  InfoBox(33);
  QuestionBox(67, LoadText(69));
  const auto& boxes = platform_test::ShownBoxes();
  // The lines below index the list, so the test must stop here if a box is missing.
  ASSERT_EQ(boxes.size(), 3u);

  EXPECT_EQ(boxes[0].text, "Width can range from 6 through 29!");
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(boxes[0].flags, MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);

  EXPECT_EQ(boxes[1].text, "That's it!");
  EXPECT_EQ(boxes[1].caption, "Information");
  EXPECT_EQ(boxes[1].flags, MB_OK | MB_ICONASTERISK | MB_TASKMODAL);

  EXPECT_EQ(boxes[2].text, "Do you really want to wipe this figure?");
  // A question shares the caption of InfoBox; only its buttons and icon set it apart.
  EXPECT_EQ(boxes[2].caption, "Information");
  EXPECT_EQ(boxes[2].flags, MB_YESNOCANCEL | MB_ICONHAND | MB_TASKMODAL);

  // In the Windows API, MB_TASKMODAL is what disables the thread's other top-level windows when a
  // box has no owner, so the flag and the null owner belong together.
  for (const auto& box : boxes) EXPECT_EQ(box.owner, nullptr);
}

TEST_F(TextsTest, QuestionBoxGivesTheChosenButton) {
  for (int answer : {IDYES, IDNO, IDCANCEL}) {
    // The answer must be queued first, because QuestionBox returns only when the box has its
    // button. One answer is queued for each question.
    platform_test::QueueBoxAnswer(answer);
    EXPECT_EQ(QuestionBox(65, "SHAPES.FIG"), answer);
    EXPECT_EQ(LastBox().text, "SHAPES.FIG not saved. Save?");
  }
}

// The path is 13 + 320 + 11 = 344 bytes long, and the reason stands behind it, so a text cut at a
// fixed size would lose the reason first. The path goes in as a std::string and the reason as a C
// string; %s has to take both.
TEST_F(TextsTest, ABoxWithALongPathKeepsItsWholeReason) {
  // A path of 300 and more characters used to push the reason behind it out of the box.
  const std::string path = "/home/player/" + std::string(320, 'd') + "/tumbix.hsc";
  const std::string reason = "Permission denied";
  ErrorBox(LoadText(21), path, reason.c_str());
  EXPECT_EQ(LastBox().text, "Highscore (" + path + ") could not be saved: Permission denied.");
  EXPECT_EQ(LastBox().caption, "Error");

  // With the bare format the box must hold the path and nothing else, again uncut.
  ErrorBox("%s", path);
  EXPECT_EQ(LastBox().text, path);
}

// The name is 400 bytes long and the euro text 301, so both would show a cut at 255 bytes or so.
// All three kinds of box are tried, as each is called in its own way.
TEST_F(TextsTest, LongTextsOfManyByteCharactersStayWhole) {
  std::string name;
  for (int i = 0; i < 200; ++i) name += "\xC3\xA9";  // é
  ErrorBox("%s", name.c_str());
  EXPECT_EQ(LastBox().text, name);
  // The one-byte "x" shifts the three-byte characters to offsets 1, 4, 7 and so on, so a cut at a
  // multiple of three would fall inside a character.
  std::string euros = "x";
  for (int i = 0; i < 100; ++i) euros += "\xE2\x82\xAC";  // €
  InfoBox(65, euros);
  EXPECT_EQ(LastBox().text, euros + " not saved. Save?");
  // Only QuestionBox returns a choice, so only it needs a queued answer; IDNO must come back even
  // with a long text.
  platform_test::QueueBoxAnswer(IDNO);
  EXPECT_EQ(QuestionBox(73, euros), IDNO);
  EXPECT_EQ(LastBox().text, "The game would not load the figures of " + euros +
                                " as they are. Save them all the same?");
}

TEST_F(TextsTest, TextFromAFileIsShownLiterallyNeverUsedAsFormat) {
  // The name goes in as an argument, so its percent signs must come out unchanged. If the finished
  // text were used as a format again, %s and %d would read arguments that do not exist, and %n
  // would write through one.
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
  // The class name must be the one registered just above, or no window is created.
  HWND window = CreateWindow("TextsTestWindow", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, 0,
                             ProgramInstance(), nullptr);
  ASSERT_NE(window, nullptr);
  // Larger than the longest title below, so a shortened title can only come from FormatWindowText
  // and not from reading it back.
  char text[512];

  FormatWindowText(window, "%s (%s)", "Figure Viewer", "tumbix.fig");
  GetWindowText(window, text, sizeof text);
  EXPECT_STREQ(text, "Figure Viewer (tumbix.fig)");

  FormatWindowText(window, "%s (%s)", "Figure Editor", std::string(300, 'f'));
  // "Figure Editor (" has 15 characters, the name 300 and the closing bracket 1, which makes 316.
  // GetWindowText does not count the terminating NUL.
  EXPECT_EQ(GetWindowText(window, text, sizeof text), 316);
  EXPECT_EQ(std::string(text), "Figure Editor (" + std::string(300, 'f') + ")");
}

}  // namespace
