#!/usr/bin/env bash
# Pictures of the Hall of Fame window over the shipped highscore file and of the player dialog
# under a real X server (Xvfb), for looking at: the columns must line up and nothing may be cut
# off. Title bars come from a window manager (scripts/with-window-manager.sh).
# Usage: scripts/hall-of-fame-screenshot.sh [folder]   (default: build/hall-of-fame); prints
# the pictures' paths.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TUMBIX_BUILD_DIR:-build}
output=$(realpath -m "${1:-$build_dir/hall-of-fame}")
cmake --build "$build_dir" --target highscore_tests >/dev/null
mkdir -p "$output"
rm -f "$output"/hall-of-fame*.png "$output"/player-dialog.png
TUMBIX_HALL_SCREENSHOT_DIR="$output" scripts/with-window-manager.sh \
  "$build_dir/highscore_tests" --gtest_filter="HallScreenshot.*"
ls "$output"/*.png
