#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a C or C++ file of the tree is not formatted as .clang-format says, when an include
# runs against the layout (up a floor, or Qt outside the layer's sources), or when a comment can
# have gone stale: it names a path of the repository that does not exist, or it is a heading
# that stands above nothing. With --fix it formats the files in place instead of failing on
# formatting.
#
#   scripts/lint.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -co --exclude-standard '*.cpp' '*.h' '*.c')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
else
  clang-format --dry-run --Werror "${files[@]}"
fi
cmake -DSOURCE_DIR="$PWD" -P tests/layout_check.cmake

tests/comment_check.sh "$PWD"
