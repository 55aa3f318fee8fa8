// SPDX-License-Identifier: GPL-3.0-or-later
// `tumbix --check-figures FILE`, run as people who write figure files run it: the built program
// in a shell without a display.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "figures/tests/scratch_files.h"
#include "tests/support/program_run.h"

namespace {

// Two figures, each with its level, four hexadecimal words, four decimal numbers, a block name and
// a word telling whether more figures follow. The check reports their levels as "1 2". Cases below
// reuse this text where a file must be refused for some reason other than its content.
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

// Found by GoogleTest through the argument's namespace, so a failure prints the case's name
// instead of the raw bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class CheckFigures : public testing::TestWithParam<CheckCase> {
 protected:
  // GoogleTest builds a new fixture for each case, so no case finds a file written by another.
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
  // Repeats because the message for a missing file holds the path twice. The 6 below is the length
  // of "{file}".
  for (std::size_t place = err.find("{file}"); place != std::string::npos;
       place = err.find("{file}", place))
    err.replace(place, 6, path);
  EXPECT_EQ(run.err, err);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckFigures,
    testing::Values(
        CheckCase{"WorkedExamplePasses", kWorkedExample, 0, "2 figures: levels 1 2\n", ""},
        CheckCase{"WarningIsShownAndTheFileStillPasses",
                  "1 0x1 0x1 0x1 0x1 5 5 5 5 PURPLEBLOCK LAST\n", 0, "1 figure: level 1\n",
                  "Error: Warning: Figure 1 have no valid bitmap (PURPLEBLOCK)!\n"},
        CheckCase{"BrokenFileFailsWithItsMessageAndTheStartUpMessage",
                  "1\n0x0C0C0000\nxyz\n0x0C0C0000\n", 1, "",
                  "Error: Number expected in line 3 column 4.\nError: Error in figure file "
                  "\"{file}\".\n"},
        CheckCase{"FailedGameCheckFails", "2 0x1 0x1 0x1 0x1 5 5 5 5 REDBLOCK LAST\n", 1, "",
                  "Error: At least one figure must start at level 1.\nError: Error in figure file "
                  "\"{file}\".\n"},
        CheckCase{"MissingFileFailsWithTheStartUpMessageAndTheReason", nullptr, 1, "",
                  "Error: Error in figure file \"{file}\".\ntumbix: {file}: No such file or "
                  "directory\n"}),
    [](const testing::TestParamInfo<CheckCase>& test) { return std::string(test.param.name); });

