// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_classes.h"

#include "app/main_window.h"
#include "editor/editor_classes.h"
#include "highscore/hall_of_fame.h"
#include "views/field_window.h"
#include "views/view_classes.h"

namespace {

BOOL RegisterMainClass(HINSTANCE instance, const char* className) {
  WNDCLASS wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = MAINWNDPROC;
  wc.hInstance = instance;
  wc.hIcon = LoadIcon(instance, className);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = GetStockObject(BLACK_BRUSH);
  wc.lpszMenuName = className;
  wc.lpszClassName = className;
  return RegisterClass(&wc) != 0;
}

BOOL RegisterFieldClass(HINSTANCE instance) {
  WNDCLASS wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = FIELDWNDPROC;
  wc.cbWndExtra = kFieldWindowBytes;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_CROSS);
  wc.hbrBackground = GetStockObject(WHITE_BRUSH);
  wc.lpszClassName = "Field";
  return RegisterClass(&wc) != 0;
}

}  // namespace

BOOL RegisterWindowClasses(HINSTANCE instance, const char* className) {
  // Every class is tried, so that one that is already there does not keep the others out.
  const BOOL registered[] = {RegisterMainClass(instance, className), RegisterFieldClass(instance),
                             RegisterViewClasses(instance), RegisterHighscoreClass(instance),
                             RegisterEditorClasses(instance)};
  for (BOOL ok : registered) {
    if (!ok) return FALSE;
  }
  return TRUE;
}
