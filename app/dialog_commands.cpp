#include "app/dialog_commands.h"

#include <string>

#include "editor/figure_editor.h"
#include "editor/file_dialogs.h"
#include "engine/game_figures.h"
#include "figures/figure_file.h"
#include "figures/figure_set.h"
#include "views/figure_viewer.h"
#include "highscore/hall_of_fame.h"
#include "app/main_window.h"
#include "app/option_dialogs.h"
#include "base/shared_state.h"
#include "base/window_helpers.h"

bool DialogCommand(HWND mainWindow, UINT command) {
  switch (command) {
    case kChangeFiguresCommand:
      ChangeFiguresCommand(mainWindow);
      return true;
    case kHighscoreCommand:
      ShowHighscores();
      return true;
    case kViewFiguresCommand:
      ViewFiguresCommand(mainWindow);
      return true;
    case kEditFiguresCommand:
      EditFiguresCommand(mainWindow);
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

void ChangeFiguresCommand(HWND mainWindow) {
  std::string name;
  OFSTRUCT chosen;
  if (!ChooseFileToOpen(ProgramInstance(), mainWindow, "*.fig", ".fig", DDL_DRIVES | DDL_DIRECTORY,
                        name, chosen)) {
    return;
  }
  FigureSet set;
  // The record's full path names the chosen file wherever the current directory stands.
  if (!LoadFigureFile(chosen.szPathName, true, set)) {
    ReportFigureFileError(name.c_str());
    return;
  }
  ReplaceGameFigures(set, name.c_str());
  UpdateWindow(nextWindow);  // the new set's next figure shows at once
}

// The viewer and the editor grey their own item while they run, so neither opens twice.
void ViewFiguresCommand(HWND mainWindow) {
  HMENU menu = GetMenu(mainWindow);
  EnableMenuItem(menu, kViewFiguresCommand, MF_GRAYED);
  ShowFigureViewer(mainWindow, {gameFigures.records.data(), gameFigures.count},
                   gameFigures.fileName);
  EnableMenuItem(menu, kViewFiguresCommand, MF_ENABLED);
}

void EditFiguresCommand(HWND mainWindow) {
  HMENU menu = GetMenu(mainWindow);
  EnableMenuItem(menu, kEditFiguresCommand, MF_GRAYED);
  RunDialog("FigEditBox", mainWindow, FIGEDITDLGPROC);
  EnableMenuItem(menu, kEditFiguresCommand, MF_ENABLED);
}

void FieldmetricsCommand(HWND mainWindow) { RunDialog("MetricsBox", mainWindow, METRICSDLGPROC); }

void LevelCommand(HWND mainWindow) { RunDialog("LevelsBox", mainWindow, LEVELSDLGPROC); }

void AboutCommand(HWND mainWindow) { RunDialog("AboutBox", mainWindow, ABOUTDLGPROC); }