// Files the check cannot read: it says why at once, in the system's words where it has them.
// Each makes its file in the scratch directory and gives its path.
struct UnreadableCase {
  const char* name;
  // A plain function pointer, so the lambdas given here cannot capture anything. An empty result
  // means that the file could not be made unreadable, and the test is then skipped.
  std::string (*make)(const ScratchDirectory& scratch);
  const char* reason;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

class CheckFiguresUnreadable : public testing::TestWithParam<UnreadableCase> {
 protected:
  ScratchDirectory scratch;
};

TEST_P(CheckFiguresUnreadable, FailsAtOnceAndSaysWhy) {
  const UnreadableCase& c = GetParam();
  const std::string path = c.make(scratch);
  if (path.empty()) GTEST_SKIP() << "the file cannot be made unreadable here (running as root)";
  const ProgramRun run = RunProgram(scratch, "--check-figures " + Quoted(path));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  // The path is known only once the file is made, so the expected text is put together here
  // instead of in the table.
  EXPECT_EQ(run.err, "Error: Error in figure file \"" + path + "\".\ntumbix: " + path + ": " +
                         c.reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckFiguresUnreadable,
    testing::Values(
        UnreadableCase{"FifoWithoutWriter",
                       [](const ScratchDirectory& scratch) {
                         const std::string path = (scratch.path() / "fifo.fig").string();
                         // Opening a FIFO for reading normally waits until a writer appears, and
                         // none ever does here, so a check that simply opened the file would hang.
                         mkfifo(path.c_str(), 0600);
                         return path;
                       },
                       "Not a regular file"},
        UnreadableCase{"Directory",
                       [](const ScratchDirectory& scratch) {
                         std::filesystem::create_directory(scratch.path() / "directory.fig");
                         return (scratch.path() / "directory.fig").string();
                       },
                       "Is a directory"},
        UnreadableCase{"Device", [](const ScratchDirectory&) { return std::string("/dev/zero"); },
                       "Not a regular file"},
        // Its first bytes are a good figure file; its size is 2937 in the low 32 bits.
        UnreadableCase{"SparseFileOf4GiBAnd2937Bytes",
                       [](const ScratchDirectory& scratch) {
                         const std::string path = scratch.Write("huge.fig", kWorkedExample);
                         // Widened before the shift, which would overflow a 32-bit int. The size
                         // is 4294967296 + 2937 = 4294970233 bytes; cut to 32 bits it would look
                         // like 2937 and the file could pass as a small one. Growing the file this
                         // way leaves a hole, so it needs hardly any disk space where sparse files
                         // are supported.
                         std::filesystem::resize_file(path, (std::uintmax_t(4) << 30) + 2937);
                         return path;
                       },
                       "File too large"},
        UnreadableCase{"NoPermission",
                       [](const ScratchDirectory& scratch) {
                         const std::string path = scratch.Write("secret.fig", kWorkedExample);
                         chmod(path.c_str(), 0);
                         // Root may read a file even with mode 0, so the permission is tested
                         // instead of assumed.
                         return access(path.c_str(), R_OK) == 0 ? std::string() : path;
                       },
                       "Permission denied"}),
    [](const testing::TestParamInfo<UnreadableCase>& test) {
      return std::string(test.param.name);
    });

TEST(CheckFiguresCommand, ShippedFileBesideTheProgramPasses) {
  ScratchDirectory scratch;
  const std::string shipped =
      (std::filesystem::path(TUMBIX_PROGRAM).parent_path() / "tumbix.fig").string();
  const ProgramRun run = RunProgram(scratch, "--check-figures " + Quoted(shipped));
  EXPECT_EQ(run.exitCode, 0);
  // One level per figure, in file order, so adding, removing or moving a figure in the shipped set
  // changes this line.
  EXPECT_EQ(run.out, "15 figures: levels 1 1 1 1 1 1 1 3 3 5 5 7 7 9 9\n");
  EXPECT_EQ(run.err, "");
}

// A file named with an extension in another case is found, as the file boxes find it: a set
// saved as "myset.FIG" is checked and played as "myset.fig", and the other way round.
TEST(CheckFiguresCommand, FindsAFileWhoseExtensionDiffersOnlyInCase) {
  // Two commands with two spellings each make four runs. A single game keeps the playtest short.
  for (const auto& [command, options] :
       {std::pair{"--check-figures", ""}, std::pair{"--playtest", " --games 1"}}) {
    for (const auto& [saved, named] :
         {std::pair{"myset.FIG", "myset.fig"}, std::pair{"other.fig", "other.Fig"}}) {
      // A new directory for each run, so the saved spelling is the only one present.
      ScratchDirectory scratch;
      const std::string path = scratch.Write(saved, kWorkedExample);
      // Differs from the saved path in the case of the extension alone; a file system that tells
      // case apart has no file of this name.
      const std::string typed = (std::filesystem::path(path).parent_path() / named).string();
      const ProgramRun run =
          RunProgram(scratch, std::string(command) + " " + Quoted(typed) + options);
      // Standard output is not compared, since the two commands share this check.
      EXPECT_EQ(run.exitCode, 0) << command << " " << named << ": " << run.err;
      EXPECT_EQ(run.err, "") << command << " " << named;
    }
  }
}

// The sets in sets/ beside the built program, as a player checks them after changing one.
struct ShippedSetCase {
  const char* file;
  const char* out;
};

void PrintTo(const ShippedSetCase& c, std::ostream* out) { *out << c.file; }

class CheckShippedSet : public testing::TestWithParam<ShippedSetCase> {};

TEST_P(CheckShippedSet, PassesBesideTheProgram) {
  // The set is read from beside the program; the scratch directory is there because RunProgram
  // takes one.
  ScratchDirectory scratch;
  const std::string set =
      (std::filesystem::path(TUMBIX_PROGRAM).parent_path() / "sets" / GetParam().file).string();
  const ProgramRun run = RunProgram(scratch, "--check-figures " + Quoted(set));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, GetParam().out);
  EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Sets, CheckShippedSet,
    testing::Values(ShippedSetCase{"classic.fig", "7 figures: levels 1 1 1 1 1 1 1\n"},
                    ShippedSetCase{"gentle.fig", "4 figures: levels 1 1 1 1\n"},
                    ShippedSetCase{"hard.fig", "12 figures: levels 1 1 1 1 1 1 3 3 3 5 7 9\n"}),
    [](const testing::TestParamInfo<ShippedSetCase>& test) {
      // Test names may not contain a dot, so "classic.fig" becomes "classic".
      return std::string(test.param.file).substr(0, std::string(test.param.file).find('.'));
    });

TEST(CheckFiguresCommand, MissingFileArgumentShowsTheUsage) {
  ScratchDirectory scratch;
  const ProgramRun run = RunProgram(scratch, "--check-figures");
  // Wrong usage gives 2, which a script can tell from the 1 of a file that fails the check.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  // Compares only the beginning, so the options listed in the usage text can change without
  // breaking this test.
  EXPECT_TRUE(
      run.err.starts_with("tumbix: --check-figures takes one file and stands alone\nusage: tumbix"))
      << run.err;
}

}  // namespace
