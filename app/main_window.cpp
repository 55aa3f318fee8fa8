// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"

#include <algorithm>
#include <initializer_list>

#include "app/dialog_commands.h"
#include "base/game_messages.h"
#include "base/player_keys.h"
#include "base/resource_ids.h"
#include "base/settings.h"
#include "base/texts.h"
#include "base/window_handles.h"
#include "engine/game_figures.h"
#include "engine/game_state.h"
#include "highscore/replay_file.h"
#include "os/translation.h"
#include "platform/desktop.h"
#include "views/block_marks.h"
#include "views/field_window.h"

WORD traditionalFlag = 0;
WORD shadowFlag = 0;

namespace {

// The children of the main window, in the order they are made. Columns: the handle it is kept
// in, class, caption (a string number, 0 for none), extra style, place and size in pixels.
struct ChildWindow {
  HWND* handle;
  const char* className;
  UINT caption;
  DWORD style;
  int x, y, width, height;
};

const ChildWindow kChildren[] = {
    {&nextWindow, "Next", kScoutCaption, 0, 2, 2, 80, 104},
    {&levelWindow, "Values", kLevelCaption, 0, 2, 108, 80, 80},
    {&linesWindow, "Values", kLinesCaption, 0, 2, 190, 80, 80},
    {&scoreWindow, "Values", kScoreCaption, 0, 2, 272, 80, 80},
    {&fieldWindow, "Field", 0, WS_CLIPCHILDREN, 84, 2, 0, 0},
};

// The commands that may not be used while a game runs, besides Start itself: Start greys them
// all, Stop enables them (Fieldmetrics and Level only in the level mode).
constexpr UINT kIdleOnlyCommands[] = {
    kChangeFiguresCommand, kViewFiguresCommand, kTraditionalCommand,
    kKeysCommand,          kHelpIndexCommand,   kHelpKeyboardCommand,
    kHelpCommandsCommand,  kHelpOnHelpCommand,  kAboutCommand};

// Children keep this margin to the frame's edges: at the left and top by their places, at the
// right and bottom by the frame's size.
constexpr int kChildMargin = 2;

// Why a running game holds still: it is paused exactly while one of these holds, or while a
// modal window (a dialog, a box) disables the main window. Set by WM_ACTIVATE: whether the main
// window is the active window; set around the Pause box: whether it shows.
bool mainWindowActive = true;
bool pauseBoxShown = false;

UINT Grey(bool grey) { return grey ? MF_GRAYED : MF_ENABLED; }
UINT Check(bool check) { return check ? MF_CHECKED : MF_UNCHECKED; }

void EnableItems(HMENU menu, std::initializer_list<UINT> items, bool enable) {
  for (UINT item : items) EnableMenuItem(menu, item, Grey(!enable));
}

// Fieldmetrics and Level are for the level mode only.
void EnableOptionDialogs(HMENU menu) {
  EnableItems(menu, {kFieldmetricsCommand, kLevelCommand}, traditionalFlag == 0);
}

void Help(HWND window, UINT command, DWORD data) {
  WinHelp(window, helpPath.c_str(), command, data);
}

// The game's topics keep the help file's own index as the index (the figure editor sets its
// own), so that Index and F1 always lead back to it.
void HelpTopic(HWND window, DWORD context) {
  Help(window, HELP_CONTEXT, context);
  Help(window, HELP_SETINDEX, 0);
}

void HelpIndex(HWND window) {
  Help(window, HELP_SETINDEX, 0);
  Help(window, HELP_INDEX, 0);
}

void OnCreate(HWND window) {
  const char* directory = ProgramDirectory(window);
  settingsPath = FindInProgramDir(directory, "tumbix.ini");
  // TRANSLATORS: the file name of the help in your language, which lies beside tumbix.hlp
  // (such as tumbix.de.hlp); the help viewer opens it in its place. Keep tumbix.hlp without one.
  helpPath = FindInProgramDir(directory, N_("tumbix.hlp"));
  PrepareHighscoreFile(directory);
  mainWindowActive = true;
  pauseBoxShown = false;
  traditionalFlag = SettingIsOn("levels") ? 0 : 1;
  shadowFlag = static_cast<WORD>(SettingIsOn("shadow"));
  TellSettingsProblems();
  ReadPlayerKeys();
  SetRepeatedKeys({playerKeys[kMoveLeft], playerKeys[kMoveRight], playerKeys[kTurnLeft],
                   playerKeys[kTurnRight]});
  HMENU menu = GetMenu(window);
  CheckMenuItem(menu, kTraditionalCommand, Check(traditionalFlag != 0));
  CheckMenuItem(menu, kShadowingCommand, Check(shadowFlag != 0));
  SetBlockMarks(SettingIsOn("marks", false) != 0);
  CheckMenuItem(menu, kBlockMarksCommand, Check(BlockMarksShown()));
  EnableItems(menu, {kStopCommand, kPauseCommand}, false);
  EnableOptionDialogs(menu);
  for (const ChildWindow& child : kChildren) {
    *child.handle = CreateWindow(child.className,
                                 child.caption != 0 ? LoadText(child.caption).c_str() : nullptr,
                                 WS_CHILD | WS_VISIBLE | WS_CAPTION | child.style, child.x, child.y,
                                 child.width, child.height, window, 0, programInstance, nullptr);
  }
  SendMessage(fieldWindow, GM_SHADOW, shadowFlag, 0);
  SetWindowWord(levelWindow, 0, 1);
}

// The frame just holds its children at the field's present size, and its menu bar's titles on
// one line; it stays on the work area.
void OnFitToChildren(HWND window) {
  int right = 0, bottom = 0;
  for (const ChildWindow& child : kChildren) {
    if (*child.handle == nullptr) continue;  // the field window while it is being made
    RECT place;
    GetWindowRect(*child.handle, &place);
    POINT corner{place.right, place.bottom};
    ScreenToClient(window, &corner);
    right = std::max(right, int(corner.x));
    bottom = std::max(bottom, int(corner.y));
  }
  RECT frame, client;
  GetWindowRect(window, &frame);
  GetClientRect(window, &client);
  // Never so narrow that the menu bar would fold titles away.
  const int width = std::max(right + kChildMargin, GetMenuBarWidth(window)) +
                    (frame.right - frame.left) - client.right;
  const int height = bottom + kChildMargin + (frame.bottom - frame.top) - client.bottom;
  MoveWindow(window, frame.left, frame.top, width, height, TRUE);
  KeepOnWorkArea(window);
}

}  // namespace

