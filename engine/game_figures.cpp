#include "engine/game_figures.h"

#include <utility>

#include "engine/falling_piece.h"
#include "figures/figure_file.h"

bool LoadGameFigures(const char* fileName) {
  if (!LoadFigureFile(fileName, true, gameFigures)) return false;
  CountAllowedFigures();
  gameFigures.fileName = BaseFileName(fileName);
  return true;
}

void ReplaceGameFigures(FigureSet& set, const char* fileName) {
  ReleaseGameFigures();
  gameFigures.records = std::move(set.records);
  gameFigures.count = set.count;
  gameFigures.fileName = BaseFileName(fileName);
  set.records.clear();
  set.count = 0;
  ChooseNextFigure();
}
