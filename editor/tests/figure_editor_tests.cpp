// SPDX-License-Identifier: GPL-3.0-or-later
// The figure editor dialog driven as the user drives it: cells clicked, texts typed, buttons
// pressed, menu commands chosen, questions answered, files chosen in a real directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/settings.h"
#include "editor/edit_field.h"
#include "editor/figure_editor.h"
#include "editor/file_dialogs.h"
#include "editor/tests/editor_fixture.h"
#include "tests/support/block_pixels.h"
#include "tests/support/program_run.h"

namespace editor_test {
namespace {

constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class Editor : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    helpPath = std::string(TUMBIX_SOURCE_DIR) + "/resources/tumbix.hlp";
  }

  // Runs the editor with the script; gives what DialogBox gave: 0 when the editor closed
  // itself, IDCANCEL when it was still open at the script's end.
  static int RunEditor(std::function<void(HWND)> script) {
    platform_test::QueueDialogScript(std::move(script));
    return DialogBox(ProgramInstance(), "FigEditBox", nullptr, FIGEDITDLGPROC);
  }

  // Chooses a command of the editor's menu as the user does; false when it is greyed.
  static bool Choose(HWND dialog, UINT command) {
    if (!platform_test::ChooseMenuItem(dialog, command)) return false;
    platform_test::ProcessPending();
    return true;
  }

  // Clicks the cell as the user does, a little inside its top-left corner.
  static void ClickCell(HWND dialog, int turn, int row, int column) {
    RECT frame;
    GetWindowRect(EditorCell(turn, row, column), &frame);
    POINT point{frame.left + 3, frame.top + 3};
    ScreenToClient(dialog, &point);
    platform_test::Click(dialog, point.x, point.y);
  }

  static bool CellIsSet(int turn, int row, int column) {
    return GetWindowWord(EditorCell(turn, row, column), kCellState) != 0;
  }

  // The next file dialog gets `name` typed and accepted.
  static void AnswerFileDialog(const std::string& name) {
    platform_test::QueueDialogScript([name](HWND dialog) {
      platform_test::SetControlText(dialog, kFileNameField, name);
      platform_test::PressButton(dialog, IDOK);
    });
  }
  static void CancelFileDialog() {
    platform_test::QueueDialogScript(
        [](HWND dialog) { platform_test::PressButton(dialog, IDCANCEL); });
  }

  static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; }

  static std::string Caption(HWND dialog) {
    char text[128];
    GetWindowText(dialog, text, sizeof text);
    return text;
  }

  // Expects each preview to hold no block: its block places show the background.
  static void ExpectEmptyPreviews(HWND dialog) {
    for (int turn = 0; turn < 4; ++turn) {
      HWND preview = GetDlgItem(dialog, kFirstPreview + turn);
      const COLORREF background = platform_test::ClientPixel(preview, 1, 1);
      for (int q = 0; q < 4; ++q)
        for (int p = 0; p < 4; ++p)
          EXPECT_EQ(platform_test::ClientPixel(preview, 8 + 16 * p + 8, 8 + 16 * q + 8), background)
              << "turn " << turn << " block " << p << ", " << q;
    }
  }

  static void ExpectBlankFigureShown(HWND dialog, const char* number) {
    EXPECT_EQ(ControlText(dialog, kFigureNumberText), number);
    EXPECT_EQ(ControlText(dialog, kFigureLevelField), "1");
    EXPECT_EQ(ControlText(dialog, kBitmapField), "");
    for (int turn = 0; turn < 4; ++turn) {
      EXPECT_EQ(ControlText(dialog, kFirstPointsField + turn), "0");
      for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) EXPECT_FALSE(CellIsSet(turn, row, column));
    }
  }
};

// True when the 16 by 16 block at (x, y) of the window is BLACKBOX, pixel for pixel.
bool BlackBoxAt(HWND window, int x, int y) { return WindowShowsBlock(window, x, y, "BLACKBOX"); }