WindowSize MainWindowStartSize(bool withShadow) {
  int right = 0, bottom = 0;
  for (const ChildWindow& child : kChildren) {
    const bool field = child.handle == &fieldWindow;
    right = std::max(right, child.x + (field ? FieldWindowWidth(kStartWidth) : child.width));
    bottom = std::max(
        bottom, child.y + (field ? FieldWindowHeight(kStartHeight, withShadow) : child.height));
  }
  // The frame: its borders, the menu bar and a title bar; window managers draw title bars up to
  // about twice the layer's caption height.
  const int frame = 2 * GetSystemMetrics(SM_CXFRAME);
  const int bars = GetSystemMetrics(SM_CYMENU) + 2 * GetSystemMetrics(SM_CYCAPTION);
  return WindowSize{right + kChildMargin + frame, bottom + kChildMargin + frame + bars};
}

namespace {

// A game holds still while the player cannot play it: while the player is elsewhere (the help,
// the Hall of Fame, another program), while a modal window of the program is open (the editor,
// a box, a dialog; the main window is disabled then, also when the player clicks it), and while
// the Pause box shows. It goes on when none of them holds any more. The pause flag is toggled
// only when it differs from what the game must be.
void HoldOrGoOn(HWND window) {
  // A replay being watched is not played: it goes on while another window is active.
  const bool hold = (!mainWindowActive && !watching) || pauseBoxShown || !IsWindowEnabled(window);
  if (running && paused != hold) SendMessage(fieldWindow, GM_PAUSE, 0, 0);
}

void OnActivate(HWND window, bool active) {
  mainWindowActive = active;
  HoldOrGoOn(window);
}

void OnDestroy(HWND window) {
  SendMessage(fieldWindow, GM_RELEASEFIGURES, 0, 0);
  Help(window, HELP_QUIT, 0);
  PostQuitMessage(0);
}

// F1 opens the help index at any time, even while the Help menu is greyed during a game; during
// a Demo it opens the Demo's topic, and the Demo holds still while the help is in front.
void OnKeyDown(HWND window, WPARAM key, LPARAM lParam) {
  if (key == VK_F1 && running && demo) {
    HelpTopic(window, kDemoContext);
  } else if (key == VK_F1) {
    HelpIndex(window);
  } else {
    SendMessage(fieldWindow, WM_KEYDOWN, key, lParam);
  }
}

// A mouse button stands for the player's key of an action: left and right shift the piece, the
// middle turns it on, whatever keys the player chose for that.
void OnButton(PlayerAction action) { SendMessage(fieldWindow, WM_KEYDOWN, playerKeys[action], 0); }

// Start and Demo: a game played by the player (GM_START) or by the computer (GM_DEMO), whose
// caption says that the computer plays.
void OnStart(HWND window, HMENU menu, UINT message) {
  if (message == GM_DEMO) SetWindowText(window, LoadText(kDemoCaption).c_str());
  EnableItems(menu, {kStartCommand, kDemoCommand}, false);
  EnableItems(menu, {kStopCommand, kPauseCommand}, true);
  for (UINT item : kIdleOnlyCommands) EnableMenuItem(menu, item, MF_GRAYED);
  EnableItems(menu, {kFieldmetricsCommand, kLevelCommand}, false);
  SendMessage(fieldWindow, message, 0, 0);
}

// Watch: the replay that the Hall of Fame window or the command line left in replayToWatch plays
// in the field window as a game does, the main window brought to the front, with a caption
// that names the player, Stop ending it. Only while no game runs, and only with the figures it
// was played with.
void OnWatch(HWND window, HMENU menu) {
  if (!replayToWatch) return;
  if (running) {
    replayToWatch.reset();
    InfoBox(kReplayWhilePlayingText);
    return;
  }
  if (replayToWatch->setHash != gameFigureHash) {
    const std::string path = replayToWatchPath;
    replayToWatch.reset();
    ErrorBox(LoadText(kReplayRefusedText), path,
             FormatText(LoadText(kReplayOtherSetReason), gameFigures.fileName.value_or("")));
    return;
  }
  SetFocus(window);
  if (replayToWatch->player.empty()) {
    SetWindowText(window, LoadText(kReplayLastCaption).c_str());
  } else {
    FormatWindowText(window, LoadText(kReplayCaption), replayToWatch->player);
  }
  OnStart(window, menu, GM_WATCH);
}

void OnStop(HWND window, HMENU menu) {
  SetWindowText(window, LoadText(kMainCaption).c_str());
  EnableItems(menu, {kStartCommand, kDemoCommand}, true);
  EnableItems(menu, {kStopCommand, kPauseCommand}, false);
  for (UINT item : kIdleOnlyCommands) EnableMenuItem(menu, item, MF_ENABLED);
  EnableOptionDialogs(menu);
  SendMessage(fieldWindow, GM_STOP, 0, 0);
}

// The box is task-modal: the game stays paused until the player closes it, and then goes on
// only where nothing else holds it (the Hall of Fame may be the active window).
void OnPause(HWND window) {
  pauseBoxShown = true;
  HoldOrGoOn(window);
  InfoBox(kPauseText);
  pauseBoxShown = false;
  HoldOrGoOn(window);
}

// The first switch to the traditional mode also gives the field its 12 by 20; switching back
// keeps whatever size the field has.
void OnTraditional(HMENU menu) {
  traditionalFlag = traditionalFlag != 0 ? 0 : 1;
  CheckMenuItem(menu, kTraditionalCommand, Check(traditionalFlag != 0));
  if (traditionalFlag != 0) SendMessage(fieldWindow, GM_SETMETRICS, 0, MAKELPARAM(12, 20));
  SendMessage(fieldWindow, GM_SETLEVEL, traditionalFlag != 0 ? 0 : 1, 0);
  EnableOptionDialogs(menu);
}

void OnShadowing(HMENU menu) {
  shadowFlag = shadowFlag != 0 ? 0 : 1;
  CheckMenuItem(menu, kShadowingCommand, Check(shadowFlag != 0));
  SendMessage(fieldWindow, GM_SHADOW, shadowFlag, 0);
}

void OnBlockMarks(HMENU menu) {
  SetBlockMarks(!BlockMarksShown());
  CheckMenuItem(menu, kBlockMarksCommand, Check(BlockMarksShown()));
}

// Gives false for a command the main window does not know.
bool OnCommand(HWND window, UINT command) {
  HMENU menu = GetMenu(window);
  switch (command) {
    case kStartCommand: OnStart(window, menu, GM_START); return true;
    case kDemoCommand: OnStart(window, menu, GM_DEMO); return true;
    case kWatchCommand: OnWatch(window, menu); return true;
    case kStopCommand: OnStop(window, menu); return true;
    case kPauseCommand: OnPause(window); return true;
    case kQuitCommand: SendMessage(window, WM_CLOSE, 0, 0); return true;
    case kTraditionalCommand: OnTraditional(menu); return true;
    case kShadowingCommand: OnShadowing(menu); return true;
    case kBlockMarksCommand: OnBlockMarks(menu); return true;
    case kHelpIndexCommand: HelpIndex(window); return true;
    case kHelpKeyboardCommand: HelpTopic(window, kKeyboardContext); return true;
    case kHelpCommandsCommand: HelpTopic(window, kCommandsContext); return true;
    case kHelpOnHelpCommand: Help(window, HELP_HELPONHELP, 0); return true;
    default: return DialogCommand(window, command);
  }
}

}  // namespace

LRESULT MAINWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: OnCreate(window); return 0;
    case WM_DESTROY: OnDestroy(window); return 0;
    case WM_ACTIVATE: OnActivate(window, wParam != WA_INACTIVE); return 0;
    case WM_ENABLE: HoldOrGoOn(window); return 0;
    case GM_FITTOCHILDREN: OnFitToChildren(window); return 0;
    case WM_KEYDOWN: OnKeyDown(window, wParam, lParam); return 0;
    case WM_CHAR: SendMessage(fieldWindow, WM_CHAR, wParam, lParam); return 0;
    case WM_COMMAND:
      if (OnCommand(window, static_cast<UINT>(wParam))) return 0;
      return DefWindowProc(window, message, wParam, lParam);
    case WM_LBUTTONDOWN: OnButton(kMoveLeft); return 0;
    case WM_RBUTTONDOWN: OnButton(kMoveRight); return 0;
    case WM_MBUTTONDOWN: OnButton(kTurnRight); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}
