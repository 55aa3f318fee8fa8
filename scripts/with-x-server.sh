#!/usr/bin/env bash
# Runs a command under a real X server (Xvfb, 1024 by 768) with the openbox window manager
# when it is installed, so that windows get title bars; without openbox they show without.
# Usage: scripts/with-x-server.sh COMMAND [ARGUMENTS...]
set -euo pipefail
if ! command -v openbox >/dev/null; then
  echo "note: no window manager (openbox) installed: the pictures show no title bars" >&2
fi
export QT_QPA_PLATFORM=xcb
exec xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  if command -v openbox >/dev/null; then openbox >/dev/null 2>&1 & sleep 1; fi
  exec "$@"' with-x-server "$@"