TEST_F(Editor, OpensOnAnEmptyUnnamedDocument) {
  const int result = RunEditor([&](HWND dialog) {
    EXPECT_EQ(Caption(dialog), "Figure Editor (<noname>)");
    ExpectBlankFigureShown(dialog, "0");
    ExpectEmptyPreviews(dialog);
    for (int id : {kDeleteButton, kWipeButton, kNextButton, kPreviousButton})
      EXPECT_FALSE(Enabled(dialog, id)) << id;
    EXPECT_TRUE(Enabled(dialog, kAddButton));
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kBitmapField));
    // The placeholders of the grids are gone; the previews have lost their text.
    EXPECT_EQ(GetDlgItem(dialog, kFirstGridPlace), nullptr);
    EXPECT_EQ(ControlText(dialog, kFirstPreview), "");
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(platform_test::ShownBoxes().size(), 0u);
}

// The cells are squares of one size, in rows and columns without gaps, and the four points
// fields stand in one row.
TEST_F(Editor, CellsAreSquareAndThePointsFieldsStandInOneRow) {
  RunEditor([&](HWND dialog) {
    RECT first;
    GetWindowRect(EditorCell(0, 0, 0), &first);
    const int side = first.right - first.left;
    EXPECT_EQ(first.bottom - first.top, side);
    for (int turn = 0; turn < 4; ++turn) {
      RECT topRight, below, left;
      GetWindowRect(EditorCell(turn, 0, 0), &topRight);
      GetWindowRect(EditorCell(turn, 1, 0), &below);
      GetWindowRect(EditorCell(turn, 0, 1), &left);
      EXPECT_EQ(topRight.right - topRight.left, side) << turn;
      EXPECT_EQ(topRight.bottom - topRight.top, side) << turn;
      EXPECT_EQ(below.top, topRight.bottom) << turn;
      EXPECT_EQ(left.right, topRight.left) << turn;
    }
    RECT firstField;
    GetWindowRect(GetDlgItem(dialog, kFirstPointsField), &firstField);
    for (int turn = 1; turn < 4; ++turn) {
      RECT field;
      GetWindowRect(GetDlgItem(dialog, kFirstPointsField + turn), &field);
      EXPECT_EQ(field.top, firstField.top) << "the points of turn " << turn;
    }
  });
}

TEST_F(Editor, ACellClickTurnsTheCellGreySetsItsBitAndDrawsItsBlock) {
  RunEditor([&](HWND dialog) {
    HWND preview = GetDlgItem(dialog, kFirstPreview);
    ClickCell(dialog, 0, 0, 3);
    EXPECT_TRUE(CellIsSet(0, 0, 3));
    EXPECT_EQ(platform_test::ClientPixel(EditorCell(0, 0, 3), 2, 2), kLightGrey);
    ASSERT_EQ(figureDocument.set.count, 1);
    EXPECT_EQ(figureDocument.set.records[0].turns[0], 0x08000000u);
    EXPECT_EQ(ControlText(dialog, kFigureNumberText), "1");
    EXPECT_TRUE(BlackBoxAt(preview, 8, 8));
    EXPECT_FALSE(BlackBoxAt(preview, 8 + 16, 8));
    ClickCell(dialog, 0, 0, 3);
    EXPECT_FALSE(CellIsSet(0, 0, 3));
    EXPECT_EQ(platform_test::ClientPixel(EditorCell(0, 0, 3), 2, 2), kWhite);
    EXPECT_EQ(figureDocument.set.records[0].turns[0], 0u);
    EXPECT_FALSE(BlackBoxAt(preview, 8, 8));
    // The bottom right cell of turn 3 is bit 0.
    ClickCell(dialog, 3, 3, 0);
    EXPECT_EQ(figureDocument.set.records[0].turns[3], 0x00000001u);
    EXPECT_TRUE(BlackBoxAt(GetDlgItem(dialog, kFirstPreview + 3), 8 + 48, 8 + 48));
  });
}

