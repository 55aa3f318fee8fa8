#include "shell/dialog_commands.h"

#include "figures/figure_set.h"
#include "figures/figure_viewer.h"
#include "shell/option_dialogs.h"
#include "shell/window_helpers.h"

namespace {

// The View menu's Figures item.
constexpr UINT kViewFiguresItem = 127;

}  // namespace

void ViewFiguresCommand(HWND mainWindow) {
  HMENU menu = GetMenu(mainWindow);
  EnableMenuItem(menu, kViewFiguresItem, MF_GRAYED);
  ShowFigureViewer(mainWindow, {gameFigures.records.data(), gameFigures.count},
                   gameFigures.fileName);
  EnableMenuItem(menu, kViewFiguresItem, MF_ENABLED);
}

void FieldmetricsCommand(HWND mainWindow) { RunDialog("MetricsBox", mainWindow, METRICSDLGPROC); }

void LevelCommand(HWND mainWindow) { RunDialog("LevelsBox", mainWindow, LEVELSDLGPROC); }

void AboutCommand(HWND mainWindow) { RunDialog("AboutBox", mainWindow, ABOUTDLGPROC); }
