// The program's resources: each table is defined in its own source file of this folder and
// handed to the layer at start-up by RegisterProgramResources.
#pragma once

#include "shell/platform/platform.h"

ResourceTables StringTable();      // strings.cpp: the string table
ResourceTables ImageResources();   // images.cpp: the block bitmaps and the icon
ResourceTables MenuResources();    // menus.cpp: menus and accelerator tables
ResourceTables DialogResources();  // dialogs.cpp: dialog templates

void RegisterProgramResources();
