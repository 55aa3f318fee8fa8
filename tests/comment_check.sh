#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming file and line, on a comment of the tree in SOURCE_DIR that can have gone stale
# (scripts/lint.sh runs it):
#
#   tests/comment_check.sh SOURCE_DIR
set -euo pipefail
cd "$1"
mapfile -t files < <(git ls-files -co --exclude-standard '*.cpp' '*.h' '*.c')

# A path in a comment: a word with a '/' whose first part is a top-level folder of the tree
# ("os/files.cpp", "scripts/screenshots.sh", "tests/e2e/"). Words with a pattern or a
# placeholder in capitals in them ("*", "<", "$", "{", "…", "NAME") are descriptions, not paths.
# Comments are what follows "//" in C and C++ files and whole lines starting with "#" in scripts
# and CMake files.
mapfile -t folders < <(git ls-files -co --exclude-standard | grep / | cut -d/ -f1 | sort -u)
folder_pattern=$(IFS='|'; echo "${folders[*]}")
mapfile -t commented < <(git ls-files -co --exclude-standard '*.cpp' '*.h' '*.c' '*.sh' '*.cmake' \
  'CMakeLists.txt')
stale=0
while IFS=: read -r file line word; do
  [ -e "$word" ] && continue
  echo "$file:$line: the comment names $word, which does not exist"
  stale=1
done < <(FOLDERS="$folder_pattern" perl -CSD -Mutf8 -ne '
  BEGIN { $folders = $ENV{FOLDERS} }
  $script = $ARGV =~ /(\.sh|\.cmake|CMakeLists\.txt)$/;
  $comment = $script ? (/^\s*#(?!!)(.*)/ ? $1 : undef) : (m#.*//(.*)# ? $1 : undef);
  if (defined $comment) {
    while ($comment =~ m#(?<![\w./~\$<*{-])((?:$folders)/[\w./-]*+)(?![\w*<\$\{…])#g) {
      my $word = $1;
      next if $word =~ /[A-Z]{3}/;
      $word =~ s/\.+$//;
      print "$ARGV:$.:$word\n";
    }
  }
  close ARGV if eof;' "${commented[@]}")

# A heading comment standing above nothing: a comment line alone (after a blank line, an
# opening brace or at the file's start, not the licence line nor a "// ---" divider, which opens
# a section) that a blank line follows, as a heading whose entries have moved away leaves it.
while read -r place; do
  echo "$place: a heading comment stands above nothing (a blank line follows it)"
  stale=1
done < <(awk '
  FNR == 1 { before = ""; heading = 0 }
  heading && /^[ \t]*$/ { print FILENAME ":" FNR - 1 }
  {
    heading = /^[ \t]*\/\/ / && !/^[ \t]*\/\/ (---|SPDX-)/ &&
              (FNR == 1 || before ~ /^[ \t]*$/ || before ~ /\{[ \t]*$/)
    before = $0
  }' "${files[@]}")
exit $stale
