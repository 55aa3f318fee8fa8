// `tumbix --check-figures FILE`, run as people who write figure files run it: the built program
// in a shell without a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "figures/tests/scratch_files.h"
#include "tests/support/program_run.h"

namespace {

const char* const kWorkedExample =
    "1\n0x0C0C0000\n0x0C0C0000\n0x0C0C0000\n0x0C0C0000\n10\n10\n10\n10\nREDBLOCK\nNOTLAST\n"
    "2\n0x000F0000\n0x04040404\n0x000F0000\n0x04040404\n20\n30\n20\n30\nBLUEBLOCK\nLAST\n";

// A figure file and what the check says about it; "{file}" in the expected error output
// stands for the path given on the command line.
struct CheckCase {
  const char* name;
  const char* content;  // written into the file checked; nullptr: the file does not exist
  int exitCode;
  std::string out;
  std::string err;
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class CheckFigures : public testing::TestWithParam<CheckCase> {
 protected:
  ScratchDirectory scratch;
};

TEST_P(CheckFigures, ReportsOnTheFile) {
  const CheckCase& c = GetParam();
  const std::string path = c.content != nullptr ? scratch.Write("checked.fig", c.content)
                                                : (scratch.path() / "no-such-figures.fig").string();
  const ProgramRun run = RunProgram(scratch, "--check-figures " + Quoted(path));
  EXPECT_EQ(run.exitCode, c.exitCode);
  EXPECT_EQ(run.out, c.out);
  std::string err = c.err;
  if (const std::size_t place = err.find("{file}"); place != std::string::npos) err.replace(place, 6, path);
  EXPECT_EQ(run.err, err);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckFigures,
    testing::Values(
        CheckCase{"WorkedExamplePasses", kWorkedExample, 0, "2 figures: levels 1 2\n", ""},
        CheckCase{"WarningIsShownAndTheFileStillPasses", "1 0x1 0x1 0x1 0x1 5 5 5 5 PURPLEBLOCK LAST\n", 0,
                  "1 figure: level 1\n", "Error: Warning: Figure 1 have no valid bitmap (PURPLEBLOCK)!\n"},
        CheckCase{"BrokenFileFailsWithItsMessageAndTheStartUpMessage", "1\n0x0C0C0000\nxyz\n0x0C0C0000\n", 1, "",
                  "Error: Number expected in line 3 column 4.\nError: Error in figure file \"{file}\".\n"},
        CheckCase{"FailedGameCheckFails", "2 0x1 0x1 0x1 0x1 5 5 5 5 REDBLOCK LAST\n", 1, "",
                  "Error: At least one figure must start at level 1.\nError: Error in figure file \"{file}\".\n"},
        CheckCase{"MissingFileFailsWithTheStartUpMessageOnly", nullptr, 1, "",
                  "Error: Error in figure file \"{file}\".\n"}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(CheckFiguresCommand, ShippedFileBesideTheProgramPasses) {
  ScratchDirectory scratch;
  const std::string shipped = (std::filesystem::path(TUMBIX_PROGRAM).parent_path() / "tumbix.fig").string();
  const ProgramRun run = RunProgram(scratch, "--check-figures " + Quoted(shipped));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "15 figures: levels 1 1 1 1 1 1 1 3 3 5 5 7 7 9 9\n");
  EXPECT_EQ(run.err, "");
}

TEST(CheckFiguresCommand, MissingFileArgumentShowsTheUsage) {
  ScratchDirectory scratch;
  const ProgramRun run = RunProgram(scratch, "--check-figures");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with("tumbix: --check-figures takes one file and stands alone\nusage: tumbix")) << run.err;
}

}  // namespace
