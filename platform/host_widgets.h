// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt widgets that show the layer's windows, as the window, painting and input units of the
// layer see them. Qt-free: widgets.cpp holds the Qt classes.
#pragma once

#include "platform/internal.h"

class QEvent;
class QIcon;
class QCursor;

namespace platform {

// Creates the frame and client widgets of a new window (hidden) at its rectangle; a hosted
// control's widget comes from its class's factory.
void CreateWidgets(Window* w);
// Moves and sizes the widgets to the window's rectangle and client area.
void PlaceWidgets(Window* w);
void ShowWidgets(Window* w, int cmdShow);  // SW_HIDE hides
void EnableWidgets(Window* w);             // from w->enabled
void FocusWidgets(Window* w);
void RefreshNonClient(Window* w);  // the caption or window title changed
void ApplyClassIcon(Window* w);
// Detaches the widgets from the window, hides them and deletes them at the next safe moment.
void RetireWidgets(Window* w);
// Deletes retired widgets when no Qt event handler can still be running on them.
void FlushRetiredWidgets();
int MenuBarHeight(const Window& w);

// Area of the primary screen.
RECT ScreenArea();
// The screen without panels and docks; and `rect` (a top-level window's) moved and, where it
// must be, made smaller so that it lies wholly on it with the window manager's frame.
RECT WorkArea();
RECT KeepRectOnWorkArea(const RECT& rect);

// Follows a change of the client area's size (MoveWindow, a menu bar, the user resizing a
// top-level window): resizes the backing image, invalidates as the class asks when `repaint`
// and sends WM_SIZE. Gives false when the size stayed.
bool ApplyClientSize(Window* w, bool repaint);

// Turns a Qt input event that reached `receiver`, a widget of `w`, into queued messages
// (input.cpp); gives true when the event is used up.
bool TranslateQtInput(Window* w, QWidget* receiver, QEvent* event);
// Puts the class cursor back after SetCursor, at the next mouse movement.
void RestoreClassCursor();

// Qt forms of the layer's icons and cursors (resource_tables.cpp).
QIcon MakeIcon(HICON icon);
QCursor MakeCursor(HCURSOR cursor);

}  // namespace platform
