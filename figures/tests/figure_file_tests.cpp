// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/game_figures.h"
#include "figures/figure_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/text_scanner.h"
#include "figures/figure_set.h"
#include "figures/tests/scratch_files.h"
#include "platform/test_hooks/test_hooks.h"
#include "resources/resources.h"

namespace {

// Two figures: a square of level 1 worth 10 in every turn, painted red, and a bar of four of
// level 2, lying in turns 0 and 2 and standing in turns 1 and 3, worth 20 or 30, painted blue.
const std::string kWorkedExample =
    "1\n0x0C0C0000\n0x0C0C0000\n0x0C0C0000\n0x0C0C0000\n10\n10\n10\n10\nREDBLOCK\nNOTLAST\n"
    "2\n0x000F0000\n0x04040404\n0x000F0000\n0x04040404\n20\n30\n20\n30\nBLUEBLOCK\nLAST\n";

// The same set as a person may type it: one line, other cases and bases, and comments.
const std::string kHandWritten =
    "# the square\n"
    "1 0x0c0c0000 202113024 0X0C0C0000 0x0c0c0000 10 0xA 10 10 RedBlock notlast # red\n"
    "\t2\t0x000f0000 0x04040404\r\n0x000F0000 0x04040404 20 30 20 30 BLUEBLOCK Last\n"
    "anything after the last figure is not read: 0x \\";

// A figure description of the given level and turns, with a known bitmap.
std::string Figure(const std::string& level,
                   const std::string& turns = "0x0C0C0000 0x0C0C0000 0x0C0C0000 0x0C0C0000",
                   const std::string& name = "REDBLOCK") {
  // The text stops right after the name, with no keyword and no line feed, so a test can add its
  // own ending or leave it off. The points are fixed at 1 2 3 4, and `turns` has to supply four
  // words for the figure to be complete.
  return level + " " + turns + " 1 2 3 4 " + name;
}

// Figures joined with NOTLAST and ended with LAST.
std::string FigureFile(const std::vector<std::string>& figures) {
  std::string file;
  for (std::size_t i = 0; i < figures.size(); ++i) {
    // Comparing i + 1 with the size avoids the wrap that size() - 1 would give for an empty list.
    // Two figures end in NOTLAST and LAST, a single one in LAST alone.
    file += figures[i] + (i + 1 < figures.size() ? " NOTLAST\n" : " LAST\n");
  }
  return file;
}

// The texts of the boxes recorded since the last clearing, in the order shown, so one comparison
// checks wording, number and order together.
std::vector<std::string> ShownTexts() {
  std::vector<std::string> texts;
  for (const platform_test::ShownBox& box : platform_test::ShownBoxes()) texts.push_back(box.text);
  return texts;
}

// Each test gets a fresh scratch directory and an empty `set`. Whatever a test leaves in `set` or
// in the game's set is freed in TearDown, so only sets that a test makes elsewhere need freeing by
// hand.
class FigureFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The names REDBLOCK, BLUEBLOCK and BLACKBOX are looked up among the program's resources, so
    // these have to be registered before a load with game checks.
    RegisterProgramResources();
    platform_test::Reset();
    platform_test::ClearShownBoxes();
  }
  void TearDown() override {
    FreeFigureSet(set);
    ReleaseGameFigures();
    // The module path outlives the fixture, so it is put back to empty. Otherwise a later test
    // would search a scratch directory that belonged to this one.
    platform_test::SetModulePath("");
  }

  // Loads `text` as a figure file into `set`.
  bool Load(const std::string& text, bool gameChecks) {
    // The path that Write gives is a temporary that lives until the end of the full expression, so
    // the pointer from c_str() holds for the whole load. Repeated calls use the same name,
    // figures.fig, which therefore appears in any listing of the directory.
    return LoadFigureFile(scratch.Write("figures.fig", text).c_str(), gameChecks, set);
  }

  // Writes `records` to the file `name` of the scratch directory; gives its path or "" on failure.
  std::string Save(std::span<const FigureRecord> records, const std::string& name = "saved.fig") {
    const std::string path = (scratch.path() / name).string();
    OFSTRUCT openFile;
    // OF_PARSE only fills in the structure with the path and opens nothing, so the destination
    // need not exist yet. WriteFigureFile then takes the file's name from that structure.
    OpenFile(path.c_str(), &openFile, OF_PARSE);
    return WriteFigureFile(records, openFile) ? path : "";
  }

  ScratchDirectory scratch;
  FigureSet set;
};

