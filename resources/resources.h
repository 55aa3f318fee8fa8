// SPDX-License-Identifier: GPL-3.0-or-later
// Folder resources/, third floor: menus, dialog templates, strings and bitmaps, and the files
// shipped beside the program. The tables name their numbers through base/resource_ids.h and
// include nothing above base/.
//
// The program's resources: each table is defined in its own source file of this folder and
// handed to the layer at start-up by RegisterProgramResources. The menus, dialog templates and
// strings that belong to one subsystem live in that subsystem's own file.
#pragma once

#include "platform/platform.h"

ResourceTables StringTable();         // strings.cpp: the string table
ResourceTables ImageResources();      // images.cpp: the block bitmaps and the icon
ResourceTables MenuResources();       // menus.cpp: the main menu and its accelerator table
ResourceTables HighscoreResources();  // highscore_resources.cpp: player dialog, statistics
ResourceTables OptionResources();     // option_resources.cpp: option dialogs, About box, viewer
ResourceTables EditorResources();     // editor_resources.cpp: the editor, its menu, file dialogs

void RegisterProgramResources();
