// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/editor_classes.h"

#include "base/window_helpers.h"
#include "editor/edit_field.h"
#include "editor/playtest_dialog.h"

namespace {

// The editor's classes (columns: base/window_helpers.h). No class style: a cell paints its
// whole client area from its state word, whatever changed, and so does a painted part of the
// playtest from its kind.
constexpr WindowClass kEditorClasses[] = {
    {"EditField", EDITFIELDWNDPROC, 0, kEditFieldBytes, IDC_ARROW, WHITE_BRUSH},
    {"PlaytestView", PLAYTESTVIEWWNDPROC, 0, kPlaytestViewBytes, IDC_ARROW, WHITE_BRUSH},
};

}  // namespace

BOOL RegisterEditorClasses(HINSTANCE instance) {
  return RegisterWindowClassTable(instance, kEditorClasses);
}
