// SPDX-License-Identifier: GPL-3.0-or-later
// The player's statistics: the file's reader and writer, the count of a finished game, the save
// under the lock with its error boxes, the file's place beside the settings, and the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/resource_ids.h"
#include "base/settings.h"
#include "highscore/statistics.h"
#include "highscore/tests/highscore_fixture.h"
#include "tests/support/screenshots.h"

namespace highscore_test {
namespace {

// The totals and the pieces of each figure are DWORDs, so this is where adding has to stop; one
// more would wrap round to 0.
constexpr DWORD kLargest = std::numeric_limits<DWORD>::max();

// Statistics with every kind of thing the file keeps.
PlayerStatistics Played() {
  PlayerStatistics s;
  s.games = 12;
  s.pieces = 345;
  s.lines = 67;
  // 3723 seconds are 1 hour, 2 minutes and 3 seconds, so each part of the time the window shows,
  // 1:02:03, has a digit of its own.
  s.seconds = 3723;
  // The index is the level, 0 to 10, and index 0 is the traditional mode's. 65535 is the most a
  // WORD score can hold.
  s.best = {1200, 340, 0, 515, 0, 0, 0, 0, 0, 0, 65535};
  // Entry i counts figure i + 1, so the 33 belongs to figure 3. The 0 in the middle makes sure
  // that a figure without pieces keeps its place in the file and in the list.
  s.figurePieces = {40, 0, 33, 7};
  s.lastScores = {120, 340, 0, 65535};
  return s;
}

// Every number at its upper limit and both lists at full length: the file must still read back,
// and another game must not push anything beyond what the reader accepts.
PlayerStatistics Largest() {
  PlayerStatistics s;
  s.games = s.pieces = s.lines = s.seconds = kLargest;
  s.best.fill(65535);
  s.figurePieces.assign(kMostFigures, kLargest);
  s.lastScores.assign(kLastGames, 65535);
  return s;
}

// Gives each test a statistics file of its own in the scratch folder. settingsPath is pointed at
// the same folder because StatisticsPath() works from it, so RecordFinishedGame and
// ShowStatistics, which take no path, use the file that the test wrote.
class StatisticsTest : public HighscoreTest {
 protected:
  void SetUp() override {
    HighscoreTest::SetUp();
    statisticsPath_ = (scratch_.path() / "tumbix.sta").string();
    // settingsPath is shared by the whole program and outlives the test, so its value is kept here
    // for TearDown to put back.
    savedSettings_ = settingsPath;
    // Only the path is set and no settings file is made;
    // AWriteThatFailsIsToldAndKeepsTheOldFileWhole counts the folder's entries and relies on that.
    settingsPath = (scratch_.path() / "tumbix.ini").string();
  }
  void TearDown() override {
    settingsPath = savedSettings_;
    HighscoreTest::TearDown();
  }

  std::string StatisticsBytes() const { return ReadFileBytes(statisticsPath_); }
  void WriteStatistics(const std::string& bytes) { scratch_.Write("tumbix.sta", bytes); }

