// Small routines over child windows shared by several windows of the program.
#pragma once

#include "shell/platform/platform.h"

// Gives the child window a new width and height and keeps its top-left corner in its parent.
void MoveChildKeepPos(HWND window, int width, int height, BOOL repaint);

// Erases the whole client area and repaints it before returning, for a window whose new
// contents must be on the screen at once rather than at the message loop's next paint.
void RepaintNow(HWND window);
