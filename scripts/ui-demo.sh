#!/usr/bin/env bash
# Screenshots of the windowing layer's user-interface services under a real X server (Xvfb):
# a main window with its menu bar and an open menu, an owned pop-up with scroll bars, a
# dialog, a file dialog's directory list, the About box, a message box and the help viewer.
# Title bars come from a window manager (scripts/with-window-manager.sh).
# Usage: scripts/ui-demo.sh [folder]   (default: build/ui-demo); prints the pictures' paths.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TUMBIX_BUILD_DIR:-build}
output=$(realpath -m "${1:-$build_dir/ui-demo}")
cmake --build "$build_dir" --target shell_platform_tests >/dev/null
mkdir -p "$output"
rm -f "$output"/ui-*.png
TUMBIX_UI_DEMO_DIR="$output" scripts/with-window-manager.sh \
  "$build_dir/shell_platform_tests" --gtest_filter="UiDemo.*"
ls "$output"/ui-*.png
