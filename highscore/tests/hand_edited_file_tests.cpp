// SPDX-License-Identifier: GPL-3.0-or-later
// Highscore files edited by hand: read as they stand, or refused with the reason, never quietly
// spoiled by the next rewrite. (Files that cannot be read are in shared_file_tests.cpp.)
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "highscore/hall_of_fame.h"
#include "highscore/highscore_table.h"
#include "highscore/tests/highscore_fixture.h"

namespace highscore_test {
namespace {

using HandEditedFileTest = HighscoreTest;

// Entries out of order are placed by score, so that the next game's entry drops the lowest one
// and never the best.
TEST_F(HandEditedFileTest, EntriesOutOfOrderArePlacedByScoreAndTheBestStays) {
  std::vector<unsigned> scores(kHighscoreCount, 100);
  scores[0] = 200;
  scores[19] = 9000;  // the best, written last
  scores[7] = 150;
  WriteHighscoreFile(FileWithScores(scores));
  ASSERT_TRUE(ReadHighscores());
  EXPECT_EQ(highscores[0].name, "P19");
  EXPECT_EQ(highscores[1].name, "P0");
  EXPECT_EQ(highscores[2].name, "P7");
  EXPECT_EQ(highscores[3].name, "P1");  // equal scores keep the file's order
  EXPECT_EQ(highscores[19].name, "P18");

  ASSERT_TRUE(SaveHighscore(HighscoreEntry{"New", "", 1, 2, 126, 3, 120}));
  highscores = {};
  ASSERT_TRUE(ReadHighscores());
  EXPECT_EQ(highscores[0].name, "P19");
  EXPECT_EQ(highscores[0].score, 9000);
  EXPECT_EQ(highscores[3].name, "New");
  EXPECT_EQ(highscores[19].name, "P17");
}

// An editor that saves UTF-8 with a byte-order mark: the mark is skipped, and the rewrite
// leaves it out.
TEST_F(HandEditedFileTest, ByteOrderMarkIsSkipped) {
  const std::string file = FileOf({Line("Ann", 2, 3, 92, 50, 1, "first")});
  WriteHighscoreFile("\xEF\xBB\xBF" + file);
  ASSERT_TRUE(ReadHighscores()) << HighscoreProblem();
  EXPECT_EQ(highscores[0].name, "Ann");
  EXPECT_EQ(highscores[0].score, 50);
  ASSERT_TRUE(WriteHighscores());
  EXPECT_EQ(HighscoreFileBytes(), file);
}

// The help tells how long a name or motto written into the file may be; the reader keeps
// exactly that many bytes and cuts the rest, for names and mottos alike.
TEST_F(HandEditedFileTest, HelpsLimitForNamesAndMottosIsTheReadersLimit) {
  const std::string help = ReadFileBytes(std::string(TUMBIX_SOURCE_DIR) + "/resources/tumbix.hlp");
  std::smatch found;
  ASSERT_TRUE(std::regex_search(help, found, std::regex(R"(up to\s+(\d+)\s+characters as they)")))
      << "the help no longer states the limit";
  const std::size_t limit = std::stoul(found[1]);
  for (const std::size_t length : {limit, limit + 1}) {
    SCOPED_TRACE(length);
    const std::string text(length, 'x');
    WriteHighscoreFile(FileOf({Line(text, 2, 3, 92, 50, 1, text)}));
    ASSERT_TRUE(ReadHighscores());
    EXPECT_EQ(highscores[0].name, std::string(limit, 'x'));
    EXPECT_EQ(highscores[0].motto, std::string(limit, 'x'));
  }
}

}  // namespace
}  // namespace highscore_test
