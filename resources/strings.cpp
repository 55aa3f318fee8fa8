#include "resources/resources.h"

// The string table: texts loaded by number. The callers fill in %d, %u, %lu and %s. The
// numbers are grouped by use: 0-6 names and captions, 16-20 option and start-up errors, 21 the
// highscore file's failed rewrite, 32-39 game texts, 48-56 figure file errors, 64-69 figure
// editor, 80 figure file warning.
ResourceTables StringTable() {
  ResourceTables tables;
  tables.strings = {
      {0, "Tumbix"},
      {1, "Tumbix"},
      {2, "Error"},
      {3, "Playground"},
      {4, "Information"},
      {5, "<noname>"},
      {6, "<none>"},
      {16, "Width can range from %d through %d!"},
      {17, "Height can range from %d through %d!"},
      {18, "Level can range from %d through %d!"},
      {19, "Too many clocks or timers!"},
      {20, "Highscore (TUMBIX.HSC) not found!"},
      {21, "Highscore (%s) could not be saved!"},
      {32, "P A U S E"},
      {33, "That's it!"},
      {34, "Level"},
      {35, "Lines"},
      {36, "Scout"},
      {37, "Score"},
      {38, "Game aborted!"},
      {39, "Hall Of Fame"},
      {48, "Figure %u: %s or %s expected."},
      {49, "Figure %u: Invalid level %u."},
      {50, "Figure %u: %s or %s expected."},
      {52, "Figure %u: Figure description expected."},
      {53, "At least one figure must start at level 1."},
      {54, "Error in figure file \"%s\"."},
      {55, "Figure %u: Null figure."},
      {56, "Number expected in line %lu column %lu."},
      {64, "Figure Editor"},
      {65, "%s not saved. Save?"},
      {66, "Figures have been modified. Really cancel?"},
      {67, "Do you really want to %s this figure?"},
      {68, "delete"},
      {69, "wipe"},
      {80, "Warning: Figure %u have no valid bitmap (%s)!"},
  };
  return tables;
}
