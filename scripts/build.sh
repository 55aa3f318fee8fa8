#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds Tumbix in build/ (or $TUMBIX_BUILD_DIR). Uses ccache when it is there.
#
#   scripts/build.sh [--sanitize] [cmake --build arguments...]
#
# --sanitize builds instead the sanitized build in build-asan/ (or $TUMBIX_SANITIZE_BUILD_DIR):
# clang with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer over the whole
# program and every test, and the fuzz targets of fuzz/ beside them. Further arguments go to
# `cmake --build`, e.g. `--target fuzz_targets`.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TUMBIX_BUILD_DIR:-build}
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build_dir=${TUMBIX_SANITIZE_BUILD_DIR:-build-asan}
  export CC=clang CXX=clang++
  options+=(-DTUMBIX_FUZZ=ON -DTUMBIX_BENCH=OFF)
fi
if command -v ccache >/dev/null; then
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(cd .. && pwd)}
fi
cmake -S . -B "$build_dir" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build_dir" -j "$(nproc)" "$@"
