// SPDX-License-Identifier: GPL-3.0-or-later
// The program's options, run as people run them from a shell without a display.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/playtest.h"
#include "highscore/replay_file.h"
#include "tests/support/program_run.h"

namespace {

// Checks the program's command line by running it in a scratch directory and comparing exit code,
// standard output and standard error. Help and version are compared with fixed text, and refused
// command lines with the program's own help output. For replay verification, SquaresGame plays a
// scripted game in the engine to learn its end. Each case then alters the replay or the figure
// text before both are written for the program to read.
TEST(CommandLine, HelpListsEveryOptionOnALineOfItsOwn) {
  ScratchDirectory scratch;
  const ProgramRun run = RunProgram(scratch, "--help");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  std::istringstream lines(run.out);
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line, "usage: tumbix [option]");
  // The search for a space starts at index 2, past the indent, so "  --seed N" is cut to "
  // --seed". The usage line is already consumed, and a line without a later space is kept whole.
  std::string options;
  while (std::getline(lines, line)) options += line.substr(0, line.find(' ', 2)) + ";";
  // Order counts as well as presence, so a new or moved option must be entered here too.
  EXPECT_EQ(options,
            "  --help;  --version;  --check-figures;  --playtest;  --games;  --level;  --size;  "
            "--seed;  --no-lookahead;  --replay;  --verify;  --zoom;");
}

TEST(CommandLine, VersionNamesTheProgramAndItsVersion) {
  ScratchDirectory scratch;
  const ProgramRun run = RunProgram(scratch, "--version");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "Tumbix 1.00\n");
  EXPECT_EQ(run.err, "");
}

// A command line that is not understood: the usage on standard error, exit 2, no window.
class WrongCommandLine : public testing::TestWithParam<const char*> {};

TEST_P(WrongCommandLine, ShowsTheUsageOnStandardErrorAndExits2) {
  ScratchDirectory scratch;
  const ProgramRun help = RunProgram(scratch, "--help");
  const ProgramRun run = RunProgram(scratch, GetParam());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  const std::size_t usage = run.err.find("usage: tumbix");
  // This has to stop the test: substr below throws when given npos.
  ASSERT_NE(usage, std::string::npos) << run.err;
  EXPECT_TRUE(run.err.starts_with("tumbix: ")) << run.err;
  // Compares through to the end, so nothing may follow the usage text.
  EXPECT_EQ(run.err.substr(usage), help.out);
}

INSTANTIATE_TEST_SUITE_P(Cases, WrongCommandLine,
                         testing::Values("--bogus", "-z", "figures.fig", "--zoom",
                                         "--version --help", "--check-figures a.fig b.fig",
                                         "--verify", "--replay", "--games 3 --seed 4",
                                         "--replay a.rpl --verify --zoom 2",
                                         "--replay a.rpl --version", "--seed x"));

// Squares that drop in the middle and land: a whole game, with its end as the game had it.
constexpr const char* kSquares =
    "1 0x06060000 0x06060000 0x06060000 0x06060000 6 6 6 6 YELLOWBLOCK LAST\n";

Replay SquaresGame() {
  Replay replay;
  replay.seed = 8;
  replay.setName = "squares.fig";
  // Ties the replay to the exact figure text; even an appended "# changed" line must make
  // verification fail.
  replay.setHash = FigureSetHash(kSquares);
  std::uint32_t time = 0;
  for (int i = 0; i < 30; ++i) {
    for (const ReplayAction action :
         {ReplayAction::kLeft, ReplayAction::kDrop, ReplayAction::kTick, ReplayAction::kTick}) {
      // The time is raised before it is stored, so the 120 events run from 100 to 12000.
      replay.events.push_back({action, time += 100});
    }
  }
  // Must describe the same figure as kSquares, because the program reads that text while the
  // expected end is computed from this record.
  FigureRecord square;
  square.level = 1;
  square.turns = {0x06060000, 0x06060000, 0x06060000, 0x06060000};
  square.points = {6, 6, 6, 6};
  const PlaytestGame game = ReplayRecordedGame(std::span(&square, 1), replay);
  replay.lines = game.lines;
  replay.score = game.score;
  replay.pieces = game.pieces;
  return replay;
}

// Each case: what is done to the game's file, the exit code and what standard output holds.
struct VerifyCase {
  const char* what;
  void (*change)(Replay& replay, std::string& figures);
  int exitCode;
  // A printf format for up to six numbers, the game's three and then the file's; a shorter format
  // ignores the rest.
  const char* out;
};

// GoogleTest finds this by argument-dependent lookup and shows the description in place of the
// struct's bytes.
void PrintTo(const VerifyCase& c, std::ostream* out) { *out << c.what; }

class VerifyReplay : public testing::TestWithParam<VerifyCase> {};

TEST_P(VerifyReplay, PrintsTheEndAndTellsWhetherItIsTheFiles) {
  ScratchDirectory scratch;
  Replay replay = SquaresGame();
  ASSERT_GT(replay.pieces, 5u);
  std::string figures = kSquares;
  // Runs after the hash and totals are set and before the files are written, so a change leaves
  // the two in disagreement.
  GetParam().change(replay, figures);
  scratch.Write("squares.fig", figures);
  scratch.Write("game.rpl", ReplayText(replay));
  const ProgramRun run = RunProgram(
      scratch, "--replay " + Quoted((scratch.path() / "game.rpl").string()) + " --verify");
  EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err;
  // The game's end, then the file's.
  const Replay game = SquaresGame();
  // The longest format has 73 fixed characters; six 20-digit numbers bring it to 193, which fits
  // with the terminator.
  char expected[200];
  std::snprintf(
      expected, sizeof expected, GetParam().out, static_cast<unsigned long long>(game.lines),
      static_cast<unsigned long long>(game.score), static_cast<unsigned long long>(game.pieces),
      static_cast<unsigned long long>(replay.lines), static_cast<unsigned long long>(replay.score),
      static_cast<unsigned long long>(replay.pieces));
  EXPECT_EQ(run.out, expected) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VerifyReplay,
    testing::Values(VerifyCase{"the game as it was", [](Replay&, std::string&) {}, 0,
                               "game.rpl: %llu lines, score %llu, %llu pieces\n"},
                    VerifyCase{"another score in the file",
                               [](Replay& r, std::string&) { r.score += 1; }, 1,
                               "game.rpl: %llu lines, score %llu, %llu pieces\n"
                               "The file says: %llu lines, score %llu, %llu pieces\n"},
                    VerifyCase{"other figures under the set's name",
                               [](Replay&, std::string& figures) { figures += "# changed\n"; }, 1,
                               ""},
                    VerifyCase{"a set whose file is not found",
                               [](Replay& r, std::string&) { r.setName = "other.fig"; }, 1, ""}),
    [](const auto& test) {
      // Test names can't hold spaces, so "the game as it was" becomes "the_game_as_it_was".
      std::string name;
      for (const char c : std::string(test.param.what)) name += std::isalnum(c) ? c : '_';
      return name;
    });

}  // namespace
