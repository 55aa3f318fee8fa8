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

# A path in a comment: a word with a '/' whose first part is a top-level folder of the tree
# ("os/files.cpp", "scripts/screenshots.sh", "tests/e2e/"). Words with a pattern or a
# placeholder in capitals in them ("*", "<", "$", "{", "…", "NAME") are descriptions, not paths.
# Comments are what follows "//" in C and C++ files and whole lines starting with "#" in scripts
# and CMake files.
mapfile -t folders < <(git ls-files | grep / | cut -d/ -f1 | sort -u)
folder_pattern=$(IFS='|'; echo "${folders[*]}")
mapfile -t commented < <(git ls-files -co --exclude-standard '*.cpp' '*.h' '*.c' '*.sh' '*.cmake' \
  'CMakeLists.txt')
stale=0
while IFS=: read -r file line word; do
  [ -e "$word" ] && continue
  echo "$file:$line: the comment names $word, which does not exist"
  stale=1
done < <(for file in "${commented[@]}"; do
  case $file in
    *.sh | *.cmake | CMakeLists.txt) grep -n '^[[:space:]]*#' "$file" | grep -v '^1:#!' ;;
    *) grep -n '//' "$file" | sed 's|^\([0-9]*:\).*//|\1|' ;;
  esac | grep -oP "^[0-9]+:|(?<![\\w./~\$<*{-])(?:$folder_pattern)/[\\w./-]*(?![\\w*<\$\{…])" |
    awk -v file="$file" '/^[0-9]+:$/ { line = $0; next } /[A-Z][A-Z][A-Z]/ { next } { sub(/[.]+$/, ""); print file ":" line $0 }'
done)

# A heading comment standing above nothing: a comment line alone (after a blank line, an
# opening brace or at the file's start, not the licence line nor a "// ---" divider, which opens
# a section) that a blank line follows, as a heading whose entries have moved away leaves it.
while read -r place; do
  echo "$place: a heading comment stands above nothing (a blank line follows it)"
  stale=1
done < <(awk '
  FNR == 1 { before = ""; heading = 0 }
  heading && /^[ \t]*$/ { print FILENAME ":" FNR - 1 }
  {
    heading = /^[ \t]*\/\/ / && !/^[ \t]*\/\/ (---|SPDX-)/ &&
              (FNR == 1 || before ~ /^[ \t]*$/ || before ~ /\{[ \t]*$/)
    before = $0
  }' "${files[@]}")
exit $stale