// Compares levels, turns and points but not bitmap names, because the two texts that describe this
// set spell the names in different cases. The size assertions come first because the records are
// indexed afterwards; a failed assertion leaves this helper but not the test that called it.
void ExpectWorkedExampleSet(const FigureSet& set) {
  ASSERT_EQ(set.count, 2);
  ASSERT_EQ(set.records.size(), 2u);
  const FigureRecord& square = set.records[0];
  EXPECT_EQ(square.level, 1);
  EXPECT_EQ(square.turns,
            (std::array<std::uint32_t, 4>{0x0C0C0000, 0x0C0C0000, 0x0C0C0000, 0x0C0C0000}));
  EXPECT_EQ(square.points, (std::array<std::int16_t, 4>{10, 10, 10, 10}));
  const FigureRecord& bar = set.records[1];
  EXPECT_EQ(bar.level, 2);
  EXPECT_EQ(bar.turns,
            (std::array<std::uint32_t, 4>{0x000F0000, 0x04040404, 0x000F0000, 0x04040404}));
  EXPECT_EQ(bar.points, (std::array<std::int16_t, 4>{20, 30, 20, 30}));
}

TEST_F(FigureFileTest, WorkedExampleReadsAndWritesBackByteForByte) {
  // The length follows from the format. The first figure takes 2 bytes for its level, 4 times 11
  // for turns, 4 times 3 for points, 9 for the name and 8 for NOTLAST, which is 75; the second
  // takes 2 + 44 + 12 + 10 + 5 = 73.
  ASSERT_EQ(kWorkedExample.size(), 148u);
  ASSERT_TRUE(Load(kWorkedExample, false));
  ExpectWorkedExampleSet(set);
  EXPECT_EQ(set.records[0].bitmapName, "REDBLOCK");
  EXPECT_EQ(set.records[1].bitmapName, "BLUEBLOCK");
  // The load ran without game checks, so the name is kept but no bitmap is loaded for it.
  EXPECT_EQ(set.records[0].bitmap, nullptr);
  EXPECT_TRUE(platform_test::ShownBoxes().empty());
  const std::string saved = Save(set.records);
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(ReadFileBytes(saved), kWorkedExample);
}

// The decimal turn 202113024 equals 0x0C0C0000 and the points value 0xA equals 10, so both layouts
// must give the same records. The game checks are on, which makes this test cover the loading of
// bitmaps as well.
TEST_F(FigureFileTest, HandWrittenLayoutReadsLikeTheWrittenForm) {
  ASSERT_TRUE(Load(kHandWritten, true));
  ExpectWorkedExampleSet(set);
  // The name keeps the case typed in the file, although the resource is found without regard to
  // case.
  EXPECT_EQ(set.records[0].bitmapName, "RedBlock");
  EXPECT_NE(set.records[0].bitmap, nullptr);
  EXPECT_NE(set.records[1].bitmap, nullptr);
  EXPECT_TRUE(platform_test::ShownBoxes().empty());
}

// Levels 3, 1, 2, 1 named C, A, D, B must come out as A1, B1, D2, C3. A stays before B because
// both have level 1 and A comes first in the file, so an unstable sort could break this.
TEST_F(FigureFileTest, FiguresAreSortedByLevelKeepingFileOrder) {
  ASSERT_TRUE(
      Load(FigureFile({Figure("3", "0x1 0x1 0x1 0x1", "C"), Figure("1", "0x2 0x2 0x2 0x2", "A"),
                       Figure("2", "0x3 0x3 0x3 0x3", "D"), Figure("1", "0x4 0x4 0x4 0x4", "B")}),
           false));
  std::vector<std::string> order;
  for (const FigureRecord& record : set.records)
    order.push_back(*record.bitmapName + std::to_string(record.level));
  EXPECT_EQ(order, (std::vector<std::string>{"A1", "B1", "D2", "C3"}));
}

