#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, checks the format and the layout of the tree, builds Tumbix with
# its tests and runs every test: the unit and
# end-to-end tests through CTest, then all of them again in the sanitized build (AddressSanitizer,
# LeakSanitizer, UndefinedBehaviorSanitizer), then a short bounded run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/lint.sh
scripts/build.sh
build_dir=${TUMBIX_BUILD_DIR:-build}
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
scripts/build.sh --sanitize
QT_QPA_PLATFORM=offscreen ctest --test-dir "${TUMBIX_SANITIZE_BUILD_DIR:-build-asan}" --output-on-failure -j "$(nproc)"
fuzz/run.sh
