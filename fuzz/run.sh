#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets (fuzz/NAME_fuzz.cpp, each the program fuzz_NAME) in the sanitized build
# (scripts/build.sh --sanitize: clang, libFuzzer, AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer), then runs each one in turn from its seeds in fuzz/corpus/NAME/.
#
#   fuzz/run.sh [SECONDS [NAME...]]
#
# SECONDS is each target's time ($TUMBIX_FUZZ_SECONDS, 20 by default, which the test command
# uses); give 3600 for an hour each. NAMEs pick targets (e.g. settings_reader); all by default.
# Inputs found new are kept in the build dir's corpus, so a later run goes on from them. Exits
# non-zero when a target finds a crash, a leak or undefined behaviour; the input that did it is
# kept in the build dir's findings/ and its log is shown.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-${TUMBIX_FUZZ_SECONDS:-20}}
shift || true
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do
    name=$(basename "$source" .cpp)
    names+=("${name%_fuzz}")
  done
fi

scripts/build.sh --sanitize --target fuzz_targets >/dev/null
build_dir=$root/${TUMBIX_SANITIZE_BUILD_DIR:-build-asan}
export QT_QPA_PLATFORM=offscreen

for name in "${names[@]}"; do
  target=fuzz_$name
  # New inputs go to a corpus in the build dir, so that the seeds in the tree stay as they are.
  corpus=$build_dir/fuzz/corpus/$name
  seeds=$root/fuzz/corpus/$name
  log=$build_dir/fuzz/$target.log
  mkdir -p "$corpus" "$seeds" "$build_dir/fuzz/findings"
  if "$build_dir/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -close_fd_mask=2 \
       -print_final_stats=1 -artifact_prefix="$build_dir/fuzz/findings/$target-" "$corpus" "$seeds" \
       >"$log" 2>&1; then
    runs=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$' || echo "?")
    echo "$target: $runs runs in ${seconds}s, no findings"
  else
    tail -n 60 "$log" >&2
    echo "$target: FAILED (log: $log)" >&2
    exit 1
  fi
done