// The grids work by keyboard as by mouse: the arrows move a focus frame within the grid and stop at
// its edges, Space sets or clears.
TEST_F(Editor, TheArrowKeysMoveTheFocusCellAndSpaceWorksItAsAClick) {
  RunEditor([&](HWND) {
    HWND topLeft = EditorCell(1, 0, 3);
    SetFocus(topLeft);
    platform_test::ProcessPending();
    EXPECT_EQ(platform_test::ClientPixel(topLeft, 0, 0), RGB(0, 0, 0));  // the focus frame
    platform_test::PressKey(topLeft, VK_LEFT);                           // the edge holds the focus
    platform_test::PressKey(topLeft, VK_UP);
    EXPECT_EQ(GetFocus(), topLeft);
    platform_test::PressKey(topLeft, VK_RIGHT);
    platform_test::PressKey(GetFocus(), VK_DOWN);
    ASSERT_EQ(GetFocus(), EditorCell(1, 1, 2));
    EXPECT_NE(platform_test::ClientPixel(topLeft, 0, 0), RGB(0, 0, 0));
    platform_test::PressKey(GetFocus(), VK_SPACE);
    EXPECT_TRUE(CellIsSet(1, 1, 2));
    ASSERT_EQ(figureDocument.set.count, 1);
    EXPECT_EQ(figureDocument.set.records[0].turns[1], 0x00040000u);
    platform_test::PressKey(GetFocus(), VK_SPACE);
    EXPECT_FALSE(CellIsSet(1, 1, 2));
    EXPECT_EQ(figureDocument.set.records[0].turns[1], 0u);
  });
}

TEST_F(Editor, TypingALevelOnAnEmptyDocumentMakesTheFirstFigure) {
  RunEditor([&](HWND dialog) {
    platform_test::SetControlText(dialog, kFigureLevelField, "2");
    ASSERT_EQ(figureDocument.set.count, 1);
    EXPECT_EQ(figureDocument.set.records[0].level, 2);
    EXPECT_EQ(ControlText(dialog, kFigureNumberText), "1");
    EXPECT_TRUE(Enabled(dialog, kDeleteButton));
    EXPECT_TRUE(Enabled(dialog, kWipeButton));
    EXPECT_FALSE(Enabled(dialog, kNextButton));
    EXPECT_FALSE(Enabled(dialog, kPreviousButton));
    platform_test::SetControlText(dialog, kFigureLevelField, "12");
    EXPECT_EQ(ControlText(dialog, kFigureLevelField), "12");
    EXPECT_EQ(figureDocument.set.records[0].level, 1);
    platform_test::SetControlText(dialog, kFirstPointsField + 2, "65535");
    EXPECT_EQ(static_cast<std::uint16_t>(figureDocument.set.records[0].points[2]), 65535);
    platform_test::SetControlText(dialog, kBitmapField, "REDBLOCK");
    EXPECT_EQ(figureDocument.set.records[0].bitmapName, "REDBLOCK");
  });
}

// The bitmap field lists the names the program knows, in the order of its bitmaps. Choosing
// one of them sets the figure's bitmap as typing it does; showing another figure is no edit.
TEST_F(Editor, TheBitmapFieldListsTheKnownNamesAndChoosingOneSetsTheFiguresBitmap) {
  struct Way {
    const char* what;
    void (*give)(HWND dialog);
  };
  const Way ways[] = {
      {"typed", [](HWND d) { platform_test::SetControlText(d, kBitmapField, "GREENBLOCK"); }},
      {"chosen", [](HWND d) { platform_test::ChooseListEntry(d, kBitmapField, 2, false); }},
  };
  const std::vector<std::string> known{"BLACKBOX",  "BLUEBLOCK", "GREENBLOCK",   "LGRAYBLOCK",
                                       "GRAYBLOCK", "REDBLOCK",  "MAGENTABLOCK", "YELLOWBLOCK"};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    FreeDocument();
    RunEditor([&](HWND dialog) {
      EXPECT_EQ(platform_test::ListEntries(dialog, kBitmapField), known);
      ClickCell(dialog, 0, 0, 3);  // the preview's top left block
      way.give(dialog);
      EXPECT_EQ(ControlText(dialog, kBitmapField), "GREENBLOCK");
      ASSERT_EQ(figureDocument.set.count, 1);
      EXPECT_EQ(figureDocument.set.records[0].bitmapName, "GREENBLOCK");
      EXPECT_TRUE(WindowShowsBlock(GetDlgItem(dialog, kFirstPreview), 8, 8, "GREENBLOCK"));
      platform_test::PressButton(dialog, kAddButton);
      EXPECT_EQ(ControlText(dialog, kBitmapField), "");
      platform_test::PressButton(dialog, kPreviousButton);
      EXPECT_EQ(ControlText(dialog, kBitmapField), "GREENBLOCK");
      EXPECT_EQ(figureDocument.set.records[0].bitmapName, "GREENBLOCK");
      EXPECT_EQ(figureDocument.set.records[1].bitmapName, std::nullopt);
      EXPECT_EQ(platform_test::ListEntries(dialog, kBitmapField), known);
    });
  }
}

