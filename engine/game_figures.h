// SPDX-License-Identifier: GPL-3.0-or-later
// The game's figure set as the engine plays it: loaded at start-up and replaced by Change
// Figures. Loading reads the file (figures/figure_file.h) and then counts the figures the
// current level allows; replacing also draws the next figure anew, so both belong to the engine.
#pragma once

#include <cstdint>
#include <string>

#include "figures/figure_set.h"

// The full path of the file the game's figure set came from (Change Figures offers the shipped
// sets when it is one of them); empty before the first load.
extern std::string gameFigurePath;
// The hash of the file's bytes when the set was loaded (highscore/replay_file.h): a replay names
// the set it was played with by it.
extern std::uint64_t gameFigureHash;

// Loads the game's figure set at start-up with the game checks, counts the figures allowed at
// the current level and names the set after the file. On failure the set stays empty; the
// caller reports the failure.
bool LoadGameFigures(const char* fileName);

// Installs `set`, just loaded with the game checks (by the last LoadFigureFile, whose file
// becomes gameFigurePath), as the game's figure set in place of the
// old one (which is released), names it after `fileName` and chooses the next figure anew.
// `set` is left empty.
void ReplaceGameFigures(FigureSet& set, const char* fileName);
