#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's own figures under a real X server with a window manager, each the median of a
# few runs beside a bare Qt window measured in the same run:
#   - time from exec to the main window mapped (MapNotify heard on the root window)
#   - resident memory one second after the window is mapped
#   - CPU used in 10 s idle
#   - CPU used in 10 s of a game in the traditional mode at its starting speed (1000 ms a row),
#     with a piece dropped every second by the keyboard
# The cost of one clock tick at the fastest speed and the time from a key to the moved piece in
# the playground's picture are in build/tumbix_bench (ProgramClockTick, ProgramKeyToPicture).
# Usage: bench/program-figures.sh [runs]   (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
build_dir=$(realpath "${TUMBIX_BUILD_DIR:-build}")
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT

cmake --build "$build_dir" --target tumbix >/dev/null
cc -O2 -o "$work/map_time" bench/map_time.c -lX11
# The floor: a bare Qt window shown from main.
cat > "$work/bare.cpp" <<'CPP'
#include <QApplication>
#include <QWidget>
int main(int argc, char** argv) { QApplication a(argc, argv); QWidget w; w.resize(768, 576); w.show(); return a.exec(); }
CPP
g++ -O2 -fPIC -o "$work/bare" "$work/bare.cpp" $(pkg-config --cflags --libs Qt6Widgets)

display=:$((300 + $$ % 500))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
export DISPLAY=$display QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
for _ in $(seq 150); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
sleep 0.5

cp "$build_dir/tumbix" "$build_dir"/tumbix.{fig,hlp,hsc,ini} "$work/" 2>/dev/null || true

ticks=$(getconf CLK_TCK)
cpu_ms() { awk -v t="$ticks" '{ print ($14 + $15) * 1000 / t }' "/proc/$1/stat"; }
rss_kb() { awk '/VmRSS/ { print $2 }' "/proc/$1/status"; }
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

measure_start() {  # program -> "ms pid"
  (cd "$work" && "$work/map_time" "$1")
}

declare -a bare_map tumbix_map bare_rss tumbix_rss idle play
for run in $(seq "$runs"); do
  read -r ms pid < <(measure_start "$work/bare"); bare_map+=("$ms"); sleep 1
  bare_rss+=("$(rss_kb "$pid")"); kill "$pid"; wait "$pid" 2>/dev/null || true

  read -r ms pid < <(measure_start "$work/tumbix"); tumbix_map+=("$ms"); sleep 1
  tumbix_rss+=("$(rss_kb "$pid")")
  before=$(cpu_ms "$pid"); sleep 10; idle+=("$(awk -v a="$(cpu_ms "$pid")" -v b="$before" "BEGIN { print a - b }")")
  window=$(xdotool search --onlyvisible --name '^Tumbix$' | head -1)
  xdotool windowactivate --sync "$window" key F3 F2
  before=$(cpu_ms "$pid")
  for _ in $(seq 10); do xdotool key space; sleep 1; done
  play+=("$(awk -v a="$(cpu_ms "$pid")" -v b="$before" "BEGIN { print a - b }")")
  kill "$pid"; wait "$pid" 2>/dev/null || true
done

printf 'median of %d runs\n' "$runs"
printf 'time to window mapped:  tumbix %s ms, bare Qt window %s ms\n' \
  "$(printf '%s\n' "${tumbix_map[@]}" | median)" "$(printf '%s\n' "${bare_map[@]}" | median)"
printf 'resident memory:        tumbix %s kB, bare Qt window %s kB\n' \
  "$(printf '%s\n' "${tumbix_rss[@]}" | median)" "$(printf '%s\n' "${bare_rss[@]}" | median)"
printf 'CPU in 10 s idle:       %s ms\n' "$(printf '%s\n' "${idle[@]}" | median)"
printf 'CPU in 10 s of a game:  %s ms\n' "$(printf '%s\n' "${play[@]}" | median)"
