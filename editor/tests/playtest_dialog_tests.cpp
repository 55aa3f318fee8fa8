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

// Drives the playtest dialog through scripts and compares what it shows with the report it leaves
// behind. The dialog tests queue a script first, because RunPlaytestDialog does not return until
// the dialog has closed; the script presses buttons, reads controls into local variables and ends
// by closing the dialog. The checks on those variables and on LastPlaytestReport follow the call.
// Other tests expect a message box instead of games, start the playtest from the editor's menu, or
// build a report by hand to test the histogram's note.
class PlaytestDialog : public EditorTest {
 protected:
  // Runs the dialog's loop until the button says "Close", for at most `seconds`.
  static bool WaitUntilDone(HWND dialog, int seconds) {
    // The caption is read before each wait of 100 ms, so 20 seconds means at most 200 looks, and a
    // finished run returns at once.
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
    platform_test::PressButton(dialog, IDOK);
    // Gives the games time to get under way, so that Cancel meets a run in progress and not one
    // about to start.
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
  // Bounds the run to 900 pieces in all, so it ends however long the figures could be kept going.
  options.pieceLimit = 300;
  std::string status;
  bool done = false;
  platform_test::QueueDialogScript([&](HWND dialog) {
    platform_test::PressButton(dialog, IDOK);
    // Kept for a check after the dialog has closed: an ASSERT here would leave only the script,
    // skip the IDCANCEL press and let the dialog stay open.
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
  // rfind from position 0 can match only at the start, so 0 means the status begins with this
  // text.
  EXPECT_EQ(status.rfind("3 games: mean lines ", 0), 0u) << status;
}

TEST_F(PlaytestDialog, TheChoicesShowTheOptionsAndReachThePlaytest) {
  // The J is the only figure of level 5 (the seventh); a level-5 game plays it, the
  // traditional mode never does.
  PlaytestOptions given;
  given.pieceLimit = 200;
  std::vector<std::string> shown;
  std::string readyStatus;
  std::string status;
  bool done = false;
  platform_test::QueueDialogScript([&](HWND dialog) {
    for (int field : {kPlaytestGamesField, kPlaytestLevelField, kPlaytestSeedField,
                      kPlaytestWidthField, kPlaytestHeightField}) {
      shown.push_back(ControlText(dialog, field));
    }
    readyStatus = ControlText(dialog, kPlaytestStatus);
    SetDlgItemText(dialog, kPlaytestGamesField, "3");
    SetDlgItemText(dialog, kPlaytestLevelField, "5");
    // Above 2147483647, so a signed 32-bit number anywhere between the field and the report could
    // not hold it.
    SetDlgItemText(dialog, kPlaytestSeedField, "4000000000");
    SetDlgItemText(dialog, kPlaytestWidthField, "10");
    SetDlgItemText(dialog, kPlaytestHeightField, "18");
    platform_test::PressButton(dialog, IDOK);
    // Read with no RunFor after the press: the new status and the disabled controls must be there
    // as soon as PressButton returns.
    status = ControlText(dialog, kPlaytestStatus);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kPlaytestLevelField)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
    done = WaitUntilDone(dialog, 30);
    platform_test::PressButton(dialog, IDCANCEL);
  });
  EXPECT_TRUE(RunPlaytestDialog(nullptr, TestFigureRecords(), given));
  EXPECT_EQ(shown, (std::vector<std::string>{"100", "0", "1", "12", "20"}));
  EXPECT_EQ(readyStatus, "Choose the games to play, then press Start.");
  EXPECT_EQ(status, "Playing 3 games from level 5 on 10 by 18 ...");
  ASSERT_TRUE(done) << "three games of at most 200 pieces were not over within 30 seconds";
  const PlaytestReport& report = LastPlaytestReport();
  EXPECT_EQ(report.games, 3u);
  EXPECT_EQ(report.options.level, 5);
  EXPECT_EQ(report.options.width, 10);
  EXPECT_EQ(report.options.height, 18);
  EXPECT_EQ(report.options.seed, 4000000000u);
  EXPECT_EQ(report.options.pieceLimit, 200) << "an option without a field is played as given";
  ASSERT_EQ(report.figures.size(), 7u);
  EXPECT_GT(report.figures[6].pieces, 0u) << "the figure of level 5 was never played";
}

TEST_F(PlaytestDialog, ABadChoiceGetsItsRangeAndPlaysNothing) {
  struct Case {
    int field;
    const char* text;
    const char* message;
  };
  // Numbers just outside either end, such as width 5 and 30 for 6 through 29, and texts that are
  // not plain digits: a word, an empty field, a trailing space. 4294967296 is 2 to the 32nd, which
  // would wrap to the valid seed 0 in 32 bits.
  const Case cases[] = {
      {kPlaytestGamesField, "0", "Games can range from 1 through 1000000!"},
      {kPlaytestGamesField, "1000001", "Games can range from 1 through 1000000!"},
      {kPlaytestGamesField, "ten", "Games can range from 1 through 1000000!"},
      {kPlaytestLevelField, "11", "Level can range from 0 through 10!"},
      {kPlaytestLevelField, "", "Level can range from 0 through 10!"},
      {kPlaytestLevelField, "-1", "Level can range from 0 through 10!"},
      {kPlaytestSeedField, "4294967296", "Seed can range from 0 through 4294967295!"},
      {kPlaytestSeedField, "7 ", "Seed can range from 0 through 4294967295!"},
      {kPlaytestWidthField, "5", "Width can range from 6 through 29!"},
      {kPlaytestWidthField, "30", "Width can range from 6 through 29!"},
      {kPlaytestHeightField, "5", "Height can range from 6 through 22!"},
      {kPlaytestHeightField, "23", "Height can range from 6 through 22!"},
  };
  for (const Case& c : cases) {
    platform_test::ClearShownBoxes();
    bool stillChoosing = false;
    std::string status;
    platform_test::QueueDialogScript([&](HWND dialog) {
      SetDlgItemText(dialog, c.field, c.text);
      platform_test::PressButton(dialog, IDOK);
      // Time for a playtest started by mistake to show itself by disabling the controls or playing
      // games.
      platform_test::RunFor(200);
      stillChoosing =
          IsWindowEnabled(GetDlgItem(dialog, IDOK)) && IsWindowEnabled(GetDlgItem(dialog, c.field));
      status = ControlText(dialog, kPlaytestStatus);
      platform_test::PressButton(dialog, IDCANCEL);
    });
    // True although nothing was played: the result goes with the dialog having been opened, not
    // with games. No options are given, so the text set by the script is the only bad choice.
    EXPECT_TRUE(RunPlaytestDialog(nullptr, TestFigureRecords())) << c.text;
    ASSERT_EQ(platform_test::ShownBoxes().size(), 1u) << c.text;
    EXPECT_EQ(platform_test::ShownBoxes()[0].text, c.message) << c.text;
    EXPECT_TRUE(stillChoosing) << c.text;
    EXPECT_EQ(status, "Choose the games to play, then press Start.") << c.text;
    EXPECT_EQ(LastPlaytestReport().games, 0u) << c.text << ": games were played";
  }
}

TEST_F(PlaytestDialog, RefusesFiguresTheGameWouldRefuse) {
  struct Case {
    const char* what;
    std::vector<FigureRecord> figures;
    std::string message;
  };
  // With each level at 2, no record counts for level 1: AllowedFiguresIn would stop at the first
  // and give 0.
  std::vector<FigureRecord> noFirstLevel = TestFigureRecords();
  for (FigureRecord& figure : noFirstLevel) figure.level = 2;
  std::vector<FigureRecord> emptyTurn = TestFigureRecords();
  // One empty turn out of four is enough for a refusal; index 6 is reported as figure 7, since the
  // message counts from 1.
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
    // ChooseMenuItem gives false for a greyed item, so this first try opens nothing and needs no
    // script.
    greyedWhenEmpty = !platform_test::ChooseMenuItem(editor, kEditorPlaytestCommand);
    // One figure, a single block in every turn: a set the game would play.
    for (int turn = 0; turn < 4; ++turn) CellChanged(turn, 0, 0, 1);
    // Queued inside the editor's script, once the editor has taken its own, so the next dialog to
    // open, the playtest, gets this one.
    platform_test::QueueDialogScript(
        [](HWND playtest) { platform_test::PressButton(playtest, IDCANCEL); });
    chosen = platform_test::ChooseMenuItem(editor, kEditorPlaytestCommand);
    platform_test::ProcessPending();
    // The cells set above are an unsaved change; the answer must be waiting before the editor
    // closes.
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
  // One game that ended before the limit is enough to drop the note, and a report without games
  // gets none, although nothing in it fell short of the limit.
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
