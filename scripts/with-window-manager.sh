#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a fresh X server (Xvfb, 1024 by 768 or the WIDTHxHEIGHT that
# TUMBIX_SCREEN_SIZE gives, 24 bits) with a window manager, so that top-level windows get their
# title bars and frames: openbox when it is installed (the install script installs it), else the
# windows show without them. The keyboard does not repeat, so that keys typed by a tool on a busy
# machine arrive once.
# Usage: scripts/with-window-manager.sh command [arguments...]
set -euo pipefail
if ! command -v openbox >/dev/null; then
  echo "note: no window manager (openbox) installed: the pictures show no title bars" >&2
fi
export QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 ${TUMBIX_SCREEN_SIZE:-1024x768}x24 -r" bash -c '
  if command -v openbox >/dev/null; then openbox >/dev/null 2>&1 & sleep 1; fi
  "$@"' run "$@"
