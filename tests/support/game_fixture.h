// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program brought up for a test, as start-up brings it up: resources, classes, the
// main window with its children, the figures and the timers, in a scratch program directory
// that holds the figure file, the settings file and the highscore file. Tests then drive the
// real windows through messages, menu commands, keys and timer ticks.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "figures/tests/scratch_files.h"
#include "platform/platform.h"

// A figure set of one figure, the 2 by 2 square of level 1 worth 6 points in every turn: every
// piece looks the same in every turn, so a game goes the same way whatever the random numbers.
inline constexpr const char* kSquareFigures =
    "1 0x06060000 0x06060000 0x06060000 0x06060000 6 6 6 6 YELLOWBLOCK LAST\n";

// Whether the main menu's item is greyed.
bool Greyed(UINT command);

class GameTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // What the program directory holds before start-up; change them in a test's own SetUp
  // before calling GameTest::SetUp, or call StartGame yourself.
  std::string figures_ = kSquareFigures;
  std::string settings_ = "[tumbix]\nlevels=on\nshadow=on\n";
  bool startAtSetUp_ = true;

  // Writes the files and runs start-up up to the message loop; gives whether it succeeded.
  bool StartGame();

  // One tick of the game's clock (timer 1) or of timer 2, and everything it causes.
  void Tick();
  void TickLevelTimer();
  // Ticks until the piece in play has landed and the next one is in play (or the game ended).
  void TickUntilLanded();
  // A menu command as the user chooses it; false when the item is greyed.
  bool Choose(UINT command);
  // A key pressed in the main window, through the program's accelerator table.
  void Press(UINT virtualKey, bool shift = false, bool control = false, bool alt = false);

  WORD Level() const;
  WORD Lines() const;
  WORD Score() const;

  // The texts of the message boxes shown so far.
  std::vector<std::string> BoxTexts() const;

  ScratchDirectory directory_;
  // The program runs in its own directory, so that a figure file in the directory the tests
  // were started from (CTest starts them in the build tree, beside the shipped figures) is not
  // the one it loads.
  std::filesystem::path savedCurrent_;
};
