/*
 * Shows the highscores for kHighscoreCommand and reports it as handled; any other command gives
 * false and has no effect.
 */
#include "shell/dialog_commands.h"

#include "highscore/hall_of_fame.h"
#include "shell/main_window.h"

bool DialogCommand(HWND, UINT command) {
  switch (command) {
    case kHighscoreCommand:
      ShowHighscores();
      return true;
    default:
      return false;
  }
}
