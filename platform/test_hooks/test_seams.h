// SPDX-License-Identifier: GPL-3.0-or-later
// What the test hooks (test_hooks*.cpp, the library tumbix_test_hooks) reach inside the layer:
// small accessors to the state that the hooks set and the layer consults (queued answers and
// scripts, the stopped clock, failing writes) and to what it records. The program never calls
// them; only platform/*.cpp include this header.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/test_hooks/test_records.h"

class QAction;
class QScrollBar;

namespace platform {

// --- Start and reset (application.cpp) ----------------------------------------------------------

// Destroys every window, kills every timer, empties the queue, runs the reset hooks and lets the
// clock and the screen scale go back to the system's.
void ResetLayer();
// Stops the layer's clock where it is (nothing when it is stopped already).
void StopClock();
// Keeps the screen pictures at `scale` device pixels per pixel; 0: the screen's own scale.
void SetScreenScale(int scale);

// --- The queue and timers (message_queue.cpp) ---------------------------------------------------

// Dispatches, without waiting, what waits now and the ticks and key repeats due by `clockLimit`
// (Clock::time_point::min(): only ticks marked by FireTimer); gives the number dispatched.
int DispatchDue(Clock::time_point clockLimit);
// When the next timer or key repeat falls due by the clock (a fired timer: now), or nothing.
std::optional<Clock::time_point> NextDue();
// Posted and input messages waiting for live windows or for no window.
int QueuedCount();
// The number of timers that may run at once; -1 the usual number.
void SetTimerLimit(int limit);
UINT TimerPeriod(HWND hwnd, UINT id);  // 0: no such timer
void FireTimer(HWND hwnd, UINT id);    // due now, whatever the clock says

// --- Menus, scroll bars, boxes, dialogs, help ---------------------------------------------------

// The action of the item with that command in the window's shown menu bar, or nullptr.
QAction* MenuItemAction(HWND hwnd, UINT id);

// The Qt bar of a window's scroll bar (SB_HORZ, SB_VERT) while it is shown, or nullptr; the
// scroll message of that bar, posted as the user's are.
QScrollBar* ShownScrollBar(HWND hwnd, int which);
void PostScroll(HWND hwnd, int which, UINT code, int position);

// Answers and scripts for the coming message boxes of a test run, taken in order; the boxes
// shown so far; the calls of MessageBeep.
void QueueBoxAnswer(int answer);
void QueueBoxScript(BoxScript script);
std::vector<ShownBox>& ShownBoxes();
int BeepCount();

// Scripts for the coming modal dialogs of a test run; the templates of the dialogs run so far.
void QueueDialogScript(DialogScript script);
const std::vector<std::string>& ShownDialogs();

HelpView HelpViewerState();

// --- Files (os/files.cpp) -----------------------------------------------------------------------

// GetModuleFileName's answer and writes that fail: declared with the file services.
using os::FailWritesAfter;
using os::SetModulePath;

}  // namespace platform
