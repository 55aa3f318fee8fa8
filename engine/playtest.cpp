// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/playtest.h"

#include <algorithm>
#include <cstdio>

#include "engine/falling_piece.h"
#include "engine/landing.h"
#include "engine/levels.h"
#include "engine/playfield.h"
#include "engine/random.h"
#include "os/translation.h"

namespace {

constexpr int kLastLevel = 10;

// A piece of a playtest game: its figure (index from 0), where the player sees it, its masks
// where it stands and the points it scores.
struct GamePiece {
  int figure = 0;
  PlayerPiece seen;
  BoxMasks masks{};
  unsigned points = 0;
};

// One game in progress, with the state the game's windows keep: the level (level window), the
// lines still needed in the levels (lines window), the score, and the next figure.
class PlaytestGameState {
 public:
  PlaytestGameState(std::span<const FigureRecord> figures, const PlaytestOptions& options,
                    std::uint32_t seed)
      : figures_(figures), options_(options), random_(seed) {
    scratch_.width = static_cast<std::uint16_t>(options.width);
    scratch_.height = static_cast<std::uint16_t>(options.height);
    SetWallMasks(scratch_, scratch_.width);
    spawnShift_ = SpawnShiftFor(scratch_.width);
  }

  PlaytestGame Play(std::vector<FigureTally>& tally, Board* endField);

 private:
  // The field prepared for a level: emptied, then the level's obstacles.
  void PrepareField(int level) {
    ResetPlayfield(scratch_);
    PlaceObstacles(static_cast<WORD>(level), scratch_, random_, static_cast<int>(figures_.size()));
    board_ = BoardOf(scratch_);
  }
  // A new piece from the next figure in a random turn (drawn first), standing with its lowest
  // block in the top visible row; then the next figure.
  GamePiece NewPiece() {
    GamePiece piece;
    const int turn = random_.Below(4);
    const FigureRecord& record = figures_[nextFigure_];
    piece.figure = nextFigure_;
    piece.seen.shapes = record.turns;
    piece.seen.turn = turn;
    piece.seen.column = options_.width - spawnShift_ - 2;
    ShapeMasks(board_, record.turns[turn], piece.seen.column, piece.masks);
    piece.seen.row = kTopVisibleRow - LowestBlockRow(piece.masks);
    piece.points = static_cast<unsigned>(record.points[turn]) & 0xFF;
    nextFigure_ = random_.Below(allowed_);
    return piece;
  }
  bool FitsBelow(const GamePiece& piece) const {
    return FitsAt(board_, piece.masks, piece.seen.row + 1);
  }

  std::span<const FigureRecord> figures_;
  const PlaytestOptions& options_;
  RandomSequence random_;
  Playfield scratch_;  // where a level's field is prepared with the game's own routines
  Board board_;
  std::uint8_t spawnShift_ = 0;
  int allowed_ = 1;
  int nextFigure_ = 0;
};

PlaytestGame PlaytestGameState::Play(std::vector<FigureTally>& tally, Board* endField) {
  PlaytestGame game;
  // Preparing the start level, as the field window does: lines, field, next figure.
  int level = options_.level;
  int linesNeeded = LevelTable[level].lines;
  PrepareField(level);
  allowed_ = AllowedFiguresIn(figures_, static_cast<WORD>(level));
  nextFigure_ = random_.Below(allowed_);
  // The start: the first piece, which is not tested.
  GamePiece piece = NewPiece();
  for (;;) {
    const Move move = ChooseMove(board_, piece.seen);
    BoxMasks landed{};
    ShapeMasks(board_, piece.seen.shapes[move.turn], move.column, landed);
    const int removed = LandOn(board_, landed, move.row);
    game.score += piece.points + RemovedRowsBonus(LowestBlockRow(landed), removed);
    game.lines += static_cast<std::uint64_t>(removed);
    ++game.pieces;
    FigureTally& figureTally = tally[piece.figure];
    ++figureTally.pieces;
    figureTally.holes += static_cast<std::uint64_t>(move.features.holes);
    figureTally.landingHalfRows += static_cast<std::uint64_t>(move.features.landingHalfRows);

    // In the levels the lines count down to 0, and the level is done when they get there.
    bool levelDone = false;
    if (level != 0 && removed > 0) {
      linesNeeded = std::max(0, linesNeeded - removed);
      levelDone = linesNeeded == 0;
    }
    if (game.pieces >= static_cast<std::uint64_t>(options_.pieceLimit)) {
      game.reachedLimit = true;
      break;
    }
    piece = NewPiece();
    const bool over = !FitsBelow(piece);
    // The next level comes before the end of the game; its new piece replaces the one just
    // made and is not tested.
    if (levelDone) {
      level = level >= kLastLevel ? 1 : level + 1;
      PrepareField(level);
      allowed_ = AllowedFiguresIn(figures_, static_cast<WORD>(level));
      piece = NewPiece();
      linesNeeded = LevelTable[level].lines;
    }
    if (over) break;
  }
  game.level = level;
  if (endField != nullptr) *endField = board_;
  return game;
}

}  // namespace

