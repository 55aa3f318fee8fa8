#!/usr/bin/env bash
# Configures and builds Tumbix in build/ (or $TUMBIX_BUILD_DIR). Uses ccache when it is there.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TUMBIX_BUILD_DIR:-build}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(cd .. && pwd)}
fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
