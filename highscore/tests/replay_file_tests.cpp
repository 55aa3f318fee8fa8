// SPDX-License-Identifier: GPL-3.0-or-later
// The replay file: what it writes reads back the same, every other text is refused with the
// reason in words, and the Hall of Fame keeps one replay for each entry and one for the last
// game, written as it writes its own file and removed when the entry drops out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "highscore/hall_of_fame.h"
#include "highscore/replay_file.h"
#include "highscore/tests/highscore_fixture.h"

namespace {

namespace fs = std::filesystem;
using highscore_test::FileWithScores;
using highscore_test::HighscoreTest;

Replay Sample() {
  Replay replay;
  replay.seed = 4294967295u;
  replay.setName = "my set.fig";
  replay.setHash = 0x0123456789abcdefull;
  replay.level = 7;
  replay.width = 29;
  replay.height = 6;
  replay.demo = true;
  replay.player = "Ann";
  std::uint32_t time = 0;
  // A steady clock, keys between its ticks, and a run of equal keys.
  for (int i = 0; i < 40; ++i) replay.events.push_back({ReplayAction::kTick, time += 250});
  for (const ReplayAction action :
       {ReplayAction::kLeft, ReplayAction::kRight, ReplayAction::kTurnLeft,
        ReplayAction::kTurnRight, ReplayAction::kDrop, ReplayAction::kDrop}) {
    replay.events.push_back({action, time += 17});
  }
  replay.events.push_back({ReplayAction::kTick, time});  // at the same millisecond
  replay.lines = 12;
  replay.score = 65535;
  replay.pieces = 40;
  return replay;
}

const char* const kGood =
    "tumbix replay 1\nseed 5\nset a.fig 00000000000000ff\nlevel 0\nsize 12x20\nmode game\n"
    "player \nevents 3\nT500*2 D0\nend 0 0 0\n";

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
  const Replay replay = Sample();
  const std::string text = ReplayText(replay);
  std::string reason;
  const std::optional<Replay> read = ParseReplay(text, reason);
  ASSERT_TRUE(read) << reason;
  EXPECT_EQ(read->seed, replay.seed);
  EXPECT_EQ(read->setName, "my_set.fig") << "a blank would split the line";
  EXPECT_EQ(read->setHash, replay.setHash);
  EXPECT_EQ(read->level, 7);
  EXPECT_EQ(read->width, 29);
  EXPECT_EQ(read->height, 6);
  EXPECT_TRUE(read->demo);
  EXPECT_EQ(read->player, "Ann");
  ASSERT_EQ(read->events.size(), replay.events.size());
  for (std::size_t i = 0; i < replay.events.size(); ++i) {
    EXPECT_EQ(read->events[i].action, replay.events[i].action) << i;
    EXPECT_EQ(read->events[i].time, replay.events[i].time) << i;
  }
  EXPECT_EQ(read->score, 65535u);
  EXPECT_NE(text.find("T250*40 "), std::string::npos) << "a steady clock takes one word:\n" << text;
  EXPECT_NE(text.find("D17*2 T0\n"), std::string::npos) << text;
  EXPECT_EQ(ReplayText(*read), text);
}

TEST(ReplayFile, LongRecordingsWrapAtSixteenWords) {
  Replay replay = Sample();
  replay.events.clear();
  for (std::uint32_t i = 0; i < 40; ++i) {
    replay.events.push_back({i % 2 == 0 ? ReplayAction::kLeft : ReplayAction::kRight, i});
  }
  const std::string text = ReplayText(replay);
  std::istringstream lines(text);
  std::string line;
  int longest = 0;
  while (std::getline(lines, line)) {
    longest = std::max<int>(longest, static_cast<int>(std::count(line.begin(), line.end(), ' ')));
  }
  EXPECT_EQ(longest, 15);
  std::string reason;
  EXPECT_TRUE(ParseReplay(text, reason)) << reason;
}

// Each case: what is done to the good text, and the reason given.
struct RefusedCase {
  const char* what;
  std::string text;
  std::string reason;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.what; }