PlaytestGame PlayPlaytestGame(std::span<const FigureRecord> figures, const PlaytestOptions& options,
                              std::uint32_t seed, std::vector<FigureTally>& tally,
                              Board* endField) {
  tally.resize(std::max(tally.size(), figures.size()));
  PlaytestGameState state(figures, options, seed);
  return state.Play(tally, endField);
}

PlaytestReport RunPlaytest(std::span<const FigureRecord> figures, const PlaytestOptions& options,
                           const PlaytestProgress& progress) {
  PlaytestReport report;
  report.options = options;
  report.figures.resize(figures.size());
  for (int g = 0; g < options.games; ++g) {
    report.games.push_back(PlayPlaytestGame(
        figures, options, options.seed + static_cast<std::uint32_t>(g), report.figures));
    if (progress && !progress(g + 1, options.games)) {
      report.cancelled = g + 1 < options.games;
      break;
    }
  }
  return report;
}

double MeanLines(const PlaytestReport& report) {
  if (report.games.empty()) return 0;
  double sum = 0;
  for (const PlaytestGame& game : report.games) sum += static_cast<double>(game.lines);
  return sum / static_cast<double>(report.games.size());
}

double MedianLines(const PlaytestReport& report) {
  if (report.games.empty()) return 0;
  std::vector<std::uint64_t> lines;
  for (const PlaytestGame& game : report.games) lines.push_back(game.lines);
  std::sort(lines.begin(), lines.end());
  const std::size_t n = lines.size();
  return n % 2 == 1
             ? static_cast<double>(lines[n / 2])
             : (static_cast<double>(lines[n / 2 - 1]) + static_cast<double>(lines[n / 2])) / 2;
}

double MeanScore(const PlaytestReport& report) {
  if (report.games.empty()) return 0;
  double sum = 0;
  for (const PlaytestGame& game : report.games) sum += static_cast<double>(game.score);
  return sum / static_cast<double>(report.games.size());
}

int GamesAtLimit(const PlaytestReport& report) {
  return static_cast<int>(
      std::count_if(report.games.begin(), report.games.end(),
                    [](const PlaytestGame& game) { return game.reachedLimit; }));
}

std::vector<std::string> PlaytestTable(const PlaytestReport& report,
                                       std::span<const FigureRecord> figures) {
  std::vector<std::string> lines;
  lines.emplace_back("figure  level   pieces   share  mean holes  mean height");
  std::uint64_t all = 0;
  for (const FigureTally& tally : report.figures) all += tally.pieces;
  for (std::size_t f = 0; f < report.figures.size(); ++f) {
    const FigureTally& tally = report.figures[f];
    const double pieces = static_cast<double>(tally.pieces);
    const double share = all == 0 ? 0 : 100 * pieces / static_cast<double>(all);
    const double holes = tally.pieces == 0 ? 0 : static_cast<double>(tally.holes) / pieces;
    const double height =
        tally.pieces == 0 ? 0 : static_cast<double>(tally.landingHalfRows) / (2 * pieces);
    char line[96];
    std::snprintf(line, sizeof line, "%6zu  %5u  %7llu  %5.1f%%  %10.2f  %11.2f", f + 1,
                  f < figures.size() ? unsigned{figures[f].level} : 0u,
                  static_cast<unsigned long long>(tally.pieces), share, holes, height);
    lines.emplace_back(line);
  }
  return lines;
}

std::string PlaytestSummary(const PlaytestReport& report) {
  char line[192];
  std::snprintf(line, sizeof line,
                TranslatePlural("%zu game: mean lines %.1f, median lines %.1f, mean score %.1f, %d "
                                "reached %d pieces",
                                "%zu games: mean lines %.1f, median lines %.1f, mean score %.1f, "
                                "%d reached %d pieces",
                                report.games.size()),
                report.games.size(), MeanLines(report), MedianLines(report), MeanScore(report),
                GamesAtLimit(report), report.options.pieceLimit);
  return line;
}
