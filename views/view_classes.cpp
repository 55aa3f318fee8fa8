// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/view_classes.h"

#include "base/window_helpers.h"
#include "views/field_window.h"
#include "views/next_window.h"
#include "views/playground.h"
#include "views/shadow_bar.h"
#include "views/value_window.h"

namespace {

// The views' classes (columns: base/window_helpers.h). Every class redraws wholly when its size
// changes. The light grey of the playground and the shadow bar is also the brush with which
// they erase blocks.
constexpr UINT kRedraw = CS_HREDRAW | CS_VREDRAW;
constexpr WindowClass kViewClasses[] = {
    {"Playground", PLAYGROUNDWNDPROC, kRedraw, 0, IDC_CROSS, LTGRAY_BRUSH},
    {"Values", VALUEWNDPROC, kRedraw, kValueWindowBytes, IDC_ARROW, WHITE_BRUSH},
    {"Next", NEXTWNDPROC, kRedraw, 0, IDC_ARROW, WHITE_BRUSH},
    {"Shadow", SHADOWWNDPROC, kRedraw, 0, IDC_ARROW, LTGRAY_BRUSH},
    {"Field", FIELDWNDPROC, kRedraw, kFieldWindowBytes, IDC_CROSS, WHITE_BRUSH},
};

}  // namespace

BOOL RegisterViewClasses(HINSTANCE instance) {
  return RegisterWindowClassTable(instance, kViewClasses);
}
