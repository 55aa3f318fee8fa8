// SPDX-License-Identifier: GPL-3.0-or-later
// The Keys dialog of the Options menu ("KeysBox"): the keys of the five actions of the player
// (base/player_keys.h), each shown in a field of class "KeyField" beside the action's label.
//
// The player reaches a field with Tab or the label's letter (Alt+letter), presses Space or clicks
// it, and then presses the new key: the field then takes every key, Tab, Enter and the space bar
// included, since they can move the figures too. A key is refused with its reason on the line
// under the fields: Escape (it ends a game), F1 to F12 (help and the menu commands), a key that
// cannot be named in the settings, and a key that another action has. A refused key keeps the old
// one; the field then gives Tab and Enter back to the dialog. OK writes the five settings
// (keyleft, keyright, keyturnleft, keyturnright, keydrop) as a player writes them by hand and
// the game uses the keys at once; a settings file that cannot be written is reported, and the
// keys hold until the program ends. Cancel keeps the keys as they were.
#pragma once

#include "platform/platform.h"

BOOL KEYSDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// "KeyField": the field of one action; its text is the key's name.
LRESULT KEYFIELDWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Window word 0 of a key field: 1 while it waits for the new key, else 0.
inline constexpr int kKeyFieldBytes = 2;
