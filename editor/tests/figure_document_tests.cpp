// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's document: its figures, the edits of the current one, and its files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/file_dialogs.h"
#include "editor/tests/editor_fixture.h"
#include "tests/support/block_pixels.h"

namespace editor_test {
namespace {

// The bitmap is loaded on the first call and the same handle is given ever after, so the resources
// must be registered before that call, as SetUpTestSuite does. No test may delete it, since later
// comparisons use it.
HBITMAP BlackBox() {
  static HBITMAP bitmap = LoadBitmap(ProgramInstance(), "BLACKBOX");
  return bitmap;
}

// The helpers are static because they work on the global figureDocument and not on the fixture.
// SetUp puts a fresh document there before each test, so nothing carries over from one test to the
// next.
class Document : public EditorTest {
 protected:
  // A document of `levels.size()` figures, figure i with level levels[i] and points i + 1 in
  // turn 0, not modified.
  static void MakeFigures(const std::vector<std::uint16_t>& levels) {
    // AddFigure makes the new figure the current one, and the two setters work on the current
    // figure. Afterwards the last figure is current: levels {1, 2, 3} leave current at 2, with 1,
    // 2 and 3 as the points that tell the figures apart.
    for (std::size_t i = 0; i < levels.size(); ++i) {
      AddFigure();
      SetFigureLevel(levels[i], TRUE);
      SetFigurePoints(0, UINT(i + 1), TRUE);
    }
    // The setters above mark the document as modified. Clearing the flag lets a test see whether
    // its own action sets it.
    figureDocument.modified = false;
  }
  // Every figure gets a block in each turn and a known bitmap, so the game would load the set.
  static void GiveShapes() {
    // The records are written directly, past the setters, so current and modified stay as they
    // were. Only the name of the bitmap changes here, not the bitmap handle.
    for (FigureRecord& record : figureDocument.set.records) {
      record.turns = {0x1, 0x1, 0x1, 0x1};
      record.bitmapName = "REDBLOCK";
    }
  }
  // Needs at least one figure: an empty document has current 0 as well, and there is no record at
  // that index.
  static const FigureRecord& Current() {
    return figureDocument.set.records[figureDocument.current];
  }
  // The points of turn 0 serve as the figure's tag, given by MakeFigures, so a test can tell which
  // figure is current after others have gone.
  static int CurrentTag() { return Current().points[0]; }

  static void ExpectBlank(const FigureRecord& figure) {
    EXPECT_EQ(figure.level, 1);
    EXPECT_EQ(figure.turns, (std::array<std::uint32_t, 4>{}));
    EXPECT_EQ(figure.points, (std::array<std::int16_t, 4>{}));
    EXPECT_FALSE(figure.bitmapName.has_value());
    // The assertion leaves the helper here, so SameBlock is not given a null bitmap.
    ASSERT_NE(figure.bitmap, nullptr);
    // A figure without a bitmap name still has a bitmap to draw with, the BLACKBOX one.
    EXPECT_TRUE(SameBlock(figure.bitmap, BlackBox()));
  }
  // The rule every edit must keep: count equals the number of records, and current is an index
  // below count, or 0 when there are no figures.
  static void ExpectConsistent() {
    EXPECT_EQ(figureDocument.set.records.size(), figureDocument.set.count);
    if (figureDocument.set.count == 0) {
      EXPECT_EQ(figureDocument.current, 0);
    } else {
      EXPECT_LT(figureDocument.current, figureDocument.set.count);
    }
  }