std::string Changed(const std::string& from, const std::string& to) {
  std::string text = kGood;
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

// The reasons are the program's texts: the string table must be there.
class RefusedReplayTest : public testing::TestWithParam<RefusedCase> {
 protected:
  void SetUp() override { highscore_test::RegisterOnce(); }
};

TEST_P(RefusedReplayTest, IsRefusedWithTheReason) {
  std::string reason;
  EXPECT_FALSE(ParseReplay(GetParam().text, reason));
  EXPECT_EQ(reason, GetParam().reason);
}

std::string LineReason(unsigned line) {
  return "line " + std::to_string(line) + " is not as a replay's line must be";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedReplayTest,
    testing::Values(
        RefusedCase{"empty", "", "it is not a replay of Tumbix"},
        RefusedCase{"a highscore file", "# Tumbix highscores\n", "it is not a replay of Tumbix"},
        RefusedCase{"a later version", Changed("replay 1", "replay 2"),
                    "it is of version 2, and this Tumbix reads version 1"},
        RefusedCase{"a version with a leading zero", Changed("replay 1", "replay 01"),
                    LineReason(1)},
        RefusedCase{"a seed too large", Changed("seed 5", "seed 4294967296"), LineReason(2)},
        RefusedCase{"a negative seed", Changed("seed 5", "seed -5"), LineReason(2)},
        RefusedCase{"two blanks", Changed("seed 5", "seed  5"), LineReason(2)},
        RefusedCase{"a short hash", Changed("00000000000000ff", "ff"), LineReason(3)},
        RefusedCase{"a hash in capitals", Changed("00000000000000ff", "00000000000000FF"),
                    LineReason(3)},
        RefusedCase{"level 11", Changed("level 0", "level 11"), LineReason(4)},
        RefusedCase{"a field too narrow", Changed("12x20", "5x20"), LineReason(5)},
        RefusedCase{"a field too high", Changed("12x20", "12x23"), LineReason(5)},
        RefusedCase{"another mode", Changed("mode game", "mode fast"), LineReason(6)},
        RefusedCase{"a tab in the name", Changed("player ", "player a\tb"), LineReason(7)},
        RefusedCase{"lines out of order", Changed("level 0\nsize 12x20", "size 12x20\nlevel 0"),
                    LineReason(4)},
        RefusedCase{"an unknown letter", Changed("D0", "X0"), LineReason(9)},
        RefusedCase{"a letter without time", Changed("D0", "D"), LineReason(9)},
        RefusedCase{"a run of one", Changed("T500*2 D0", "T500 T500*1 D0"), LineReason(9)},
        RefusedCase{"more events than promised", Changed("D0", "D0 D0"), LineReason(9)},
        RefusedCase{"fewer events than promised", Changed("events 3", "events 4"), LineReason(10)},
        RefusedCase{"a clock past 49 days", Changed("T500*2", "T4294967295*2"), LineReason(9)},
        RefusedCase{"a trailing blank", Changed("D0\n", "D0 \n"), LineReason(9)},
        RefusedCase{"no end line", Changed("end 0 0 0\n", ""), "it ends before its last line"},
        RefusedCase{"no last line feed", Changed("end 0 0 0\n", "end 0 0 0"),
                    "it ends before its last line"},
        RefusedCase{"something behind the end", std::string(kGood) + "\n", LineReason(10)},
        RefusedCase{"carriage returns", Changed("seed 5\n", "seed 5\r\n"), LineReason(2)}),
    [](const auto& test) {
      std::string name;
      for (const char c : std::string(test.param.what)) name += std::isalnum(c) ? c : '_';
      return name;
    });

TEST(ReplayFile, TheGoodTextReads) {
  std::string reason;
  const std::optional<Replay> read = ParseReplay(kGood, reason);
  ASSERT_TRUE(read) << reason;
  EXPECT_EQ(read->events.size(), 3u);
  EXPECT_EQ(read->events[2].time, 1000u);
  EXPECT_EQ(read->player, "");
}

// The Hall of Fame keeps the ending game's replay beside its file.
class StoredReplayTest : public HighscoreTest {
 protected:
  static std::string Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }
  // Ends a game with `score` and its replay; the player gives the name.
  void EndGame(unsigned score, const char* name) {
    Replay replay = Sample();
    replay.player.clear();
    replay.score = score;
    endingGame = replay;
    platform_test::QueueDialogScript([name](HWND dialog) {
      platform_test::SetControlText(dialog, kPlayerNameField, name);
      platform_test::PressButton(dialog, IDOK);
    });
    EnterHighscore(2, static_cast<WORD>(score));
    for (HWND window : HallWindows()) DestroyWindow(window);
  }
  int EntryReplays() const {
    int count = 0;
    for (const auto& item : fs::directory_iterator(fs::path(path_).parent_path())) {
      const std::string name = item.path().filename().string();
      count += name.starts_with("tumbix-replay-") && name != "tumbix-replay-last.rpl";
    }
    return count;
  }
};

