#!/usr/bin/env bash
# Takes a picture of the game's views together (playground with cells and a piece, the next
# window, the three value windows and the shadow bar) under a real X server (Xvfb), for looking
# at the blocks: they must be crisp and sit exactly in their cells.
# Usage: scripts/views-screenshot.sh [output.png]   (default: build/views-screenshot.png)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TUMBIX_BUILD_DIR:-build}
output=$(realpath -m "${1:-$build_dir/views-screenshot.png}")
cmake --build "$build_dir" --target views_tests >/dev/null
mkdir -p "$(dirname "$output")"
rm -f "$output"
TUMBIX_VIEWS_SCREENSHOT="$output" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1024x768x24" \
  "$build_dir/views_tests" --gtest_filter='SceneTest.*'
test -s "$output"
echo "$output"
