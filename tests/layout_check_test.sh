#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layout check passes on the source tree and fails, naming the file, on small trees that
# break each rule: an include up a floor, Qt outside the layer, Qt in a layer header, and a
# private layer header seen from above.
set -euo pipefail
source_dir=$1
check=$source_dir/tests/layout_check.cmake
cmake -DSOURCE_DIR="$source_dir" -P "$check"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Columns: file to write, its include line, the words the failure must name.
cases=(
  'engine/a.cpp|#include "views/playground.h"|engine/a.cpp: includes views/playground.h, a floor above engine/'
  'base/b.h|#include "app/main_window.h"|base/b.h: includes app/main_window.h'
  'views/c.cpp|#include <QWidget>|views/c.cpp: includes Qt'
  'platform/d.h|#include <QtCore/QString>|platform/d.h: includes Qt'
  'app/e.cpp|#include "platform/internal.h"|private header platform/internal.h'
)
for case in "${cases[@]}"; do
  IFS='|' read -r file line expected <<<"$case"
  rm -rf "$scratch/tree" && mkdir -p "$scratch/tree/$(dirname "$file")"
  # A sound file beside the faulty one: an include down the floors passes.
  mkdir -p "$scratch/tree/app" && echo '#include "engine/playfield.h"' >"$scratch/tree/app/fine.cpp"
  echo "$line" >"$scratch/tree/$file"
  if output=$(cmake -DSOURCE_DIR="$scratch/tree" -P "$check" 2>&1); then
    echo "FAIL: the check passed a tree with $file: $line" >&2
    exit 1
  fi
  if ! grep -qF "$expected" <<<"$output"; then
    echo "FAIL: for $file the check said:" >&2
    echo "$output" >&2
    exit 1
  fi
done
echo "layout check: the tree holds, and each broken rule is caught"
