// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/game_figures.h"

#include <utility>

#include "engine/falling_piece.h"
#include "figures/figure_file.h"

std::string gameFigurePath;

bool LoadGameFigures(const char* fileName) {
  if (!LoadFigureFile(fileName, true, gameFigures)) return false;
  gameFigurePath = OpenedFigureFilePath();
  CountAllowedFigures();
  gameFigures.fileName = BaseFileName(fileName);
  return true;
}

void ReplaceGameFigures(FigureSet& set, const char* fileName) {
  ReleaseGameFigures();
  gameFigurePath = OpenedFigureFilePath();
  gameFigures.records = std::move(set.records);
  gameFigures.count = set.count;
  gameFigures.fileName = BaseFileName(fileName);
  set.records.clear();
  set.count = 0;
  ChooseNextFigure();
}