TEST_F(Editor, NextAndPreviousWalkTheFiguresWithWrapAround) {
  RunEditor([&](HWND dialog) {
    platform_test::PressButton(dialog, kAddButton);
    platform_test::SetControlText(dialog, kFigureLevelField, "3");
    platform_test::PressButton(dialog, kAddButton);
    EXPECT_EQ(ControlText(dialog, kFigureNumberText), "2");
    EXPECT_EQ(ControlText(dialog, kFigureLevelField), "1");
    EXPECT_TRUE(Enabled(dialog, kNextButton));
    platform_test::PressButton(dialog, kNextButton);
    EXPECT_EQ(ControlText(dialog, kFigureNumberText), "1");
    EXPECT_EQ(ControlText(dialog, kFigureLevelField), "3");
    platform_test::PressButton(dialog, kPreviousButton);
    EXPECT_EQ(ControlText(dialog, kFigureNumberText), "2");
    // Showing a figure is no edit of it.
    EXPECT_EQ(figureDocument.set.records[0].level, 3);
    EXPECT_EQ(figureDocument.set.records[1].level, 1);
  });
}

TEST_F(Editor, DeletingTheOnlyFigureShowsAnEmptyDocument) {
  RunEditor([&](HWND dialog) {
    ClickCell(dialog, 1, 2, 2);
    platform_test::SetControlText(dialog, kFirstPointsField, "7");
    platform_test::QueueBoxAnswer(IDYES);
    platform_test::PressButton(dialog, kDeleteButton);
    EXPECT_EQ(figureDocument.set.count, 0);
    ExpectBlankFigureShown(dialog, "0");
    ExpectEmptyPreviews(dialog);
    EXPECT_FALSE(Enabled(dialog, kDeleteButton));
    EXPECT_FALSE(Enabled(dialog, kWipeButton));
  });
}

TEST_F(Editor, WipeClearsTheFigureAndEnablesSaveForANamedDocument) {
  scratch_.Write("ONE.FIG", "4 0xF 0xF 0xF 0xF 9 9 9 9 REDBLOCK LAST\n");
  RunEditor([&](HWND dialog) {
    AnswerFileDialog("ONE");
    ASSERT_TRUE(Choose(dialog, kEditorOpenCommand));
    EXPECT_EQ(Caption(dialog), "Figure Editor (ONE.FIG)");
    EXPECT_EQ(ControlText(dialog, kFigureLevelField), "4");
    EXPECT_TRUE(CellIsSet(2, 3, 0));
    EXPECT_FALSE(Choose(dialog, kEditorSaveCommand));  // not modified
    platform_test::PressButton(dialog, kWipeButton);
    ExpectBlankFigureShown(dialog, "1");
    ExpectEmptyPreviews(dialog);
    EXPECT_TRUE(Choose(dialog, kEditorSaveCommand));
    EXPECT_EQ(ReadFileBytes(PathOf("ONE.FIG")),
              "1\n0x00000000\n0x00000000\n0x00000000\n0x00000000\n0\n0\n0\n0\nBlackBox\nLAST\n");
    EXPECT_FALSE(Choose(dialog, kEditorSaveCommand));
  });
}

TEST_F(Editor, SaveIsGreyedWithoutAFileNameAndViewWithFewerThanTwoFigures) {
  RunEditor([&](HWND dialog) {
    EXPECT_FALSE(Choose(dialog, kEditorSaveCommand));
    EXPECT_FALSE(Choose(dialog, kEditorViewCommand));
    ClickCell(dialog, 0, 1, 1);
    EXPECT_TRUE(figureDocument.modified);
    EXPECT_FALSE(Choose(dialog, kEditorSaveCommand));
    EXPECT_FALSE(Choose(dialog, kEditorViewCommand));
  });
  EXPECT_EQ(platform_test::ShownDialogs(), std::vector<std::string>{"FigEditBox"});
}

