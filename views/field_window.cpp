// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/field_window.h"

#include <algorithm>
#include <chrono>

#include "base/game_messages.h"
#include "base/player_keys.h"
#include "base/resource_ids.h"
#include "base/texts.h"
#include "base/window_handles.h"
#include "base/window_helpers.h"
#include "engine/demo.h"
#include "engine/falling_piece.h"
#include "engine/game_figures.h"
#include "engine/game_state.h"
#include "engine/landing.h"
#include "engine/levels.h"
#include "engine/playfield.h"
#include "engine/random.h"
#include "figures/figure_set.h"
#include "highscore/hall_of_fame.h"
#include "highscore/replay_file.h"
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

// The game being played, counted for the player's statistics: the pieces of each figure (its
// rows removed are the engine's `rowsRemoved`), and the time it was played, in milliseconds of the
// layer's clock, pauses left out: while the game is played the time runs from `playingSince`, and
// what it ran before is in `playedBefore`.
FinishedGame game;
DWORD playingSince = 0;
DWORD playedBefore = 0;

void CountLanding(std::uint8_t figure) {
  if (figure == 0) return;
  if (game.pieces.size() < figure) game.pieces.resize(figure);
  ++game.pieces[figure - 1];
}

// The game that ends now, with its level, score and time played.
const FinishedGame& GameAtItsEnd() {
  if (!paused) playedBefore += GetTickCount() - playingSince;
  game.level = currentLevel;
  game.score = ValueOf(scoreWindow);
  game.lines = static_cast<DWORD>(rowsRemoved);
  game.seconds = (playedBefore + 500) / 1000;
  return game;
}

// The level a Demo started at: it is given back to the level window when the Demo stops, so
// that the player's own next game starts where the player had put it.
WORD demoStartLevel = 0;

// The seed the field was last prepared with: a game started now plays from it, so that the
// field it starts on is the one the player saw (engine/random.h).
std::uint32_t preparedSeed = 0;

// The game's clock in milliseconds, counting only while the game is played (a pause stops it):
// the time of the replay's events, and of a Watch's. `since` is when it last went on.
struct PlayClock {
  using Clock = std::chrono::steady_clock;
  std::uint64_t before = 0;  // milliseconds counted up to `since`
  Clock::time_point since = Clock::now();
  bool going = false;

  void Start() { *this = PlayClock{0, Clock::now(), true}; }
  std::uint64_t Now() const {
    const auto ran = going ? Clock::now() - since : Clock::duration{};
    return before + static_cast<std::uint64_t>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(ran).count());
  }
  void Go(bool go) {
    if (go == going) return;
    before = Now();
    since = Clock::now();
    going = go;
  }
};

// The replay of the game running or last ended: the field window records every event while a
// game or a Demo runs (not while one is watched), and at a game's end hands it to the Hall of
// Fame (highscore/replay_file.h).
Replay recording;
PlayClock recordingClock;
std::uint64_t piecesLanded = 0;

void Record(ReplayAction action) {
  if (watching) return;
  const std::uint64_t now = recordingClock.Now();
  recording.events.push_back(
      ReplayEvent{action, static_cast<std::uint32_t>(std::min<std::uint64_t>(now, 0xFFFFFFFFu))});
}

// A Watch: the replay played, the next of its events, the pace (1, 2, 4 ... times its own), and
// where the field stood before, given back when it ends. The watch's clock runs at the pace.
struct Watch {
  Replay replay;
  std::size_t next = 0;
  unsigned pace = 1;
  std::uint64_t shown = 0;  // the replay's milliseconds played so far
  std::uint64_t lastClock = 0;
  WORD startLevel = 0;
  WORD width = 0;
  WORD height = 0;
};
Watch watch;
PlayClock watchClock;

// Ticks count only while a game is played; in between, the timers are held so that nothing
// wakes the program, and they keep their rhythm for when the game goes on; the game's clocks
// stop with them.
void HoldTimersUnlessPlaying(HWND window) {
  HoldTimers(window, Playing() ? FALSE : TRUE);
  recordingClock.Go(Playing() && !watching);
  watchClock.Go(Playing() && watching);
}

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
  if (watching && key == kFasterKey) {
    watch.pace = std::min(watch.pace * 2, kFastestPace);
    return;
  }
  if (demo || watching) {
    StopCommand();
    return;
  }
  if (key == VK_ESCAPE) {
    StopCommand();
    InfoBox(kGameAbortedText);
    return;
  }
  switch (ActionOfKey(static_cast<UINT>(key))) {
    case kMoveLeft:
      Record(ReplayAction::kLeft);
      MoveLeft();
      break;
    case kMoveRight:
      Record(ReplayAction::kRight);
      MoveRight();
      break;
    case kTurnLeft:
      Record(ReplayAction::kTurnLeft);
      TurnPiece(false);
      break;
    case kTurnRight:
      Record(ReplayAction::kTurnRight);
      TurnPiece(true);
      break;
    case kDrop:
      Record(ReplayAction::kDrop);
      DropPiece();
      break;
    case kPlayerActionCount: break;
  }
}

