// SPDX-License-Identifier: GPL-3.0-or-later
// The editor with a five-block figure loaded, with its bitmap list dropped open, and both file
// dialogs, as the user sees them.
// The figure's cells and blocks are checked in place; with TUMBIX_SHOTS set to a
// directory, each scene is also saved there as a PNG of the screen
// (scripts/screenshots.sh editor does so under Xvfb with a window manager).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "editor/edit_field.h"
#include "editor/figure_editor.h"
#include "editor/file_dialogs.h"
#include "editor/playtest_dialog.h"
#include "editor/tests/editor_fixture.h"
#include "engine/tests/test_figures.h"
#include "tests/support/block_pixels.h"
#include "tests/support/screenshots.h"

namespace editor_test {
namespace {

// A plus of five blocks, in the same place in all four turns; a second figure for the list.
constexpr const char* kPlusFile =
    "1 0x040E0400 0x040E0400 0x040E0400 0x040E0400 50 51 52 53 REDBLOCK NOTLAST\n"
    "3 0x000F0000 0x04040404 0x000F0000 0x04040404 20 30 20 30 BLUEBLOCK LAST\n";

// Lets the window manager map and paint what is on the screen, then saves the screen as
// `name` in the shots directory, when one is asked for.
void Shoot(const std::string& name) {
  const std::string directory = ShotFolder();
  if (directory.empty()) return;
  platform_test::RunFor(400);
  const std::string path = (std::filesystem::path(directory) / name).string();
  EXPECT_TRUE(platform_test::SaveScreenImage(path)) << path;
}

class EditorScreenshots : public EditorTest {};

TEST_F(EditorScreenshots, EditorWithAFigureInAllFourTurnsAndBothFileDialogs) {
  scratch_.Write("PLUS.FIG", kPlusFile);
  scratch_.Write("BARS.FIG", "x");
  scratch_.Write("Grüne Steine.FIG", "x");
  std::filesystem::create_directories(scratch_.path() / "shapes");
  platform_test::QueueDialogScript([&](HWND editor) {
    platform_test::QueueDialogScript([&](HWND open) {
      platform_test::SetControlText(open, kFileNameField, "PLUS");
      Shoot("open-dialog.png");
      platform_test::PressButton(open, IDOK);
    });
    ASSERT_TRUE(platform_test::ChooseMenuItem(editor, kEditorOpenCommand));
    platform_test::ProcessPending();
    ASSERT_EQ(figureDocument.set.count, 2);
    for (int turn = 0; turn < 4; ++turn) {
      SCOPED_TRACE(turn);
      // The plus stands in preview columns 0 to 2 and rows 0 to 2: cell columns 3 to 1.
      HWND preview = GetDlgItem(editor, kFirstPreview + turn);
      for (auto [p, q] : {std::pair{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}}) {
        EXPECT_TRUE(WindowShowsBlock(preview, 8 + 16 * p, 8 + 16 * q, "REDBLOCK"))
            << p << ", " << q;
        EXPECT_NE(GetWindowWord(EditorCell(turn, q, 3 - p), kCellState), 0) << p << ", " << q;
      }
      EXPECT_FALSE(WindowShowsBlock(preview, 8, 8, "REDBLOCK"));
      EXPECT_EQ(GetWindowWord(EditorCell(turn, 0, 3), kCellState), 0);
    }
    Shoot("editor.png");
    // The bitmap field's list dropped open below it, over the grids.
    SendDlgItemMessage(editor, kBitmapField, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_EQ(SendDlgItemMessage(editor, kBitmapField, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    Shoot("editor-bitmap-list.png");
    SendDlgItemMessage(editor, kBitmapField, CB_SHOWDROPDOWN, FALSE, 0);
    platform_test::QueueDialogScript([&](HWND save) {
      Shoot("save-dialog.png");
      platform_test::PressButton(save, IDCANCEL);
    });
    ASSERT_TRUE(platform_test::ChooseMenuItem(editor, kEditorSaveAsCommand));
    platform_test::ProcessPending();
  });
  DialogBox(ProgramInstance(), "FigEditBox", nullptr, FIGEDITDLGPROC);
  EXPECT_EQ(platform_test::ShownDialogs(),
            (std::vector<std::string>{"FigEditBox", "FileOpenBox", "FileSaveBox"}));
}

TEST_F(EditorScreenshots, PlaytestWhileItPlaysAndWithItsReport) {
  // The seven four-block figures with the upper four of them from level 1 only: the traditional
  // mode plays the bar, the square, the T and the S; a long run is shot under way, a short one
  // when it is over.
  PlaytestOptions running;
  running.games = 1000;
  platform_test::QueueDialogScript([&](HWND dialog) {
    Shoot("playtest-choices.png");
    platform_test::PressButton(dialog, IDOK);
    platform_test::RunFor(300);
    Shoot("playtest-running.png");
    platform_test::PressButton(dialog, IDCANCEL);
  });
  ASSERT_TRUE(RunPlaytestDialog(nullptr, TestFigureRecords(), running));

  // On a narrow field the games end and the histogram shows its bars and axes; on the wide one
  // every game reaches the piece limit, and the histogram says so.
  struct Run {
    int width, height;
    const char* picture;
  };
  for (const Run& run : {Run{6, 12, "playtest-report.png"}, Run{12, 20, "playtest-at-limit.png"}}) {
    PlaytestOptions done;
    done.games = 40;
    done.pieceLimit = 1000;
    done.width = run.width;
    done.height = run.height;
    std::string status;
    platform_test::QueueDialogScript([&](HWND dialog) {
      platform_test::PressButton(dialog, IDOK);
      for (int waited = 0; waited < 300 && ControlText(dialog, IDCANCEL) != "Close"; ++waited) {
        platform_test::RunFor(100);
      }
      status = ControlText(dialog, kPlaytestStatus);
      Shoot(run.picture);
      platform_test::PressButton(dialog, IDCANCEL);
    });
    ASSERT_TRUE(RunPlaytestDialog(nullptr, TestFigureRecords(), done));
    EXPECT_EQ(status, PlaytestSummary(LastPlaytestReport()));
    EXPECT_EQ(LastPlaytestReport().games, 40u);
    EXPECT_EQ(HistogramNote(LastPlaytestReport()).empty(), run.width == 6) << run.picture;
  }
}

}  // namespace
}  // namespace editor_test