TEST_F(Editor, ViewShowsTheEditorsSetInTheViewerFromTwoFiguresOn) {
  std::string caption;
  RunEditor([&](HWND dialog) {
    platform_test::PressButton(dialog, kAddButton);
    EXPECT_FALSE(Choose(dialog, kEditorViewCommand));
    platform_test::PressButton(dialog, kAddButton);
    platform_test::QueueDialogScript([&](HWND viewer) { caption = Caption(viewer); });
    EXPECT_TRUE(Choose(dialog, kEditorViewCommand));
  });
  EXPECT_EQ(platform_test::ShownDialogs(), (std::vector<std::string>{"FigEditBox", "FigViewBox"}));
  EXPECT_EQ(caption, "Figure Viewer (<noname>)");
}

TEST_F(Editor, EnterInAFieldClosesAfterTheQuestionAndEscapeDoesNothing) {
  const int escaped = RunEditor([&](HWND dialog) {
    platform_test::SetControlText(dialog, kFigureLevelField, "2");
    platform_test::PressKey(GetDlgItem(dialog, kFigureLevelField), VK_ESCAPE);
  });
  EXPECT_EQ(escaped, IDCANCEL);  // still open when the script ended
  EXPECT_TRUE(platform_test::ShownBoxes().empty());
  FreeDocument();

  const int entered = RunEditor([&](HWND dialog) {
    platform_test::SetControlText(dialog, kFigureLevelField, "2");
    platform_test::QueueBoxAnswer(IDNO);
    platform_test::PressKey(GetDlgItem(dialog, kFigureLevelField), VK_RETURN);
  });
  EXPECT_EQ(entered, 0);
  ASSERT_EQ(platform_test::ShownBoxes().size(), 1u);
  EXPECT_EQ(platform_test::ShownBoxes()[0].text, "<noname> not saved. Save?");
  EXPECT_EQ(figureDocument.set.count, 0);  // freed
}

