// SPDX-License-Identifier: GPL-3.0-or-later
// What the running program spends on its two hot paths, measured on its real windows (headless):
// a tick of the game's clock, and a key from the main window to the moved piece in the
// playground's picture.
#include <benchmark/benchmark.h>

#include <string>

#include "base/window_handles.h"
#include "bench/bench_program.h"
#include "engine/falling_piece.h"
#include "engine/game_state.h"
#include "engine/random.h"
#include "platform/test_hooks/test_hooks.h"
#include "views/field_window.h"

namespace {

// The program brought up (bench/bench_program.h) with a game in the traditional mode.
void StartProgramForBench() {
  BringUpProgramForBench();
  SendMessage(mainWindow, WM_COMMAND, 176, 0);  // Traditional
  SendMessage(mainWindow, WM_COMMAND, 101, 0);  // Start
  platform_test::ProcessPending();
}

// One tick of timer 1 that moves the piece one row down, with the repaint of the playground and
// the shadow bar: nearly every tick of a game is one. Before the piece lands the game is begun
// again, outside the measured time.
void ProgramClockTick(benchmark::State& state) {
  StartProgramForBench();
  for (auto _ : state) {
    platform_test::FireTimer(fieldWindow, kClockTimer);
    platform_test::ProcessPending();
    if (pieceInPlay.row > 12) {
      state.PauseTiming();
      SendMessage(mainWindow, WM_COMMAND, 102, 0);  // Stop
      SendMessage(mainWindow, WM_COMMAND, 101, 0);  // Start
      platform_test::ProcessPending();
      state.ResumeTiming();
    }
  }
  StopProgramForBench();
}
BENCHMARK(ProgramClockTick);

// A left or right arrow pressed in the main window: forwarded to the field window, the piece
// moved, its old blocks erased and new ones painted in the playground's backing image.
void ProgramKeyToPicture(benchmark::State& state) {
  StartProgramForBench();
  bool left = true;
  for (auto _ : state) {
    platform_test::PressKey(mainWindow, left ? VK_LEFT : VK_RIGHT);
    left = !left;
  }
  StopProgramForBench();
}
BENCHMARK(ProgramKeyToPicture);

}  // namespace
