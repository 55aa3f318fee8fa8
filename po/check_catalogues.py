#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the translation catalogues against the program's template of texts.

    po/check_catalogues.py TEMPLATE GROUPS CATALOGUE...

TEMPLATE is the build's po/tumbix.pot (every text the program has), GROUPS the build's
po/groups.txt (the texts of each menu popup and dialog, among which mnemonics must differ).
For each catalogue it lists, under the catalogue's name:
  - missing: each text of the template that the catalogue lacks, leaves untranslated or marks
    fuzzy (so that texts added to the program show up here until translated);
  - placeholders: a translation whose printf conversions differ from the English text's in
    order or type;
  - mnemonics: a translation without a mnemonic ('&' before a letter of its text) where the
    English text has one, with more than one, or one whose letter another text of the same
    menu or dialog has too;
  - tab: a menu text whose key column (after a tab) the translation drops.
It also runs `msgfmt --check` on each catalogue. Exits 1 when anything is listed.
"""
import os
import re
import subprocess
import sys

CONVERSION = re.compile(
    r"%(?:\d+\$)?[-+ #0']*(?:\d+|\*)?(?:\.(?:\d+|\*))?(?:hh|h|ll|l|L|q|j|z|Z|t)?([diouxXeEfFgGaAcspn%])")


def unquote(text):
    return bytes(text, "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")


def read_po(path):
    """The entries of a PO file: {msgid: (msgid_plural, [msgstr...], fuzzy)}, header left out."""
    entries = {}
    entry = None
    field = None

    def finish():
        if entry is not None and entry["msgid"] != "" and not entry["obsolete"]:
            strings = [entry["msgstr"][k] for k in sorted(entry["msgstr"])]
            entries[entry["msgid"]] = (entry["plural"], strings, entry["fuzzy"])

    def new_entry():
        return {"msgid": None, "plural": None, "msgstr": {}, "fuzzy": False, "obsolete": False}

    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if line.startswith("#~"):
                if entry is None or entry["msgid"] is not None:
                    finish()
                    entry = new_entry()
                entry["obsolete"] = True
                continue
            if line.startswith("#,"):
                if entry is None or entry["msgid"] is not None:
                    finish()
                    entry = new_entry()
                if "fuzzy" in line:
                    entry["fuzzy"] = True
                continue
            if line.startswith("#") or not line.strip():
                continue
            m = re.match(r'^(msgctxt|msgid_plural|msgid|msgstr(?:\[(\d+)\])?)\s+"(.*)"$', line)
            if m:
                key, index, text = m.group(1), m.group(2), unquote(m.group(3))
                if key == "msgid":
                    if entry is None or entry["msgid"] is not None:
                        finish()
                        entry = new_entry() if entry is None or entry["msgid"] is not None else entry
                    entry["msgid"] = text
                    field = ("msgid", None)
                elif key == "msgid_plural":
                    entry["plural"] = text
                    field = ("plural", None)
                elif key == "msgctxt":
                    finish()
                    entry = new_entry()
                    field = ("ctxt", None)
                else:
                    n = int(index) if index is not None else 0
                    entry["msgstr"][n] = text
                    field = ("msgstr", n)
                continue
            m = re.match(r'^"(.*)"$', line)
            if m and entry is not None and field is not None:
                text = unquote(m.group(1))
                kind, n = field
                if kind == "msgid":
                    entry["msgid"] += text
                elif kind == "plural":
                    entry["plural"] += text
                elif kind == "msgstr":
                    entry["msgstr"][n] += text
    finish()
    return entries


def conversions(text):
    return [c for c in CONVERSION.findall(text) if c != "%"]


def mnemonics(text):
    """The letters that follow a single '&' in the text (a doubled '&&' is a plain '&')."""
    letters = []
    i = 0
    while i < len(text):
        if text[i] == "&":
            if i + 1 < len(text) and text[i + 1] == "&":
                i += 2
                continue
            letters.append(text[i + 1] if i + 1 < len(text) else "")
        i += 1
    return letters


def shown(text):
    """The text without its key column."""
    return text.split("\t", 1)[0]


def check_catalogue(path, template, groups):
    faults = []
    entries = read_po(path)
    translated = {}
    for msgid, (plural, _strings, _fuzzy) in template.items():
        entry = entries.get(msgid)
        if entry is None or entry[2] or not entry[1] or any(s == "" for s in entry[1]):
            faults.append("missing: " + repr(msgid))
            continue
        strings = entry[1]
        translated[msgid] = strings[0]
        for s in strings:
            english = plural if plural is not None and s is not strings[0] else msgid
            if conversions(s) != conversions(english):
                faults.append("placeholders: %r has %s, English %s" % (
                    s, conversions(s), conversions(english)))
        wanted = mnemonics(shown(msgid))
        for s in strings:
            got = mnemonics(shown(s))
            if wanted and len(got) != 1:
                faults.append("mnemonics: %r needs one mnemonic, has %d" % (s, len(got)))
            elif wanted and (not got[0].isalnum() or got[0] not in shown(s).replace("&", "")):
                faults.append("mnemonics: %r marks no letter of its text" % s)
            elif not wanted and got:
                faults.append("mnemonics: %r has a mnemonic the English text lacks" % s)
        if "\t" in msgid and any("\t" not in s for s in strings):
            faults.append("tab: %r lost its key column" % strings[0])
    for name, texts in groups:
        seen = {}
        for text in texts:
            letters = mnemonics(shown(translated.get(text, text)))
            if not letters:
                continue
            letter = letters[0].lower()
            if letter in seen:
                faults.append("mnemonics: in %s, %r and %r both use '%s'" % (
                    name, translated.get(seen[letter], seen[letter]), translated.get(text, text),
                    letter))
            else:
                seen[letter] = text
    check = subprocess.run(["msgfmt", "--check", "-o", "/dev/null", path],
                           capture_output=True, text=True)
    if check.returncode != 0:
        faults.append("msgfmt --check: " + check.stderr.strip())
    return faults


def read_groups(path):
    groups = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = [unquote(x) for x in line.rstrip("\n").split("\t")]
            groups.append((fields[0], fields[1:]))
    return groups


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    template = read_po(argv[1])
    groups = read_groups(argv[2])
    failed = False
    # The languages of po/LINGUAS (which msgfmt merges into the desktop files) are the
    # catalogues that are compiled.
    folder = os.path.dirname(os.path.abspath(argv[3]))
    with open(os.path.join(folder, "LINGUAS"), encoding="utf-8") as f:
        listed = sorted(w for line in f for w in line.split("#", 1)[0].split())
    given = sorted(os.path.splitext(os.path.basename(p))[0] for p in argv[3:])
    if listed != given:
        print("po/LINGUAS lists %s, the catalogues are %s" % (listed, given))
        failed = True
    for path in argv[3:]:
        faults = check_catalogue(path, template, groups)
        covered = len(template) - sum(1 for f in faults if f.startswith("missing: "))
        print("%s: %d of %d texts translated" % (path, covered, len(template)))
        for fault in faults:
            print("  " + fault)
        failed = failed or bool(faults)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
