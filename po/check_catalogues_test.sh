#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The catalogue check finds each kind of fault: a German catalogue spoiled in four ways (a text
# left untranslated, a placeholder of another type, a mnemonic lost, two menu items on one
# letter) fails, and the check names each fault; the catalogue as it is passes.
# Usage: check_catalogues_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$(realpath "$1")
build_dir=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
check() {
  python3 "$source_dir/po/check_catalogues.py" "$build_dir/po/tumbix.pot" "$build_dir/po/groups.txt" "$@"
}

echo de >"$work/LINGUAS"
cp "$source_dir/po/de.po" "$work/de.po"
check "$work/de.po" >/dev/null || fail "the German catalogue fails: $(check "$work/de.po")"

sed -e 's|^msgstr "Spielfeld"$|msgstr ""|' \
  -e 's|^msgstr "Die Breite kann von %d bis %d reichen!"$|msgstr "Die Breite kann von %s bis %d reichen!"|' \
  -e 's|^msgstr "Hin&zufügen"$|msgstr "Hinzufügen"|' \
  -e 's|^msgstr "&Abbrechen\\tUmschalt-F2"$|msgstr "\&Stopp\\tUmschalt-F2"|' \
  "$source_dir/po/de.po" >"$work/de.po"
if report=$(check "$work/de.po"); then fail "a spoiled catalogue passes: $report"; fi
for expected in "missing: 'Playground'" \
    "placeholders: 'Die Breite kann von %s bis %d reichen!' has ['s', 'd'], English ['d', 'd']" \
    "mnemonics: 'Hinzufügen' needs one mnemonic, has 0" \
    "mnemonics: in menu TUMBIX > &Game, '&Starten\\tF2' and '&Stopp\\tUmschalt-F2' both use 's'" \
    "msgfmt --check:"; do
  grep -qF -- "$expected" <<<"$report" || fail "the check does not say \"$expected\": $report"
done
echo "the catalogue check finds every fault"