// One text to load with the answer and the boxes it must give. When `loads` is false the test also
// demands that the set is still empty.
struct MessageCase {
  const char* name;
  std::string file;
  bool gameChecks;
  bool loads;
  std::vector<std::string> texts;  // the boxes shown, in order
};

// googletest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the structure.
void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one that FigureFileTest already has.
class FigureFileMessages : public FigureFileTest,
                           public testing::WithParamInterface<MessageCase> {};

TEST_P(FigureFileMessages, ShowsEachFaultWithItsNumbers) {
  const MessageCase& c = GetParam();
  EXPECT_EQ(Load(c.file, c.gameChecks), c.loads);
  EXPECT_EQ(ShownTexts(), c.texts);
  for (const platform_test::ShownBox& box : platform_test::ShownBoxes()) {
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.owner, nullptr);
  }
  if (!c.loads) {
    // The set was empty before the load, so empty here means unchanged: records read before the
    // fault must not reach it.
    EXPECT_EQ(set.count, 0);
    EXPECT_TRUE(set.records.empty());
  }
}

// Column numbers point just past the offending word: "xyz" fills columns 1 to 3 and is reported at
// 4, while "-5" fills columns 19 and 20 and is reported at 21. Figure numbers count file order
// while the syntax is read, but level order in the game checks. In ChecksRunInLevelOrder the
// sorted names are FIRST, REDBLOCK, THIRD; the second fails, so THIRD is never warned about. The
// turn 0xF0F0F0F0 has no bit in common with kBoxBits, so it counts as null although the other
// three turns hold blocks.
INSTANTIATE_TEST_SUITE_P(
    Cases, FigureFileMessages,
    testing::Values(
        MessageCase{"EmptyFile", "", true, false, {"Figure 1: Figure description expected."}},
        MessageCase{"NameEndsTheText",
                    Figure("1"),
                    true,
                    false,
                    {"Figure 1: Figure description expected."}},
        MessageCase{"LineFeedAfterName",
                    Figure("1") + "\n",
                    true,
                    false,
                    {"Figure 1: LAST or NOTLAST expected."}},
        MessageCase{"WrongKeyword",
                    Figure("1") + " NOTLAST " + Figure("1") + " MORE",
                    false,
                    false,
                    {"Figure 2: LAST or NOTLAST expected."}},
        MessageCase{"NotLastThenEnd",
                    Figure("1") + " NOTLAST",
                    false,
                    false,
                    {"Figure 2: Figure description expected."}},
        MessageCase{"WordWhereTurnStands",
                    "1\n0x0C0C0000\nxyz\n0x0C0C0000\n",
                    true,
                    false,
                    {"Number expected in line 3 column 4."}},
        MessageCase{"SignedNumber",
                    "1 0x1 0x1 0x1 0x1 -5",
                    false,
                    false,
                    {"Number expected in line 1 column 21."}},
        MessageCase{"NoFigureOfLevelOne",
                    FigureFile({Figure("2"), Figure("3"), Figure("2")}),
                    true,
                    false,
                    {"At least one figure must start at level 1."}},
        MessageCase{"LevelZero",
                    FigureFile({Figure("0"), Figure("1")}),
                    true,
                    false,
                    {"Figure 1: Invalid level 0."}},
        MessageCase{"LevelEleven",
                    FigureFile({Figure("1"), Figure("11")}),
                    true,
                    false,
                    {"Figure 2: Invalid level 11."}},
        MessageCase{"TurnOutsideTheBox",
                    FigureFile({Figure("1", "0x0C0C0000 0x000F0000 0xF0F0F0F0 0x000F0000")}),
                    true,
                    false,
                    {"Figure 1: Null figure."}},
        MessageCase{"UnknownBitmap",
                    FigureFile({Figure("1", "0x1 0x1 0x1 0x1", "NOSUCH")}),
                    true,
                    true,
                    {"Warning: Figure 1 have no valid bitmap (NOSUCH)!"}},
        MessageCase{"UnknownBitmapWithoutChecks",
                    FigureFile({Figure("1", "0x1 0x1 0x1 0x1", "NOSUCH")}),
                    false,
                    true,
                    {}},
        MessageCase{
            "ChecksRunInLevelOrder",
            FigureFile({Figure("3", "0x1 0x1 0x1 0x1", "THIRD"),
                        Figure("1", "0x1 0x1 0x1 0x1", "FIRST"), Figure("1", "0x1 0x1 0x1 0xF0")}),
            true,
            false,
            {"Warning: Figure 1 have no valid bitmap (FIRST)!", "Figure 2: Null figure."}},
        MessageCase{
            "WarningsThenInvalidLevel",
            FigureFile({Figure("12", "0x1 0x1 0x1 0x1", "B"), Figure("1", "0x1 0x1 0x1 0x1", "A")}),
            true,
            false,
            {"Warning: Figure 1 have no valid bitmap (A)!", "Figure 2: Invalid level 12."}}),
    [](const testing::TestParamInfo<MessageCase>& test) { return std::string(test.param.name); });

