// SPDX-License-Identifier: GPL-3.0-or-later
// The field window (class "Field"): the game's controller. A child of the main window, it owns
// the playground and, while shadowing is on, the shadow bar under it. It runs a game from two
// timers and the keys the main window passes on, and takes its orders as the GM_ messages of
// base/game_messages.h.
//
// Layout of its client area: the playground stands at (15, 15), W * 16 + 2 by H * 16 + 2
// pixels (16-pixel cells and a 1-pixel border); the shadow bar, when there is one, 2 pixels
// below it, as wide and 18 pixels high. The window is W * 16 + 34 wide and H * 16 + 34 high
// (H * 16 + 52 with the shadow bar), plus the caption.
//
// States: idle (running 0, paused 0; ticks and keys ignored, timer 1 at 61000 ms, timer 2 at
// 60000 ms), playing (running 1), paused (running 1, paused 1; ticks and keys ignored), over
// (running 0 with GM_GAMEOVER on its way).
#pragma once

#include "engine/levels.h"
#include "highscore/replay_file.h"
#include "platform/platform.h"

// Window words: word 0 holds W, word 2 holds H.
inline constexpr int kFieldWindowBytes = 4;

// While no game runs the clock and the level's timer (engine/levels.h) tick at these idle
// periods.
inline constexpr UINT kIdleClockPeriod = 61000;
inline constexpr UINT kIdleLevelPeriod = 60000;
// While a Demo runs, timer 3 makes one of its moves every 150 ms: a pace a person can follow.
inline constexpr UINT kDemoTimer = 3;
inline constexpr UINT kDemoStepPeriod = 150;
// While a replay is watched, timer 4 plays its events whose time has come, every 10 ms. The F key
// doubles the pace, up to 16 times the game's own; any other key ends the Watch.
inline constexpr UINT kWatchTimer = 4;
inline constexpr UINT kWatchStepPeriod = 10;
inline constexpr WPARAM kFasterKey = 'F';
inline constexpr unsigned kFastestPace = 16;

// The field's size in cells when the program starts.
inline constexpr WORD kStartWidth = 12;
inline constexpr WORD kStartHeight = 20;

// Size of the field window for a field of W by H cells, with or without the shadow bar.
int FieldWindowWidth(int width);
int FieldWindowHeight(int height, bool withShadow);

// The replay of the game running or last ended (highscore/replay_file.h): seed, set, level, size
// and every event so far; its end is filled in at the game's end.
const Replay& GameRecording();

LRESULT FIELDWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
