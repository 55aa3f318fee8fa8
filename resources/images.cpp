// SPDX-License-Identifier: GPL-3.0-or-later
// The block bitmaps and the program's icon. The pictures are XPM text files in bitmaps/, each
// a C array of strings, compiled in here.
#include "resources/resources.h"

namespace {
#include "resources/bitmaps/blackbox.xpm"
#include "resources/bitmaps/blueblock.xpm"
#include "resources/bitmaps/grayblock.xpm"
#include "resources/bitmaps/greenblock.xpm"
#include "resources/bitmaps/lgrayblock.xpm"
#include "resources/bitmaps/magentablock.xpm"
#include "resources/bitmaps/redblock.xpm"
#include "resources/bitmaps/tumbix.xpm"
#include "resources/bitmaps/yellowblock.xpm"
}  // namespace

ResourceTables ImageResources() {
  ResourceTables tables;
  // The 16 by 16 blocks that figures are painted with; BLACKBOX stands in for a figure whose
  // bitmap cannot be found.
  tables.bitmaps = {
      {"BLACKBOX", blackbox_xpm},         {"BLUEBLOCK", blueblock_xpm},
      {"GREENBLOCK", greenblock_xpm},     {"LGRAYBLOCK", lgrayblock_xpm},
      {"GRAYBLOCK", grayblock_xpm},       {"REDBLOCK", redblock_xpm},
      {"MAGENTABLOCK", magentablock_xpm}, {"YELLOWBLOCK", yellowblock_xpm},
  };
  tables.icons = {{"TUMBIX", tumbix_xpm}};
  return tables;
}
