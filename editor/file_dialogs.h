// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialogs: "FileOpenBox" picks an existing file while browsing directories and the
// places that stand for drives; "FileSaveBox" takes a name to save under and makes sure that
// the file can be written.
//
// Both work in the program's current directory and leave it where the user browsed to, also
// after Cancel. Both give the chosen name without its directory and put the file's full path
// into the caller's open-file record, through which the caller later opens exactly that file.
// The caller's record changes only when a file was chosen: the names tried on the way (a
// missing file, a name that cannot be created) never reach it.
//
// Paths are POSIX paths: '/' separates directories and stands where a drive's colon would.
#pragma once

#include <string>

#include "base/resource_ids.h"
#include "platform/platform.h"

// Runs "FileOpenBox" with the pattern (such as "*.FIG"), the default extension (".FIG") tried
// when the typed name is not found, and the kinds of list entries (DDL_ flags). Gives 1 with
// the file's name in `name` and its full path in `openFile`, or 0 when cancelled (then `name`
// means nothing and `openFile` is unchanged).
int ChooseFileToOpen(HWND owner, const char* pattern, const char* defaultExtension, UINT kinds,
                     std::string& name, OFSTRUCT& openFile);

// Runs "FileSaveBox" with `initialName` in the name field (a name, or a pattern when there is
// none) and the extension added to a name that has none. Gives 1 with the name in `name` and
// the full path in `openFile`, the file then existing (created empty when it was new), or 0
// when cancelled.
int ChooseFileToSave(HWND owner, const char* initialName, const char* defaultExtension,
                     std::string& name, OFSTRUCT& openFile);

BOOL FILEOPENDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL FILESAVEDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The first place of `c` in `text`, stepping character by character, or nullptr.
const char* FindChar(const char* text, char c);
// The last place of `c` in `text`, stepping back from the end character by character; the
// first character is never tested, so a text holding `c` only there gives nullptr.
const char* FindLastChar(const char* text, char c);
