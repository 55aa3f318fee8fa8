// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: what each argument list asks for, and the zoom and key repeat values that
// fall back to their defaults with a message.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

using Action = CommandLine::Action;

// One row of the first table. `name` becomes the last part of the test's full name, as in
// Cases/ParseTest.ArgumentsAskForTheirAction/Zoom, so within a table it must be unique and hold
// only letters, digits and underscores.
struct ParseCase {
  const char* name;
  std::vector<std::string> arguments;
  Action action;
  // This and `zoom` are compared for refused rows too, so a row with Action::Usage also states
  // that nothing of the refused arguments is kept: "--check-figures a b" must leave the file name
  // empty, and "--zoom 5" the zoom.
  std::string figureFile;
  // Kept as the text that was typed, since "auto" is allowed beside the numbers; ZoomFactor turns
  // such a text into a number and has its own table below.
  std::string zoom;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseCase. Without it a failing row would be printed as raw bytes instead of by its name.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, ArgumentsAskForTheirAction) {
  const ParseCase& c = GetParam();
  const CommandLine line = ParseCommandLine(c.arguments);
  EXPECT_EQ(line.action, c.action);
  EXPECT_EQ(line.figureFile, c.figureFile);
  EXPECT_EQ(line.zoom, c.zoom);
  // Ties the message to the action in both directions: a refused line must say why, and an
  // accepted one must carry no message. For "--zoom 2" both sides are true, for "--zoom 5" both
  // are false.
  EXPECT_EQ(line.error.empty(), c.action != Action::Usage);
}

// The option's value may be the next argument or follow an equals sign, so "--zoom 2" and
// "--zoom=3" both run the game. The arguments exclude the program's own name: the empty list is
// the plain start. The lambda at the end gives each test its row's name in place of a running
// number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTest,
    testing::Values(
        ParseCase{"Nothing", {}, Action::Run, "", ""},
        ParseCase{"Help", {"--help"}, Action::Help, "", ""},
        ParseCase{"Version", {"--version"}, Action::Version, "", ""},
        ParseCase{
            "CheckFigures", {"--check-figures", "a b.fig"}, Action::CheckFigures, "a b.fig", ""},
        ParseCase{"Zoom", {"--zoom", "2"}, Action::Run, "", "2"},
        ParseCase{"ZoomWithEquals", {"--zoom=3"}, Action::Run, "", "3"},
        ParseCase{"ZoomAuto", {"--zoom", "auto"}, Action::Run, "", "auto"},
        // A bad --zoom is refused as every other bad option is (exit 2), also when empty.
        ParseCase{"ZoomOutOfRange", {"--zoom", "5"}, Action::Usage, "", ""},
        ParseCase{"ZoomOfZero", {"--zoom=0"}, Action::Usage, "", ""},
        ParseCase{"ZoomEmptyAfterEquals", {"--zoom="}, Action::Usage, "", ""},
        ParseCase{"ZoomEmpty", {"--zoom", ""}, Action::Usage, "", ""},
        ParseCase{"ZoomNoNumber", {"--zoom", "big"}, Action::Usage, "", ""},
        ParseCase{"ZoomWithoutNumber", {"--zoom"}, Action::Usage, "", ""},
        ParseCase{"CheckFiguresWithoutFile", {"--check-figures"}, Action::Usage, "", ""},
        ParseCase{"CheckFiguresWithTwoFiles", {"--check-figures", "a", "b"}, Action::Usage, "", ""},
        ParseCase{"VersionWithMore", {"--version", "--help"}, Action::Usage, "", ""},
        ParseCase{"UnknownOption", {"--fullscreen"}, Action::Usage, "", ""},
        ParseCase{"PlainWord", {"tumbix.fig"}, Action::Usage, "", ""},
        ParseCase{"SingleDash", {"-h"}, Action::Usage, "", ""}),
    [](const testing::TestParamInfo<ParseCase>& test) { return std::string(test.param.name); });

