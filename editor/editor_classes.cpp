// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/editor_classes.h"

#include "editor/edit_field.h"
#include "editor/playtest_dialog.h"

BOOL RegisterEditorClasses(HINSTANCE instance) {
  // No class style: a cell paints its whole client area from its state word, whatever changed.
  WNDCLASS wc;
  wc.lpfnWndProc = EDITFIELDWNDPROC;
  wc.cbWndExtra = kEditFieldBytes;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = GetStockObject(WHITE_BRUSH);
  wc.lpszClassName = "EditField";
  if (RegisterClass(&wc) == 0) return FALSE;
  return RegisterPlaytestClasses(instance);
}
