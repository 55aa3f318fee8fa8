// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_classes.h"

#include "app/keys_dialog.h"
#include "app/main_window.h"
#include "base/window_helpers.h"
#include "editor/editor_classes.h"
#include "highscore/hall_of_fame.h"
#include "views/view_classes.h"

BOOL RegisterWindowClasses(HINSTANCE instance, const char* className) {
  // The main window's class (columns: base/window_helpers.h), named at start-up. Its face colour
  // shows around a field smaller than the value windows and beside a field narrower than the
  // menu bar.
  const WindowClass appClasses[] = {
      {className, MAINWNDPROC, CS_HREDRAW | CS_VREDRAW, 0, IDC_ARROW, kFaceBackground, className},
      {"KeyField", KEYFIELDWNDPROC, 0, kKeyFieldBytes, IDC_ARROW, WHITE_BRUSH},
  };
  // Every folder's table is tried, so that one that is already there does not keep the others
  // out.
  const BOOL registered[] = {RegisterWindowClassTable(instance, appClasses),
                             RegisterViewClasses(instance), RegisterHighscoreClass(instance),
                             RegisterEditorClasses(instance)};
  for (BOOL ok : registered) {
    if (!ok) return FALSE;
  }
  return TRUE;
}
