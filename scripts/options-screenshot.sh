#!/usr/bin/env bash
# Pictures of the Fieldmetrics and Level dialogs, the About box and the figure viewer (on a
# figure of five blocks) under a real X server (Xvfb), for looking at their layout: aligned,
# no text cut off, the preview's blocks crisp. Each dialog is saved alone (<name>.png) and
# with the whole screen (<name>-screen.png), where openbox gives it its title bar.
# Usage: scripts/options-screenshot.sh [folder]   (default: build/options-shots); prints the
# pictures' paths.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TUMBIX_BUILD_DIR:-build}
output=$(realpath -m "${1:-$build_dir/options-shots}")
cmake --build "$build_dir" --target shell_tests >/dev/null
mkdir -p "$output"
rm -f "$output"/*.png
TUMBIX_OPTION_SHOTS="$output" scripts/with-window-manager.sh \
  "$build_dir/shell_tests" --gtest_filter="OptionScreenshots.*"
ls "$output"/*.png
