// SPDX-License-Identifier: GPL-3.0-or-later
// Small routines over child windows shared by several windows of the program.
#pragma once

#include <span>
#include <string>

#include "platform/platform.h"

// Gives the child window a new width and height and keeps its top-left corner in its parent.
void MoveChildKeepPos(HWND window, int width, int height, BOOL repaint);

// Erases the whole client area and repaints it before returning, for a window whose new
// contents must be on the screen at once rather than at the message loop's next paint.
void RepaintNow(HWND window);

// Removes the placeholder control `id` of `dialog` and gives the place it held, in the dialog's
// client coordinates, for a window made in its stead.
RECT TakePlaceholder(HWND dialog, int id);

// An edit field that takes at most `characters` characters as the player types: a letter of
// two or more bytes counts as one, and what the field shows is what the program keeps.
void LimitField(HWND dialog, int id, int characters);

// The whole text of a dialog's control, whatever its length in bytes.
std::string DialogItemText(HWND dialog, int id);

// Runs the modal dialog of the program's template `templateName` with the procedure `proc`,
// owned by `owner`, and gives the value that the dialog ended with (-1 for an unknown
// template). Every modal dialog of the program is run through here.
int RunDialog(const char* templateName, HWND owner, DLGPROC proc);

// The window's whole text.
std::string WindowText(HWND window);

// Paints the frame that marks a control with the keyboard's focus: black, `width` pixels wide,
// along the inside of `client`.
void PaintFocusFrame(HDC dc, const RECT& client, int width);

// A window class of the program: a row of the table of the folder that owns its procedure.
// Columns: class name, window procedure, class style, extra window bytes, cursor, background
// brush (a stock brush, or kFaceBackground), and the name of the class's menu and icon (nullptr
// for none). No class has class bytes.
inline constexpr int kFaceBackground = -1;  // the window system's face colour (COLOR_BTNFACE)
struct WindowClass {
  const char* name;
  WNDPROC procedure;
  UINT style;
  int windowBytes;
  const char* cursor;
  int background;
  const char* menuAndIcon = nullptr;
};

// Registers the table's classes in order; gives FALSE at the first registration that failed.
BOOL RegisterWindowClassTable(HINSTANCE instance, std::span<const WindowClass> classes);
