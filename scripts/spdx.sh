#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source of Tumbix names its licence in an SPDX line near its top:
#   // SPDX-License-Identifier: GPL-3.0-or-later     C and C++ sources and headers
#   # SPDX-License-Identifier: GPL-3.0-or-later      scripts (after the #! line), CMake files
# Without arguments, adds the line to the tracked sources that lack it; with --check, only
# lists them and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
line='SPDX-License-Identifier: GPL-3.0-or-later'
mode=${1:-add}

sources() {
  git ls-files -- '*.cpp' '*.h' '*.c' '*.sh' 'CMakeLists.txt' '*/CMakeLists.txt' '*.cmake'
}

missing=()
while IFS= read -r file; do
  [ -f "$file" ] || continue
  head -n 3 "$file" | grep -q 'SPDX-License-Identifier:' && continue
  missing+=("$file")
done < <(sources)

if [ "$mode" = --check ]; then
  if [ ${#missing[@]} -ne 0 ]; then
    printf 'no SPDX line: %s\n' "${missing[@]}" >&2
    exit 1
  fi
  echo "every source has its SPDX line"
  exit 0
fi

for file in "${missing[@]}"; do
  case "$file" in
    *.cpp|*.h|*.c) comment="// $line" ;;
    *) comment="# $line" ;;
  esac
  if head -n 1 "$file" | grep -q '^#!'; then
    sed -i "1a $comment" "$file"
  else
    sed -i "1i $comment" "$file"
  fi
  echo "added: $file"
done
