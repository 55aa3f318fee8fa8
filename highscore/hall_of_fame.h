// The Hall of Fame: the two ways into it.
#pragma once

#include "shell/platform/platform.h"

// At game over: lets a score that earns a place enter the table, rewrites the file and shows
// the Hall of Fame.
void EnterHighscore(WORD level, WORD score);
// The Highscore command: reads the table and shows the Hall of Fame.
void ShowHighscores();
