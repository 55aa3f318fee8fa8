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
// Selects all text of an edit control, as a field reached with Tab or a mnemonic shows it.
void SelectAllText(platform::Window& edit);
