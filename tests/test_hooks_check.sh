#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program holds none of the test hooks (platform_test::, the library tumbix_test_hooks that
# only tests, benchmarks and fuzz targets link), while a test program that uses them does: so the
# check sees the hooks where they are, and would fail the program if it linked them.
#
#   tests/test_hooks_check.sh PROGRAM TEST_PROGRAM
set -euo pipefail
program=$1
test_program=$2

# The demangled symbols of a file that name the hooks' namespace.
hook_symbols() { nm -C "$1" | grep -F 'platform_test::' || true; }

# A program without a symbol table would pass for one without hooks.
if [ "$(nm -C "$program" | grep -cF 'platform::' || true)" = 0 ]; then
  echo "FAIL: $program has no symbols of the layer (stripped?); the check cannot look into it" >&2
  exit 1
fi
found=$(hook_symbols "$program")
if [ -n "$found" ]; then
  echo "FAIL: $program holds test hooks:" >&2
  head -n 20 <<<"$found" >&2
  exit 1
fi
if [ -z "$(hook_symbols "$test_program")" ]; then
  echo "FAIL: no test hook found in $test_program, which uses them: the check cannot see them" >&2
  exit 1
fi
echo "test hooks: none in $(basename "$program"), $(hook_symbols "$test_program" | wc -l) in $(basename "$test_program")"