// The playtest's options: what they set, and the values they refuse.
struct PlaytestParseCase {
  const char* name;
  std::vector<std::string> arguments;
  Action action;
  // Expected values in the order of the numbers that end a row: "Defaults" reads 100 games, level
  // 0, a field 12 wide and 20 high, then seed 1. In rows with Action::Usage the zeros only fill
  // the places, as the test returns before it compares them.
  int games, level, width, height;
  // Unsigned and 32 bits wide, because the table goes up to 4294967295, which a 32-bit int cannot
  // hold.
  std::uint32_t seed;
};

void PrintTo(const PlaytestParseCase& c, std::ostream* out) { *out << c.name; }

class PlaytestParseTest : public testing::TestWithParam<PlaytestParseCase> {};

TEST_P(PlaytestParseTest, OptionsSetTheGamesOrAskForTheUsage) {
  const PlaytestParseCase& c = GetParam();
  const CommandLine line = ParseCommandLine(c.arguments);
  EXPECT_EQ(line.action, c.action);
  // For a refused line only the action and the presence of a message count. The return keeps the
  // filler zeros of such rows from being compared with the parsed options.
  if (c.action != Action::Playtest) {
    EXPECT_FALSE(line.error.empty());
    return;
  }
  // Fixed here rather than held in the row, so each row that expects Action::Playtest has to name
  // set.fig as its file.
  EXPECT_EQ(line.figureFile, "set.fig");
  EXPECT_EQ(line.playtest.games, c.games);
  EXPECT_EQ(line.playtest.level, c.level);
  EXPECT_EQ(line.playtest.width, c.width);
  EXPECT_EQ(line.playtest.height, c.height);
  EXPECT_EQ(line.playtest.seed, c.seed);
  // No row sets a piece limit, so this is the default, and it must hold whichever of the other
  // options are given.
  EXPECT_EQ(line.playtest.pieceLimit, 10000);
}

// A plain TEST may share the name with the parameterised fixture: the table's tests are registered
// as Cases/PlaytestParseTest, so the two suites stay apart. Looking ahead is on unless the switch
// is given, and the switch without --playtest is refused.
TEST(PlaytestParseTest, TheNoLookaheadSwitchGoesWithThePlaytestOnly) {
  EXPECT_TRUE(ParseCommandLine({"--playtest", "set.fig"}).playtest.lookahead);
  const CommandLine quick = ParseCommandLine({"--playtest", "set.fig", "--no-lookahead"});
  EXPECT_EQ(quick.action, Action::Playtest);
  EXPECT_FALSE(quick.playtest.lookahead);
  const CommandLine alone = ParseCommandLine({"--no-lookahead"});
  EXPECT_EQ(alone.action, Action::Usage);
  // The message has to name the option at fault; its other words are left free, so rewording it
  // does not break the test.
  EXPECT_NE(alone.error.find("--no-lookahead"), std::string::npos) << alone.error;
}

