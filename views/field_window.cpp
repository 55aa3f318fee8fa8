// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/field_window.h"

#include "base/game_messages.h"
#include "base/player_keys.h"
#include "base/resource_ids.h"
#include "base/texts.h"
#include "base/window_handles.h"
#include "base/window_helpers.h"
#include "engine/demo.h"
#include "engine/falling_piece.h"
#include "engine/game_state.h"
#include "engine/landing.h"
#include "engine/levels.h"
#include "engine/playfield.h"
#include "figures/figure_set.h"
#include "highscore/hall_of_fame.h"
#include "highscore/statistics.h"
#include "platform/clock.h"
#include "views/block_painters.h"
#include "views/shadow_bar.h"

namespace {

constexpr int kPlaygroundOffset = 15;  // the playground's corner in the field's client area
constexpr int kMargin = 2 * kPlaygroundOffset + 4;  // both margins, the border, the frame
constexpr int kShadowGap = 2;  // between the playground's bottom and the shadow bar

WORD FieldWidth(HWND window) { return GetWindowWord(window, 0); }
WORD FieldHeight(HWND window) { return GetWindowWord(window, 2); }

// Gives the window the size its field calls for, keeping its place; the frame around it then
// fits itself to its children.
void FitToField(HWND window, bool withShadow) {
  MoveChildKeepPos(window, FieldWindowWidth(FieldWidth(window)),
                   FieldWindowHeight(FieldHeight(window), withShadow), TRUE);
  SendMessage(GetParent(window), GM_FITTOCHILDREN, 0, 0);
}

void StopCommand() { SendMessage(mainWindow, WM_COMMAND, kStopCommand, 0); }

bool Playing() { return running && !paused; }

// Ticks count only while a game is played; in between, the timers are held so that nothing
// wakes the program, and they keep their rhythm for when the game goes on.
void HoldTimersUnlessPlaying(HWND window) { HoldTimers(window, Playing() ? FALSE : TRUE); }

// The game being played, counted for the player's statistics: the pieces of each figure and the
// rows that its landings removed, and the time it was played, in milliseconds of the layer's
// clock, pauses left out: while the game is played the time runs from `playingSince`, and what
// it ran before is in `playedBefore`.
FinishedGame game;
DWORD playingSince = 0;
DWORD playedBefore = 0;

void CountLanding(std::uint8_t figure) {
  if (figure == 0) return;
  if (game.pieces.size() < figure) game.pieces.resize(figure);
  ++game.pieces[figure - 1];
  game.lines += static_cast<DWORD>(lastRemovedRows);
}

// The game that ends now, with its level, score and time played.
const FinishedGame& GameAtItsEnd() {
  if (!paused) playedBefore += GetTickCount() - playingSince;
  game.level = currentLevel;
  game.score = ValueOf(scoreWindow);
  game.seconds = (playedBefore + 500) / 1000;
  return game;
}

// The level a Demo started at: it is given back to the level window when the Demo stops, so
// that the player's own next game starts where the player had put it.
WORD demoStartLevel = 0;

void OnCreate(HWND window) {
  SetWindowText(window, LoadText(kPlaygroundCaption).c_str());
  SetWindowWord(window, 0, kStartWidth);
  SetWindowWord(window, 2, kStartHeight);
  playfield.width = kStartWidth;
  playfield.height = kStartHeight;
  shadowBar = nullptr;
  running = false;
  paused = false;
  FitToField(window, false);
  SetWallMasks(kStartWidth);
  playground = CreateWindow("Playground", nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER,
                            kPlaygroundOffset, kPlaygroundOffset, kStartWidth * kBlockSize + 2,
                            kStartHeight * kBlockSize + 2, window, 0, programInstance, nullptr);
  HoldTimersUnlessPlaying(window);
}

// Escape aborts; the player's keys (base/player_keys.h) move, turn and drop the piece. The drop
// acts on its key going down, as the others do, so that any key can be chosen for it. Any key,
// and any click (the main window makes them keys), ends a Demo.
void OnKeyDown(WPARAM key) {
  if (!Playing()) return;
  if (demo) {
    StopCommand();
    return;
  }
  if (key == VK_ESCAPE) {
    StopCommand();
    InfoBox(kGameAbortedText);
    return;
  }
  switch (ActionOfKey(static_cast<UINT>(key))) {
    case kMoveLeft: MoveLeft(); break;
    case kMoveRight: MoveRight(); break;
    case kTurnLeft: TurnPiece(false); break;
    case kTurnRight: TurnPiece(true); break;
    case kDrop: DropPiece(); break;
    case kPlayerActionCount: break;
  }
}

// The clock: down one row, and after a landing the next piece, which ends the game when it
// cannot move one row down (whether it overlaps where it stands is not asked).
void OnClockTick(HWND window) {
  bool landed = false;
  StepDown(landed);
  if (!landed) return;
  CountLanding(pieceInPlay.figure);
  NewPiece();
  ForgetDemoPlan();
  if (FitsBelow()) {
    SendMessage(playground, GM_NEWPIECE, 0, 0);
  } else {
    running = false;
    HoldTimersUnlessPlaying(window);
    PostMessage(window, GM_GAMEOVER, 0, 0);
  }
}

void OnTimer(HWND window, WPARAM id) {
  if (!Playing()) return;
  if (id == kClockTimer) {
    OnClockTick(window);
  } else if (id == kDemoTimer) {
    if (demo) DemoStep();
  } else if (LevelTable[currentLevel].timerRoutine != nullptr) {
    LevelTable[currentLevel].timerRoutine();
  }
}

void OnStart(HWND window) {
  currentLevel = ValueOf(levelWindow);
  KillTimer(window, kClockTimer);
  SetTimer(window, kClockTimer, LevelTable[currentLevel].delay, nullptr);
  NewPiece();
  ForgetDemoPlan();
  SendMessage(playground, GM_NEWPIECE, 0, 0);
  running = true;
  paused = false;
  game = FinishedGame{};
  playingSince = GetTickCount();
  playedBefore = 0;
  HoldTimersUnlessPlaying(window);
}

void OnDemo(HWND window) {
  demoStartLevel = ValueOf(levelWindow);
  OnStart(window);
  demo = true;
  SetTimer(window, kDemoTimer, kDemoStepPeriod, nullptr);
}

void OnStop(HWND window) {
  KillTimer(window, kClockTimer);
  SetTimer(window, kClockTimer, kIdleClockPeriod, nullptr);
  KillTimer(window, kLevelTimer);
  SetTimer(window, kLevelTimer, kIdleLevelPeriod, nullptr);
  paused = false;
  running = false;
  if (demo) {
    KillTimer(window, kDemoTimer);
    demo = false;
    SetValue(levelWindow, demoStartLevel);
  }
  HoldTimersUnlessPlaying(window);
  SendMessage(playground, GM_STOP, 0, 0);
  SendMessage(window, GM_SETLEVEL, ValueOf(levelWindow), 0);
}

void OnPause(HWND window) {
  paused = !paused;
  const DWORD now = GetTickCount();
  if (paused) playedBefore += now - playingSince;
  playingSince = now;
  HoldTimersUnlessPlaying(window);
}

// A Demo ends without a word and never enters the Hall of Fame.
void OnGameOver() {
  if (!demo) {
    RecordFinishedGame(GameAtItsEnd());
    InfoBox(kThatsItText);
    EnterHighscore(currentLevel, ValueOf(scoreWindow));
  }
  StopCommand();
}

void OnSetLevel(WORD level) {
  SetValue(levelWindow, level);
  SetValue(linesWindow, LevelTable[level].lines);
  PrepareLevel(level);
  ChooseNextFigure();
  SetValue(scoreWindow, 0);
  InvalidateRect(playground, nullptr, FALSE);
  UpdateWindow(playground);
}

// The score and the speed stay; the piece made after the landing that finished the level is
// replaced, and the playground paints the new one as it repaints.
void OnNextLevel() {
  currentLevel = currentLevel + 1 > 10 ? 1 : currentLevel + 1;
  SetValue(levelWindow, currentLevel);
  PrepareLevel(currentLevel);
  CountAllowedFigures();
  NewPiece();
  ForgetDemoPlan();
  SetValue(linesWindow, LevelTable[currentLevel].lines);
  RepaintNow(playground);
}

// Lines, score and the next figure are not touched.
void OnSetMetrics(HWND window, LPARAM size) {
  const WORD width = LOWORD(size);
  const WORD height = HIWORD(size);
  if (width == FieldWidth(window) && height == FieldHeight(window)) return;
  SetWindowWord(window, 0, width);
  SetWindowWord(window, 2, height);
  playfield.width = width;
  playfield.height = height;
  FitToField(window, shadowBar != nullptr);
  SetWallMasks(width);
  PrepareLevel(ValueOf(levelWindow));
  SetSpawnShift(width);
  SendMessage(playground, GM_SETMETRICS, 0, size);
}

// The bar stands 2 pixels below the playground's window rectangle, as wide as the playground.
void OnShadow(HWND window, bool on) {
  if (!on) {
    DestroyWindow(shadowBar);
    shadowBar = nullptr;
    FitToField(window, false);
    return;
  }
  FitToField(window, true);
  RECT frame;
  GetWindowRect(playground, &frame);
  POINT topLeft{frame.left, frame.top};
  POINT bottomRight{frame.right, frame.bottom};
  ScreenToClient(window, &topLeft);
  ScreenToClient(window, &bottomRight);
  shadowBar = CreateWindow("Shadow", nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, topLeft.x,
                           bottomRight.y + kShadowGap, FieldWidth(window) * kBlockSize + 2,
                           kShadowBarHeight, window, 0, programInstance, nullptr);
}

}  // namespace

int FieldWindowWidth(int width) { return width * kBlockSize + kMargin; }

int FieldWindowHeight(int height, bool withShadow) {
  return height * kBlockSize + kMargin + (withShadow ? kShadowBarHeight : 0) +
         GetSystemMetrics(SM_CYCAPTION);
}

LRESULT FIELDWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: OnCreate(window); return 0;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_KEYDOWN: OnKeyDown(wParam); return 0;
    case WM_TIMER: OnTimer(window, wParam); return 0;
    case GM_START: OnStart(window); return 0;
    case GM_DEMO: OnDemo(window); return 0;
    case GM_STOP: OnStop(window); return 0;
    case GM_PAUSE: OnPause(window); return 0;
    case GM_GAMEOVER: OnGameOver(); return 0;
    case GM_RELEASEFIGURES: ReleaseGameFigures(); return 0;
    case GM_SETMETRICS: OnSetMetrics(window, lParam); return 0;
    case GM_NEXTLEVEL: OnNextLevel(); return 0;
    case GM_SETLEVEL: OnSetLevel(static_cast<WORD>(wParam)); return 0;
    case GM_SHADOW: OnShadow(window, wParam != 0); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}
