// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's dialog commands in the real program: each opens its dialog owned by the main
// window, and what the option dialogs accept reaches the real field window, which acts on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/option_dialogs.h"
#include "base/window_handles.h"
#include "engine/levels.h"
#include "engine/playfield.h"
#include "engine/random.h"
#include "platform/test_hooks/test_hooks.h"
#include "tests/support/dialog_helpers.h"
#include "tests/support/game_fixture.h"
#include "views/figure_viewer.h"

namespace {

using DialogCommandTest = GameTest;

using dialog_test::ControlText;

TEST_F(DialogCommandTest, EachCommandRunsItsDialogOwnedByTheDisabledMainWindow) {
  struct Command {
    UINT command;
    const char* dialog;
  };
  for (Command c :
       {Command{kFieldmetricsCommand, "MetricsBox"}, Command{kLevelCommand, "LevelsBox"},
        Command{kAboutCommand, "AboutBox"}, Command{kViewFiguresCommand, "FigViewBox"}}) {
    SCOPED_TRACE(c.dialog);
    bool ran = false;
    platform_test::QueueDialogScript([&](HWND dialog) {
      ran = true;
      EXPECT_EQ(GetParent(dialog), mainWindow);
      EXPECT_FALSE(IsWindowEnabled(mainWindow));
      platform_test::PressKey(nullptr, VK_ESCAPE);
    });
    ASSERT_TRUE(Choose(c.command));
    EXPECT_TRUE(ran);
    EXPECT_EQ(platform_test::ShownDialogs().back(), c.dialog);
    EXPECT_TRUE(IsWindowEnabled(mainWindow));
  }
}

TEST_F(DialogCommandTest, TwentyNineByTwentyTwoReachesTheFieldWindowWhichResizes) {
  platform_test::QueueDialogScript([](HWND dialog) {
    EXPECT_EQ(ControlText(dialog, kWidthField), "12");
    EXPECT_EQ(ControlText(dialog, kHeightField), "20");
    platform_test::SetControlText(dialog, kWidthField, "29");
    platform_test::SetControlText(dialog, kHeightField, "22");
    platform_test::PressButton(dialog, IDOK);
  });
  ASSERT_TRUE(Choose(kFieldmetricsCommand));
  EXPECT_EQ(GetWindowWord(fieldWindow, 0), 29);
  EXPECT_EQ(GetWindowWord(fieldWindow, 2), 22);
  // Shadowing is on: the field window is the taller one. (What else the new size changes is
  // the field window's own test.)
  RECT frame;
  GetWindowRect(fieldWindow, &frame);
  EXPECT_EQ(frame.right - frame.left, 29 * 16 + 34);
  EXPECT_EQ(frame.bottom - frame.top, 22 * 16 + 52 + GetSystemMetrics(SM_CYCAPTION));
  EXPECT_TRUE(BoxTexts().empty());

  // The dialog opens with the new size the next time.
  platform_test::QueueDialogScript([](HWND dialog) {
    EXPECT_EQ(ControlText(dialog, kWidthField), "29");
    EXPECT_EQ(ControlText(dialog, kHeightField), "22");
  });
  ASSERT_TRUE(Choose(kFieldmetricsCommand));
}

TEST_F(DialogCommandTest, LevelSevenReachesTheLevelWindowAndPreparesLevelSeven) {
  constexpr unsigned kSeed = 11;
  // The field is prepared from the game's seed: every game's, when one is fixed.
  fixedGameSeed = kSeed;
  platform_test::QueueDialogScript([](HWND dialog) {
    EXPECT_EQ(ControlText(dialog, kStartLevelField), "1");
    platform_test::SetControlText(dialog, kStartLevelField, "7");
    platform_test::PressButton(dialog, IDOK);
  });
  ASSERT_TRUE(Choose(kLevelCommand));
  EXPECT_EQ(Level(), 7);
  EXPECT_EQ(Lines(), LevelTable[7].lines);
  EXPECT_TRUE(BoxTexts().empty());
  // The field holds level 7's obstacles: the rows that preparing level 7 gives with the same
  // random numbers, which an empty field does not have.
  const auto prepared = playfield.rows;
  SeedRandom(kSeed);
  PrepareLevel(7);
  EXPECT_EQ(prepared, playfield.rows);
  PrepareLevel(1);
  EXPECT_NE(prepared, playfield.rows);
  fixedGameSeed.reset();

  platform_test::QueueDialogScript(
      [](HWND dialog) { EXPECT_EQ(ControlText(dialog, kStartLevelField), "7"); });
  ASSERT_TRUE(Choose(kLevelCommand));
}

TEST_F(DialogCommandTest, ViewFiguresShowsTheGameFiguresWhileItsItemIsGreyed) {
  bool ran = false;
  platform_test::QueueDialogScript([&](HWND dialog) {
    ran = true;
    char caption[100];
    GetWindowText(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Figure Viewer (tumbix.fig)");
    EXPECT_EQ(ControlText(dialog, kViewerBitmapName), "YELLOWBLOCK");
    EXPECT_EQ(ControlText(dialog, kViewerPoints), "6");
    EXPECT_TRUE(Greyed(kViewFiguresCommand));
    platform_test::PressButton(dialog, IDOK);
  });
  ASSERT_TRUE(Choose(kViewFiguresCommand));
  EXPECT_TRUE(ran);
  EXPECT_FALSE(Greyed(kViewFiguresCommand));
}

}  // namespace
