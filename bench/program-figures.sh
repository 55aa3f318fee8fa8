#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's own figures under a real X server with a window manager, beside the "text floor"
# (platform/bench/text_floor.cpp: a bare Qt window of the main window's size with a menu bar of four
# menus and a label, the least a Qt program that shows text does), measured in the same runs, the
# two programs taking turns as to which starts first; the bare window (platform/bench/bare_window.cpp)
# is measured too, for scale. Each figure is the median of the runs; the ratios are the medians
# of each run's ratio.
#   - start: time from exec to the main window mapped (MapNotify heard on the root window) and to
#     its first complete frame (the last drawing before the window stays unchanged for 1 s)
#   - resident memory as the first complete frame stands, at zoom 1 and at zoom 2
#   - wake-ups (context switches of all threads) and CPU in 10 s idle and in 10 s paused, both in
#     the traditional mode
#   - CPU used in 10 s of a game in the traditional mode at its starting speed (1000 ms a row),
#     with a piece dropped every second by the keyboard
#   - CPU used in 10 s of a Demo (F4) in the traditional mode, and its share of one core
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
cc -O2 -o "$work/map_time" bench/map_time.c -lXdamage -lX11
for floor in bare_window text_floor; do
  g++ -O2 -fPIC -o "$work/$floor" "platform/bench/$floor.cpp" $(pkg-config --cflags --libs Qt6Widgets)
done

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
# Context switches of all the program's threads: each time one sleeps and wakes is one.
switches() { cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ { n += $2 } END { print n }'; }
median() { sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f\n", a / b }'; }
difference() { awk -v a="$1" -v b="$2" 'BEGIN { print a - b }'; }
stop() { kill "$1"; wait "$1" 2>/dev/null || true; }

start() {  # program arguments... -> "map_ms frame_ms pid"
  (cd "$work" && "$work/map_time" "$@")
}
main_window() { xdotool search --sync --onlyvisible --pid "$1" --name '^Tumbix$' | head -1; }

# The text floor takes the size of the game's main window, measured once.
read -r _ _ pid < <(start "$work/tumbix")
eval "$(xdotool getwindowgeometry --shell "$(main_window "$pid")")"
size=("$WIDTH" "$HEIGHT")
stop "$pid"

declare -a bare_map floor_map floor_frame floor_rss floor_rss2 map frame rss rss2
declare -a map_ratio frame_ratio rss_more rss2_more idle idle_switches paused paused_switches play demo
tumbix_run() {
  read -r ms frame_ms pid < <(start "$work/tumbix")
  map+=("$ms"); frame+=("$frame_ms"); rss+=("$(rss_kb "$pid")")
  window=$(main_window "$pid")
  xdotool windowactivate --sync "$window" key F3
  sleep 1
  before=$(cpu_ms "$pid"); woken=$(switches "$pid"); sleep 10
  idle+=("$(difference "$(cpu_ms "$pid")" "$before")"); idle_switches+=("$(difference "$(switches "$pid")" "$woken")")
  xdotool windowactivate --sync "$window" key F2 ctrl+F2
  sleep 1
  before=$(cpu_ms "$pid"); woken=$(switches "$pid"); sleep 10
  paused+=("$(difference "$(cpu_ms "$pid")" "$before")"); paused_switches+=("$(difference "$(switches "$pid")" "$woken")")
  xdotool key Return
  sleep 0.5
  xdotool windowactivate --sync "$window"
  before=$(cpu_ms "$pid")
  for _ in $(seq 10); do xdotool key space; sleep 1; done
  play+=("$(difference "$(cpu_ms "$pid")" "$before")")
  xdotool key shift+F2; sleep 0.5; xdotool key F4
  before=$(cpu_ms "$pid"); sleep 10
  demo+=("$(difference "$(cpu_ms "$pid")" "$before")")
  stop "$pid"
  read -r _ _ pid < <(start "$work/tumbix" --zoom 2); rss2+=("$(rss_kb "$pid")"); stop "$pid"
}
floor_run() {
  read -r ms _ pid < <(start "$work/bare_window" "${size[@]}"); bare_map+=("$ms"); stop "$pid"
  read -r ms frame_ms pid < <(start "$work/text_floor" "${size[@]}")
  floor_map+=("$ms"); floor_frame+=("$frame_ms"); floor_rss+=("$(rss_kb "$pid")"); stop "$pid"
  read -r _ _ pid < <(QT_SCALE_FACTOR=2 start "$work/text_floor" "${size[@]}"); floor_rss2+=("$(rss_kb "$pid")"); stop "$pid"
}
for run in $(seq "$runs"); do
  if [ $((run % 2)) -eq 1 ]; then floor_run; tumbix_run; else tumbix_run; floor_run; fi
  i=$((run - 1))
  map_ratio+=("$(ratio "${map[$i]}" "${floor_map[$i]}")")
  frame_ratio+=("$(ratio "${frame[$i]}" "${floor_frame[$i]}")")
  rss_more+=("$(difference "${rss[$i]}" "${floor_rss[$i]}")")
  rss2_more+=("$(difference "${rss2[$i]}" "${floor_rss2[$i]}")")
done

m() { printf '%s\n' "$@" | median; }
printf 'median of %d runs; text floor %dx%d\n' "$runs" "${size[0]}" "${size[1]}"
printf 'window mapped:          tumbix %s ms, text floor %s ms, ratio %s\n' "$(m "${map[@]}")" "$(m "${floor_map[@]}")" "$(m "${map_ratio[@]}")"
printf 'bare window mapped:     %s ms\n' "$(m "${bare_map[@]}")"
printf 'first complete frame:   tumbix %s ms, text floor %s ms, ratio %s\n' "$(m "${frame[@]}")" "$(m "${floor_frame[@]}")" "$(m "${frame_ratio[@]}")"
printf 'resident memory:        tumbix %s kB, text floor %s kB, tumbix more by %s kB\n' "$(m "${rss[@]}")" "$(m "${floor_rss[@]}")" "$(m "${rss_more[@]}")"
printf 'resident memory zoom 2: tumbix %s kB, text floor %s kB, tumbix more by %s kB\n' "$(m "${rss2[@]}")" "$(m "${floor_rss2[@]}")" "$(m "${rss2_more[@]}")"
printf '10 s idle:              %s ms CPU, %s wake-ups\n' "$(m "${idle[@]}")" "$(m "${idle_switches[@]}")"
printf '10 s paused:            %s ms CPU, %s wake-ups\n' "$(m "${paused[@]}")" "$(m "${paused_switches[@]}")"
printf '10 s of a game:         %s ms CPU\n' "$(m "${play[@]}")"
demo_ms=$(m "${demo[@]}")
printf '10 s of a Demo:         %s ms CPU (%s %% of a core)\n' "$demo_ms" \
  "$(awk -v m="$demo_ms" 'BEGIN { printf "%.2f", m / 100 }')"