// Figures held in memory are checked as the game would load a file written from them: the same
// answer and the same boxes as the game's own load of that file.
struct SetCheckCase {
  const char* name;
  std::vector<FigureRecord> records;  // in the editor's order
  // Expected both from the check in memory and from the load of the written file.
  bool loads;
  std::vector<std::string> texts;  // the boxes shown, in order
};

void PrintTo(const SetCheckCase& c, std::ostream* out) { *out << c.name; }

// Uses one mask for all four turns and leaves the points at 0 and the bitmap unloaded. The default
// mask is a 2 by 2 square, which passes the block check; a turn of 0 makes a null figure.
FigureRecord Record(std::uint16_t level, std::optional<std::string> name = "REDBLOCK",
                    std::uint32_t turn = 0x0C0C0000) {
  FigureRecord record;
  record.level = level;
  record.turns = {turn, turn, turn, turn};
  record.bitmapName = std::move(name);
  return record;
}

class FigureSetChecks : public FigureFileTest, public testing::WithParamInterface<SetCheckCase> {};

// Runs each case twice, first through CheckFigureSet and then by saving the same records and
// loading the file with game checks. A change to one path that the other does not follow fails
// here.
TEST_P(FigureSetChecks, AnswerAsTheGamesLoadOfTheWrittenFile) {
  const SetCheckCase& c = GetParam();
  EXPECT_EQ(CheckFigureSet(c.records), c.loads);
  EXPECT_EQ(ShownTexts(), c.texts);
  // Without this clearing the second comparison would see the boxes of both runs.
  platform_test::ClearShownBoxes();
  const std::string saved = Save(c.records);
  // Stops the test if the save failed, since the load would otherwise be given an empty path.
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(LoadFigureFile(saved.c_str(), true, set), c.loads);
  EXPECT_EQ(ShownTexts(), c.texts) << "the game's own load of the file says otherwise";
}

// The records stand in unsorted order while the messages use the sorted place. Levels 1 and 0 sort
// to 0 and 1, so the bad level belongs to figure 1. In the blank-figure case levels 3, 1, 1 put
// the third record second.
INSTANTIATE_TEST_SUITE_P(
    Cases, FigureSetChecks,
    testing::Values(
        SetCheckCase{"Loads", {Record(1), Record(2, "BLUEBLOCK", 0x000F0000)}, true, {}},
        SetCheckCase{"NoFigureOfLevelOne",
                     {Record(2), Record(3)},
                     false,
                     {"At least one figure must start at level 1."}},
        SetCheckCase{
            "LevelEleven", {Record(1), Record(11)}, false, {"Figure 2: Invalid level 11."}},
        SetCheckCase{"LevelZero", {Record(1), Record(0)}, false, {"Figure 1: Invalid level 0."}},
        // Sorted by level the blank figure is the second: it is named by that place.
        SetCheckCase{"BlankFigureInLevelOrder",
                     {Record(3), Record(1), Record(1, "REDBLOCK", 0)},
                     false,
                     {"Figure 2: Null figure."}},
        SetCheckCase{"UnknownBitmapIsAWarning",
                     {Record(1), Record(2, "NOSUCH")},
                     true,
                     {"Warning: Figure 2 have no valid bitmap (NOSUCH)!"}},
        // Written as BlackBox, which the game knows.
        SetCheckCase{"NoBitmapName", {Record(1, std::nullopt), Record(1, "")}, true, {}}),
    [](const testing::TestParamInfo<SetCheckCase>& test) { return std::string(test.param.name); });

