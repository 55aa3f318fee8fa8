// Small routines over child windows shared by several windows of the program.
#pragma once

#include "shell/platform/platform.h"

// Gives the child window a new width and height and keeps its top-left corner in its parent.
void MoveChildKeepPos(HWND window, int width, int height, BOOL repaint);
