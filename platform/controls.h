// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of dialogs: what the dialog manager asks of them.
#pragma once

#include "platform/internal.h"

class QLineEdit;

// Registers the classes "STATIC", "EDIT", "BUTTON", "LISTBOX" and "COMBOBOX" once.
void EnsureControlClasses();
// The brush of dialog backgrounds, which statics share: the colour of Qt's windows, so that the
// real controls and the layer-drawn parts look of one piece.
HBRUSH DialogBrush();

enum class ControlKind { Other, Static, Edit, PushButton, GroupBox, ListBox, ComboBox };
ControlKind KindOf(const platform::Window& w);
bool IsDefaultPushButton(const platform::Window& w);
// Reports a notification (WM_COMMAND with the control's id and `code`) to the control's dialog:
// at once, as for what the program or a test does, or posted, as for what comes from Qt.
void NotifyDialog(platform::Window* control, WORD code, bool now);
// The line of text of an edit field or of a combo box, or nullptr for other controls; and the
// notification that a change of that text by the user raises (EN_CHANGE, CBN_EDITCHANGE).
QLineEdit* TextLineOf(const platform::Window& control);
WORD TextChangeCode(const platform::Window& control);
// Selects all text of an edit field or a combo box, as a field reached with Tab or a mnemonic
// shows it; nothing for other controls.
void SelectAllText(platform::Window& control);
