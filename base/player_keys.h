// SPDX-License-Identifier: GPL-3.0-or-later
// The keys with which the player moves the falling figure. They are the arrows and the space
// bar unless the settings file names others: "keyleft", "keyright", "keyturnleft",
// "keyturnright" and "keydrop". The field window acts on them; the main window's mouse buttons
// send the keys of moving left, moving right and turning right, so that the buttons keep their
// meaning whatever keys the player chose.
//
// The Keys dialog of the Options menu changes them and writes the settings itself.
//
// A key is named as the settings write it, in any case of letters: a letter A to Z, a digit 0
// to 9, or one of Left, Right, Up, Down, Space, Enter (or Return), Tab, Backspace, Insert,
// Delete, Home, End, PageUp and PageDown. Escape and the function keys are the program's own
// (abort, help, the menu commands) and cannot be chosen.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/platform.h"

// What a key of the player does; also the order of the settings and of playerKeys.
enum PlayerAction : int { kMoveLeft, kMoveRight, kTurnLeft, kTurnRight, kDrop, kPlayerActionCount };

using PlayerKeys = std::array<UINT, kPlayerActionCount>;

// The keys as the program comes: arrows left and right move, Down turns back (counter-clockwise)
// and Up on (clockwise), the space bar drops.
inline constexpr PlayerKeys kDefaultPlayerKeys = {VK_LEFT, VK_RIGHT, VK_DOWN, VK_UP, VK_SPACE};

// The key of each action, by PlayerAction; the defaults until ReadPlayerKeys.
extern PlayerKeys playerKeys;

// Reads the five settings into playerKeys (UsePlayerKeys). An empty or missing setting gives its
// default. A value that names no key the player may choose is reported in an error box, and that
// action keeps its default. When one key then stands for two actions, an error box names both
// settings, and all five actions get their defaults.
void ReadPlayerKeys();

// Makes `keys` the player's keys, and the words keyleft, keyright, keyturnleft, keyturnright and
// keydrop of the help (SetHelpValue) their names.
void UsePlayerKeys(const PlayerKeys& keys);

// The action bound to `key`, or kPlayerActionCount when the key has none.
PlayerAction ActionOfKey(UINT key);

// The virtual key that `name` stands for (any case of letters, blanks around it allowed), or 0
// when it names no key the player may choose.
UINT KeyOfName(std::string_view name);

// The name of a key that KeyOfName takes: "Left", "A", "Space".
std::string KeyName(UINT key);

// The setting of an action: "keyleft", "keyright", "keyturnleft", "keyturnright", "keydrop".
const char* KeySetting(PlayerAction action);

// Whether `key` may become the key of `action` while the actions have `keys`, and if not, why.
// The action's own key is accepted again.
enum class KeyRefusal {
  kAccepted,
  kEscape,        // Escape ends a game
  kFunctionKey,   // F1 to F12: help and the menu commands
  kNotChoosable,  // a key that KeyOfName does not name (Shift, a punctuation key, ...)
  kInUse,         // the key of another action
};
KeyRefusal RefusalOfKey(UINT key, PlayerAction action, const PlayerKeys& keys);

// Writes the five keys into the settings file (WriteSetting), each by its name, as a player
// writes them by hand. False, with errno set, at the first that could not be written.
bool WritePlayerKeys(const PlayerKeys& keys);
