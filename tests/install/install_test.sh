#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built program into a temporary prefix and checks it as a user and the desktop see
# it: every file in its place (the figure sets and the licence among them), the installed program runs and finds its shipped files in
# share/tumbix and its catalogues in share/locale, the desktop entry, the AppStream metadata and the manual page pass their
# checkers, the icons have their sizes, and running the program writes nothing into the tree.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build_dir=$(realpath "$1")
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

for file in games/tumbix \
    share/tumbix/tumbix.fig share/tumbix/tumbix.ini share/tumbix/tumbix.hlp \
    share/tumbix/sets/classic.fig share/tumbix/sets/gentle.fig share/tumbix/sets/hard.fig \
    share/doc/tumbix/copyright \
    share/applications/org.tumbix.Tumbix.desktop \
    share/metainfo/org.tumbix.Tumbix.metainfo.xml \
    share/man/man6/tumbix.6.gz share/doc/tumbix/changelog.gz \
    share/locale/de/LC_MESSAGES/tumbix.mo share/locale/fr/LC_MESSAGES/tumbix.mo \
    share/locale/es/LC_MESSAGES/tumbix.mo; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
if [ -f "$(dirname "$0")/../../resources/tumbix.hsc" ]; then
  [ -f "$prefix/share/tumbix/tumbix.hsc" ] || fail "share/tumbix/tumbix.hsc is not installed"
fi

# Icons: PNG pictures of exactly their folder's size (width and height are bytes 16 to 23).
for size in 16 32 64 96 128 192 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/org.tumbix.Tumbix.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  dimensions=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dimensions" = "${size}x${size}" ] || fail "${size}x${size} icon is $dimensions"
done

# What the installed tree holds before the program runs, byte for byte.
snapshot() { (cd "$prefix" && find . -printf '%p %s %m\n' | sort && find . -type f -exec sha256sum {} + | sort); }
chmod -R a-w "$prefix"
before=$(snapshot)

home=$work/home
mkdir -p "$home"
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_CONFIG_HOME -u XDG_DATA_HOME \
    HOME="$home" timeout 30 "$prefix/games/tumbix" "$@"
}

version=$(run --version) || fail "--version exits $?"
[ "$version" = "Tumbix 1.00" ] || fail "--version says '$version'"

checked=$(run --check-figures "$prefix/share/tumbix/tumbix.fig") || fail "--check-figures on the installed figures exits $?"
[ "$checked" = "15 figures: levels 1 1 1 1 1 1 1 3 3 5 5 7 7 9 9" ] || fail "--check-figures says '$checked'"
# A bare figure file name that is not in the current directory is one of the shipped files.
bare=$(cd "$work" && run --check-figures tumbix.fig) || fail "--check-figures tumbix.fig exits $?"
[ "$bare" = "$checked" ] || fail "--check-figures tumbix.fig says '$bare'"

# Every shipped set passes the check where it is installed.
for set in "$prefix"/share/tumbix/sets/*.fig; do
  run --check-figures "$set" >/dev/null || fail "--check-figures $set exits $?"
done

# The installed program speaks the player's language from share/locale, and English, byte for
# byte, where no catalogue applies.
english=$(LANGUAGE= LANG=C.UTF-8 run --help) || fail "--help exits $?"
grep -q '^usage: tumbix \[option\]$' <<<"$english" || fail "--help in English says '$english'"
[ "$(LANGUAGE=C LANG=de_DE.UTF-8 run --help)" = "$english" ] || fail "LANGUAGE=C is not English"
german=$(LANGUAGE= LANG=de_DE.UTF-8 run --help) || fail "--help in German exits $?"
grep -q '^Aufruf: tumbix \[Option\]$' <<<"$german" || fail "--help in German says '$german'"
german=$(LANGUAGE=de LANG=C.UTF-8 run --check-figures "$prefix/share/tumbix/tumbix.fig")
[ "$german" = "15 Figuren: Level 1 1 1 1 1 1 1 3 3 5 5 7 7 9 9" ] || fail "--check-figures in German says '$german'"

[ "$(snapshot)" = "$before" ] || fail "running the program changed the installed tree"

desktop-file-validate "$prefix/share/applications/org.tumbix.Tumbix.desktop" || fail "desktop-file-validate"
# AppStream: the metadata with its translations merged in passes (metainfo_test.sh is pedantic).
metainfo=$prefix/share/metainfo/org.tumbix.Tumbix.metainfo.xml
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $report"
for language in de fr es; do
  grep -q "<summary xml:lang=\"$language\">" "$metainfo" || fail "no $language summary in the metadata"
  grep -q "^Comment\[$language\]=" "$prefix/share/applications/org.tumbix.Tumbix.desktop" ||
    fail "no $language comment in the desktop entry"
done
grep -q '^Icon=org.tumbix.Tumbix$' "$prefix/share/applications/org.tumbix.Tumbix.desktop" ||
  fail "the desktop entry's icon is not named after the application id"

# The manual page renders without complaint and says where each file lives.
warnings=$(zcat "$prefix/share/man/man6/tumbix.6.gz" | groff -man -ww -z 2>&1)
[ -z "$warnings" ] || fail "groff: $warnings"
page=$(MANWIDTH=80 man -l -P cat "$prefix/share/man/man6/tumbix.6.gz" 2>&1) || fail "man -l: $page"
for word in NAME SYNOPSIS --zoom --check-figures repeatdelay keyleft keydrop /usr/share/tumbix/sets/ \
    /usr/share/tumbix/tumbix.hsc "General Public License" \
    '~/.local/share/tumbix/tumbix.hsc' '~/.config/tumbix/tumbix.ini'; do
  grep -qF -- "$word" <<<"$page" || fail "the manual page does not mention $word"
done

# The help and the manual page in other languages: every tumbix.<language>.hlp of resources/ beside
# tumbix.hlp, and every tumbix.<language>.6 in share/man/<language>/man6/, as they are in the
# sources, each page rendering without complaint.
resources=$(realpath "$(dirname "$0")/../../resources")
for help in "$resources"/tumbix.*.hlp; do
  [ -e "$help" ] || continue
  cmp -s "$help" "$prefix/share/tumbix/$(basename "$help")" ||
    fail "share/tumbix/$(basename "$help") is not installed as it is in resources/"
done
manuals=0
for manual in "$resources"/desktop/tumbix.*.6; do
  [ -e "$manual" ] || continue
  language=$(basename "$manual" .6)
  language=${language#tumbix.}
  installed=$prefix/share/man/$language/man6/tumbix.6.gz
  [ -f "$installed" ] || fail "share/man/$language/man6/tumbix.6.gz is not installed"
  zcat "$installed" | cmp -s - "$manual" || fail "share/man/$language/man6/tumbix.6.gz is not $manual"
  warnings=$(zcat "$installed" | preconv | groff -man -ww -z 2>&1)
  [ -z "$warnings" ] || fail "groff on the $language manual page: $warnings"
  page=$(MANWIDTH=80 man -l -P cat "$installed" 2>&1) || fail "man -l on the $language page: $page"
  for word in --zoom --check-figures --playtest repeatdelay keydrop /usr/share/tumbix/sets/ \
      '~/.local/share/tumbix/tumbix.hsc' '~/.config/tumbix/tumbix.ini' GNU; do
    grep -qF -- "$word" <<<"$page" || fail "the $language manual page does not mention $word"
  done
  manuals=$((manuals + 1))
done
[ "$manuals" -gt 0 ] || fail "no manual page in another language in resources/desktop/"
echo "installed tree checked: $prefix"
