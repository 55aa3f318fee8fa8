// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dialog_commands.h"

#include <filesystem>
#include <string>

#include "app/keys_dialog.h"
#include "app/main_window.h"
#include "app/option_dialogs.h"
#include "base/settings.h"
#include "base/window_handles.h"
#include "base/window_helpers.h"
#include "editor/figure_editor.h"
#include "editor/file_dialogs.h"
#include "engine/game_figures.h"
#include "figures/figure_file.h"
#include "figures/figure_set.h"
#include "highscore/hall_of_fame.h"
#include "highscore/statistics.h"
#include "views/figure_viewer.h"

bool DialogCommand(HWND owner, UINT command) {
  switch (command) {
    case kChangeFiguresCommand: ChangeFiguresCommand(owner); return true;
    case kHighscoreCommand: ShowHighscores(); return true;
    case kViewFiguresCommand: ViewFiguresCommand(owner); return true;
    case kStatisticsCommand: ShowStatistics(owner); return true;
    case kEditFiguresCommand: EditFiguresCommand(owner); return true;
    case kFieldmetricsCommand: FieldmetricsCommand(owner); return true;
    case kLevelCommand: LevelCommand(owner); return true;
    case kKeysCommand: RunDialog("KeysBox", owner, KEYSDLGPROC); return true;
    case kAboutCommand: AboutCommand(owner); return true;
    default: return false;
  }
}

namespace {

// Whether `path` is one of the figure files shipped with the program: the default set or one
// of the sets in `setsDirectory`.
bool IsShippedFigureFile(const std::string& path, const std::string& setsDirectory) {
  namespace fs = std::filesystem;
  std::error_code error;
  const std::string shippedDefault = FindInProgramDir(ProgramDirectory(nullptr), "tumbix.fig");
  return fs::equivalent(path, shippedDefault, error) ||
         fs::equivalent(fs::path(path).parent_path(), setsDirectory, error);
}

}  // namespace

// A game that plays a shipped set opens the file box among the shipped sets; otherwise it opens
// where the player browsed to last.
void ChangeFiguresCommand(HWND owner) {
  const std::string sets = ShippedSetsDirectory(ProgramDirectory(nullptr));
  if (!sets.empty() && IsShippedFigureFile(gameFigurePath, sets)) {
    std::error_code error;
    std::filesystem::current_path(sets, error);
  }
  std::string name;
  OFSTRUCT chosen;
  if (!ChooseFileToOpen(owner, "*.fig", ".fig", DDL_DRIVES | DDL_DIRECTORY, name, chosen)) {
    return;
  }
  FigureSet set;
  // The record's full path names the chosen file wherever the current directory stands.
  if (!LoadFigureFile(chosen.path.c_str(), true, set)) {
    ReportFigureFileError(name.c_str());
    return;
  }
  ReplaceGameFigures(set, name.c_str());
  UpdateWindow(nextWindow);  // the new set's next figure shows at once
}

// The viewer and the editor grey their own item while they run, so neither opens twice.
void ViewFiguresCommand(HWND owner) {
  HMENU menu = GetMenu(owner);
  EnableMenuItem(menu, kViewFiguresCommand, MF_GRAYED);
  ShowFigureViewer(owner, {gameFigures.records.data(), gameFigures.count}, gameFigures.fileName);
  EnableMenuItem(menu, kViewFiguresCommand, MF_ENABLED);
}

void EditFiguresCommand(HWND owner) {
  HMENU menu = GetMenu(owner);
  EnableMenuItem(menu, kEditFiguresCommand, MF_GRAYED);
  RunDialog("FigEditBox", owner, FIGEDITDLGPROC);
  EnableMenuItem(menu, kEditFiguresCommand, MF_ENABLED);
}

void FieldmetricsCommand(HWND owner) { RunDialog("MetricsBox", owner, METRICSDLGPROC); }

void LevelCommand(HWND owner) { RunDialog("LevelsBox", owner, LEVELSDLGPROC); }

void AboutCommand(HWND owner) { RunDialog("AboutBox", owner, ABOUTDLGPROC); }
