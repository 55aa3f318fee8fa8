// Start-up of the game: the steps WinMain takes to bring up the main window and the message
// loop, with the one helper that arms a timer and lets the player retry when none is free.
#pragma once

#include "shell/platform/platform.h"

// Sets the timer; while no timer is free, asks the player (caption `caption`) whether to try
// again. Gives TRUE once the timer is set, FALSE when the player gives up.
BOOL SetTimerWithRetry(HWND window, UINT id, UINT milliseconds, const char* caption);

// Registers the classes, makes and shows the main window, loads the figures, arms the timers
// and runs the message loop until the main window is gone. Gives the program's exit status:
// the quit message's code, or 1 when start-up failed (the main window is then gone too).
int StartProgram(HINSTANCE instance, int cmdShow);
