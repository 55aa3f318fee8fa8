#include "shell/dialog_commands.h"

#include "figures/figure_set.h"
#include "figures/figure_viewer.h"
#include "highscore/hall_of_fame.h"
#include "shell/main_window.h"
#include "shell/option_dialogs.h"
#include "shell/window_helpers.h"

bool DialogCommand(HWND mainWindow, UINT command) {
  switch (command) {
    case kHighscoreCommand:
      ShowHighscores();
      return true;
    case kViewFiguresCommand:
      ViewFiguresCommand(mainWindow);
      return true;
    case kFieldmetricsCommand:
      FieldmetricsCommand(mainWindow);
      return true;
    case kLevelCommand:
      LevelCommand(mainWindow);
      return true;
    case kAboutCommand:
      AboutCommand(mainWindow);
      return true;
    default:
      return false;
  }
}

void ViewFiguresCommand(HWND mainWindow) {
  HMENU menu = GetMenu(mainWindow);
  EnableMenuItem(menu, kViewFiguresCommand, MF_GRAYED);
  ShowFigureViewer(mainWindow, {gameFigures.records.data(), gameFigures.count},
                   gameFigures.fileName);
  EnableMenuItem(menu, kViewFiguresCommand, MF_ENABLED);
}

void FieldmetricsCommand(HWND mainWindow) { RunDialog("MetricsBox", mainWindow, METRICSDLGPROC); }

void LevelCommand(HWND mainWindow) { RunDialog("LevelsBox", mainWindow, LEVELSDLGPROC); }

void AboutCommand(HWND mainWindow) { RunDialog("AboutBox", mainWindow, ABOUTDLGPROC); }