// The rows stand on both sides of the limits: level 10 is taken and 11 refused; widths 6 and 29
// are taken and 5 refused; heights 6 and 22 are taken and 23 refused. A size is width first, so
// "29x6" means 29 columns and 6 rows. Options may also come before --playtest and its file.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaytestParseTest,
    testing::Values(
        PlaytestParseCase{
            "Defaults", {"--playtest", "set.fig"}, Action::Playtest, 100, 0, 12, 20, 1},
        PlaytestParseCase{"AllOptions",
                          {"--playtest", "set.fig", "--games", "7", "--level", "10", "--size",
                           "29x6", "--seed", "4294967295"},
                          Action::Playtest,
                          7,
                          10,
                          29,
                          6,
                          4294967295u},
        PlaytestParseCase{"OptionsBeforeTheFile",
                          {"--size", "6x22", "--playtest", "set.fig"},
                          Action::Playtest,
                          100,
                          0,
                          6,
                          22,
                          1},
        PlaytestParseCase{"NoFile", {"--playtest"}, Action::Usage, 0, 0, 0, 0, 0},
        PlaytestParseCase{
            "NoGames", {"--playtest", "set.fig", "--games", "0"}, Action::Usage, 0, 0, 0, 0, 0},
        PlaytestParseCase{"LevelEleven",
                          {"--playtest", "set.fig", "--level", "11"},
                          Action::Usage,
                          0,
                          0,
                          0,
                          0,
                          0},
        PlaytestParseCase{"FieldTooNarrow",
                          {"--playtest", "set.fig", "--size", "5x20"},
                          Action::Usage,
                          0,
                          0,
                          0,
                          0,
                          0},
        PlaytestParseCase{"FieldTooHigh",
                          {"--playtest", "set.fig", "--size", "12x23"},
                          Action::Usage,
                          0,
                          0,
                          0,
                          0,
                          0},
        PlaytestParseCase{"SizeWithoutHeight",
                          {"--playtest", "set.fig", "--size", "12"},
                          Action::Usage,
                          0,
                          0,
                          0,
                          0,
                          0},
        PlaytestParseCase{"SeedNotANumber",
                          {"--playtest", "set.fig", "--seed", "one"},
                          Action::Usage,
                          0,
                          0,
                          0,
                          0,
                          0},
        PlaytestParseCase{"GamesWithoutPlaytest", {"--games", "5"}, Action::Usage, 0, 0, 0, 0, 0},
        PlaytestParseCase{"PlaytestWithZoom",
                          {"--playtest", "set.fig", "--zoom", "2"},
                          Action::Usage,
                          0,
                          0,
                          0,
                          0,
                          0},
        PlaytestParseCase{"GamesWithoutNumber",
                          {"--playtest", "set.fig", "--games"},
                          Action::Usage,
                          0,
                          0,
                          0,
                          0,
                          0}),
    [](const testing::TestParamInfo<PlaytestParseCase>& test) {
      return std::string(test.param.name);
    });

// The seed of every game and the replays: what each command line asks for.
struct ReplayParseCase {
  const char* name;
  std::vector<std::string> arguments;
  Action action;
  // Optional, so that a line without --seed (nullopt) differs from one that gives a seed; no
  // number has to be set aside to mean "none".
  std::optional<std::uint32_t> seed;
  std::string replayFile;
};

class ReplayParseTest : public testing::TestWithParam<ReplayParseCase> {};

TEST_P(ReplayParseTest, SeedsAndReplaysAreTakenAsGiven) {
  const ReplayParseCase& c = GetParam();
  const CommandLine line = ParseCommandLine(c.arguments);
  // The parser's message is added to a failure, which shows why a line that should be accepted was
  // refused.
  EXPECT_EQ(line.action, c.action) << line.error;
  // Refused rows end here: their seed and replay file are fillers and are not compared.
  if (c.action == Action::Usage) return;
  EXPECT_EQ(line.seed, c.seed);
  EXPECT_EQ(line.replayFile, c.replayFile);
}

// The largest seed taken is 4294967295; 4294967296 is one more than 32 bits hold and must be
// refused, not wrapped round to 0. --seed fills `seed` of the command line with --playtest as
// well, beside the playtest's own seed checked above. --verify needs a --replay file, and the two
// may come in either order, but not with --zoom.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayParseTest,
    testing::Values(
        ReplayParseCase{"SeedForEveryGame", {"--seed", "77"}, Action::Run, 77u, ""},
        ReplayParseCase{"LargestSeedWithZoom",
                        {"--zoom", "2", "--seed", "4294967295"},
                        Action::Run,
                        4294967295u,
                        ""},
        ReplayParseCase{
            "SeedOfThePlaytest", {"--playtest", "a.fig", "--seed", "5"}, Action::Playtest, 5u, ""},
        ReplayParseCase{"Watch", {"--replay", "a.rpl"}, Action::Run, std::nullopt, "a.rpl"},
        ReplayParseCase{
            "Verify", {"--verify", "--replay", "a.rpl"}, Action::Verify, std::nullopt, "a.rpl"},
        ReplayParseCase{"VerifyAlone", {"--verify"}, Action::Usage, std::nullopt, ""},
        ReplayParseCase{"ReplayWithoutFile", {"--replay"}, Action::Usage, std::nullopt, ""},
        ReplayParseCase{"VerifyWithZoom",
                        {"--replay", "a.rpl", "--verify", "--zoom", "2"},
                        Action::Usage,
                        std::nullopt,
                        ""},
        ReplayParseCase{"ReplayAndPlaytest",
                        {"--replay", "a.rpl", "--playtest", "a.fig"},
                        Action::Usage,
                        std::nullopt,
                        ""},
        ReplayParseCase{"SeedTooLarge", {"--seed", "4294967296"}, Action::Usage, std::nullopt, ""}),
    [](const testing::TestParamInfo<ReplayParseCase>& test) {
      return std::string(test.param.name);
    });

