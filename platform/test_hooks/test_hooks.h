// SPDX-License-Identifier: GPL-3.0-or-later
// Hooks through which tests drive the layer without a person: they answer message boxes,
// drive modal dialogs, feed input, pump the queue and look at what was painted.
// Only tests, benchmarks and fuzz targets include this header; they link the library of the
// hooks (tumbix_test_hooks), which the program does not.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/test_hooks/test_records.h"

namespace platform_test {

// What the layer records for the hooks (test_records.h).
using platform::BoxScript;
using platform::DialogScript;
using platform::HelpView;
using platform::PaintCounts;
using platform::ShownBox;

// Starts the layer for a test program (offscreen Qt unless QT_QPA_PLATFORM is set) and
// registers nothing; call once from main before RUN_ALL_TESTS.
void InitForTests(int& argc, char** argv);

// Registers the classes of the layer's controls ("STATIC", "LISTBOX", ...) as the first dialog
// does, for a program that makes controls with CreateWindow before any dialog ran.
void RegisterControlClasses();

// Destroys every window, kills every timer, empties the queue and forgets answers and records,
// so that each test starts from a clean layer. Registered classes and resources stay.
void Reset();

// --- The queue --------------------------------------------------------------------------------

// Dispatches every message that is waiting now (posted, input, paints, and the ticks of timers
// marked by FireTimer), without waiting and without ticks that only the clock made due, so
// that a test sees the same messages on a fast and a slow machine. Messages go through the
// message filters of the layer (internal.h), TranslateMessage and DispatchMessage, as in a
// modal loop. Gives the number dispatched.
int ProcessPending();
// Runs the loop for `milliseconds` of real time, dispatching everything including timer ticks;
// every tick that fell due within that time has come when it returns.
void RunFor(int milliseconds);
// The number of messages waiting in the layer's queue (posted and input; paints and ticks not
// counted).
int QueuedCount();

// --- Windows --------------------------------------------------------------------------------

// The live windows of a class (found without regard to case), in creation order: for windows
// whose handle the program does not keep.
std::vector<HWND> WindowsOfClass(const char* className);

// --- Timers and the clock ---------------------------------------------------------------------

// Stops the layer's clock (timers, key repeat, message times), so that only AdvanceClock moves
// it; Reset lets it run with the system's clock again. RunFor on a stopped clock moves it from
// one due tick or key repeat to the next instead of waiting, so the same ticks come at once.
void StopClock();
void AdvanceClock(int milliseconds);

// Lowers (or restores with -1) the number of timers SetTimer may have running at once.
void SetTimerLimit(int limit);
// The period of a running timer, or 0 when the window has no timer with that id.
UINT TimerPeriod(HWND hwnd, UINT id);
// Marks the timer as due, so that its WM_TIMER comes when nothing else waits (held or not).
void FireTimer(HWND hwnd, UINT id);
// Whether the window holds its timers (HoldTimers).
bool TimersHeld(HWND hwnd);
// Whether the cursor that SetCursor set is on the screen now.
bool CursorShown(HCURSOR cursor);

// --- Input ------------------------------------------------------------------------------------

// Delivers a key press to the window with the focus (or `hwnd` when it is not 0), as the real
// input path does: WM_KEYDOWN (WM_SYSKEYDOWN with Alt), WM_CHAR through TranslateMessage for a
// printable key, WM_KEYUP. Like Click, it queues the input and then runs ProcessPending, so the
// messages have been handled when it returns. The program's own loop (with its accelerator
// table) does not run here: a test of accelerators calls TranslateAccelerator itself or runs
// the program's loop.
void PressKey(HWND hwnd, UINT virtualKey, bool shift = false, bool control = false,
              bool alt = false);
void TypeChar(HWND hwnd, char ch);
// From now on key messages that ProcessPending takes (PressKey's among them) are offered to
// TranslateAccelerator with `window` and `table` first, as the program's own loop does; a table
// of 0, or Reset, ends it.
void UseAccelerators(HWND window, HACCEL table);
// Delivers a mouse button press and release at client point (x, y) of `topLevel` to the window
// under it, passing through windows that answer WM_NCHITTEST with HTTRANSPARENT to their parent;
// the button messages carry the receiver's client coordinates. button: 0 left, 1 right,
// 2 middle.
void Click(HWND topLevel, int x, int y, int button = 0);

// --- Menus ------------------------------------------------------------------------------------

// Chooses an item of the window's menu as the user does; gives false when the item is greyed
// or the menu has no such item. The WM_COMMAND is posted, as a real choice posts it.
bool ChooseMenuItem(HWND hwnd, UINT id);

// --- Message boxes ----------------------------------------------------------------------------

// Makes message boxes and modal dialogs wait for real input, as in the program, instead of
// taking the test's queue (for runs under a real X server that type with xdotool).
void WaitForRealInput(bool on);

// Answers for the coming message boxes, in order; when none is left a box is answered with
// its first button (IDOK, IDYES, IDRETRY).
void QueueBoxAnswer(int answer);
const std::vector<ShownBox>& ShownBoxes();
void ClearShownBoxes();
// A script for the next message box instead of an answer: it runs while the box is on the
// screen (a real box, built as for the user) and gives the answer.
void QueueBoxScript(BoxScript script);
// How many times MessageBeep was called since the last reset.
int BeepCount();

// --- Dialogs ----------------------------------------------------------------------------------

// A script for the next modal dialog: it runs inside the dialog's loop after WM_INITDIALOG,
// with the dialog's handle. It drives the dialog with the calls below; a dialog the script
// did not end is ended with IDCANCEL after it returns.
void QueueDialogScript(DialogScript script);
// Pressing, typing and choosing work as the user's actions do: they raise the notifications.
// SetControlText types into an edit field or a combo box's line; ChooseListEntry chooses an
// entry of a list box or of a combo box's list (doubleClick is for list boxes), and
// ListEntries gives the entries of either.
void PressButton(HWND dialog, int id);
void SetControlText(HWND dialog, int id, const std::string& text);
void ChooseListEntry(HWND dialog, int id, int index, bool doubleClick);
std::vector<std::string> ListEntries(HWND dialog, int id);
// The name of the dialog template of every dialog run so far, in order.
const std::vector<std::string>& ShownDialogs();

// --- Scroll bars ------------------------------------------------------------------------------

// Works a window's scroll bar as the user does: SB_LINEUP to SB_BOTTOM click its arrows, its
// trough or (SB_TOP, SB_BOTTOM) its ends; SB_THUMBTRACK drags the thumb to `position` and
// SB_THUMBPOSITION lets it go there. The scroll messages are posted, as the user's are.
void UseScrollBar(HWND hwnd, int bar, UINT code, int position = 0);

// --- Screen -----------------------------------------------------------------------------------

// Writes the whole screen, with every window on it, as a PNG; false where the platform has no
// screen to read (offscreen).
bool SaveScreenImage(const std::string& pngPath);
// Writes a top-level window as the screen shows it, with the title bar and border that the window
// manager gives it, as a PNG; false where the platform has no screen to read, for a window that
// is not top-level, or when no window manager frames it.
bool SaveFramedWindowImage(HWND hwnd, const std::string& pngPath);

// --- Help -------------------------------------------------------------------------------------

// What the help viewer shows: the help file, the topic's title and its Markdown text.
HelpView HelpViewerState();

// --- Painting ---------------------------------------------------------------------------------

// Counts of what was drawn into any window's backing image since the last reset.
const PaintCounts& Counts();
void ResetCounts();

// The colour of a pixel of a window's client area in its backing image, 0x00BBGGRR.
COLORREF ClientPixel(HWND hwnd, int x, int y);
// The update region's bounding rectangle of a window (empty when it is valid).
RECT UpdateRect(HWND hwnd);
// Keeps the windows' screen pictures at `scale` device pixels per pixel, as a screen of that
// device-pixel ratio (or zoom) has them; 0 gives the screen's own scale back.
void SetScreenScale(int scale);
// Writes the window (a top-level one with its frame where the platform has one, otherwise its
// client area with its children) as a PNG; gives false on failure.
bool SaveWindowImage(HWND hwnd, const std::string& pngPath);
// The client area as the screen shows it at `scale` device pixels per pixel (child windows left
// out; a control that Qt draws with its own parts), row by row, each pixel 0xFFRRGGBB; empty for
// no window.
std::vector<std::uint32_t> ShownClientPixels(HWND hwnd, int scale);
// Bytes of pixels a window keeps: its backing image and its screen picture.
long PictureBytes(HWND hwnd);
// true: every picture keeps all its pixels and every window a screen picture, even where they
// are one colour, as a layer without flat pictures would; false (the default, and after Reset):
// flat pictures keep none.
void KeepEveryPicture(bool keep);

// --- Files and paths --------------------------------------------------------------------------

// Makes GetModuleFileName report `path` (empty: the real executable again).
void SetModulePath(const std::string& path);
// Makes the next _lwrite fail after `bytes` more bytes (-1: never), as a full disk does
// (errno ENOSPC), to test atomic rewrites.
void FailWritesAfter(long bytes);
// The steps of a rewrite besides its writes: giving the new file the old one's owner and group,
// and its mode, when it is opened; flushing, closing and renaming it in _lclose. A test makes
// the next such step fail once, with errno `error`.
using platform::FileStep;
void FailFileStep(FileStep step, int error);
// Calls `hook` just before each step of every rewrite's _lclose, and after its rename
// (FileStep::Renamed), until Reset: where a test plays another program or kills the writer.
void OnFileStep(std::function<void(FileStep)> hook);
// Makes the file services behave as on a file system without fcntl locks (ENOLCK), until Reset.
void SetRecordLocksMissing(bool missing);
// How long an exclusive open waits for another program's lock (Reset gives 10 seconds back).
void SetLockWait(int milliseconds);

}  // namespace platform_test
