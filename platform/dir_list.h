// SPDX-License-Identifier: GPL-3.0-or-later
// Directory lists of the file dialogs: the shape of their entries.
#pragma once

#include <string_view>

// Where an entry of a directory list sorts: the places first (the home folder, then the root;
// below 0), then the files (0), then the directories ("[name]" or "[..]", 1).
int DirEntryRank(std::string_view entry);
