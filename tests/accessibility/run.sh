#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one of the screen-reader tests of this folder against the real program as a user meets
# it: on an X server of its own (Xvfb) with a window manager (openbox), in a D-Bus session of its
# own whose accessibility bus (at-spi2-core) the test reads through pyatspi. The program runs
# from a scratch folder with the shipped files and a figure set of squares only, so that its
# games are the same every time. Every wait has a time limit; the whole run at most 150 seconds.
# Usage: run.sh BUILD_DIR TEST.py
set -euo pipefail
build_dir=$(realpath "$1")
test_script=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
python=/usr/bin/python3  # the system's Python, which has the distribution's pyatspi
for tool in xvfb-run openbox dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/install-deps.sh)" >&2; exit 1; }
done
"$python" -c 'import pyatspi' 2>/dev/null ||
  { echo "FAIL: pyatspi is not installed (python3-pyatspi, scripts/install-deps.sh)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build_dir/tumbix" "$build_dir/tumbix.fig" "$build_dir/tumbix.hsc" "$build_dir/tumbix.hlp" "$work/"
echo "1 0x06060000 0x06060000 0x06060000 0x06060000 6 6 6 6 YELLOWBLOCK LAST" >"$work/squares.fig"
printf '[tumbix]\nfigures=squares.fig\nlevels=on\nshadow=on\nzoom=1\n' >"$work/tumbix.ini"
mkdir -p "$work/home"

export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
export XDG_RUNTIME_DIR=$work/home/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
export TUMBIX_DIR=$work PYTHONPATH=$here

set +e
timeout --kill-after=5 150 xvfb-run -a -s "-screen 0 1024x768x24 -r" \
  dbus-run-session -- bash -c '
    openbox >/dev/null 2>&1 &
    "$0" "$1"' "$python" "$test_script" >"$work/log" 2>&1
status=$?
# The session bus's own notes (it cannot raise its file limit as a user) are left out.
grep -v "^dbus-daemon\[\|Failed to set fd limit\|^SpiRegistry daemon" "$work/log"
[ "$status" = 124 ] && echo "FAIL: the test did not end within 150 seconds" >&2
exit "$status"