  // Opens the file through the open dialog, typing its name.
  static int OpenTyped(const std::string& name) {
    // The script has to be queued before OpenDocument, which returns only after the dialog has
    // closed. The name is captured by value because the script runs later than this statement.
    platform_test::QueueDialogScript([name](HWND dialog) {
      platform_test::SetControlText(dialog, kFileNameField, name);
      platform_test::PressButton(dialog, IDOK);
    });
    return OpenDocument(nullptr);
  }
  // Gives 1 when the set was saved and 0 otherwise. Boxes about a set the game would refuse come
  // up inside this call, so a test must queue their answers beforehand.
  static int SaveAsTyped(const std::string& name) {
    platform_test::QueueDialogScript([name](HWND dialog) {
      platform_test::SetControlText(dialog, kFileNameField, name);
      platform_test::PressButton(dialog, IDOK);
    });
    return SaveDocumentAs(nullptr);
  }
};

TEST_F(Document, CellsAreTheBitsOfTheTurnsRowBytes) {
  struct Case {
    int row, column;
    std::uint32_t bit;
  };
  // Row 0 is the highest byte of the turn and column 0 the lowest bit of its byte, so the bit
  // number is 8 * (3 - row) + column. Row 1, column 2 gives 8 * 2 + 2 = 18, which is 0x00040000.
  const Case cases[] = {
      {0, 3, 0x08000000}, {3, 0, 0x00000001}, {1, 2, 0x00040000}, {2, 1, 0x00000200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
    EXPECT_EQ(CellBit(c.row, c.column), c.bit);
    for (int turn = 0; turn < 4; ++turn) {
      // The very first call finds an empty document and creates the figure; the later ones edit
      // it. Comparing the whole turn, not just the bit, shows that no other cell changes, and
      // clearing leaves 0 for the next case.
      SetFigureCell(turn, c.row, c.column, true);
      EXPECT_EQ(Current().turns[turn], c.bit);
      SetFigureCell(turn, c.row, c.column, false);
      EXPECT_EQ(Current().turns[turn], 0u);
    }
  }
}

TEST_F(Document, AnEditOfAnEmptyDocumentStartsANewUnnamedSet) {
  // A document without figures can still carry a name. The first edit must drop it, so that the
  // new set does not pass for the old file.
  figureDocument.set.fileName = "OLD.FIG";
  SetFigureCell(2, 0, 3, true);
  EXPECT_EQ(figureDocument.set.count, 1);
  EXPECT_EQ(figureDocument.current, 0);
  EXPECT_TRUE(figureDocument.modified);
  EXPECT_FALSE(figureDocument.set.fileName.has_value());
  EXPECT_EQ(Current().turns[2], 0x08000000u);
  EXPECT_EQ(Current().level, 1);
}

TEST_F(Document, AddOnAnEmptyDocumentKeepsModifiedAndOnThreeFiguresSetsIt) {
  // The first figure added to an empty document leaves the flag as it was, so both starting values
  // are tried.
  for (bool modified : {false, true}) {
    FreeDocument();
    figureDocument.modified = modified;
    EXPECT_EQ(AddFigure(), 1);
    EXPECT_EQ(figureDocument.set.count, 1);
    EXPECT_EQ(figureDocument.current, 0);
    EXPECT_EQ(figureDocument.modified, modified);
    ExpectBlank(Current());
  }
  FreeDocument();
  MakeFigures({1, 2, 3});
  // With the middle figure current, the test shows that a new figure goes to the end, at index 3,
  // and not behind the current one.
  figureDocument.current = 1;
  EXPECT_EQ(AddFigure(), 1);
  EXPECT_EQ(figureDocument.set.count, 4);
  EXPECT_EQ(figureDocument.current, 3);
  EXPECT_TRUE(figureDocument.modified);
  ExpectBlank(Current());
  EXPECT_EQ(figureDocument.set.records[1].level, 2);
}

TEST_F(Document, AddingToAFullSetIsRefusedWithAMessage) {
  MakeFigures(std::vector<std::uint16_t>(255, 1));
  // Index 7 is away from both ends, so a refused add that moved current to the first or the last
  // figure would be noticed.
  figureDocument.current = 7;
  EXPECT_EQ(AddFigure(), 0);
  EXPECT_EQ(figureDocument.set.count, 255);
  EXPECT_EQ(figureDocument.current, 7);
  EXPECT_FALSE(figureDocument.modified);
  ExpectConsistent();
  // One box in all: the 255 adds of MakeFigures passed silently and only the next one was refused.
  ASSERT_EQ(platform_test::ShownBoxes().size(), 1u);
  EXPECT_EQ(platform_test::ShownBoxes()[0].caption, "Error");
  EXPECT_EQ(platform_test::ShownBoxes()[0].text,
            "A figure set holds at most 255 figures: no figure was added.");
}

// Each case deletes figure `current` of a set of `count` (tagged 1 to count) and expects
// the figure tagged `tag` to be current afterwards (0: none left).
TEST_F(Document, DeleteKeepsCurrentOnTheFollowingFigureOrTheNewLastOne) {
  struct Case {
    const char* name;
    int count, current, tag;
  };
  // Deleting index 1 of the tags 1, 2, 3 leaves 1, 3; current stays 1 and now means tag 3.
  // Deleting index 2 leaves 1, 2; current has to step back to 1, which is tag 2.
  const Case cases[] = {
      {"only", 1, 0, 0}, {"last", 3, 2, 2}, {"middle", 3, 1, 3}, {"first", 3, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreeDocument();
    // Shown boxes add up until they are cleared, and each case expects exactly one.
    platform_test::ClearShownBoxes();
    MakeFigures(std::vector<std::uint16_t>(std::size_t(c.count), 1));
    figureDocument.current = std::uint8_t(c.current);
    // No answer is queued, and the deletion goes ahead all the same. A test that wants to decline
    // has to queue IDNO or IDCANCEL.
    EXPECT_EQ(DeleteFigure(), 1);
    ASSERT_EQ(platform_test::ShownBoxes().size(), 1u);
    EXPECT_EQ(platform_test::ShownBoxes()[0].text, "Do you really want to delete this figure?");
    EXPECT_EQ(figureDocument.set.count, c.count - 1);
    EXPECT_TRUE(figureDocument.modified);
    ExpectConsistent();
    // After the only figure is deleted there is no current record to read a tag from.
    if (c.tag != 0) {
      EXPECT_EQ(CurrentTag(), c.tag);
    }
  }
}

TEST_F(Document, WipeMakesTheCurrentFigureBlank) {
  MakeFigures({1, 5});
  figureDocument.current = 1;
  // The name, the bitmap and a cell are set so that the wipe has something to undo in each of
  // them.
  SetFigureBitmap("REDBLOCK");
  SetFigureCell(3, 1, 1, true);
  figureDocument.modified = false;
  EXPECT_EQ(WipeFigure(), 1);
  EXPECT_EQ(platform_test::ShownBoxes().back().text, "Do you really want to wipe this figure?");
  ExpectBlank(Current());
  EXPECT_TRUE(figureDocument.modified);
  EXPECT_EQ(figureDocument.set.count, 2);
  // The tag of the first figure shows that the wipe touched only the current one.
  EXPECT_EQ(figureDocument.set.records[0].points[0], 1);
}

TEST_F(Document, DeclinedDeleteOrWipeChangesNothing) {
  MakeFigures({1, 2});
  for (int answer : {IDNO, IDCANCEL}) {
    // A queued answer serves one box, so each of the two questions needs its own.
    platform_test::QueueBoxAnswer(answer);
    EXPECT_EQ(DeleteFigure(), 0);
    platform_test::QueueBoxAnswer(answer);
    EXPECT_EQ(WipeFigure(), 0);
  }
  EXPECT_EQ(figureDocument.set.count, 2);
  EXPECT_EQ(figureDocument.current, 1);
  EXPECT_EQ(Current().level, 2);
  EXPECT_EQ(CurrentTag(), 2);
  EXPECT_FALSE(figureDocument.modified);
}

TEST_F(Document, NextAndPreviousWrapAround) {
  MakeFigures({1, 1, 1});
  figureDocument.current = 2;
  NextFigure();
  EXPECT_EQ(figureDocument.current, 0);
  PreviousFigure();
  EXPECT_EQ(figureDocument.current, 2);
  PreviousFigure();
  EXPECT_EQ(figureDocument.current, 1);
  EXPECT_FALSE(figureDocument.modified);
}

// The numbers as GetDlgItemInt reads the texts "0", "11", "abc", "10", "", "65535".
TEST_F(Document, LevelsOutsideOneToTenAndTextsThatAreNoNumbersAreTakenAsDefaults) {
  struct Case {
    const char* text;
    UINT number;
    BOOL isNumber;
    std::uint16_t level;
    std::uint16_t points;
  };
  // The level and the points treat the same number differently: 11 is too high for a level, which
  // becomes 1, but is kept as points. A text that is no number gives level 1 and 0 points.
  const Case cases[] = {
      {"0", 0, TRUE, 1, 0},     {"11", 11, TRUE, 1, 11}, {"abc", 0, FALSE, 1, 0},
      {"10", 10, TRUE, 10, 10}, {"", 0, FALSE, 1, 0},    {"65535", 65535, TRUE, 1, 65535},
  };
  MakeFigures({5});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    figureDocument.modified = false;
    SetFigureLevel(c.number, c.isNumber);
    EXPECT_EQ(Current().level, c.level);
    SetFigurePoints(2, c.number, c.isNumber);
    // Points are stored in 16 signed bits, so 65535 is held as -1; the cast turns it back for the
    // comparison.
    EXPECT_EQ(static_cast<std::uint16_t>(Current().points[2]), c.points);
    // Even a number replaced by its default counts as an edit.
    EXPECT_TRUE(figureDocument.modified);
  }
}

TEST_F(Document, BitmapNamesLoadTheirBitmapOrBlackBox) {
  MakeFigures({1});
  SetFigureBitmap("REDBLOCK");
  EXPECT_EQ(Current().bitmapName, "REDBLOCK");
  HBITMAP red = LoadBitmap(ProgramInstance(), "REDBLOCK");
  EXPECT_TRUE(SameBlock(Current().bitmap, red));
  // Without this check the comparison above would also pass if both names gave the same picture.
  EXPECT_FALSE(SameBlock(Current().bitmap, BlackBox()));
  DeleteObject(red);
  // An empty name is stored as an empty string, unlike the absent name of a blank figure. Neither
  // it nor an unknown name brings up a box; both fall back to BLACKBOX.
  for (const char* name : {"", "PURPLEBLOCK"}) {
    SetFigureBitmap(name);
    EXPECT_EQ(Current().bitmapName, std::string(name));
    EXPECT_TRUE(SameBlock(Current().bitmap, BlackBox()));
  }
  EXPECT_TRUE(platform_test::ShownBoxes().empty());
}

TEST_F(Document, DocumentNameIsTheFileNameOrNoName) {
  EXPECT_EQ(DocumentName(), "<noname>");
  figureDocument.set.fileName = "SHAPES.FIG";
  EXPECT_EQ(DocumentName(), "SHAPES.FIG");
}

TEST_F(Document, OpenShowsTheFiguresSortedByLevelWithoutTheGameChecks) {
  // The second figure has no block in any turn, which the game's check would refuse, and it names
  // an unknown bitmap. The points again serve as tags, here for the order in the file.
  scratch_.Write("LEVELS.FIG",
                 "3 0x1 0x1 0x1 0x1 3 3 3 3 REDBLOCK NOTLAST\n"
                 "1 0x0 0x0 0x0 0x0 1 1 1 1 NOSUCHBLOCK NOTLAST\n"
                 "1 0x2 0x2 0x2 0x2 2 2 2 2 BLUEBLOCK NOTLAST\n"
                 "0 0x4 0x4 0x4 0x4 4 4 4 4 BLACKBOX LAST\n");
  figureDocument.modified = true;
  EXPECT_EQ(OpenTyped("LEVELS"), 1);
  ASSERT_EQ(figureDocument.set.count, 4);
  std::vector<int> levels, tags;
  for (const FigureRecord& figure : figureDocument.set.records) {
    levels.push_back(figure.level);
    tags.push_back(figure.points[0]);
    EXPECT_NE(figure.bitmap, nullptr);
  }
  // The two figures of level 1 keep their order from the file, tags 1 and then 2, so the sort has
  // to be stable.
  EXPECT_EQ(levels, (std::vector<int>{0, 1, 1, 3}));
  EXPECT_EQ(tags, (std::vector<int>{4, 1, 2, 3}));
  EXPECT_TRUE(SameBlock(figureDocument.set.records[1].bitmap, BlackBox()));
  EXPECT_EQ(figureDocument.set.fileName, "LEVELS.FIG");
  EXPECT_EQ(figureDocument.current, 0);
  EXPECT_FALSE(figureDocument.modified);
  EXPECT_EQ(std::string(figureDocument.openFile.szPathName), PathOf("LEVELS.FIG"));
  EXPECT_TRUE(platform_test::ShownBoxes().empty());
}

TEST_F(Document, ABrokenFileLeavesTheDocumentEmptyAndUnnamedAfterTheReadersMessage) {
  scratch_.Write("BROKEN.FIG", "1 0x1 xyz\n");
  MakeFigures({1, 2});
  figureDocument.set.fileName = "OLD.FIG";
  figureDocument.modified = true;
  // Unlike a cancelled dialog, a failed read costs the old figures and the old name: the document
  // ends up empty.
  EXPECT_EQ(OpenTyped("BROKEN.FIG"), 0);
  EXPECT_EQ(figureDocument.set.count, 0);
  EXPECT_FALSE(figureDocument.set.fileName.has_value());
  EXPECT_FALSE(figureDocument.modified);
  ExpectConsistent();
  ASSERT_EQ(platform_test::ShownBoxes().size(), 1u);
  // "xyz" fills columns 7 to 9, so the column reported is the one just past the text that is no
  // number.
  EXPECT_EQ(platform_test::ShownBoxes()[0].text, "Number expected in line 1 column 10.");
}

TEST_F(Document, ACancelledOpenOrSaveAsChangesNothing) {
  MakeFigures({1, 2});
  figureDocument.set.fileName = "OLD.FIG";
  figureDocument.modified = true;
  // OF_PARSE only fills in the structure with the full path and opens nothing, so OLD.FIG need not
  // exist. It gives the test a path that the cancelled dialogs must leave alone.
  OpenFile(PathOf("OLD.FIG").c_str(), &figureDocument.openFile, OF_PARSE);
  platform_test::QueueDialogScript(
      [](HWND dialog) { platform_test::PressButton(dialog, IDCANCEL); });
  EXPECT_EQ(OpenDocument(nullptr), 0);
  platform_test::QueueDialogScript(
      [](HWND dialog) { platform_test::PressButton(dialog, IDCANCEL); });
  EXPECT_EQ(SaveDocumentAs(nullptr), 0);
  EXPECT_EQ(figureDocument.set.count, 2);
  EXPECT_EQ(figureDocument.set.fileName, "OLD.FIG");
  EXPECT_TRUE(figureDocument.modified);
  EXPECT_EQ(std::string(figureDocument.openFile.szPathName), PathOf("OLD.FIG"));
  // Shows that both dialogs really came up and were cancelled, rather than the calls having
  // returned early.
  EXPECT_EQ(platform_test::ShownDialogs(),
            (std::vector<std::string>{"FileOpenBox", "FileSaveBox"}));
}

TEST_F(Document, SavingAnEmptyDocumentGivesAnEmptyFile) {
  // The file starts with a figure in it, so an empty result proves that the save replaced its
  // contents.
  scratch_.Write("EMPTY.FIG", "1 0x1 0x1 0x1 0x1 5 5 5 5 REDBLOCK LAST\n");
  figureDocument.modified = true;
  EXPECT_EQ(SaveAsTyped("EMPTY"), 1);
  EXPECT_EQ(ReadFileBytes(PathOf("EMPTY.FIG")), "");
  EXPECT_EQ(figureDocument.set.fileName, "EMPTY.FIG");
  EXPECT_FALSE(figureDocument.modified);
}

TEST_F(Document, SaveAsWritesTheFiguresAndSaveRewritesTheSameFile) {
  MakeFigures({1, 2});
  // The second figure is current. Row 1, column 3 is bit 8 * 2 + 3 = 19, the 0x00080000 expected
  // in the file.
  SetFigureCell(0, 1, 3, true);
  // The spaces and the # are written with a backslash before each, as the expected text below
  // shows.
  SetFigureBitmap("RED BLOCK #1");
  EXPECT_EQ(SaveAsTyped("no dir/Mein Satz"), 0);  // a missing directory beeps; then cancelled
  EXPECT_EQ(SaveAsTyped("Mein Satz"), 1);
  // The extension appended is the shipped sets' lower-case one.
  EXPECT_EQ(figureDocument.set.fileName, "Mein Satz.fig");
  const std::string written = ReadFileBytes(PathOf("Mein Satz.fig"));
  // A figure takes eleven lines: level, four turns, four points, bitmap name and the end mark. The
  // first figure has no name and is written as BlackBox.
  EXPECT_EQ(
      written,
      "1\n0x00000000\n0x00000000\n0x00000000\n0x00000000\n1\n0\n0\n0\nBlackBox\nNOTLAST\n"
      "2\n0x00080000\n0x00000000\n0x00000000\n0x00000000\n2\n0\n0\n0\nRED\\ BLOCK\\ \\#1\nLAST\n");
  // Save writes to the file chosen, wherever the current directory has gone since.
  std::filesystem::current_path("/");
  SetFigureLevel(7, TRUE);
  EXPECT_EQ(SaveDocument(), 1);
  // The leading line break ties the 7 to a whole line, so the match is the second figure's new
  // level followed by its first turn.
  EXPECT_NE(ReadFileBytes(PathOf("Mein Satz.fig")).find("\n7\n0x00080000"), std::string::npos);
  EXPECT_FALSE(figureDocument.modified);
}

// Save checks the set as the game would load it: a set the game would refuse is saved only when
// the player says so, after the boxes that say what the game would find.
TEST_F(Document, SaveAsksBeforeItWritesASetTheGameWouldRefuse) {
  const std::string old = "1 0x1 0x1 0x1 0x1 5 5 5 5 REDBLOCK LAST\n";
  scratch_.Write("SET.FIG", old);
  // Neither figure has level 1, and GiveShapes removes the other faults, so one message and one
  // question come up.
  MakeFigures({2, 3});
  GiveShapes();
  figureDocument.modified = true;
  struct Case {
    int answer;
    int saved;
  };
  // Yes comes last because it overwrites the file, while the two refusals are compared with its
  // old contents.
  for (const Case c : {Case{IDNO, 0}, Case{IDCANCEL, 0}, Case{IDYES, 1}}) {
    SCOPED_TRACE(c.answer);
    platform_test::ClearShownBoxes();
    // Answers are used in the order of the boxes: the message first, then the question.
    platform_test::QueueBoxAnswer(IDOK);  // the game's own message
    platform_test::QueueBoxAnswer(c.answer);
    EXPECT_EQ(SaveAsTyped("SET"), c.saved);
    ASSERT_EQ(platform_test::ShownBoxes().size(), 2u);
    EXPECT_EQ(platform_test::ShownBoxes()[0].text, "At least one figure must start at level 1.");
    EXPECT_EQ(platform_test::ShownBoxes()[1].text,
              "The game would not load the figures of SET.FIG as they are. Save them all the "
              "same?");
    EXPECT_EQ(figureDocument.modified, c.saved == 0);
    if (c.saved == 0) {
      EXPECT_EQ(ReadFileBytes(PathOf("SET.FIG")), old);
      // Nothing of a new name is made either when the save does not go ahead.
      platform_test::QueueBoxAnswer(IDOK);
      platform_test::QueueBoxAnswer(c.answer);
      EXPECT_EQ(SaveAsTyped("NEWSET"), 0);
      EXPECT_FALSE(std::filesystem::exists(PathOf("NEWSET.FIG")));
      platform_test::ClearShownBoxes();
    }
  }
  EXPECT_NE(ReadFileBytes(PathOf("SET.FIG")), old);
  // Once the set loads, Save asks nothing.
  SetFigureLevel(1, TRUE);
  // The second figure is still current and now has level 1, which is enough for the set to pass.
  platform_test::ClearShownBoxes();
  EXPECT_EQ(SaveDocument(), 1);
  EXPECT_TRUE(platform_test::ShownBoxes().empty());
  EXPECT_FALSE(figureDocument.modified);
}

TEST_F(Document, AFailedSaveIsReportedWithTheFileAndKeepsTheOldFileAndTheChanges) {
  const std::string old = "1 0x1 0x1 0x1 0x1 5 5 5 5 REDBLOCK LAST\n";
  scratch_.Write("KEEP.FIG", old);
  MakeFigures({1, 2, 3});
  GiveShapes();  // a set the game loads: the only box is the failure's
  figureDocument.modified = true;
  // Set after the figures are ready, so that the dialog and the game's check pass and the writing
  // itself fails.
  platform_test::FailWritesAfter(20);
  EXPECT_EQ(SaveAsTyped("KEEP.FIG"), 0);
  EXPECT_EQ(ReadFileBytes(PathOf("KEEP.FIG")), old);
  EXPECT_TRUE(figureDocument.modified);
  EXPECT_FALSE(figureDocument.set.fileName.has_value());  // a Save As that failed names nothing
  ASSERT_EQ(platform_test::ShownBoxes().size(), 1u);
  EXPECT_EQ(platform_test::ShownBoxes()[0].caption, "Error");
  EXPECT_EQ(platform_test::ShownBoxes()[0].text, "The figures could not be saved in \"" +
                                                     PathOf("KEEP.FIG") +
                                                     "\"; the file on disk is as it was.");
  // A directory that has gone away since the file was chosen.
  platform_test::ClearShownBoxes();
  std::filesystem::create_directories(PathOf("gone"));
  // This save succeeds, so the write failure above no longer applies, and the document now has a
  // chosen file inside the directory about to go.
  EXPECT_EQ(SaveAsTyped("gone/NEW"), 1);
  std::filesystem::remove_all(PathOf("gone"));
  // The edit sets the modified flag, which the failed save must then leave set. The first figure
  // keeps level 1, so the game's check adds no box of its own.
  SetFigureLevel(4, TRUE);
  EXPECT_EQ(SaveDocument(), 0);
  EXPECT_TRUE(figureDocument.modified);
  ASSERT_EQ(platform_test::ShownBoxes().size(), 1u);
  EXPECT_NE(platform_test::ShownBoxes()[0].text.find(PathOf("gone/NEW.fig")), std::string::npos);
}

}  // namespace
}  // namespace editor_test