// In memory the missing level 1 is the first thing found. Written out, the same set is an empty
// file, which the reader already refuses for its syntax before any level is looked at.
TEST_F(FigureFileTest, AnEmptySetHasNoFigureOfLevelOne) {
  EXPECT_FALSE(CheckFigureSet({}));
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"At least one figure must start at level 1."}));
}

TEST_F(FigureFileTest, LevelKeepsTheLow16Bits) {
  // 65537 is 65536 + 1, so its low 16 bits are 1. The load passes with game checks on, which shows
  // that the level is cut down before its range is checked.
  ASSERT_TRUE(Load(FigureFile({Figure("65537")}), true));
  EXPECT_EQ(set.records[0].level, 1);
}

TEST_F(FigureFileTest, EveryAcceptedValueAndNameWritesBackTheSame) {
  ASSERT_TRUE(Load(
      FigureFile({"65535 0xFFFFFFFF 0xF0 0 4294967295 40000 65535 0 32768 My\\ block\\ \\#1\\\\x",
                  "7 1 2 3 4 5 6 7 8 \\# NOTLAST 7 1 2 3 4 5 6 7 8 REDBLOCK"}),
      false));
  // Keeps a copy to compare with after `set` has been freed and loaded again. The copy would share
  // bitmap handles with `set`, but a load without game checks leaves them all null, so nothing is
  // deleted twice or left over.
  const FigureSet original = [&] {
    FigureSet copy;
    copy.records = set.records;
    copy.count = set.count;
    return copy;
  }();
  ASSERT_EQ(original.count, 3);
  // Points are signed 16-bit values, so 40000 is held as -25536. The cast brings back the number
  // that the writer has to print.
  EXPECT_EQ(static_cast<std::uint16_t>(original.records[2].points[0]), 40000);
  EXPECT_EQ(original.records[2].bitmapName, "My block #1\\x");
  EXPECT_EQ(original.records[0].bitmapName, "#");
  const std::string saved = Save(set.records);
  ASSERT_FALSE(saved.empty());
  // LoadFigureFile expects an empty set, so the first one is freed before the second load.
  FreeFigureSet(set);
  ASSERT_TRUE(LoadFigureFile(saved.c_str(), false, set));
  ASSERT_EQ(set.count, original.count);
  for (std::size_t i = 0; i < set.records.size(); ++i) {
    EXPECT_EQ(set.records[i].level, original.records[i].level);
    EXPECT_EQ(set.records[i].turns, original.records[i].turns);
    EXPECT_EQ(set.records[i].points, original.records[i].points);
    EXPECT_EQ(set.records[i].bitmapName, original.records[i].bitmapName);
  }
  // Looks at the text itself, because a reload alone would not notice negative points or a name
  // escaped in another way.
  EXPECT_NE(ReadFileBytes(saved).find("\n40000\n65535\n0\n32768\nMy\\ block\\ \\#1\\\\x\nLAST\n"),
            std::string::npos);
}

TEST_F(FigureFileTest, RecordWithoutNameIsWrittenWithBlackBox) {
  std::vector<FigureRecord> records(2);
  records[0].level = 1;
  records[1].level = 1;
  records[1].bitmapName = "";
  const std::string saved = Save(records);
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(ReadFileBytes(saved),
            "1\n0x00000000\n0x00000000\n0x00000000\n0x00000000\n0\n0\n0\n0\nBlackBox\nNOTLAST\n"
            "1\n0x00000000\n0x00000000\n0x00000000\n0x00000000\n0\n0\n0\n0\nBlackBox\nLAST\n");
}

TEST_F(FigureFileTest, EmptySetWritesAnEmptyFileThatDoesNotLoad) {
  // Writing no figures still succeeds, so Save gives a path. It is the reader that insists on at
  // least one description.
  const std::string saved = Save({});
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(ReadFileBytes(saved), "");
  EXPECT_FALSE(LoadFigureFile(saved.c_str(), false, set));
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"Figure 1: Figure description expected."}));
}

