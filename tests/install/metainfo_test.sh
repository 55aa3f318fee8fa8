#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream metadata as the build makes it, with and without the screenshots (which are
# listed only when the build is told the web address where resources/desktop/screenshots/ is
# published): `appstreamcli validate --pedantic --no-net` says nothing but that the project has
# no homepage, and the three pictures are in the repository, none larger than 1000 by 700.
# Usage: metainfo_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
desktop=$source_dir/resources/desktop

# What CMake's configure step does: the screenshots' block, with the address, in place of
# @TUMBIX_SCREENSHOTS@; nothing there without an address.
make_metainfo() {
  local url=$1 out=$2 block=
  [ -n "$url" ] && block=$(sed "s#@TUMBIX_SCREENSHOT_URL@#$url#g" "$desktop/screenshots/screenshots.xml.in")
  awk -v block="$block" '{ if ($0 == "@TUMBIX_SCREENSHOTS@") { if (block != "") print block } else print }' \
    "$desktop/org.tumbix.Tumbix.metainfo.xml.in" >"$out"
}

# What the validator may say: that the project has no homepage yet; that the id, which the
# desktop entry and the windows' class carry since the first release, has capitals; and, from
# validators older than AppStream 1.0 (Debian 12 has 0.16), that they do not know 1.0's
# <developer>, which replaced <developer_name>.
allowed='url-homepage-missing|cid-contains-uppercase-letter'
if [ "$(appstreamcli --version | sed -n 's/.*version: *\([0-9]*\)\..*/\1/p')" = 0 ]; then
  allowed="$allowed|unknown-tag developer\$"
fi

for url in "" "https://screenshots.invalid/tumbix/"; do
  metainfo=$work/org.tumbix.Tumbix.metainfo.xml
  make_metainfo "$url" "$metainfo"
  report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) ||
    fail "appstreamcli (address '$url'): $report"
  grep -E '^[EWIP]:' <<<"$report" | grep -Ev "$allowed" | grep -q . &&
    fail "appstreamcli has something to say (address '$url'): $report"
  if [ -n "$url" ]; then
    [ "$(grep -c "<image>$url" "$metainfo")" = 3 ] || fail "not three screenshots with the address"
  else
    grep -q '<screenshots>' "$metainfo" && fail "screenshots listed without an address"
  fi
done

for picture in game editor hall-of-fame; do
  png=$desktop/screenshots/$picture.png
  [ -f "$png" ] || fail "no screenshot $picture.png"
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$picture.png is no PNG"
  width=$(od -An -tu1 -j16 -N4 "$png" | awk '{print (($1*256+$2)*256+$3)*256+$4}')
  height=$(od -An -tu1 -j20 -N4 "$png" | awk '{print (($1*256+$2)*256+$3)*256+$4}')
  [ "$width" -le 1000 ] && [ "$height" -le 700 ] ||
    fail "$picture.png is $width by $height pixels, more than software centres want (1000 by 700)"
  [ "$width" -ge 300 ] || fail "$picture.png is only $width pixels wide"
done
echo "metadata checked"
