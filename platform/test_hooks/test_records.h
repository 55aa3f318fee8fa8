// SPDX-License-Identifier: GPL-3.0-or-later
// What the layer records for the test hooks as it runs, and the scripts that tests hand it: the
// message boxes shown, the counters of drawing, what the help viewer shows. The layer fills and
// reads these in every run; only the test hooks (test_hooks.h) give them to tests. Qt-free.
#pragma once

#include <functional>
#include <string>

#include "os/services.h"
#include "platform/platform.h"

namespace platform {

// A message box as it was shown, with the answer it gave.
struct ShownBox {
  HWND owner = nullptr;
  std::string caption;
  std::string text;
  UINT flags = 0;
  int answer = 0;
};

// Runs while a message box of a test run is on the screen and gives its answer.
using BoxScript = std::function<int(const ShownBox& box)>;
// Runs inside a modal dialog's loop of a test run, after WM_INITDIALOG, and drives the dialog.
using DialogScript = std::function<void(HWND dialog)>;

// Counts of what was drawn into any window's backing image.
struct PaintCounts {
  long bitBlts = 0;
  long patBlts = 0;
  long fillRects = 0;
  long textOuts = 0;
  long scrolls = 0;
  long pixels = 0;        // pixels written by all of them
  long screenPaints = 0;  // client areas handed to the screen (paints of their Qt widgets)
};

// What the help viewer shows: the help file, the topic's title and its Markdown text.
struct HelpView {
  bool open = false;
  std::string file;
  std::string title;
  std::string text;
  std::string windowTitle;  // the viewer window's title bar
  std::string html;         // the page as the viewer drew it
};

// The steps of a rewrite that a test can make fail once (os/services.h).
using os::FileStep;

}  // namespace platform
