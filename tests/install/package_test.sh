#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the build tree (cpack -G DEB) and checks what it holds: the
# program in /usr/games and every installed file under /usr, the licence in Debian's copyright file, and
# dependencies on the Qt libraries and the Qt platform plugins (X11 and Wayland) that the
# program needs at run time, the help and manual pages in other languages; lintian has no error
# and no warning.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build_dir=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$work" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1) ||
  fail "cpack: $(cat "$work/cpack.log")"
package=$(find "$work" -maxdepth 1 -name 'tumbix_*.deb' | head -n 1)
[ -n "$package" ] || fail "no package in $work: $(ls "$work")"

contents=$(dpkg-deb --contents "$package")
for file in ./usr/games/tumbix ./usr/share/tumbix/tumbix.fig ./usr/share/tumbix/tumbix.ini \
    ./usr/share/tumbix/tumbix.hlp ./usr/share/applications/org.tumbix.Tumbix.desktop \
    ./usr/share/metainfo/org.tumbix.Tumbix.metainfo.xml ./usr/share/man/man6/tumbix.6.gz \
    ./usr/share/icons/hicolor/16x16/apps/org.tumbix.Tumbix.png \
    ./usr/share/icons/hicolor/256x256/apps/org.tumbix.Tumbix.png \
    ./usr/share/locale/de/LC_MESSAGES/tumbix.mo ./usr/share/doc/tumbix/changelog.gz \
    ./usr/share/tumbix/sets/classic.fig ./usr/share/tumbix/sets/gentle.fig ./usr/share/tumbix/sets/hard.fig \
    ./usr/share/doc/tumbix/copyright; do
  grep -qE " $file\$" <<<"$contents" || fail "the package lacks $file"
done

# The help and the manual page in other languages (resources/tumbix.<language>.hlp and
# resources/desktop/tumbix.<language>.6).
resources=$(realpath "$(dirname "$0")/../../resources")
for help in "$resources"/tumbix.*.hlp; do
  [ -e "$help" ] || continue
  grep -qE " ./usr/share/tumbix/$(basename "$help")\$" <<<"$contents" || fail "the package lacks $(basename "$help")"
done
for manual in "$resources"/desktop/tumbix.*.6; do
  [ -e "$manual" ] || continue
  language=$(basename "$manual" .6)
  language=${language#tumbix.}
  grep -qE " ./usr/share/man/$language/man6/tumbix.6.gz\$" <<<"$contents" ||
    fail "the package lacks the $language manual page"
done

depends=$(dpkg-deb --field "$package" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins qt6-wayland fonts-dejavu-core; do
  grep -qw "$needed" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done
copyright=$(dpkg-deb --fsys-tarfile "$package" | tar -xO ./usr/share/doc/tumbix/copyright)
grep -q '^License: GPL-3+$' <<<"$copyright" || fail "the package's copyright file does not name GPL-3+"
[ "$(dpkg-deb --field "$package" Version)" = "1.00" ] || fail "version $(dpkg-deb --field "$package" Version)"
# Debian's checker: no error and no warning.
report=$(lintian --fail-on none "$package" 2>&1) || fail "lintian: $report"
faults=$(grep -E '^[EW]:' <<<"$report" || true)
[ -z "$faults" ] || fail "lintian: $faults"
echo "package checked: $(basename "$package")"