TEST_F(StoredReplayTest, AnEntrysReplayAndTheLastGameAreKeptAndDroppedEntriesLoseTheirs) {
  std::vector<unsigned> scores(kHighscoreCount, 0);
  WriteHighscoreFile(FileWithScores(scores));
  EndGame(100, "First");
  ASSERT_TRUE(ReadHighscores());
  const HighscoreEntry first = highscores[0];
  ASSERT_EQ(first.name, "First");
  std::string reason;
  const std::optional<Replay> kept = ReadReplayFile(EntryReplayPath(first), reason);
  ASSERT_TRUE(kept) << reason;
  EXPECT_EQ(kept->player, "First");
  EXPECT_EQ(Bytes(LastReplayPath()), Bytes(EntryReplayPath(first)));
  EXPECT_EQ(EntryReplays(), 1);
  // Twenty better games push the first out of the twenty: its replay goes with it.
  for (unsigned k = 0; k < kHighscoreCount; ++k) EndGame(200 + k, "Better");
  EXPECT_FALSE(fs::exists(EntryReplayPath(first)));
  EXPECT_EQ(EntryReplays(), kHighscoreCount);
  // A game that does not enter leaves only the last game's replay, without a name.
  EndGame(1, "Low");
  ASSERT_TRUE(ReadReplayFile(LastReplayPath(), reason));
  EXPECT_EQ(ReadReplayFile(LastReplayPath(), reason)->player, "");
  EXPECT_EQ(EntryReplays(), kHighscoreCount);
  EXPECT_TRUE(ShownTexts().empty());
}

TEST_F(StoredReplayTest, ALinkPlantedInPlaceOfTheReplayIsNotFollowed) {
  WriteHighscoreFile(FileWithScores(std::vector<unsigned>(kHighscoreCount, 0)));
  const fs::path victim = fs::path(path_).parent_path() / "victim.txt";
  { std::ofstream(victim) << "mine"; }
  // A folder that others may write, as a shared folder is: a link there is not followed.
  fs::permissions(fs::path(path_).parent_path(), fs::perms::others_write, fs::perm_options::add);
  fs::create_symlink(victim, LastReplayPath());
  EndGame(50, "Ann");
  fs::permissions(fs::path(path_).parent_path(), fs::perms::others_write, fs::perm_options::remove);
  EXPECT_EQ(Bytes(victim.string()), "mine");
}

// Choosing an entry in the window: one without a replay is told so; one with a replay goes to
// the main window's Watch, and the window closes for it.
TEST_F(StoredReplayTest, ChoosingAnEntryInTheWindowWatchesItsReplayOrSaysThereIsNone) {
  WriteHighscoreFile(FileWithScores(std::vector<unsigned>(kHighscoreCount, 0)));
  EndGame(100, "Ann");
  ShowHighscores();
  ASSERT_EQ(HallWindows().size(), 1u);
  HWND hall = HallWindows()[0];
  const std::string annsReplay = EntryReplayPath(highscores[0]);
  // The second entry (a score of 0) has none.
  platform_test::PressKey(hall, VK_DOWN);
  platform_test::PressKey(hall, VK_DOWN);
  platform_test::PressKey(hall, VK_RETURN);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"No replay was kept of this game."});
  EXPECT_FALSE(replayToWatch);
  platform_test::PressKey(hall, VK_UP);
  platform_test::PressKey(hall, VK_RETURN);
  ASSERT_TRUE(replayToWatch);
  EXPECT_EQ(replayToWatch->player, "Ann");
  EXPECT_EQ(replayToWatchPath, annsReplay);
  EXPECT_TRUE(HallWindows().empty()) << "the window closes for the Watch";
  replayToWatch.reset();
}

}  // namespace