// Shared by the zoom and the key repeat tests. `value` is the expected result, which for a refused
// text is the fallback: 1 for the zoom, 0 for the repeat.
struct NumberCase {
  const char* name;
  std::string text;
  int value;
  bool message;  // a message on standard error
};

void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.name; }

class ZoomTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ZoomTest, WholeNumbersOneToFourElseOneWithAMessage) {
  const NumberCase& c = GetParam();
  // Capturing must begin before the call and end after it, and only one capture may be open at a
  // time. The check in between is an EXPECT, which carries on after a failure, so the capture is
  // closed in either case.
  testing::internal::CaptureStderr();
  EXPECT_EQ(ZoomFactor(c.text, "--zoom"), c.value);
  const std::string err = testing::internal::GetCapturedStderr();
  if (c.message) {
    // The whole message is compared, with its line end. The second argument of ZoomFactor comes
    // back in it as the name of the setting: for "9" it begins with tumbix: --zoom "9".
    EXPECT_EQ(err, "tumbix: --zoom \"" + c.text +
                       "\" is neither auto nor a whole number from 1 to 4; zoom 1 is used\n");
  } else {
    EXPECT_EQ(err, "");
  }
}

// An empty text is refused with a message here, while the key repeat below takes it as unset.
// "auto" gives kAutoZoom without a message, but only in small letters: "AUTO" falls back to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomTest,
    testing::Values(NumberCase{"One", "1", 1, false}, NumberCase{"Two", "2", 2, false},
                    NumberCase{"Four", "4", 4, false}, NumberCase{"Nine", "9", 1, true},
                    NumberCase{"Zero", "0", 1, true}, NumberCase{"Letters", "abc", 1, true},
                    NumberCase{"Fraction", "2.5", 1, true}, NumberCase{"Empty", "", 1, true},
                    NumberCase{"Negative", "-2", 1, true},
                    NumberCase{"Auto", "auto", kAutoZoom, false},
                    NumberCase{"AutoInCapitals", "AUTO", 1, true}),
    [](const testing::TestParamInfo<NumberCase>& test) { return std::string(test.param.name); });

class RepeatTest : public testing::TestWithParam<NumberCase> {};

TEST_P(RepeatTest, MillisecondsElseTheDesktopsRepeat) {
  const NumberCase& c = GetParam();
  testing::internal::CaptureStderr();
  EXPECT_EQ(RepeatMilliseconds(c.text, "repeatrate"), c.value);
  const std::string err = testing::internal::GetCapturedStderr();
  // The value alone cannot tell an unset text from a refused one, since both give 0; the message
  // on standard error is what separates them.
  EXPECT_EQ(!err.empty(), c.message) << err;
  if (c.message) {
    // Only the setting's name and the refused text are looked for, such as repeatrate "10001", so
    // the rest of the message may change freely.
    EXPECT_NE(err.find("repeatrate \"" + c.text + "\""), std::string::npos) << err;
  }
}

// The longest time taken is 10000; 10001 falls back to 0. "0" is refused with a message although
// its result is 0 too, because 0 stands for the desktop's own repeat.
INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatTest,
    testing::Values(NumberCase{"Unset", "", 0, false}, NumberCase{"Thirty", "30", 30, false},
                    NumberCase{"Longest", "10000", 10000, false},
                    NumberCase{"TooLong", "10001", 0, true}, NumberCase{"Zero", "0", 0, true},
                    NumberCase{"Word", "fast", 0, true}),
    [](const testing::TestParamInfo<NumberCase>& test) { return std::string(test.param.name); });

}  // namespace
