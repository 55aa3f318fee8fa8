// SPDX-License-Identifier: GPL-3.0-or-later
// The highscore table and its file: reading, writing, placing a new score, and the player
// dialog that names it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/window_helpers.h"
#include "highscore/highscore_table.h"
#include "highscore/tests/highscore_fixture.h"

namespace highscore_test {
namespace {

using HighscoreTableTest = HighscoreTest;

// Types a name and a motto into the player dialog and presses OK.
void AnswerPlayerDialog(const std::string& name, const std::string& motto) {
  // The script must be queued before InsertHighscore opens the dialog. It runs after this function
  // has returned, so it holds copies of both texts.
  platform_test::QueueDialogScript([name, motto](HWND dialog) {
    platform_test::SetControlText(dialog, kPlayerNameField, name);
    platform_test::SetControlText(dialog, kPlayerMottoField, motto);
    platform_test::PressButton(dialog, IDOK);
  });
}

// Twenty scores from 2000 down to 100.
std::vector<unsigned> Descending() {
  // Entry i gets 2000 - 100 * i, so 1500 stands at index 5 and the last entry, index 19, has 100.
  std::vector<unsigned> scores;
  for (unsigned i = 0; i < kHighscoreCount; ++i) scores.push_back(2000 - 100 * i);
  return scores;
}

// One score offered to a full table of twenty, and the index where it has to land. The description
// also becomes the name of the test.
struct InsertCase {
  const char* what;
  std::vector<unsigned> scores;
  unsigned score;
  int place;  // where the score lands; -1: it does not enter
};

class InsertTest : public HighscoreTableTest, public testing::WithParamInterface<InsertCase> {};

// The expected table is worked out separately on a plain list of scores, then compared with what
// InsertHighscore made of the real one. Names and mottos are checked as well, since they show that
// whole entries moved and not just their scores.
TEST_P(InsertTest, ScoreLandsBelowEqualScoresAndTheLastEntryDropsOut) {
  const InsertCase& c = GetParam();
  WriteHighscoreFile(FileWithScores(c.scores));
  ASSERT_TRUE(ReadHighscores());
  // Queued for every case, though a score that does not enter must leave the dialog unopened; the
  // count of shown dialogs below checks that.
  AnswerPlayerDialog("New", "Hello");
  InsertHighscore(4, static_cast<WORD>(c.score));

  std::vector<unsigned> expected = c.scores;
  if (c.place >= 0) {
    // With 1500 and place 6, the old 1500 stays at index 5, the new one goes in at 6, 1400 moves
    // to 7 and the final 100 drops out.
    expected.insert(expected.begin() + c.place, c.score);
    expected.pop_back();
  }
  EXPECT_EQ(Scores(), expected);
  EXPECT_EQ(platform_test::ShownDialogs().size(), c.place >= 0 ? 1u : 0u);
  for (int i = 0; i < kHighscoreCount; ++i) {
    const HighscoreEntry& entry = highscores[i];
    if (i == c.place) {
      EXPECT_EQ(entry.name, "New");
      EXPECT_EQ(entry.motto, "Hello");
      EXPECT_EQ(entry.level, 4);
      // The date comes from the startDate that the fixture set, with the month counted from 0.
      EXPECT_EQ((std::vector<int>{entry.day, entry.month, entry.year}),
                (std::vector<int>{15, 2, 126}));
    } else {
      // Entries below the new one have moved down by one, so with place 6 the entry at index 7
      // must be the old P6. Above the place, or when nothing entered, each index keeps its own
      // name.
      const int from = c.place >= 0 && i > c.place ? i - 1 : i;
      EXPECT_EQ(entry.name, "P" + std::to_string(from)) << "entry " << i;
      EXPECT_EQ(entry.motto, "M" + std::to_string(from)) << "entry " << i;
    }
  }
}

// A score has to beat the last entry to enter, so 100 against 100 stays out and so does 0 on an
// empty table. The last case guards the comparison of 16-bit scores: 39999 belongs below 40000 at
// index 2, but read as a signed number it would be -25537 and lose even to the 100s.
INSTANTIATE_TEST_SUITE_P(
    Places, InsertTest,
    testing::Values(InsertCase{"new best", Descending(), 5000, 0},
                    InsertCase{"equal to the last", Descending(), 100, -1},
                    InsertCase{"one above the last", Descending(), 101, 19},
                    InsertCase{"equal to a middle one", Descending(), 1500, 6},
                    InsertCase{"zero on an empty table", std::vector<unsigned>(20, 0), 0, -1},
                    InsertCase{"above 32767, compared unsigned",
                               {65535, 40000, 32768, 32767, 100, 100, 100, 100, 100, 100,
                                100,   100,   100,   100,   100, 100, 100, 100, 100, 100},
                               39999,
                               2}),
    [](const testing::TestParamInfo<InsertCase>& test) {
      // GoogleTest takes only letters, digits and underscores in these names, so "new best"
      // becomes "new_best". Two descriptions that differ only in punctuation would collide.
      std::string name = test.param.what;
      for (char& ch : name) {
        // The cast matters because isalnum is undefined for a negative char.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// Names and mottos with every character the file treats specially.
struct RoundTripCase {
  // Name and motto are the plain texts that the table holds; the escapes appear only in the line
  // below.
  std::string name;
  std::string motto;
  std::string line;  // the entry's line as written (month 2, day 3, year 92, score 1520, level 4)
};

class RoundTripTest : public HighscoreTableTest,
                      public testing::WithParamInterface<RoundTripCase> {};

// Writes, reads and writes again. The first comparison fixes the exact escaping, the reading shows
// that it can be undone, and the last write shows that nothing drifts from one rewrite to the
// next.
TEST_P(RoundTripTest, WrittenEntryReadsBackTheSameAndWritesTheSameBytes) {
  const RoundTripCase& c = GetParam();
  // The values are day, month, year, level and score, so 3, 2, 92, 4, 1520 comes out in the file
  // as 2,3,92,1520,4.
  highscores[0] = HighscoreEntry{c.name, c.motto, 3, 2, 92, 4, 1520};
  highscores[1] = HighscoreEntry{"Next", "after", 1, 0, 91, 1, 10};
  ASSERT_TRUE(WriteHighscores());
  const std::string written = HighscoreFileBytes();
  // The other eighteen entries were cleared in SetUp and are written with zeros throughout, hence
  // a filler other than FileOf's default.
  EXPECT_EQ(written,
            FileOf({c.line, "Next,0,1,91,10,1,after;\n"}, kHighscoreCount, ",0,0,0,0,0,;\n"));

  // Emptied first, so that the texts checked below can only have come from the file.
  highscores = {};
  ASSERT_TRUE(ReadHighscores());
  EXPECT_EQ(highscores[0].name, c.name);
  EXPECT_EQ(highscores[0].motto, c.motto);
  EXPECT_EQ(highscores[0].score, 1520);
  EXPECT_EQ(highscores[1].name, "Next");
  EXPECT_EQ(highscores[1].motto, "after");
  ASSERT_TRUE(WriteHighscores());
  EXPECT_EQ(HighscoreFileBytes(), written);
}

// A backslash goes before a comma, a '#', a backslash, a tab, a line feed and a carriage return.
// Spaces and semicolons are written as they are: the motto "semi;colons;" ends in two semicolons,
// and only the last closes the field. An escaped line feed stays a real one, so that entry covers
// two lines of the file.
INSTANTIATE_TEST_SUITE_P(
    Texts, RoundTripTest,
    testing::Values(
        RoundTripCase{"Player", "Go, go!", "Player,2,3,92,1520,4,Go\\, go!;\n"},
        RoundTripCase{"Tom Smith", " spaced  out ", "Tom Smith,2,3,92,1520,4, spaced  out ;\n"},
        RoundTripCase{"a,b#c\\d", "#1\\", "a\\,b\\#c\\\\d,2,3,92,1520,4,\\#1\\\\;\n"},
        RoundTripCase{",lead", "semi;colons;", "\\,lead,2,3,92,1520,4,semi;colons;;\n"},
        RoundTripCase{"#hash", ";", "\\#hash,2,3,92,1520,4,;;\n"},
        RoundTripCase{"tab\there", "line\nfeed\r", "tab\\\there,2,3,92,1520,4,line\\\nfeed\\\r;\n"},
        RoundTripCase{"Jürgen Groß", "日本語, ça va",
                      "Jürgen Groß,2,3,92,1520,4,日本語\\, ça va;\n"},
        RoundTripCase{" ", "", " ,2,3,92,1520,4,;\n"}, RoundTripCase{"", "", ",2,3,92,1520,4,;\n"},
        RoundTripCase{"", "only a motto", ",2,3,92,1520,4,only a motto;\n"}));

TEST_F(HighscoreTableTest, FileBeginsWithTheSeventeenLineHeader) {
  const std::string text = HighscoreFileText();
  ASSERT_EQ(text.substr(0, std::string(kHeader).size()), kHeader);
  // The rule is spelled out a second time here, so that a change to kHeader and the program
  // together is still noticed.
  const std::string rule = "#" + std::string(67, '-');
  EXPECT_EQ(text.substr(0, rule.size() + 1), rule + "\n");
  std::size_t lines = 0;
  // Each comparison adds 1 for a line feed and 0 for any other character.
  for (char ch : std::string(kHeader)) lines += ch == '\n';
  EXPECT_EQ(lines, 17u);
  // The table is empty, so the header and twenty empty entries must account for every byte.
  EXPECT_EQ(text.size(), std::string(kHeader).size() + 20 * std::string(",0,0,0,0,0,;\n").size());
}

TEST_F(HighscoreTableTest, ScoresAndNumbersAbove32767AreWrittenWithoutSign) {
  // Level 65535 comes before score 40000 here, but the file has the score first. Printed as signed
  // 16-bit numbers they would be -1 and -25536, which the reader refuses.
  highscores[0] = HighscoreEntry{"Big", "", 3, 2, 92, 65535, 40000};
  ASSERT_TRUE(WriteHighscores());
  EXPECT_NE(HighscoreFileBytes().find("Big,2,3,92,40000,65535,;\n"), std::string::npos);
  highscores = {};
  ASSERT_TRUE(ReadHighscores());
  EXPECT_EQ(highscores[0].score, 40000);
  EXPECT_EQ(highscores[0].level, 65535);
}

// A date field of a hand-edited file may hold any 16 bits; it is written back as read, never
// with a minus sign that the next read would refuse.
TEST_F(HighscoreTableTest, DateFieldsKeepTheirSixteenBitsThroughARewrite) {
  const std::string file = FileOf({Line("Odd", 65535, 40000, 126, 10, 1, "m")});
  WriteHighscoreFile(file);
  ASSERT_TRUE(ReadHighscores());
  // The field is signed, so 65535 is held as -1; the rewrite has to turn it back into 65535.
  EXPECT_EQ(highscores[0].month, -1);
  ASSERT_TRUE(WriteHighscores());
  EXPECT_EQ(HighscoreFileBytes(), file);
  EXPECT_TRUE(ReadHighscores());
}

// Covers a comment line between entries, a tab before a number, doubled commas taken as one, 0x10
// read as 16 and a line ending of CR and LF. The spaces around "  Bea  " belong to the name.
// FileOf fills up to twenty entries, so the added last line lies beyond the point where reading
// stops.
TEST_F(HighscoreTableTest, ReaderTakesCommentsHexadecimalAndRepeatedSeparators) {
  WriteHighscoreFile(FileOf({"# a comment of the editor\nAnn,\t0x2,,3,92,,0x10,1,motto;\r\n",
                             "  Bea  ,0,1,91,8,1,;\n"}) +
                     "Anything after the twentieth entry\n");
  ASSERT_TRUE(ReadHighscores());
  EXPECT_EQ(highscores[0].name, "Ann");
  EXPECT_EQ((std::vector<int>{highscores[0].month, highscores[0].day, highscores[0].year}),
            (std::vector<int>{2, 3, 92}));
  EXPECT_EQ(highscores[0].score, 16);
  EXPECT_EQ(highscores[0].motto, "motto");
  EXPECT_EQ(highscores[1].name, "  Bea  ");
  EXPECT_EQ(highscores[1].score, 8);
}

// Texts of a hand-edited file longer than the player dialog takes are kept whole, byte for
// byte, and written back the same.
TEST_F(HighscoreTableTest, LongNamesAndMottosOfTheFileAreKeptWhole) {
  // A cut after 19 bytes would split the ß in two.
  const std::string name = "abcdefghijklmnopqr" + std::string("ßxyz");  // ß takes bytes 19 and 20
  // This is 80 characters in 82 bytes, over the dialog's 79 by either count.
  const std::string motto = std::string(78, 'm') + "éé";
  const std::string file = FileOf({Line(name, 2, 3, 92, 10, 1, motto)});
  WriteHighscoreFile(file);
  ASSERT_TRUE(ReadHighscores());
  EXPECT_EQ(highscores[0].name, name);
  EXPECT_EQ(highscores[0].motto, motto);
  ASSERT_TRUE(WriteHighscores());
  EXPECT_EQ(HighscoreFileBytes(), file);
}

// A field whose escaped form is longer than the 255 bytes that the file's reader takes as one
// word is cut where what is kept still writes whole, so that it reads back the same.
TEST_F(HighscoreTableTest, TextBeyondTheEscapedLimitIsCutWhereItStillWritesWhole) {
  struct Case {
    std::string field;  // as it stands in the file, escaped
    std::string kept;
  };
  // Both long results come to 254 bytes in escaped form: 254 plain letters, or 200 letters and 27
  // commas of two bytes each. A 28th comma would make 256, and the cut must not leave half of its
  // pair behind. In the middle case the commas are not escaped, so the name ends at the first and
  // the rest count as repeated separators.
  const Case cases[] = {
      {std::string(300, 'n'), std::string(254, 'n')},
      {std::string(200, 'n') + std::string(60, ','), std::string(200, 'n')},
      {std::string(200, 'n') +
           R"(\,\,\,\,\,\,\,\,\,\,\,\,\,\,\,\,\,\,\,\,\,\,\,\,\,\,\,\,\,\,\,\,\,)",
       std::string(200, 'n') + std::string(27, ',')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field.size());
    WriteHighscoreFile(FileOf({Line(c.field, 2, 3, 92, 10, 1, "m")}));
    ASSERT_TRUE(ReadHighscores());
    EXPECT_EQ(highscores[0].name, c.kept);
    ASSERT_TRUE(WriteHighscores());
    // Without this the second check could pass on what the first read left in the table.
    highscores = {};
    ASSERT_TRUE(ReadHighscores());
    EXPECT_EQ(highscores[0].name, c.kept);
  }
}

// Bytes that are no UTF-8 stay as they are; only the ';' that ends the motto's field goes.
TEST_F(HighscoreTableTest, BytesThatAreNoUtf8AreKeptAsTheyStand) {
  const std::string name = "\xff\xfe name";
  // The motto ends in a byte that opens a two-byte UTF-8 character, and the closing ';' follows it
  // directly. A reader that trusted the lead byte would swallow the ';' and run on into the next
  // entry.
  const std::string motto = "\x80\x80\xbf odd \xc3";
  const std::string file = FileOf(
      {Line(name, 2, 3, 92, 10, 1, motto), Line("x", 2, 3, 92, 9, 1, std::string(100, '\x80'))});
  WriteHighscoreFile(file);
  ASSERT_TRUE(ReadHighscores());
  EXPECT_EQ(highscores[0].name, name);
  EXPECT_EQ(highscores[0].motto, motto);
  EXPECT_EQ(highscores[1].motto, std::string(100, '\x80'));
  ASSERT_TRUE(WriteHighscores());
  EXPECT_EQ(HighscoreFileBytes(), file);
}

TEST_F(HighscoreTableTest, ShortFileReadsTheMissingEntriesAsEmpty) {
  // The count of 2 keeps FileOf from adding fillers, so the file ends after the second entry.
  WriteHighscoreFile(
      FileOf({Line("One", 2, 3, 92, 30, 2, "first"), Line("Two", 2, 3, 92, 20, 1, "second")}, 2));
  // Old data in a slot that the file does not reach; a successful read must clear it as well.
  highscores[5] = HighscoreEntry{"Stale", "text", 1, 1, 1, 1, 1};
  ASSERT_TRUE(ReadHighscores());
  EXPECT_EQ(highscores[1].name, "Two");
  for (int i = 2; i < kHighscoreCount; ++i) {
    const HighscoreEntry& entry = highscores[i];
    EXPECT_TRUE(entry.name.empty() && entry.motto.empty()) << "entry " << i;
    EXPECT_EQ((std::vector<int>{entry.day, entry.month, entry.year, entry.level, entry.score}),
              (std::vector<int>(5, 0)))
        << "entry " << i;
  }
}

// A field that is not a number fails the whole read; the table stays as it was.
class BadNumberTest : public HighscoreTableTest, public testing::WithParamInterface<const char*> {};

TEST_P(BadNumberTest, FailsTheReadAndLeavesTheTable) {
  // The first entry is valid and the second is not, so a reader that filled the table as it went
  // along would already have overwritten "Kept" when it failed.
  WriteHighscoreFile(FileOf({Line("Good", 2, 3, 92, 50, 1, "fine"), GetParam()}));
  highscores[0] = HighscoreEntry{"Kept", "as it was", 1, 1, 91, 1, 7};
  EXPECT_FALSE(ReadHighscores());
  EXPECT_EQ(highscores[0].name, "Kept");
  EXPECT_EQ(highscores[0].score, 7);
}

// In turn: a minus sign, a letter o among digits, a space before a number, hexadecimal digits
// without 0x, and a comma in the name that was not escaped, which puts "Name" where the month
// belongs.
INSTANTIATE_TEST_SUITE_P(Fields, BadNumberTest,
                         testing::Values("Minus,-1,3,92,10,1,m;\n", "Letter,2,3,92,1o0,1,m;\n",
                                         "Space,2, 3,92,10,1,m;\n", "Hex,2,3,92,1F,1,m;\n",
                                         "Shifted,Name,2,3,92,10,1,m;\n"));

// SetUp only sets the path, so no file exists unless a test writes one.
TEST_F(HighscoreTableTest, MissingFileFailsTheRead) { EXPECT_FALSE(ReadHighscores()); }

TEST_F(HighscoreTableTest, ShippedFileReadsWithNamedEntriesAndWritesBackByteForByte) {
  const std::string shipped =
      ReadFileBytes(std::string(TUMBIX_SOURCE_DIR) + "/resources/tumbix.hsc");
  ASSERT_FALSE(shipped.empty());
  // Works on a copy in the scratch directory, so the write below leaves the source tree alone.
  WriteHighscoreFile(shipped);
  ASSERT_TRUE(ReadHighscores());
  EXPECT_FALSE(highscores[0].name.empty());
  for (int i = 1; i < kHighscoreCount; ++i) {
    // Equal neighbours are allowed; a rising score would mean that the table is out of order.
    EXPECT_LE(highscores[i].score, highscores[i - 1].score) << "entry " << i;
  }
  ASSERT_TRUE(WriteHighscores());
  EXPECT_EQ(HighscoreFileBytes(), shipped);
}

TEST_F(HighscoreTableTest, ReleaseEmptiesTheTextsAndKeepsTheNumbers) {
  WriteHighscoreFile(FileWithScores(Descending()));
  ASSERT_TRUE(ReadHighscores());
  ReleaseHighscores();
  for (const HighscoreEntry& entry : highscores) {
    EXPECT_TRUE(entry.name.empty() && entry.motto.empty());
  }
  // The scores must survive, because only the texts are released.
  EXPECT_EQ(Scores(), Descending());
}

// What the player types, and what the field shows and the table keeps: at most 19 characters
// of name and 79 of motto, however many bytes each takes.
struct TypedCase {
  // What is typed, then what must remain of it.
  std::string name, motto;
  std::string keptName, keptMotto;
};

class PlayerDialogTest : public HighscoreTableTest,
                         public testing::WithParamInterface<TypedCase> {};

TEST_P(PlayerDialogTest, TheFieldsTakeTheirLimitInCharactersAndKeepWhatTheyShow) {
  const TypedCase& c = GetParam();
  WriteHighscoreFile(FileWithScores(Descending()));
  ASSERT_TRUE(ReadHighscores());
  std::string shownName, shownMotto;
  // The script may refer to the local variables because it runs inside InsertHighscore below,
  // while they still exist. It reads the fields back before pressing OK, which shows that the
  // limit holds in the field itself and not only when the entry is stored.
  platform_test::QueueDialogScript([&](HWND dialog) {
    platform_test::SetControlText(dialog, kPlayerNameField, c.name);
    platform_test::SetControlText(dialog, kPlayerMottoField, c.motto);
    shownName = DialogItemText(dialog, kPlayerNameField);
    shownMotto = DialogItemText(dialog, kPlayerMottoField);
    platform_test::PressButton(dialog, IDOK);
  });
  // 3000 beats the best score of 2000, so the new entry is at index 0.
  InsertHighscore(2, 3000);
  EXPECT_EQ(shownName, c.keptName) << "the name field took more than it keeps";
  EXPECT_EQ(shownMotto, c.keptMotto) << "the motto field took more than it keeps";
  EXPECT_EQ(platform_test::ShownDialogs(), (std::vector<std::string>{"PlayerBox"}));
  EXPECT_EQ(highscores[0].name, c.keptName);
  EXPECT_EQ(highscores[0].motto, c.keptMotto);
}

// Repeats a whole string, since a character such as "é" takes several bytes and does not fit the
// char that std::string's own fill takes.
std::string Repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

// The limits count characters, not bytes: 79 times "é" is 158 bytes, and "y" with 78 times "€" is
// 79 characters in 235 bytes. The plain alphabet is cut after "s", its nineteenth letter.
INSTANTIATE_TEST_SUITE_P(Typed, PlayerDialogTest,
                         testing::Values(TypedCase{"Ann", "Go!", "Ann", "Go!"},
                                         TypedCase{"abcdefghijklmnopqrstuvwxy", Repeat("m", 100),
                                                   "abcdefghijklmnopqrs", Repeat("m", 79)},
                                         TypedCase{"abcdefghijklmnopqrstuvwxyz", "",
                                                   "abcdefghijklmnopqrs", ""},
                                         // Letters of two bytes count as one character each.
                                         TypedCase{"Zoë Müller-Straße", Repeat("é", 80),
                                                   "Zoë Müller-Straße", Repeat("é", 79)},
                                         TypedCase{Repeat("Ä", 20), "", Repeat("Ä", 19), ""},
                                         // Three-byte characters.
                                         TypedCase{Repeat("€", 25), "y" + Repeat("€", 80),
                                                   Repeat("€", 19), "y" + Repeat("€", 78)}));

// Cancelling drops the typed texts but not the score. 1750 belongs between 1800 and 1700, so it
// lands at index 3 and the old P3 moves to index 4.
TEST_F(HighscoreTableTest, CancelEntersTheScoreWithEmptyNameAndMottoThatReadBackEmpty) {
  WriteHighscoreFile(FileWithScores(Descending()));
  ASSERT_TRUE(ReadHighscores());
  platform_test::QueueDialogScript([](HWND dialog) {
    platform_test::SetControlText(dialog, kPlayerNameField, "Typed");
    platform_test::SetControlText(dialog, kPlayerMottoField, "but cancelled");
    platform_test::PressButton(dialog, IDCANCEL);
  });
  InsertHighscore(3, 1750);
  ASSERT_EQ(highscores[3].score, 1750);
  EXPECT_EQ(highscores[3].name, "");
  EXPECT_EQ(highscores[3].motto, "");
  ASSERT_TRUE(WriteHighscores());
  // The line feed in front shows that the name is really empty, and P3 behind it that the next
  // entry follows directly.
  EXPECT_NE(HighscoreFileBytes().find("\n,2,15,126,1750,3,;\nP3,"), std::string::npos);

  highscores = {};
  ASSERT_TRUE(ReadHighscores());
  EXPECT_EQ(highscores[3].name, "");
  EXPECT_EQ(highscores[3].motto, "");
  EXPECT_EQ(highscores[3].score, 1750);
  EXPECT_EQ(highscores[4].name, "P3");
  // The old last entry, P19, has dropped out.
  EXPECT_EQ(highscores[19].name, "P18");
}

}  // namespace
}  // namespace highscore_test
