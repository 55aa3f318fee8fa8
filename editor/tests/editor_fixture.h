// SPDX-License-Identifier: GPL-3.0-or-later
// What the editor's tests share: the program's resources and classes, a clean layer, and a
// scratch directory that is the current directory while a test runs (the file dialogs work in
// the current directory and move it).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/editor_classes.h"
#include "editor/figure_document.h"
#include "figures/tests/scratch_files.h"
#include "platform/test_hooks/test_hooks.h"
#include "resources/resources.h"

namespace editor_test {

class EditorTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterProgramResources();
    RegisterEditorClasses(ProgramInstance());
  }
  void SetUp() override {
    platform_test::Reset();
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(scratch_.path());
    figureDocument = FigureDocument{};
  }
  void TearDown() override {
    FreeDocument();
    figureDocument.openFile = OFSTRUCT{};
    platform_test::Reset();
    std::filesystem::current_path(saved_);
  }

  std::string PathOf(const std::string& name) const { return (scratch_.path() / name).string(); }
  std::string Here() const { return std::filesystem::current_path().string(); }

  ScratchDirectory scratch_;
  std::filesystem::path saved_;
};

// The text of a dialog's control.
inline std::string ControlText(HWND dialog, int id) {
  char text[256];
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

}  // namespace editor_test
