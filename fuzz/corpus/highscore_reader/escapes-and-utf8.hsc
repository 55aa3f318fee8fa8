#-------------------------------------------------------------------
# Tumbix Highscore Table
#
# Each entry consists of the following fields:
#   a) name of player
#   b) date of game (three fields: month, day, year)
#   c) score
#   d) level
#   e) aphorism or motto
# The e) field is finished with a ';'!
# Each field is seperated by a comma (,). CAUTION: Space is *not* a
# seperator! Tumbix suppose that the entries are sorted by the
# score.
# You *must* not enter new fields corrupting the sorting!
#
# This file is part of Tumbix.
#-------------------------------------------------------------------
a\,b\#c\\d,2,3,92,1520,4,Go\, go!;
,0,1,91,0,0,;
Jürgen Groß,11,31,126,40000,65535,日本語\, ça va;semi;
\tTab,0x2,,3,92,,0x10,1,\#1\\;
