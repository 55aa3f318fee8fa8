// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's playtest dialog: it plays on a thread of its own while its loop keeps running,
// shows the report when the games are over, and Cancel stops the games and closes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/resource_ids.h"
#include "editor/figure_editor.h"
#include "editor/playtest_dialog.h"
#include "editor/tests/editor_fixture.h"
#include "engine/tests/test_figures.h"
#include "platform/test_hooks/test_hooks.h"

namespace {

using editor_test::ControlText;
using editor_test::EditorTest;

class PlaytestDialog : public EditorTest {
 protected:
  // Runs the dialog's loop until the button says "Close", for at most `seconds`.
  static bool WaitUntilDone(HWND dialog, int seconds) {
    for (int waited = 0; waited < seconds * 10; ++waited) {
      if (ControlText(dialog, IDCANCEL) == "Close") return true;
      platform_test::RunFor(100);
    }
    return false;
  }
};

TEST_F(PlaytestDialog, CancelStopsTheGamesAndClosesTheDialog) {
  PlaytestOptions options;
  options.games = 1000;  // far more than can be played before Cancel
  std::string status;
  platform_test::QueueDialogScript([&](HWND dialog) {
    platform_test::RunFor(300);
    status = ControlText(dialog, kPlaytestStatus);
    EXPECT_EQ(ControlText(dialog, IDCANCEL), "Cancel");
    platform_test::PressButton(dialog, IDCANCEL);
  });
  EXPECT_TRUE(RunPlaytestDialog(nullptr, TestFigureRecords(), options));
  EXPECT_EQ(status, "Playing 1000 games in the traditional mode on 12 by 20 ...");
  const PlaytestReport& report = LastPlaytestReport();
  EXPECT_TRUE(report.cancelled);
  EXPECT_LT(report.games, 1000u);
  EXPECT_TRUE(platform_test::WindowsOfClass("PlaytestView").empty()) << "the dialog stayed";
}

TEST_F(PlaytestDialog, ShowsTheReportWhenTheGamesAreOver) {
  PlaytestOptions options;
  options.games = 3;
  options.pieceLimit = 300;
  std::string status;
  bool done = false;
  platform_test::QueueDialogScript([&](HWND dialog) {
    done = WaitUntilDone(dialog, 20);
    status = ControlText(dialog, kPlaytestStatus);
    EXPECT_EQ(platform_test::WindowsOfClass("PlaytestView").size(), 3u);
    platform_test::PressButton(dialog, IDCANCEL);
  });
  EXPECT_TRUE(RunPlaytestDialog(nullptr, TestFigureRecords(), options));
  ASSERT_TRUE(done) << "three short games were not over within 20 seconds";
  const PlaytestReport& report = LastPlaytestReport();
  EXPECT_FALSE(report.cancelled);
  EXPECT_EQ(report.games, 3u);
  EXPECT_EQ(status, PlaytestSummary(report));
  EXPECT_EQ(status.rfind("3 games: mean lines ", 0), 0u) << status;
}

TEST_F(PlaytestDialog, RefusesFiguresTheGameWouldRefuse) {
  struct Case {
    const char* what;
    std::vector<FigureRecord> figures;
    std::string message;
  };
  std::vector<FigureRecord> noFirstLevel = TestFigureRecords();
  for (FigureRecord& figure : noFirstLevel) figure.level = 2;
  std::vector<FigureRecord> emptyTurn = TestFigureRecords();
  emptyTurn[6].turns[2] = 0;  // the J of level 5: sorted, still the seventh
  const Case cases[] = {
      {"no figure of level 1", noFirstLevel, "At least one figure must start at level 1."},
      {"an empty turn", emptyTurn, "Figure 7: Null figure."},
      {"no figures", {}, "At least one figure must start at level 1."},
  };
  for (const Case& c : cases) {
    platform_test::ClearShownBoxes();
    EXPECT_FALSE(RunPlaytestDialog(nullptr, c.figures)) << c.what;
    ASSERT_EQ(platform_test::ShownBoxes().size(), 1u) << c.what;
    EXPECT_EQ(platform_test::ShownBoxes()[0].text, c.message) << c.what;
  }
  EXPECT_TRUE(platform_test::ShownDialogs().empty()) << "no playtest was opened";
}

TEST_F(PlaytestDialog, TheEditorsPlaytestCommandPlaysItsFigures) {
  bool greyedWhenEmpty = false;
  bool chosen = false;
  platform_test::QueueDialogScript([&](HWND editor) {
    greyedWhenEmpty = !platform_test::ChooseMenuItem(editor, kEditorPlaytestCommand);
    // One figure, a single block in every turn: a set the game would play.
    for (int turn = 0; turn < 4; ++turn) CellChanged(turn, 0, 0, 1);
    platform_test::QueueDialogScript(
        [](HWND playtest) { platform_test::PressButton(playtest, IDCANCEL); });
    chosen = platform_test::ChooseMenuItem(editor, kEditorPlaytestCommand);
    platform_test::ProcessPending();
    platform_test::QueueBoxAnswer(IDNO);  // the editor asks whether to save the figure
  });
  DialogBox(ProgramInstance(), "FigEditBox", nullptr, FIGEDITDLGPROC);
  EXPECT_TRUE(greyedWhenEmpty) << "Playtest is greyed without figures";
  EXPECT_TRUE(chosen) << "Playtest is enabled with a figure";
  EXPECT_EQ(platform_test::ShownDialogs(), (std::vector<std::string>{"FigEditBox", "PlaytestBox"}));
}

}  // namespace

namespace {

// The histogram says so when every game reached the piece limit, and draws its bars otherwise.
TEST_F(PlaytestDialog, TheHistogramSaysSoWhenEveryGameReachedThePieceLimit) {
  struct Case {
    std::vector<bool> reachedLimit;
    bool noted;
  };
  const Case cases[] = {
      {{true, true, true}, true}, {{true, false, true}, false}, {{false}, false}, {{}, false}};
  for (const Case& c : cases) {
    PlaytestReport report;
    report.options.pieceLimit = 250;
    for (bool reached : c.reachedLimit) AddGame(report, PlaytestGame{.reachedLimit = reached});
    EXPECT_EQ(HistogramNote(report),
              c.noted ? "Every game reached the limit of 250 pieces: the figures never filled the "
                        "field."
                      : "")
        << c.reachedLimit.size() << " games";
  }
}

}  // namespace
