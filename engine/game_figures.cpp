// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/game_figures.h"

#include <utility>

#include "engine/falling_piece.h"
#include "figures/figure_file.h"
#include "highscore/replay_file.h"

// Keeps the path, hash and name of the game's figure set in step with its records; both functions
// take the path from the last figure file opened.
std::string gameFigurePath;
std::uint64_t gameFigureHash = 0;

bool LoadGameFigures(const char* fileName) {
  if (!LoadFigureFile(fileName, true, gameFigures)) return false;
  gameFigurePath = OpenedFigureFilePath();
  gameFigureHash = FigureFileHash(gameFigurePath).value_or(0);
  CountAllowedFigures();
  gameFigures.fileName = BaseFileName(fileName);
  return true;
}

void ReplaceGameFigures(FigureSet& set, const char* fileName) {
  ReleaseGameFigures();
  gameFigurePath = OpenedFigureFilePath();
  gameFigureHash = FigureFileHash(gameFigurePath).value_or(0);
  gameFigures.records = std::move(set.records);
  gameFigures.count = set.count;
  gameFigures.fileName = BaseFileName(fileName);
  // Moving may leave the container with unspecified contents, so clearing it makes the set empty
  // for certain.
  set.records.clear();
  set.count = 0;
  ChooseNextFigure();
}