TEST_F(FigureFileTest, FailedWriteLeavesTheOldFileWhole) {
  const std::string path = scratch.Write("kept.fig", kWorkedExample);
  ASSERT_TRUE(Load(kWorkedExample, false));
  // Makes the new text differ from the old in its first byte, so even a partly replaced file would
  // be noticed.
  set.records[0].level = 3;
  OFSTRUCT openFile;
  OpenFile(path.c_str(), &openFile, OF_PARSE);
  // The new text is 148 bytes long, so the failure comes in the middle of the first figure. The
  // value -1 below turns the failure off again.
  platform_test::FailWritesAfter(20);
  EXPECT_FALSE(WriteFigureFile(set.records, openFile));
  platform_test::FailWritesAfter(-1);
  EXPECT_EQ(ReadFileBytes(path), kWorkedExample);
}

// The save fails at every byte in turn (no space left), and in each step after the writes:
// each time the old file stays whole and no temporary file is left.
TEST_F(FigureFileTest, SaveFailingAtAnyPointKeepsTheOldFile) {
  const std::string path = scratch.Write("kept.fig", kWorkedExample);
  ASSERT_TRUE(Load(kWorkedExample, false));
  set.records[0].level = 3;
  // A successful save to another file tells how many bytes the writer produces, which sets the
  // range of the loop. The copy is removed again because the directory is listed at the end.
  const std::string sized = Save(set.records, "sized.fig");
  const std::size_t size = ReadFileBytes(sized).size();
  ASSERT_GT(size, 0u);
  std::filesystem::remove(sized);
  OFSTRUCT openFile;
  OpenFile(path.c_str(), &openFile, OF_PARSE);
  // With the limit at 0 to size - 1 each byte is in turn the first that cannot be written. The
  // assertions stop at the first bad offset instead of repeating the failure for all later ones.
  for (std::size_t offset = 0; offset < size; ++offset) {
    platform_test::FailWritesAfter(static_cast<long>(offset));
    ASSERT_FALSE(WriteFigureFile(set.records, openFile)) << "offset " << offset;
    ASSERT_EQ(ReadFileBytes(path), kWorkedExample) << "offset " << offset;
  }
  platform_test::FailWritesAfter(-1);
  using platform_test::FileStep;
  // The writes succeed here and a later step fails, so the complete new text exists but must not
  // take the old file's place.
  for (FileStep step : {FileStep::Mode, FileStep::Sync, FileStep::Close, FileStep::Rename}) {
    platform_test::FailFileStep(step, EIO);
    EXPECT_FALSE(WriteFigureFile(set.records, openFile)) << static_cast<int>(step);
    EXPECT_EQ(ReadFileBytes(path), kWorkedExample) << static_cast<int>(step);
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
    names.push_back(entry.path().filename());
  // Directory iteration has no fixed order, so the names are sorted before the comparison.
  // figures.fig comes from Load and kept.fig is the target; a temporary file left by a failed save
  // would show up as a third name.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"figures.fig", "kept.fig"}));
  // The same call now succeeds, which shows that the refusals above came from the injected
  // failures and not from the path or the records.
  EXPECT_TRUE(WriteFigureFile(set.records, openFile));
  EXPECT_NE(ReadFileBytes(path), kWorkedExample);
}

TEST_F(FigureFileTest, WriteToAMissingDirectoryFails) {
  ASSERT_TRUE(Load(kWorkedExample, false));
  // The directories no and such do not exist in the scratch directory, and the writer must fail
  // rather than create them.
  EXPECT_TRUE(Save(set.records, "no/such/dir.fig").empty());
}

TEST_F(FigureFileTest, MoreThan255FiguresAreRefusedAndTheSetStaysAsItWas) {
  // 255 is the largest number that the 8-bit count can hold; one figure more would wrap it to 0.
  std::vector<std::string> figures(255, Figure("1"));
  ASSERT_TRUE(Load(FigureFile(figures), true));
  EXPECT_EQ(set.count, 255);
  EXPECT_TRUE(platform_test::ShownBoxes().empty());
  FigureSet kept = std::move(set);
  // The move empties the vector but only copies the count, leaving 255 beside no records. A new
  // FigureSet restores the rule that both agree, and gives the next load the empty set it expects.
  set = FigureSet();
  figures.push_back(Figure("1"));
  EXPECT_FALSE(Load(FigureFile(figures), true));
  EXPECT_EQ(ShownTexts(),
            (std::vector<std::string>{"Figure 256: A figure file holds at most 255 figures."}));
  EXPECT_EQ(set.count, 0);
  EXPECT_TRUE(set.records.empty());
  // TearDown frees only `set`, so the bitmaps moved into `kept` have to be deleted here.
  FreeFigureSet(kept);
}

TEST_F(FigureFileTest, MissingFileFailsWithoutAMessage) {
  // Game checks are on, yet no box may appear: a file that cannot be opened is left for the caller
  // to report.
  EXPECT_FALSE(LoadFigureFile((scratch.path() / "missing.fig").c_str(), true, set));
  EXPECT_TRUE(platform_test::ShownBoxes().empty());
}

TEST_F(FigureFileTest, RelativeNameIsAlsoLookedForInTheProgramDirectory) {
  scratch.Write("beside-the-program.fig", kWorkedExample);
  // The module path names the program itself, and only its directory counts, so no file called
  // tumbix has to exist. The bare name then reaches the file just written.
  platform_test::SetModulePath((scratch.path() / "tumbix").string());
  ASSERT_TRUE(LoadFigureFile("beside-the-program.fig", false, set));
  ExpectWorkedExampleSet(set);
}

TEST_F(FigureFileTest, GameFiguresLoadWithTheirFileName) {
  const std::string path = scratch.Write("my game.fig", kWorkedExample);
  ASSERT_TRUE(LoadGameFigures(path.c_str()));
  EXPECT_EQ(GameFigureCount(), 2);
  // Only the last part of the path is kept, with its blank.
  EXPECT_EQ(gameFigures.fileName, "my game.fig");
  EXPECT_NE(GameFigureBitmap(1), nullptr);
}

TEST_F(FigureFileTest, FailedGameLoadLeavesTheGameSetEmpty) {
  // The text is well formed but has no figure of level 1, so it is the game checks that refuse it.
  // Neither the records nor the file name may then appear in the game's set.
  EXPECT_FALSE(LoadGameFigures(scratch.Write("bad.fig", FigureFile({Figure("2")})).c_str()));
  EXPECT_EQ(GameFigureCount(), 0);
  EXPECT_FALSE(gameFigures.fileName.has_value());
}

TEST_F(FigureFileTest, ReplacingTheGameSetInstallsTheNewOne) {
  // Gives the game a set of one figure first, so that the count of 2 below proves a replacement
  // and not a first load.
  ASSERT_TRUE(LoadGameFigures(scratch.Write("first.fig", FigureFile({Figure("1")})).c_str()));
  ASSERT_TRUE(Load(kWorkedExample, true));
  // The path does not have to exist, since only its last part is used as the name. The bitmaps
  // pass to the game's set and `set` is left empty, so the two frees in TearDown do not delete the
  // same bitmap twice.
  ReplaceGameFigures(set, "/some/where/second.fig");
  EXPECT_EQ(GameFigureCount(), 2);
  EXPECT_EQ(gameFigures.records[1].level, 2);
  EXPECT_EQ(gameFigures.fileName, "second.fig");
  EXPECT_EQ(set.count, 0);
  EXPECT_TRUE(set.records.empty());
}

struct BaseNameCase {
  const char* path;
  const char* name;
};

void PrintTo(const BaseNameCase& c, std::ostream* out) { *out << c.path; }

class BaseFileNames : public testing::TestWithParam<BaseNameCase> {};

TEST_P(BaseFileNames, KeepTheWholeNameAfterTheDirectory) {
  EXPECT_EQ(BaseFileName(GetParam().path), GetParam().name);
}

// Dots and blanks are part of the name, a path without a slash is a name as a whole, and a path
// that ends in a slash gives an empty name.
INSTANTIATE_TEST_SUITE_P(Cases, BaseFileNames,
                         testing::Values(BaseNameCase{"/home/ann/figures/My Long Figure Set.fig",
                                                      "My Long Figure Set.fig"},
                                         BaseNameCase{"tumbix.fig", "tumbix.fig"},
                                         BaseNameCase{"sets/archive.tar.fig", "archive.tar.fig"},
                                         BaseNameCase{"/dir/", ""}));

}  // namespace
