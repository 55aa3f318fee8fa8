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
Big,2,3,92,70000,1,m;
Wrap,2,4294967297,92,9,1,m;
