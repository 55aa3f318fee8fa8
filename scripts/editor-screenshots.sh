#!/usr/bin/env bash
# Pictures of the figure editor with a figure loaded in all four turns and of the file open and
# save dialogs under a real X server (Xvfb), for looking at: nothing may be cut off and the
# blocks must be crisp. Title bars come from a window manager (scripts/with-window-manager.sh).
# Usage: scripts/editor-screenshots.sh [folder]   (default: build/editor-shots); prints the
# pictures' paths.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TUMBIX_BUILD_DIR:-build}
output=$(realpath -m "${1:-$build_dir/editor-shots}")
cmake --build "$build_dir" --target editor_tests >/dev/null
mkdir -p "$output"
rm -f "$output"/editor.png "$output"/open-dialog.png "$output"/save-dialog.png
TUMBIX_EDITOR_SHOTS="$output" scripts/with-window-manager.sh \
  "$build_dir/editor_tests" --gtest_filter="EditorScreenshots.*"
ls "$output"/*.png
