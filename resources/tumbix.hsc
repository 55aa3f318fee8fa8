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
Marla Quint,2,14,126,4210,7,Go\, go!;
Tobias,0,3,126,3185,6,One more line;
Nell,10,29,125,2650,5,Slow and steady;
Oskar Brandt,5,8,125,1975,4,\#1 at last;
Ruth,8,17,124,1520,4,Keep the corners clean;
Ivo,3,2,124,980,3,Turn\, turn\, drop;
Pia,11,24,123,640,2,Just for fun;
Lenz,6,11,123,310,1,Next time;
,0,1,126,0,0,;
,0,1,126,0,0,;
,0,1,126,0,0,;
,0,1,126,0,0,;
,0,1,126,0,0,;
,0,1,126,0,0,;
,0,1,126,0,0,;
,0,1,126,0,0,;
,0,1,126,0,0,;
,0,1,126,0,0,;
,0,1,126,0,0,;
,0,1,126,0,0,;
