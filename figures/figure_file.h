// SPDX-License-Identifier: GPL-3.0-or-later
// Figure files: the text files that describe figure sets, their reader with the game checks and
// its messages and their writer.
//
// The format as written, for each figure of a set in order, eleven lines each ending with a
// line feed:
//
//   level                          unsigned decimal
//   turn 0, 1, 2, 3                "0x" and eight upper-case hexadecimal digits each
//   points 0, 1, 2, 3              unsigned decimal each
//   bitmap name                    escaped so that it reads back as one word; "BlackBox" if none
//   NOTLAST | LAST                 LAST after the last figure
//
// The reader takes words as the text scanner gives them: any layout of blanks, '#' comments,
// numbers in decimal or with "0x", keywords in any case, backslash escapes, figures in any order
// of levels (the set is sorted by level, equal levels in file order); nothing after LAST is read.
// level and points keep the low 16 bits of the number read, turns all 32.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "figures/figure_set.h"
#include "platform/platform.h"

// Reads the figure file `fileName` (or, when it is not found and the name is relative, the file
// of that name in the program's directory) into the empty `set`. With `gameChecks` every level
// must be 1 to 10 with one of level 1, every turn must hold a block inside the 4 by 4 box, and
// each figure's bitmap is loaded (a warning, then BLACKBOX, for an unknown name); without them
// only the syntax counts and no bitmap is loaded. Every fault is shown in an error box.
// Gives false, with the set unchanged, on failure; a file that cannot be opened fails without
// a message.
bool LoadFigureFile(const char* fileName, bool gameChecks, FigureSet& set);

// The full path of the file that the last LoadFigureFile opened (the name given, or the shipped
// file it stood for), whether or not it then passed; empty when it opened none.
const std::string& OpenedFigureFilePath();

// Tells the player that the figure file `fileName` could not be loaded, after the reader's own
// messages: "Error in figure file ...".
void ReportFigureFileError(const char* fileName);

// The steps of the reader, over the open text: one figure description into `record`; all
// descriptions into `list`, sorted by level, with their number in `count`; and the same
// followed by the game checks and the loading of the bitmaps. On failure the nodes read so far
// stay in `list` for the caller to free.
bool ReadFigure(FigureRecord& record);
bool ReadFigureList(std::unique_ptr<FigureNode>& list, unsigned& count);
bool CheckFigureList(std::unique_ptr<FigureNode>& list, unsigned& count);

// The game checks of figures held in memory, as the game would load a file written from them:
// the same checks in the same order, with the same messages. Gives whether the game would load
// them; an unknown bitmap name is warned about, as the game warns, and does not stop them.
bool CheckFigureSet(std::span<const FigureRecord> records);

// Writes the ten lines of one figure (not its keyword); gives whether every byte was written.
bool WriteFigure(HFILE file, const FigureRecord& record);

// Rewrites the file that `openFile` names with the figures of `records` (an empty set gives an
// empty file). The file is replaced only when everything was written: on failure the old file
// stays whole and false is given.
bool WriteFigureFile(std::span<const FigureRecord> records, OFSTRUCT& openFile);

// The name of the file that `path` names, without its directory: everything after the last '/'.
std::string BaseFileName(const char* path);
