// SPDX-License-Identifier: GPL-3.0-or-later
// The program's options, run as people run them from a shell without a display.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/program_run.h"

namespace {

TEST(CommandLine, HelpListsEveryOptionOnALineOfItsOwn) {
  ScratchDirectory scratch;
  const ProgramRun run = RunProgram(scratch, "--help");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  std::istringstream lines(run.out);
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line, "usage: tumbix [option]");
  std::string options;
  while (std::getline(lines, line)) options += line.substr(0, line.find(' ', 2)) + ";";
  EXPECT_EQ(options,
            "  --help;  --version;  --check-figures;  --playtest;  --games;  --level;  --size;  "
            "--seed;  --no-lookahead;  --zoom;");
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
  ASSERT_NE(usage, std::string::npos) << run.err;
  EXPECT_TRUE(run.err.starts_with("tumbix: ")) << run.err;
  EXPECT_EQ(run.err.substr(usage), help.out);
}

INSTANTIATE_TEST_SUITE_P(Cases, WrongCommandLine,
                         testing::Values("--bogus", "-z", "figures.fig", "--zoom",
                                         "--version --help", "--check-figures a.fig b.fig"));

}  // namespace
