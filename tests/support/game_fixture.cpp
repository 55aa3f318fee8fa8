// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/game_fixture.h"

#include <filesystem>

#include "app/start_up.h"
#include "base/window_handles.h"
#include "engine/falling_piece.h"
#include "engine/game_state.h"
#include "engine/random.h"
#include "platform/test_hooks/test_hooks.h"
#include "views/field_window.h"

// Brings the program up in a scratch directory, drives its real windows and takes it down again.
// SetUp makes that directory current before StartGame writes the files, creates the main window,
// prepares the game and seeds the random numbers. The drivers then send a timer tick, menu command
// or key to global windows such as mainWindow and fieldWindow, so only one game can run at a time.
void GameTest::SetUp() {
  platform_test::Reset();
  savedCurrent_ = std::filesystem::current_path();
  std::filesystem::current_path(directory_.path());
  // Once per test program; another fixture of the same program may have registered some of
  // the classes already, which leaves them as they are.
  static const bool registered = (RegisterProgram(ProgramInstance()), true);
  (void)registered;
  if (startAtSetUp_) {
    ASSERT_TRUE(StartGame());
  }
}

// A test may have closed the main window itself, hence the IsWindow check. The old current
// directory comes back here, before the scratch directory's member is destroyed.
void GameTest::TearDown() {
  if (IsWindow(mainWindow)) DestroyWindow(mainWindow);
  platform_test::Reset();
  platform_test::SetModulePath("");
  if (!savedCurrent_.empty()) std::filesystem::current_path(savedCurrent_);
}

bool GameTest::StartGame() {
  directory_.Write("tumbix.fig", figures_);
  // The figure file by its full path: a relative name is looked for in the current directory
  // first, and a test may run where the shipped figure file lies.
  directory_.Write("tumbix.ini",
                   settings_ + "figures=" + (directory_.path() / "tumbix.fig").string() + "\n");
  directory_.Write("tumbix.hlp", ReadFileBytes(TUMBIX_SOURCE_DIR "/resources/tumbix.hlp"));
  platform_test::SetModulePath((directory_.path() / "tumbix").string());
  if (CreateMainWindow(SW_SHOWNORMAL) == nullptr) return false;
  if (!PrepareGame()) return false;
  // A fixed seed makes the random numbers drawn from here on repeat from run to run.
  SeedRandom(7);
  platform_test::UseAccelerators(mainWindow, LoadAccelerators(ProgramInstance(), className));
  SetFocus(mainWindow);
  platform_test::ProcessPending();
  return true;
}

void GameTest::Tick() {
  platform_test::FireTimer(fieldWindow, kClockTimer);
  platform_test::ProcessPending();
}

void GameTest::TickLevelTimer() {
  platform_test::FireTimer(fieldWindow, kLevelTimer);
  platform_test::ProcessPending();
}

// A landing is noticed by the change of score, so a piece that lands without changing it is passed
// over. The loop gives up after 64 ticks.
void GameTest::TickUntilLanded() {
  const WORD scoreBefore = Score();
  for (int i = 0; i < 64 && running && Score() == scoreBefore; ++i) Tick();
}

bool GameTest::Choose(UINT command) {
  const bool chosen = platform_test::ChooseMenuItem(mainWindow, command);
  platform_test::ProcessPending();
  return chosen;
}

void GameTest::Press(UINT virtualKey, bool shift, bool control, bool alt) {
  platform_test::PressKey(mainWindow, virtualKey, shift, control, alt);
}

WORD GameTest::Level() const { return GetWindowWord(levelWindow, 0); }
WORD GameTest::Lines() const { return GetWindowWord(linesWindow, 0); }
WORD GameTest::Score() const { return GetWindowWord(scoreWindow, 0); }

// EnableMenuItem gives the item's former state, so the item is greyed to learn it and then put
// back.
bool Greyed(UINT command) {
  HMENU menu = GetMenu(mainWindow);
  const int previous = EnableMenuItem(menu, command, MF_GRAYED);
  EnableMenuItem(menu, command, previous == MF_GRAYED ? MF_GRAYED : MF_ENABLED);
  return previous == MF_GRAYED;
}

std::vector<std::string> GameTest::BoxTexts() const {
  std::vector<std::string> texts;
  for (const auto& box : platform_test::ShownBoxes()) texts.push_back(box.text);
  return texts;
}
