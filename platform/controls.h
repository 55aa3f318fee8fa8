// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of dialogs: what the dialog manager asks of them.
#pragma once

#include "platform/internal.h"

// Registers the classes "STATIC", "EDIT", "BUTTON" and "LISTBOX" once.
void EnsureControlClasses();
// The brush of dialog backgrounds, which statics share: the colour of Qt's windows, so that the
// real controls and the layer-drawn parts look of one piece.
HBRUSH DialogBrush();

enum class ControlKind { Other, Static, Edit, PushButton, GroupBox, ListBox };
ControlKind KindOf(const platform::Window& w);
bool IsDefaultPushButton(const platform::Window& w);
// Reports a notification (WM_COMMAND with the control's id and `code`) to the control's dialog:
// at once, as for what the program or a test does, or posted, as for what comes from Qt.
void NotifyDialog(platform::Window* control, WORD code, bool now);
// Selects all text of an edit control, as a field reached with Tab or a mnemonic shows it.
void SelectAllText(platform::Window& edit);