// Quit Editor and the window's Close both close through the question; Cancel keeps it open.
TEST_F(Editor, ClosingAsksAndCancelKeepsTheEditorOpen) {
  for (bool fromSystemMenu : {false, true}) {
    SCOPED_TRACE(fromSystemMenu ? "system menu" : "Quit Editor");
    platform_test::Reset();
    const int result = RunEditor([&](HWND dialog) {
      platform_test::PressButton(dialog, kAddButton);
      platform_test::PressButton(dialog, kAddButton);
      auto close = [&] {
        if (fromSystemMenu)
          SendMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        else
          ASSERT_TRUE(Choose(dialog, kEditorQuitCommand));
      };
      platform_test::QueueBoxAnswer(IDCANCEL);
      close();
      EXPECT_EQ(figureDocument.set.count, 2);
      platform_test::QueueBoxAnswer(IDNO);
      close();
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(platform_test::ShownBoxes().size(), 2u);
  }
}

// New, Save As and Open carry a set through a real directory; the file written passes the
// program's own check when its figures pass the game checks.
TEST_F(Editor, NewSaveAsAndOpenRoundTripASet) {
  RunEditor([&](HWND dialog) {
    // Figure 1: a five-block plus in every turn, level 1, red.
    platform_test::SetControlText(dialog, kBitmapField, "REDBLOCK");
    for (int turn = 0; turn < 4; ++turn) {
      for (auto [row, column] : {std::pair{0, 2}, {1, 1}, {1, 2}, {1, 3}, {2, 2}})
        ClickCell(dialog, turn, row, column);
      platform_test::SetControlText(dialog, kFirstPointsField + turn, std::to_string(10 + turn));
    }
    // Figure 2: a bar, level 3.
    platform_test::PressButton(dialog, kAddButton);
    platform_test::SetControlText(dialog, kFigureLevelField, "3");
    platform_test::SetControlText(dialog, kBitmapField, "BLUEBLOCK");
    for (int turn = 0; turn < 4; ++turn)
      for (int column = 0; column < 4; ++column) ClickCell(dialog, turn, 1, column);
    AnswerFileDialog("Runde Sache");
    ASSERT_TRUE(Choose(dialog, kEditorSaveAsCommand));
    EXPECT_EQ(Caption(dialog), "Figure Editor (Runde Sache.fig)");
    EXPECT_FALSE(Choose(dialog, kEditorSaveCommand));  // just saved

    ASSERT_TRUE(Choose(dialog, kEditorNewCommand));  // nothing to ask: the set is saved
    EXPECT_EQ(Caption(dialog), "Figure Editor (<noname>)");
    ExpectBlankFigureShown(dialog, "0");

    AnswerFileDialog("Runde Sache");
    ASSERT_TRUE(Choose(dialog, kEditorOpenCommand));
    EXPECT_EQ(Caption(dialog), "Figure Editor (Runde Sache.fig)");
    ASSERT_EQ(figureDocument.set.count, 2);
    EXPECT_EQ(ControlText(dialog, kFigureNumberText), "1");
    EXPECT_EQ(ControlText(dialog, kBitmapField), "REDBLOCK");
    EXPECT_EQ(ControlText(dialog, kFirstPointsField + 3), "13");
    EXPECT_TRUE(CellIsSet(3, 0, 2));
    EXPECT_FALSE(CellIsSet(3, 0, 3));
    platform_test::PressButton(dialog, kNextButton);
    EXPECT_EQ(ControlText(dialog, kFigureLevelField), "3");
    EXPECT_EQ(figureDocument.set.records[1].turns[2], 0x000F0000u);
  });
  EXPECT_EQ(platform_test::ShownBoxes().size(), 0u);
  EXPECT_EQ(ReadFileBytes(PathOf("Runde Sache.fig")),
            "1\n0x040E0400\n0x040E0400\n0x040E0400\n0x040E0400\n10\n11\n12\n13\nREDBLOCK\nNOTLAST\n"
            "3\n0x000F0000\n0x000F0000\n0x000F0000\n0x000F0000\n0\n0\n0\n0\nBLUEBLOCK\nLAST\n");
  const ProgramRun run =
      RunProgram(scratch_, "--check-figures " + Quoted(PathOf("Runde Sache.fig")));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "2 figures: levels 1 3\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(Editor, OpenAsksFirstAndCancelKeepsTheDocumentAndOpensNothing) {
  scratch_.Write("OTHER.FIG", "1 0x1 0x1 0x1 0x1 5 5 5 5 REDBLOCK LAST\n");
  RunEditor([&](HWND dialog) {
    platform_test::SetControlText(dialog, kFigureLevelField, "5");
    platform_test::QueueBoxAnswer(IDCANCEL);
    ASSERT_TRUE(Choose(dialog, kEditorOpenCommand));
    EXPECT_EQ(figureDocument.set.records[0].level, 5);
    EXPECT_TRUE(figureDocument.modified);
    // No opens the file and drops the changes, as the user said.
    platform_test::QueueBoxAnswer(IDNO);
    AnswerFileDialog("OTHER");
    ASSERT_TRUE(Choose(dialog, kEditorOpenCommand));
    EXPECT_EQ(ControlText(dialog, kFigureLevelField), "1");
    EXPECT_EQ(ControlText(dialog, kFirstPointsField), "5");
  });
  EXPECT_EQ(platform_test::ShownDialogs(), (std::vector<std::string>{"FigEditBox", "FileOpenBox"}));
  ASSERT_EQ(platform_test::ShownBoxes().size(), 2u);
  EXPECT_EQ(platform_test::ShownBoxes()[0].text, "<noname> not saved. Save?");
}

// After Yes to the save question, a Save As that is cancelled or fails keeps everything: the
// command that asked does not go on.
TEST_F(Editor, ASaveAsThatDoesNotSaveStopsTheCommandThatAsked) {
  const std::string old = "1 0x1 0x1 0x1 0x1 5 5 5 5 REDBLOCK LAST\n";
  scratch_.Write("OLD.FIG", old);
  const int result = RunEditor([&](HWND dialog) {
    platform_test::SetControlText(dialog, kFigureLevelField, "6");
    for (UINT command : {kEditorNewCommand, kEditorOpenCommand, kEditorQuitCommand}) {
      SCOPED_TRACE(command);
      platform_test::QueueBoxAnswer(IDYES);
      CancelFileDialog();
      ASSERT_TRUE(Choose(dialog, command));
      EXPECT_EQ(figureDocument.set.count, 1);
      EXPECT_EQ(ControlText(dialog, kFigureLevelField), "6");
      EXPECT_TRUE(figureDocument.modified);
    }
    // A save that fails: the error names the file, the old file stays whole.
    platform_test::QueueBoxAnswer(IDYES);
    AnswerFileDialog("OLD");
    platform_test::FailWritesAfter(3);
    ASSERT_TRUE(Choose(dialog, kEditorNewCommand));
    EXPECT_EQ(figureDocument.set.count, 1);
    EXPECT_TRUE(figureDocument.modified);
    EXPECT_EQ(ControlText(dialog, kFigureLevelField), "6");
    // The Save As did not save: the set keeps its name (none), and only Save As is offered.
    EXPECT_EQ(Caption(dialog), "Figure Editor (<noname>)");
    EXPECT_FALSE(Choose(dialog, kEditorSaveCommand));
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(ReadFileBytes(PathOf("OLD.FIG")), old);
  std::vector<std::string> texts;
  for (const auto& box : platform_test::ShownBoxes()) texts.push_back(box.text);
  const std::string failed = "The figures could not be saved in \"" + PathOf("OLD.FIG") +
                             "\"; the file on disk is as it was.";
  // The blank figure at level 6 is a set the game would refuse: each save says so and asks.
  const std::string noLevelOne = "At least one figure must start at level 1.";
  const std::string refused =
      "The game would not load the figures of OLD.FIG as they are. Save them all the same?";
  EXPECT_EQ(texts,
            (std::vector<std::string>{"<noname> not saved. Save?", "<noname> not saved. Save?",
                                      "<noname> not saved. Save?", "<noname> not saved. Save?",
                                      noLevelOne, refused, failed}));
}

// Save As of a set the game would refuse, to a new name, answered No (or Cancel) at "Save them
// all the same?": no file of the new name appears, and the caption keeps the set's old name;
// only a Save As that saved changes it.
TEST_F(Editor, SaveAsThatDoesNotGoAheadCreatesNoFileAndKeepsTheCaption) {
  RunEditor([&](HWND dialog) {
    platform_test::SetControlText(dialog, kFigureLevelField, "6");  // no figure of level 1
    for (const int answer : {IDNO, IDCANCEL}) {
      SCOPED_TRACE(answer);
      AnswerFileDialog("FRESH");
      platform_test::QueueBoxAnswer(IDOK);  // what the game would find
      platform_test::QueueBoxAnswer(answer);
      ASSERT_TRUE(Choose(dialog, kEditorSaveAsCommand));
      EXPECT_FALSE(std::filesystem::exists(PathOf("FRESH.fig")));
      EXPECT_EQ(Caption(dialog), "Figure Editor (<noname>)");
      EXPECT_TRUE(figureDocument.modified);
    }
    AnswerFileDialog("FRESH");
    platform_test::QueueBoxAnswer(IDOK);
    platform_test::QueueBoxAnswer(IDYES);
    ASSERT_TRUE(Choose(dialog, kEditorSaveAsCommand));
    EXPECT_TRUE(std::filesystem::exists(PathOf("FRESH.fig")));
    EXPECT_EQ(Caption(dialog), "Figure Editor (FRESH.fig)");
  });
}

TEST_F(Editor, HelpCommandsShowTheEditorsTopics) {
  struct Case {
    UINT command;
    const char* title;
  };
  const Case cases[] = {
      {kEditorHelpIndexCommand, "Figure Editor"},
      {kEditorHelpEditingCommand, "Editing Figures"},
      {kEditorHelpCommandsCommand, "Commands of the Figure Editor"},
  };
  RunEditor([&](HWND dialog) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.title);
      ASSERT_TRUE(Choose(dialog, c.command));
      const platform_test::HelpView view = platform_test::HelpViewerState();
      EXPECT_TRUE(view.open);
      EXPECT_EQ(view.title, c.title);
    }
    ASSERT_TRUE(Choose(dialog, kEditorHelpOnHelpCommand));
    EXPECT_TRUE(platform_test::HelpViewerState().open);
  });
}

}  // namespace
}  // namespace editor_test