// The clock: down one row, and after a landing the next piece, which ends the game when it
// cannot move one row down (whether it overlaps where it stands is not asked).
void OnClockTick(HWND window) {
  Record(ReplayAction::kTick);
  bool landed = false;
  StepDown(landed);
  if (!landed) return;
  CountLanding(pieceInPlay.figure);
  ++piecesLanded;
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

// The events whose time has come, at the watch's pace; a tick may end the game.
void OnWatchTimer(HWND window) {
  const std::uint64_t clock = watchClock.Now();
  watch.shown += (clock - watch.lastClock) * watch.pace;
  watch.lastClock = clock;
  const std::vector<ReplayEvent>& events = watch.replay.events;
  while (running && watch.next < events.size() && events[watch.next].time <= watch.shown) {
    switch (events[watch.next++].action) {
      case ReplayAction::kTick: OnClockTick(window); break;
      case ReplayAction::kLeft: MoveLeft(); break;
      case ReplayAction::kRight: MoveRight(); break;
      case ReplayAction::kTurnLeft: TurnPiece(false); break;
      case ReplayAction::kTurnRight: TurnPiece(true); break;
      case ReplayAction::kDrop: DropPiece(); break;
    }
  }
  // A recording that ends before its game did (the player stopped it) ends the Watch.
  if (running && watch.next == events.size()) StopCommand();
}

void OnTimer(HWND window, WPARAM id) {
  if (!Playing()) return;
  if (watching) {
    if (id == kWatchTimer) OnWatchTimer(window);
  } else if (id == kClockTimer) {
    OnClockTick(window);
  } else if (id == kDemoTimer) {
    ReplayAction action;
    if (demo && DemoStep(&action)) Record(action);
  } else if (LevelTable[currentLevel].timerRoutine != nullptr) {
    LevelTable[currentLevel].timerRoutine();
  }
}

void PrepareField(WORD level);
void OnSetMetrics(HWND window, LPARAM size);

// The field is prepared again from the seed it was prepared with, as the player saw it, and the
// game's recording begins.
void OnStart(HWND window) {
  currentLevel = ValueOf(levelWindow);
  SeedRandom(preparedSeed);
  PrepareField(currentLevel);
  if (!watching) {
    recording = Replay{preparedSeed,
                       gameFigures.fileName.value_or(""),
                       gameFigureHash,
                       currentLevel,
                       FieldWidth(window),
                       FieldHeight(window),
                       false,
                       {},
                       {},
                       0,
                       0,
                       0};
  }
  rowsRemoved = 0;
  piecesLanded = 0;
  recordingClock.Start();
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
  recording.demo = true;
  SetTimer(window, kDemoTimer, kDemoStepPeriod, nullptr);
}

// A Watch plays replayToWatch: the field takes its size and level and is prepared from its
// seed, and its events come from the watch timer instead of the clock and the keys.
void OnWatch(HWND window) {
  if (!replayToWatch) return;
  watch = Watch{std::move(*replayToWatch), 0, 1, 0, 0, ValueOf(levelWindow), FieldWidth(window),
                FieldHeight(window)};
  replayToWatch.reset();
  OnSetMetrics(window, MAKELPARAM(watch.replay.width, watch.replay.height));
  SetValue(levelWindow, static_cast<WORD>(watch.replay.level));
  watching = true;
  preparedSeed = watch.replay.seed;
  OnStart(window);
  KillTimer(window, kClockTimer);
  KillTimer(window, kLevelTimer);
  watchClock.Start();
  HoldTimersUnlessPlaying(window);
  SetTimer(window, kWatchTimer, kWatchStepPeriod, nullptr);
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
  if (watching) {
    KillTimer(window, kWatchTimer);
    watching = false;
    SetValue(levelWindow, watch.startLevel);
    OnSetMetrics(window, MAKELPARAM(watch.width, watch.height));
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

// The game's replay goes to the Hall of Fame, which keeps it beside the entry (a Demo's and a
// watched game's are not kept).
void KeepReplayOfGame() {
  if (demo || watching) return;
  recording.lines = rowsRemoved;
  recording.score = ValueOf(scoreWindow);
  recording.pieces = piecesLanded;
  endingGame = recording;
}

// A Demo ends without a word and never enters the Hall of Fame.
void OnGameOver() {
  KeepReplayOfGame();
  if (!demo && !watching) {
    RecordFinishedGame(GameAtItsEnd());
    InfoBox(kThatsItText);
    EnterHighscore(currentLevel, ValueOf(scoreWindow));
  }
  StopCommand();
}

// The level's field, its lines, the next figure and a score of 0, drawn from the game's sequence.
void PrepareField(WORD level) {
  SetValue(levelWindow, level);
  SetValue(linesWindow, LevelTable[level].lines);
  PrepareLevel(level);
  ChooseNextFigure();
  SetValue(scoreWindow, 0);
  InvalidateRect(playground, nullptr, FALSE);
  UpdateWindow(playground);
}

// Each preparation of the field takes the seed of the game that may follow.
void OnSetLevel(WORD level) {
  preparedSeed = NextGameSeed();
  SeedRandom(preparedSeed);
  PrepareField(level);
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
  // From the seed of the game that may follow, so that Start prepares the same obstacles.
  SeedRandom(preparedSeed);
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

const Replay& GameRecording() { return recording; }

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
    case GM_WATCH: OnWatch(window); return 0;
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
