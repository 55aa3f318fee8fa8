// SPDX-License-Identifier: GPL-3.0-or-later
// Folder app/, the top floor: the entry point, start-up, the main window and its commands, the
// option dialogs, the command line, the figure check and the registration of window classes.
// It may include every folder; nothing includes it.
//
// Start-up of the game: the steps that bring up the main window, load the figures, arm the
// field window's timers and run the message loop.
#pragma once

#include <string>

#include "platform/platform.h"

// The main window's class name, string 0 of the string table; it also names the main menu,
// the icon and the accelerator table.
extern std::string className;

// Sets the timer; while no timer is free, asks the player (caption `caption`) whether to try
// again. Gives TRUE once the timer is set, FALSE when the player gives up.
BOOL SetTimerWithRetry(HWND window, UINT id, UINT milliseconds, const char* caption);

// Keeps the instance, hands the program's resources to the layer, loads the class name and
// registers every window class. Every running instance registers its own classes, since
// classes are not shared between processes.
BOOL RegisterProgram(HINSTANCE instance);

// Makes the main window (with its children) and shows it; gives 0 when it cannot be made.
HWND CreateMainWindow(int cmdShow);

// Loads the figures named in the settings, seeds the random numbers, arms the field window's
// timers and prepares the first level (level 0 when the level mode is off). Gives false when
// the program cannot go on; the player has been told why.
bool PrepareGame();

// Runs the message loop with the main menu's accelerators until the quit message; gives its
// code.
int RunMessageLoop();

// All of the above in order: gives the program's exit status, the quit message's code, or 1
// when start-up failed (the main window is then gone too).
int StartProgram(HINSTANCE instance, int cmdShow);
