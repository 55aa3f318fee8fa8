#include "shell/dialog_commands.h"

#include <string>

#include "editor/figure_editor.h"
#include "editor/file_dialogs.h"
#include "figures/figure_file.h"
#include "highscore/hall_of_fame.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"
#include "shell/texts.h"

namespace {

constexpr UINT kFigureFileError = 54;  // "Error in figure file \"%s\"." with the chosen name

}  // namespace

bool DialogCommand(HWND mainWindow, UINT command) {
  switch (command) {
    case kChangeFiguresCommand:
      ChangeFiguresCommand(mainWindow);
      return true;
    case kHighscoreCommand:
      ShowHighscores();
      return true;
    case kEditFiguresCommand:
      EditFiguresCommand(mainWindow);
      return true;
    default:
      return false;
  }
}

void ChangeFiguresCommand(HWND mainWindow) {
  std::string name;
  OFSTRUCT chosen;
  if (!ChooseFileToOpen(ProgramInstance(), mainWindow, "*.fig", ".fig", DDL_DRIVES | DDL_DIRECTORY, name, chosen)) {
    return;
  }
  FigureSet set;
  // The record's full path names the chosen file wherever the current directory stands.
  if (!LoadFigureFile(chosen.szPathName, true, set)) {
    ErrorBox(LoadText(kFigureFileError), name.c_str());
    return;
  }
  ReplaceGameFigures(set, name.c_str());
  UpdateWindow(nextWindow);  // the new set's next figure shows at once
}

void EditFiguresCommand(HWND mainWindow) {
  HMENU menu = GetMenu(mainWindow);
  EnableMenuItem(menu, kEditFiguresCommand, MF_BYCOMMAND | MF_GRAYED);
  DLGPROC procedure = MakeProcInstance(FIGEDITDLGPROC, ProgramInstance());
  DialogBox(ProgramInstance(), "FigEditBox", mainWindow, procedure);
  FreeProcInstance(procedure);
  EnableMenuItem(menu, kEditFiguresCommand, MF_BYCOMMAND | MF_ENABLED);
}
