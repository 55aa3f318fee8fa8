#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pictures of the program's windows and dialogs under a real X server (Xvfb) with a window
# manager for the title bars (scripts/with-window-manager.sh), for looking at: aligned, nothing
# cut off, blocks crisp. Each set of pictures is taken by the screenshot tests of one test
# program, which check what they show and save the pictures in the folder that TUMBIX_SHOTS
# names (tests/support/screenshots.h).
#
#   scripts/screenshots.sh [--no-build] [NAME...]
#
# With no NAME every set of the table below is taken. The pictures go to
# build/screenshots/NAME/ (or $TUMBIX_SCREENSHOTS_DIR/NAME/); their paths are printed. The test
# programs are built first unless --no-build is given. The build is build/ (or
# $TUMBIX_BUILD_DIR). TUMBIX_TEST_LANG=de_DE.UTF-8 takes the pictures in German (any language
# of po/), e.g. `TUMBIX_TEST_LANG=de_DE.UTF-8 TUMBIX_SCREENSHOTS_DIR=build/screenshots-de
# scripts/screenshots.sh options editor hall-of-fame`. The sets taken inside a test program
# show a zoom of 2 with `QT_SCALE_FACTOR=2 TUMBIX_SCREEN_SIZE=1600x1200` (a larger screen for the
# larger windows, scripts/with-window-manager.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

# One set of pictures an entry: its name, the test program and the tests that take it. The rest
# of the entry says what the pictures show (`--help` lists it).
#  name         program          tests
shots=(
  "ui-demo      platform_tests   UiDemo.*
     the windowing layer's services: a main window with its menu bar and an open menu, an owned
     pop-up with scroll bars, a dialog, a file dialog's directory list, the About box, a message
     box and the help viewer"
  "hall-of-fame highscore_tests  HallScreenshot.*
     the Hall of Fame window over the shipped highscore file and the player dialog, and the
     boxes for a file that cannot be read, an empty file where others write and a refused link"
  "statistics   highscore_tests  StatisticsScreenshot.*
     the Statistics window with games played (pieces of 1 to 5 digits) and without games, and
     the box of a statistics file that cannot be read (the tour takes it at zoom 1 and 2)"
  "views        views_tests      SceneTest.*
     the game's views together: the playground with cells and a piece, the next window, the
     three value windows and the shadow bar"
  "editor       editor_tests     EditorScreenshots.*
     the figure editor with a figure in all four turns, and with its bitmap list dropped open,
     the file open and save dialogs, and the playtest with its choices, while it plays, with its
     report and with every game at the piece limit"
  "main-window  app_tests        MainWindowScreenshots.*
     the main window fitted to its children at field sizes from 6 by 6 to 29 by 22, with and
     without the shadow bar, level 4 prepared after a change of size, and the Pause box"
  "options      app_tests        OptionScreenshots.*
     the Fieldmetrics, Level and Keys dialogs (Keys also waiting for a key and after a refused
     one), the About box and the figure viewer, each alone and with the whole screen"
  "tour         tests_e2e_tests  Zooms/Tour.*
     every window and dialog of the real program as a player opens them, at zoom 1 and 2
     under openbox, each as its own window shows it and each checked to lie on the screen with
     its frame: the main window, the option dialogs (Keys too), About, the Hall of Fame, the
     figure viewer, the file boxes, the help (its index and the keyboard topic with the
     player's keys), the figure editor with its boxes, the question before saving a set the
     game would refuse and the playtest's choices over the shipped set, Pause, the game's end,
     the player dialog, the Hall of Fame after it and the Statistics window"
  "watch        tests_e2e_tests  GameE2eTest.WatchPlaysAnEntrysGameInTheFieldAndAKeyEndsIt
     a game of the Hall of Fame watched in the field window under openbox, its caption naming
     the player"
  "small-field  tests_e2e_tests  GameE2eTest.ASmallFieldStandsOnTheWindowsFaceColour
     the main window of the real program under openbox after Fieldmetrics made the field 6 by 6:
     refitted, the field and value windows on the window's face colour"
  "store        app_tests        StoreScreenshots.*
     the three pictures of the software-centre page, each window with its frame at its own
     size (at most 1000 by 700, as software centres want them): a game in the sixth
     level, the figure editor, the Hall of Fame (copied by hand to resources/desktop/screenshots/)"
)

# Sets name, program, tests and what from one entry of the table.
read_entry() {
  read -r name program tests what <<<"$(printf '%s' "$1" | tr -s ' \n' '  ')"
}

usage() {
  sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0"
  printf "\nNames:\n"
  local entry
  for entry in "${shots[@]}"; do
    read_entry "$entry"
    echo "  $name"
    fmt -w 92 <<<"$what" | sed 's/^/      /'
  done
}

build=true
names=()
for argument in "$@"; do
  case $argument in
    --no-build) build=false ;;
    -h | --help) usage; exit 0 ;;
    -*) echo "screenshots.sh: unknown option $argument" >&2; usage >&2; exit 2 ;;
    *) names+=("$argument") ;;
  esac
done

# The table's entries to take, in the table's order, after checking every name given.
chosen=()
for name in "${names[@]}"; do
  found=false
  for entry in "${shots[@]}"; do
    [ "${entry%% *}" = "$name" ] && found=true
  done
  if [ "$found" = false ]; then
    echo "screenshots.sh: no set of pictures is called '$name'" >&2
    usage >&2
    exit 2
  fi
done
for entry in "${shots[@]}"; do
  if [ ${#names[@]} -eq 0 ] || [[ " ${names[*]} " == *" ${entry%% *} "* ]]; then
    chosen+=("$entry")
  fi
done

build_dir=${TUMBIX_BUILD_DIR:-build}
output_root=$(realpath -m "${TUMBIX_SCREENSHOTS_DIR:-$build_dir/screenshots}")

if [ "$build" = true ]; then
  targets=()
  for entry in "${chosen[@]}"; do
    read_entry "$entry"
    targets+=(--target "$program")
  done
  cmake --build "$build_dir" "${targets[@]}" >/dev/null
fi

failed=()
for entry in "${chosen[@]}"; do
  read_entry "$entry"
  if [ ! -x "$build_dir/$program" ]; then
    echo "screenshots.sh: $name: no test program $build_dir/$program (build it first)" >&2
    failed+=("$name")
    continue
  fi
  folder=$output_root/$name
  mkdir -p "$folder"
  rm -f "$folder"/*.png
  if ! TUMBIX_SHOTS=$folder scripts/with-window-manager.sh \
    "$build_dir/$program" --gtest_filter="$tests" >"$folder/log.txt" 2>&1; then
    echo "screenshots.sh: $name: $program --gtest_filter=$tests failed; its output:" >&2
    cat "$folder/log.txt" >&2
    failed+=("$name")
    continue
  fi
  pictures=("$folder"/*.png)
  if [ ! -s "${pictures[0]}" ]; then
    echo "screenshots.sh: $name: $program --gtest_filter=$tests saved no picture in $folder;" \
      "its output is in $folder/log.txt" >&2
    failed+=("$name")
    continue
  fi
  printf '%s\n' "${pictures[@]}"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "screenshots.sh: no pictures for: ${failed[*]}" >&2
  exit 1
fi
