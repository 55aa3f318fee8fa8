// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/view_classes.h"

#include "views/next_window.h"
#include "views/playground.h"
#include "views/shadow_bar.h"
#include "views/value_window.h"

namespace {

// The views' classes. Columns: class name, window procedure, extra window bytes, cursor,
// stock background brush. Every class redraws wholly when its size changes (CS_HREDRAW,
// CS_VREDRAW) and has no icon, no menu and no class bytes. The light grey of the playground
// and the shadow bar is also the brush with which they erase blocks.
struct ViewClass {
  const char* name;
  WNDPROC procedure;
  int windowBytes;
  const char* cursor;
  int background;
};

constexpr ViewClass kViewClasses[] = {
    {"Playground", PLAYGROUNDWNDPROC, 0, IDC_CROSS, LTGRAY_BRUSH},
    {"Values", VALUEWNDPROC, kValueWindowBytes, IDC_ARROW, WHITE_BRUSH},
    {"Next", NEXTWNDPROC, 0, IDC_ARROW, WHITE_BRUSH},
    {"Shadow", SHADOWWNDPROC, 0, IDC_ARROW, LTGRAY_BRUSH},
};

}  // namespace

BOOL RegisterViewClasses(HINSTANCE instance) {
  for (const ViewClass& view : kViewClasses) {
    WNDCLASS wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = view.procedure;
    wc.cbWndExtra = view.windowBytes;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, view.cursor);
    wc.hbrBackground = GetStockObject(view.background);
    wc.lpszClassName = view.name;
    if (RegisterClass(&wc) == 0) return FALSE;
  }
  return TRUE;
}