  std::string statisticsPath_;
  std::string savedSettings_;
};

// --- The file -------------------------------------------------------------------------------

class StatisticsRoundTrip : public StatisticsTest,
                            public testing::WithParamInterface<PlayerStatistics> {};

TEST_P(StatisticsRoundTrip, WrittenStatisticsReadBackTheSameAndWriteTheSameBytes) {
  const std::string text = StatisticsFileText(GetParam());
  WriteStatistics(text);
  PlayerStatistics read;
  read.games = 999;  // overwritten by a read that succeeds
  ASSERT_TRUE(ReadStatistics(statisticsPath_, read)) << StatisticsProblem();
  EXPECT_EQ(read, GetParam());
  // Comparing the text as well shows that writing depends on the values alone: a file read and
  // saved again without a change keeps its bytes.
  EXPECT_EQ(StatisticsFileText(read), text);
  // A read that succeeds leaves no reason behind, so the text can be taken as belonging to the
  // latest call.
  EXPECT_EQ(StatisticsProblem(), "");
}

// Nothing played, an ordinary mix with zeros in it, and every field at its limit.
INSTANTIATE_TEST_SUITE_P(Kinds, StatisticsRoundTrip,
                         testing::Values(PlayerStatistics{}, Played(), Largest()));

TEST_F(StatisticsTest, TheFileIsTextWithAHeaderAndALineForEachNumber) {
  const std::string text = StatisticsFileText(Played());
  EXPECT_TRUE(text.starts_with("#---")) << text;
  // The line breaks on both sides make each pattern match a whole line, so "games 12" would not be
  // found in "games 123". The header comes first, so even the first number has a line break before
  // it. Levels are written from 0 but figures from 1: figurePieces[3] = 7 becomes "figure 4 7".
  for (const char* line :
       {"\ngames 12\n", "\npieces 345\n", "\nlines 67\n", "\nseconds 3723\n", "\nbest 0 1200\n",
        "\nbest 10 65535\n", "\nfigure 2 0\n", "\nfigure 4 7\n", "\nlast 120 340 0 65535\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " is missing from\n" << text;
  }
}

TEST_F(StatisticsTest, AHandWrittenFileWithCommentsBlanksAndAByteOrderMarkReads) {
  // One text with all that an editor may leave behind: a byte order mark, a comment line, an empty
  // line, spaces before a word, a tab between word and number, a comment after a number and a CR
  // LF line end. Words that are absent, such as "pieces", keep their zero.
  WriteStatistics(
      "\xEF\xBB\xBF# my games\n\n  games\t3   # so far\r\nbest 4 77\nfigure 2 9\nlast 5 6\n");
  PlayerStatistics read;
  ASSERT_TRUE(ReadStatistics(statisticsPath_, read)) << StatisticsProblem();
  PlayerStatistics expected;
  expected.games = 3;
  expected.best[4] = 77;
  // The file names figure 2 only, so the list grows to two entries and figure 1 is filled in with
  // 0.
  expected.figurePieces = {0, 9};
  expected.lastScores = {5, 6};
  EXPECT_EQ(read, expected);
}

// A missing file is a success and not an error, and it clears what the caller passed in. SaveGame
// can therefore start the first file from zeros.
TEST_F(StatisticsTest, AMissingFileHoldsNoGames) {
  PlayerStatistics read = Played();
  ASSERT_TRUE(ReadStatistics(statisticsPath_, read)) << StatisticsProblem();
  EXPECT_EQ(read, PlayerStatistics{});
}

// One file that the reader must refuse: a name for the case, the bytes of the file and the exact
// text expected from StatisticsProblem().
struct Refusal {
  const char* what;
  std::string bytes;
  const char* reason;
};

// GoogleTest finds this by its argument's type and prints the short name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* out) { *out << r.what; }

class StatisticsRefusal : public StatisticsTest, public testing::WithParamInterface<Refusal> {};

TEST_P(StatisticsRefusal, IsReadAsNothingAndSaysWhy) {
  WriteStatistics(GetParam().bytes);
  // Starts from filled statistics, so that a reader which cleared them or stored the good lines
  // before the bad one would be noticed below.
  PlayerStatistics read = Played();
  EXPECT_FALSE(ReadStatistics(statisticsPath_, read));
  EXPECT_EQ(StatisticsProblem(), GetParam().reason);
  EXPECT_EQ(read, Played()) << "a refused read changed what it was given";
}

INSTANTIATE_TEST_SUITE_P(
    Files, StatisticsRefusal,
    testing::Values(
        Refusal{"unknown word", "games 1\nscore 5\n", "an unknown word \"score\" in line 2"},
        Refusal{"another kind of file", "[tumbix]\nlevels=on\n",
                "an unknown word \"[tumbix]\" in line 1"},
        Refusal{"a word for a number", "games many\n", "a word that is no number in line 1"},
        Refusal{"a signed number", "lines -4\n", "a word that is no number in line 1"},
        Refusal{"beyond 32 bits", "pieces 4294967296\n", "a number out of its range in line 1"},
        Refusal{"level 11", "best 11 5\n", "a number out of its range in line 1"},
        Refusal{"score beyond 16 bits", "best 3 65536\n", "a number out of its range in line 1"},
        Refusal{"figure 0", "figure 0 5\n", "a number out of its range in line 1"},
        Refusal{"figure 256", "figure 256 5\n", "a number out of its range in line 1"},
        Refusal{"last score beyond 16 bits", "last 1 70000\n",
                "a number out of its range in line 1"},
        Refusal{"a number missing", "games\nlines 2\n", "too few or too many numbers in line 1"},
        Refusal{"a number too many", "seconds 1 2\n", "too few or too many numbers in line 1"},
        Refusal{"best without its score", "best 2\n", "too few or too many numbers in line 1"},
        Refusal{"21 last scores", "last 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21\n",
                "too few or too many numbers in line 1"},
        Refusal{"a total twice", "games 1\ngames 2\n", "\"games\" a second time in line 2"},
        Refusal{"a level twice", "best 2 5\nbest 3 1\nbest 2 6\n",
                "\"best 2\" a second time in line 3"},
        Refusal{"a figure twice", "figure 1 5\nfigure 1 6\n",
                "\"figure 1\" a second time in line 2"},
        Refusal{"NUL byte", std::string("games 1\nlines 2\0 3\n", 19), "a NUL byte in line 2"}));

// Only a file that does not exist counts as no games. Any other failure to read must be refused,
// or the next save would start again from zero; here the reason is the system's own text for the
// error.
TEST_F(StatisticsTest, AFolderInTheFilesPlaceIsRefusedWithTheSystemsReason) {
  std::filesystem::create_directory(statisticsPath_);
  PlayerStatistics read;
  EXPECT_FALSE(ReadStatistics(statisticsPath_, read));
  EXPECT_EQ(StatisticsProblem(), "Is a directory");
}

// --- A finished game ------------------------------------------------------------------------

TEST_F(StatisticsTest, AGameCountsItsPiecesOfEachFigureLinesTimeAndScore) {
  PlayerStatistics s = Played();
  // The fields are level, score, lines, seconds and the pieces of each figure. The number of
  // pieces is not passed in but summed from the figures: 2 + 5 + 0 + 1 + 0 + 6 = 14.
  AddGame(s, FinishedGame{3, 900, 14, 125, {2, 5, 0, 1, 0, 6}});
  EXPECT_EQ(s.games, 13u);
  EXPECT_EQ(s.pieces, 345u + 14u);
  EXPECT_EQ(s.lines, 67u + 14u);
  EXPECT_EQ(s.seconds, 3723u + 125u);
  // Four known figures meet a game with six, so the list grows and the new places start at 0: 40 +
  // 2, 0 + 5, 33 + 0, 7 + 1, 0 + 0 and 0 + 6.
  EXPECT_EQ(s.figurePieces, (std::vector<DWORD>{42, 5, 33, 8, 0, 6}));
  EXPECT_EQ(s.best[3], 900) << "the best score at the level where the game ended";
  EXPECT_EQ(s.best[0], 1200) << "the traditional mode's is not touched";
  // The newest score goes to the end, so the list runs from the oldest game to the last one.
  EXPECT_EQ(s.lastScores, (std::vector<WORD>{120, 340, 0, 65535, 900}));
}

TEST_F(StatisticsTest, ALowerScoreLeavesTheBestAndTheTraditionalModeHasItsOwn) {
  struct Case {
    WORD level, score, bestBefore, bestAfter;
  };
  // In turn: a lower score leaves the best alone, a higher one replaces it, the first score at the
  // top level 10 counts, and a score of 0 changes nothing.
  for (const Case& c :
       {Case{0, 800, 1200, 1200}, Case{0, 1300, 1200, 1300}, Case{10, 1, 0, 1}, Case{5, 0, 0, 0}}) {
    PlayerStatistics s;
    s.best[c.level] = c.bestBefore;
    AddGame(s, FinishedGame{c.level, c.score, 0, 0, {}});
    EXPECT_EQ(s.best[c.level], c.bestAfter) << "level " << c.level << " score " << c.score;
    // A game may touch the best score of its own level only, so all the others must still be 0.
    for (int other = 0; other < kStatisticsLevels; ++other) {
      if (other != c.level) {
        EXPECT_EQ(s.best[other], 0) << "level " << other;
      }
    }
  }
}

TEST_F(StatisticsTest, TheLastScoresKeepTheNewestAndSumsStopAtTheirLargest) {
  PlayerStatistics s = Largest();
  // The list is already full and each sum is at its limit: the oldest score has to make room for
  // the 7, and adding must stop at kLargest instead of wrapping to a small number.
  AddGame(s, FinishedGame{1, 7, 5, 5, {1}});
  EXPECT_EQ(s.games, kLargest);
  EXPECT_EQ(s.pieces, kLargest);
  EXPECT_EQ(s.figurePieces[0], kLargest);
  ASSERT_EQ(s.lastScores.size(), kLastGames);
  EXPECT_EQ(s.lastScores.back(), 7);
  EXPECT_EQ(s.lastScores.front(), 65535);
  // What AddGame leaves must be readable again. A last line with one score too many would be
  // refused, and with it every later game.
  const std::string text = StatisticsFileText(s);
  WriteStatistics(text);
  PlayerStatistics read;
  EXPECT_TRUE(ReadStatistics(statisticsPath_, read)) << StatisticsProblem();
}

// --- The file on disk -----------------------------------------------------------------------

TEST_F(StatisticsTest, TheFileLiesBesideTheSettingsOrInTheUsersConfigurationFolder) {
  EXPECT_EQ(StatisticsPath(), statisticsPath_);
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  // The value is copied because the pointer from getenv may no longer be valid after setenv. The
  // optional keeps a variable that was not set apart from one that was empty.
  const std::optional<std::string> savedValue =
      saved ? std::optional<std::string>(saved) : std::nullopt;
  setenv("XDG_CONFIG_HOME", "/config/of/player", 1);
  // A bare file name has no folder to put the statistics in, so the path comes from
  // XDG_CONFIG_HOME.
  settingsPath = "tumbix.ini";  // no settings file beside the program
  EXPECT_EQ(StatisticsPath(), "/config/of/player/tumbix/tumbix.sta");
  // An installed program: its settings lie in ../share/tumbix/ and are never written.
  platform_test::SetModulePath((scratch_.path() / "bin" / "tumbix").string());
  settingsPath = (scratch_.path() / "share" / "tumbix" / "tumbix.ini").string();
  EXPECT_EQ(StatisticsPath(), "/config/of/player/tumbix/tumbix.sta");
  // The module path and the environment belong to the whole process, so both are put back for the
  // tests that follow. The checks above are EXPECT and not ASSERT: a failed one does not leave the
  // test before this point.
  platform_test::SetModulePath("");
  if (savedValue) {
    setenv("XDG_CONFIG_HOME", savedValue->c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

TEST_F(StatisticsTest, EachFinishedGameIsAddedToTheFileWhichIsMadeWithItsFolder) {
  // Neither "config" nor "tumbix" exists yet, so the first save has to make both folders.
  const std::string nested = (scratch_.path() / "config" / "tumbix" / "tumbix.sta").string();
  EXPECT_EQ(SaveGame(nested, FinishedGame{1, 50, 1, 10, {3}}), StatisticsSave::kSaved)
      << StatisticsProblem();
  EXPECT_EQ(SaveGame(nested, FinishedGame{0, 70, 2, 20, {1, 1}}), StatisticsSave::kSaved)
      << StatisticsProblem();
  PlayerStatistics read;
  ASSERT_TRUE(ReadStatistics(nested, read)) << StatisticsProblem();
  PlayerStatistics expected;
  expected.games = 2;
  expected.pieces = 5;
  expected.lines = 3;
  expected.seconds = 30;
  expected.best[1] = 50;
  expected.best[0] = 70;
  expected.figurePieces = {4, 1};
  expected.lastScores = {50, 70};
  EXPECT_EQ(read, expected);
}

TEST_F(StatisticsTest, ABrokenFileIsToldAndLeftAsItIs) {
  const std::string broken = "games 3\nbest 1 x\n";
  WriteStatistics(broken);
  // RecordFinishedGame finds the path itself and tells the player about a failure in a box, where
  // SaveGame only returns a result.
  RecordFinishedGame(FinishedGame{1, 50, 1, 10, {3}});
  // The finished game is dropped rather than written over a file that could not be understood, so
  // the player can still mend it by hand.
  EXPECT_EQ(StatisticsBytes(), broken);
  EXPECT_EQ(ShownTexts(),
            std::vector<std::string>{"Statistics (" + statisticsPath_ +
                                     ") cannot be read: a word that is no number in line 2. The "
                                     "file is left as it is, and games are not counted in it "
                                     "until it is mended or removed."});
}

TEST_F(StatisticsTest, AWriteThatFailsIsToldAndKeepsTheOldFileWhole) {
  const std::string before = StatisticsFileText(Played());
  WriteStatistics(before);
  // The disk "fills up" while the new text is being written. The old file survives only if that
  // text goes to another file first and takes its place once complete.
  platform_test::FailWritesAfter(10);
  RecordFinishedGame(FinishedGame{1, 50, 1, 10, {3}});
  platform_test::FailWritesAfter(-1);
  EXPECT_EQ(StatisticsBytes(), before);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Statistics (" + statisticsPath_ +
                                                   ") could not be saved: No space left on "
                                                   "device."});
  // The folder may hold nothing but tumbix.sta afterwards; the unfinished copy has to be removed
  // when the write fails.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch_.path()),
                          std::filesystem::directory_iterator()),
            1)
      << "a temporary file was left behind";
}

TEST_F(StatisticsTest, AFailedRenameKeepsTheOldFileAndIsTold) {
  const std::string before = StatisticsFileText(Played());
  WriteStatistics(before);
  // Here the new text is written in full and only the last step, putting it in the old file's
  // place, fails.
  platform_test::FailFileStep(platform_test::FileStep::Rename, EACCES);
  EXPECT_EQ(SaveGame(statisticsPath_, FinishedGame{1, 50, 1, 10, {3}}), StatisticsSave::kNotSaved);
  EXPECT_EQ(StatisticsBytes(), before);
  EXPECT_EQ(StatisticsProblem(), "Permission denied");
}

// --- The window -----------------------------------------------------------------------------

// What the window showed: the numbers' texts by control, the list's lines and the chart's
// pixels at a few places.
struct ShownWindow {
  std::vector<std::string> numbers;  // games, pieces, lines, time, best 0 to 10
  std::vector<std::string> figures;
  // True if exactly one chart window existed while the dialog was open.
  bool chart = false;
  // True if no chart window was left once ShowStatistics had returned; the chart stands for the
  // whole dialog here.
  bool closed = false;
};

class StatisticsWindowTest : public StatisticsTest {
 protected:
  // Opens the window through the command and reads it; `close` is what the player does then.
  ShownWindow Open(const std::function<void(HWND)>& close) {
    ShownWindow shown;
    // The script has to be queued before the window is opened, because it runs inside the
    // ShowStatistics call below. That is also why it may hold references to `shown` and `close`.
    // Everything is read before `close` runs, since the controls are gone with the dialog.
    platform_test::QueueDialogScript([&](HWND dialog) {
      for (int id : {kStatisticsGames, kStatisticsPieces, kStatisticsLines, kStatisticsTime})
        shown.numbers.push_back(DialogText(dialog, id));
      for (int level = 0; level < kStatisticsLevels; ++level)
        shown.numbers.push_back(DialogText(dialog, kFirstBestScore + level));
      shown.figures = platform_test::ListEntries(dialog, kFigurePiecesList);
      shown.chart = platform_test::WindowsOfClass("ScoreChart").size() == 1;
      close(dialog);
    });
    ShowStatistics(main_);
    shown.closed = platform_test::WindowsOfClass("ScoreChart").empty();
    return shown;
  }

  static std::string DialogText(HWND dialog, int id) {
    // Filled with zeros, so a control that is missing gives an empty text and the comparison fails
    // plainly. Texts longer than 63 characters would be cut.
    char text[64] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
  }
};

TEST_F(StatisticsWindowTest, ShowsEveryNumberOfTheFileAndEscapeClosesIt) {
  WriteStatistics(StatisticsFileText(Played()));
  const ShownWindow shown = Open([](HWND dialog) {
    // The key goes to the list and not to the dialog itself, as it does when the player has the
    // list in focus; it must close the window from there too.
    platform_test::PressKey(GetDlgItem(dialog, kFigurePiecesList), VK_ESCAPE);
  });
  EXPECT_EQ(shown.numbers,
            (std::vector<std::string>{"12", "345", "67", "1:02:03", "1200", "340", "0", "515", "0",
                                      "0", "0", "0", "0", "0", "65535"}));
  // Each count after a tab, which the list shows right-aligned at its right end.
  EXPECT_EQ(shown.figures, (std::vector<std::string>{"Figure 1: \t40", "Figure 2: \t0",
                                                     "Figure 3: \t33", "Figure 4: \t7"}));
  EXPECT_TRUE(shown.chart);
  EXPECT_TRUE(shown.closed) << "Escape left the window open";
  EXPECT_EQ(platform_test::ShownDialogs(), std::vector<std::string>{"StatisticsBox"});
}

// Where the text of each line of a list's picture ends: the rightmost dark pixel of each run of
// rows with dark pixels (a line of text), left of the list's frame.
std::vector<int> TextRightEdges(const std::vector<std::uint32_t>& pixels, int width, int frame) {
  std::vector<int> edges;
  // The height follows from the number of pixels. A width of 0 gives no rows, and so no edges,
  // instead of a division by zero.
  const int height = width > 0 ? int(pixels.size()) / width : 0;
  bool inLine = false;
  for (int y = frame; y < height - frame; ++y) {
    // -1 stands for a row without a dark pixel. The scan runs from left to right, so the last
    // match is the rightmost.
    int right = -1;
    for (int x = frame; x < width - frame; ++x) {
      const std::uint32_t p = pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
      // A pixel is dark only if its brightest channel is below half, so a strong colour does not
      // count as ink: RGB(0, 0, 160) has 160 in blue, above 0x80 = 128.
      if (std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}) < 0x80) right = x;
    }
    // The first dark row after an empty one starts a new line of text, and it has to be added
    // before the next statement uses back(). Rows with right = -1, 40, 42, -1, 41 give the edges
    // {42, 41}.
    if (right >= 0 && !inLine) edges.push_back(right);
    if (right >= 0) edges.back() = std::max(edges.back(), right);
    inLine = right >= 0;
  }
  return edges;
}

// The counts of the list stand right-aligned in a column of their own at the list's right,
// whatever their digits, at zoom 1 and as a screen at zoom 2 shows them. Every count ends in an
// 8, so that the ink of each line ends where its text does.
TEST_F(StatisticsWindowTest, TheCountsOfTheFiguresEndInOneColumnAtTheListsRight) {
  PlayerStatistics played = Played();
  // One to five digits, so counts aligned at their left, or placed by a fixed distance, would end
  // in different columns.
  played.figurePieces = {8, 48, 548, 1048, 12348};
  WriteStatistics(StatisticsFileText(played));
  for (int scale : {1, 2}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    std::vector<int> edges;
    int width = 0;
    Open([&](HWND dialog) {
      HWND list = GetDlgItem(dialog, kFigurePiecesList);
      // No entry selected: every line in the list's text colour; the list shown.
      SendMessage(list, LB_SETCURSEL, WPARAM(-1), 0);
      platform_test::RunFor(100);
      RECT inside;
      GetClientRect(list, &inside);
      // The client area is measured in the program's own units while the picture is `scale` times
      // as large. With the wrong width the rows would be cut at the wrong places.
      width = inside.right * scale;
      edges = TextRightEdges(platform_test::ShownClientPixels(list, scale), width, 3 * scale);
      platform_test::PressButton(dialog, IDCANCEL);
    });
    // Stops the test here if a line is missing or two have run together, since comparing the edges
    // would then say nothing about the columns.
    ASSERT_EQ(edges.size(), 5u) << "the list does not show five lines of text";
    for (int edge : edges) {
      EXPECT_EQ(edge, edges.front()) << "a count ends elsewhere than the others";
      // The margin grows with the zoom: in a picture 300 pixels wide at scale 2, each count must
      // end beyond pixel 276.
      EXPECT_GT(edge, width - 12 * scale) << "the counts do not end at the list's right";
    }
  }
}

TEST_F(StatisticsWindowTest, ABrokenFileIsToldAndNoWindowOpens) {
  WriteStatistics("games 1\ngames 2\n");
  // The file is read before the window is made, so a refused file leads to the box alone and not
  // to a window full of zeros.
  ShowStatistics(main_);
  EXPECT_TRUE(platform_test::ShownDialogs().empty());
  ASSERT_EQ(ShownTexts().size(), 1u);
  EXPECT_NE(ShownTexts()[0].find("\"games\" a second time in line 2"), std::string::npos)
      << ShownTexts()[0];
  EXPECT_EQ(StatisticsBytes(), "games 1\ngames 2\n");
}

TEST_F(StatisticsWindowTest, TheChartDrawsABarForEachLastGameTheLastInItsOwnColour) {
  PlayerStatistics s;
  // Three games with two different heights. Only the last one may have the colour of the last
  // game, although its score equals the first.
  s.lastScores = {100, 50, 100};
  WriteStatistics(StatisticsFileText(s));
  std::vector<COLORREF> bottoms;
  platform_test::QueueDialogScript([&](HWND dialog) {
    const std::vector<HWND> charts = platform_test::WindowsOfClass("ScoreChart");
    ASSERT_EQ(charts.size(), 1u);
    // Has the chart paint at once, so that the pixels read below are those of the finished
    // drawing.
    UpdateWindow(charts[0]);
    RECT area;
    GetClientRect(charts[0], &area);
    // Just above the baseline, across the plot: bars and the gaps between them.
    for (int x = 0; x < area.right; ++x)
      bottoms.push_back(platform_test::ClientPixel(charts[0], x, area.bottom - 4));
    platform_test::PressButton(dialog, IDCANCEL);
  });
  ShowStatistics(main_);
  int blue = 0, red = 0;
  for (COLORREF c : bottoms) {
    // Each comparison adds 1 or 0, so these are the widths in pixels of all bars of one colour
    // along the row.
    blue += c == RGB(0, 0, 160);
    red += c == RGB(192, 0, 0);
  }
  EXPECT_GT(blue, 0) << "no bar of the earlier games";
  EXPECT_GT(red, 0) << "no bar of the last game";
  // Bars of equal width make the earlier games about twice as wide as the last one; were every bar
  // in the last game's colour, this would fail.
  EXPECT_LT(red, blue) << "one bar of the last game against two of the earlier ones";
}

// Pictures of the window for a person to look at: labels in line, numbers right-aligned, the
// chart small and clear, nothing cut off; without games too, and the box of a file that cannot
// be read. Runs only when TUMBIX_SHOTS names the folder for the pictures (scripts/screenshots.sh
// statistics runs it under Xvfb with a window manager; the tour takes the window at zoom 1 and
// 2 in the real program).
using StatisticsScreenshot = StatisticsTest;

// The alias gives this test a suite name of its own, so it can be chosen by a filter, while it
// keeps the scratch folder and paths of StatisticsTest.
TEST_F(StatisticsScreenshot, StatisticsWindowWithAndWithoutGames) {
  const std::string folder = ShotFolder();
  if (folder.empty()) GTEST_SKIP() << "set TUMBIX_SHOTS (scripts/screenshots.sh statistics)";
  MoveWindow(main_, 40, 40, 300, 200, TRUE);
  PlayerStatistics played = Played();
  played.figurePieces = {412, 388, 1021, 97, 230, 301, 12345, 18, 6};  // 1 to 5 digits
  played.lastScores = {820, 1430, 260, 2210, 1760, 90, 1980, 3105, 1240, 2875, 655, 1515};
  // Takes one picture of the window for whatever file is on disk at that moment, so the file must
  // be written before each call.
  auto take = [&](const std::string& name) {
    platform_test::QueueDialogScript([&](HWND dialog) {
      // Gives the window time to appear and paint, because the picture is taken from the screen
      // and not from the window's own memory.
      platform_test::RunFor(300);
      const std::string path = folder + "/" + name + ".png";
      EXPECT_TRUE(platform_test::SaveScreenImage(path)) << path;
      platform_test::PressButton(dialog, IDCANCEL);
    });
    ShowStatistics(main_);
  };
  WriteStatistics(StatisticsFileText(played));
  take("statistics");
  WriteStatistics(StatisticsFileText(PlayerStatistics{}));
  take("statistics-no-games");
  WriteStatistics("games 3\nbest 1 x\n");
  // A file that cannot be read brings up a message box and no dialog, so it needs a box script;
  // the returned IDOK is the answer that closes the box.
  platform_test::QueueBoxScript([&](const platform_test::ShownBox&) {
    platform_test::RunFor(300);
    EXPECT_TRUE(platform_test::SaveScreenImage(folder + "/statistics-cannot-be-read.png"));
    return IDOK;
  });
  ShowStatistics(main_);
}

}  // namespace
}  // namespace highscore_test
