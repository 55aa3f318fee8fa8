#!/usr/bin/env bash
# Screenshots of the windowing layer's user-interface services under a real X server (Xvfb):
# a main window with its menu bar and an open menu, an owned pop-up with scroll bars, a
# dialog, a file dialog's directory list, the About box, a message box and the help viewer.
# Title bars come from a window manager: openbox when it is installed (apt-get install
# openbox), else the windows show without them.
# Usage: scripts/ui-demo.sh [folder]   (default: build/ui-demo); prints the pictures' paths.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TUMBIX_BUILD_DIR:-build}
output=$(realpath -m "${1:-$build_dir/ui-demo}")
cmake --build "$build_dir" --target shell_platform_tests >/dev/null
mkdir -p "$output"
rm -f "$output"/ui-*.png
if ! command -v openbox >/dev/null; then
  echo "note: no window manager (openbox) installed: the pictures show no title bars" >&2
fi
export TUMBIX_UI_DEMO_DIR="$output" QT_QPA_PLATFORM=xcb TESTS="$build_dir/shell_platform_tests"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  if command -v openbox >/dev/null; then openbox >/dev/null 2>&1 & sleep 1; fi
  "$TESTS" --gtest_filter="UiDemo.*"'
ls "$output"/ui-*.png
