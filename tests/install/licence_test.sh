#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The licence as the project states it everywhere: the GPL version 3 text in LICENSE, an SPDX
# line in every source, GPL-3.0-or-later in the AppStream metadata and GPL-3+ in the Debian
# package's copyright file, and the About box's notice line.
# Usage: licence_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; exit 1; }

licence=$source_dir/LICENSE
[ -f "$licence" ] || fail "no LICENSE"
head -n 2 "$licence" | grep -q 'GNU GENERAL PUBLIC LICENSE' || fail "LICENSE is not the GNU GPL"
head -n 2 "$licence" | grep -q 'Version 3, 29 June 2007' || fail "LICENSE is not version 3 of the GPL"
if [ -f /usr/share/common-licenses/GPL-3 ]; then
  cmp -s "$licence" /usr/share/common-licenses/GPL-3 || fail "LICENSE differs from the GPL-3 text"
fi

"$source_dir/scripts/spdx.sh" --check >/dev/null || fail "sources without an SPDX line: $("$source_dir/scripts/spdx.sh" --check 2>&1)"

metainfo=$source_dir/resources/desktop/org.tumbix.Tumbix.metainfo.xml.in
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "the metadata names another licence"

copyright=$source_dir/resources/desktop/copyright
[ -f "$copyright" ] || fail "no Debian copyright file"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" ||
  fail "the copyright file is not in the machine-readable format"
awk '/^Files: \*$/ {f=1; next} f && /^License:/ {print; exit}' "$copyright" | grep -q '^License: GPL-3+$' ||
  fail "the copyright file does not give GPL-3+ for every file"

grep -q '"© 2026 the Tumbix developers"' "$source_dir/resources/option_resources.cpp" ||
  fail "the About box's notice line changed"
echo "licence checked"
