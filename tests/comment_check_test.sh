#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The comment check passes on the source tree and fails, naming file and line, on small trees
# with a comment that names a path that is not there and with a heading that stands above
# nothing; prose, existing paths, placeholders and section dividers pass.
set -euo pipefail
source_dir=$1
check=$source_dir/tests/comment_check.sh
"$check" "$source_dir"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A sound tree: paths that exist, a pattern and a placeholder, a divider, headings with
# their entries, prose ending in a path.
sound() {
  rm -rf "$scratch/tree" && mkdir -p "$scratch/tree/engine" "$scratch/tree/scripts"
  cd "$scratch/tree" && git init -q
  printf '// SPDX-License-Identifier: GPL-3.0-or-later\n// The levels (see engine/b.cpp).\n' >engine/a.h
  printf '%s\n' '// SPDX-License-Identifier: GPL-3.0-or-later' '#include "engine/a.h"' '' \
    '// --- Timers ---' '' 'namespace {' '' '// Numbers.' 'constexpr int kOne = 1;' \
    '}  // namespace' '' '// Each of engine/*.cpp and engine/NAME.h, as engine/a.h says.' \
    'int Two() { return 2; }  // not scripts/<name>.sh' >engine/b.cpp
  printf '#!/bin/sh\n# Builds what engine/a.h declares.\n' >scripts/s.sh
}
sound
"$check" "$scratch/tree" >/dev/null || {
  echo "FAIL: the check refused a sound tree:" >&2
  "$check" "$scratch/tree" >&2
  exit 1
}
# Columns: file, line to append, the words the failure must name.
cases=(
  'engine/b.cpp|// Moved to engine/gone.cpp.|engine/b.cpp:14: the comment names engine/gone.cpp'
  'scripts/s.sh|# Run scripts/old-demo.sh first.|scripts/s.sh:3: the comment names scripts/old-demo.sh'
  'engine/b.cpp|int x = 0;  // as in engine/levels.h|engine/b.cpp:14: the comment names engine/levels.h'
  'engine/b.cpp|\n// String-table numbers.\n|engine/b.cpp:15: a heading comment stands above nothing'
)
for case in "${cases[@]}"; do
  IFS='|' read -r file line expected <<<"$case"
  sound
  printf "$line\n" >>"$scratch/tree/$file"
  if output=$("$check" "$scratch/tree" 2>&1); then
    echo "FAIL: the check passed $file with: $line" >&2
    exit 1
  fi
  if ! grep -qF "$expected" <<<"$output"; then
    echo "FAIL: for $file with $line the check said:" >&2
    echo "$output" >&2
    exit 1
  fi
done
echo "comment check: the tree holds, and each stale comment is caught"
