#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer and the address and undefined-behaviour
# sanitizers in build/fuzz (or $TUMBIX_FUZZ_BUILD_DIR), then runs each one for a bounded time
# ($TUMBIX_FUZZ_SECONDS, 30 by default) from its seed corpus. Exits non-zero when a target
# finds a crash, a leak or undefined behaviour; the input that did it is kept in the build dir.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TUMBIX_FUZZ_BUILD_DIR:-build/fuzz}
seconds=${TUMBIX_FUZZ_SECONDS:-30}

CC=clang CXX=clang++ cmake -S fuzz -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

# target   seed corpus
targets=(
  "fuzz_figure_reader         fuzz/corpus/figure_reader"
  "fuzz_figure_reader_checked fuzz/corpus/figure_reader"
  "fuzz_highscore_reader      fuzz/corpus/highscore_reader"
)
for entry in "${targets[@]}"; do
  read -r target seeds <<<"$entry"
  # New inputs go to a corpus in the build dir, so that the seeds in the tree stay as they are.
  corpus="$build_dir/corpus/$target"
  log="$build_dir/$target.log"
  mkdir -p "$corpus" "$build_dir/findings"
  if "$build_dir/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -close_fd_mask=2 \
       -artifact_prefix="$build_dir/findings/$target-" "$corpus" "$seeds" >"$log" 2>&1; then
    echo "$target: $(grep -Eo 'Done [0-9]+ runs in [0-9]+ second' "$log" | tail -1 || true)s, no findings"
  else
    tail -n 60 "$log" >&2
    echo "$target: FAILED (log: $log)" >&2
    exit 1
  fi
done
