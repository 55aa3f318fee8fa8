// SPDX-License-Identifier: GPL-3.0-or-later
// The option dialogs of the Options menu, Fieldmetrics ("MetricsBox") and Level ("LevelsBox"),
// and the About box ("AboutBox") of the Help menu. The main window runs each one modally.
//
// The dialogs keep no state of the game: they read the field's width and height from the field
// window's words 0 and 2 and the starting level from the level window's word 0, and an
// accepted value goes to the field window as GM_SETMETRICS or GM_SETLEVEL, which does all the
// further work. A value that is not a number or lies out of its range is refused with an error
// box that names the range; the dialog stays open with the focus on that field and nothing is
// sent. Cancel sends nothing.
#pragma once

#include "base/resource_ids.h"
#include "platform/platform.h"

// The option dialogs (these two and the Keys dialog, app/keys_dialog.h) answer the same messages;
// only what they do at the start and on OK differs. WM_INITDIALOG's answer comes from `onInit`;
// Cancel closes the dialog with 0.
BOOL OptionDialog(HWND dialog, UINT message, WPARAM wParam, BOOL (*onInit)(HWND),
                  void (*onOk)(HWND));

// Dialog procedures: each gives TRUE for a message it handled and FALSE otherwise.
BOOL METRICSDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL LEVELSDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL ABOUTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
