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
Low,2,3,92,10,1,a;
Best,2,3,92,9000,1,b;
Mid,2,3,92,500,1,c;
