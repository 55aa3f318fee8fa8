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
  // The next figure as the player sees it: in its first turn where a new piece starts.
  PlayerPiece NextSeen() const {
    PlayerPiece next;
    const FigureRecord& record = figures_[nextFigure_];
    next.shapes = record.turns;
    next.column = options_.width - spawnShift_ - 2;
    BoxMasks masks{};
    ShapeMasks(board_, record.turns[0], next.column, masks);
    next.row = kTopVisibleRow - LowestBlockRow(masks);
    return next;
  }
  Move Choose(const GamePiece& piece) const {
    PlayerPiece next;
    const PlayerPiece* ahead = nullptr;
    if (options_.lookahead) {
      next = NextSeen();
      ahead = &next;
    }
    if (options_.chooser != nullptr) return options_.chooser(board_, piece.seen, ahead);
    return ChooseMove(board_, piece.seen, ahead, options_.weights);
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
    const Move move = Choose(piece);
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
      if (levelDone) ++game.levelsDone;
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

// A recorded game played again: the field window's state without its windows. The level,
// lines and score windows' numbers are kept here as the windows keep them, in 16 bits.
class RecordedGameState {
 public:
  RecordedGameState(std::span<const FigureRecord> figures, const Replay& replay)
      : figures_(figures), replay_(replay), random_(replay.seed) {
    field_.width = static_cast<std::uint16_t>(replay.width);
    field_.height = static_cast<std::uint16_t>(replay.height);
    SetWallMasks(field_, field_.width);
    field_.spawnShift = SpawnShiftFor(field_.width);
  }

  PlaytestGame Play();

 private:
  static constexpr unsigned kMaxValue = 0xFFFF;

  void AddToScore(unsigned amount) { score_ = std::min(kMaxValue, score_ + amount); }
  // The level window's number changes, the field is prepared for it and the next figure drawn.
  void SetLevel(int level) {
    level_ = level;
    linesValue_ = LevelTable[level].lines;
    ResetPlayfield(field_);
    PlaceObstacles(static_cast<WORD>(level), field_, random_, static_cast<int>(figures_.size()));
    allowed_ = AllowedFiguresIn(figures_, static_cast<WORD>(level));
  }
  void NewPiece() {
    const auto turn = static_cast<std::uint8_t>(random_.Below(4));
    piece_rules::Make(field_, figures_[nextFigure_], nextFigure_, piece_, turn);
    piece_.row = static_cast<std::uint8_t>(kTopVisibleRow - LowestBoxRow(piece_));
    nextFigure_ = static_cast<std::uint8_t>(random_.Below(allowed_));
  }
  const FigureRecord& Figure() const { return figures_[piece_.figure - 1]; }
  // Merges the piece and removes the full rows bottom up, as the landing does; gives whether the
  // level's lines are done.
  bool Land(PlaytestGame& game);
  // One tick of the clock; gives false when the game is over.
  bool Tick(PlaytestGame& game);

  std::span<const FigureRecord> figures_;
  const Replay& replay_;
  RandomSequence random_;
  Playfield field_;
  FallingPiece piece_;
  bool resting_ = false;
  int level_ = 0;
  unsigned linesValue_ = 0;
  unsigned score_ = 0;
  std::uint8_t allowed_ = 1;
  std::uint8_t nextFigure_ = 0;
};

bool RecordedGameState::Land(PlaytestGame& game) {
  for (int j = 0; j < 4; ++j) {
    if (piece_.masks[j] != 0) field_.rows[piece_.row + j] |= piece_.masks[j];
  }
  AddToScore(piece_.points);
  const int k = LowestBoxRow(piece_);
  int r = piece_.row + k;
  int removed = 0;
  while (r >= kTopVisibleRow) {
    if (field_.rows[r] != field_.fullRow) {
      --r;
      continue;
    }
    ++removed;
    AddToScore(RemovedRowsBonus(k, removed) - RemovedRowsBonus(k, removed - 1));
    if (level_ == 0) {
      linesValue_ = std::min(kMaxValue, linesValue_ + 1);
    } else if (linesValue_ > 0) {
      --linesValue_;
    }
    std::copy_backward(field_.rows.begin(), field_.rows.begin() + r, field_.rows.begin() + r + 1);
    field_.rows[0] = field_.walls;
  }
  game.lines += static_cast<std::uint64_t>(removed);
  ++game.pieces;
  return removed > 0 && level_ != 0 && linesValue_ == 0;
}

bool RecordedGameState::Tick(PlaytestGame& game) {
  if (piece_rules::FitsBelow(field_, piece_)) {
    ++piece_.row;
    resting_ = false;
    return true;
  }
  if (!resting_) {
    resting_ = true;
    return true;
  }
  resting_ = false;
  const bool levelDone = Land(game);
  NewPiece();
  const bool over = !piece_rules::FitsBelow(field_, piece_);
  // The next level follows the landing that finished one, also at the game's end; its new piece
  // replaces the one just made.
  if (levelDone) {
    SetLevel(level_ + 1 > 10 ? 1 : level_ + 1);
    ++game.levelsDone;
    NewPiece();
  }
  return !over;
}

PlaytestGame RecordedGameState::Play() {
  PlaytestGame game;
  SetLevel(replay_.level);
  nextFigure_ = static_cast<std::uint8_t>(random_.Below(allowed_));
  NewPiece();
  for (const ReplayEvent& event : replay_.events) {
    switch (event.action) {
      case ReplayAction::kTick:
        if (!Tick(game)) {
          game.level = level_;
          game.score = score_;
          return game;
        }
        break;
      case ReplayAction::kLeft: piece_rules::Shift(field_, piece_, false); break;
      case ReplayAction::kRight: piece_rules::Shift(field_, piece_, true); break;
      case ReplayAction::kTurnLeft: piece_rules::Turn(field_, piece_, Figure(), false); break;
      case ReplayAction::kTurnRight: piece_rules::Turn(field_, piece_, Figure(), true); break;
      case ReplayAction::kDrop: piece_rules::Drop(field_, piece_); break;
    }
  }
  // The recording ended before the game did (it was stopped).
  game.level = level_;
  game.score = score_;
  game.reachedLimit = true;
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

PlaytestGame ReplayRecordedGame(std::span<const FigureRecord> figures, const Replay& replay) {
  RecordedGameState state(figures, replay);
  return state.Play();
}

void AddGame(PlaytestReport& report, const PlaytestGame& game) {
  ++report.games;
  report.lines += game.lines;
  report.score += game.score;
  report.pieces += game.pieces;
  report.atLimit += game.reachedLimit ? 1 : 0;
  ++report.gamesByLines[game.lines];
  // FNV-1a over the game's numbers, continued from the games before.
  const std::uint64_t numbers[] = {game.lines, game.score, game.pieces,
                                   static_cast<std::uint64_t>(game.level),
                                   game.reachedLimit ? 1u : 0u};
  std::uint64_t digest = report.digest == 0 ? 14695981039346656037ull : report.digest;
  for (const std::uint64_t number : numbers) {
    digest = (digest ^ number) * 1099511628211ull;
  }
  report.digest = digest;
}

PlaytestReport RunPlaytest(std::span<const FigureRecord> figures, const PlaytestOptions& options,
                           const PlaytestProgress& progress) {
  PlaytestReport report;
  report.options = options;
  report.figures.resize(figures.size());
  for (int g = 0; g < options.games; ++g) {
    AddGame(report, PlayPlaytestGame(figures, options, options.seed + static_cast<std::uint32_t>(g),
                                     report.figures));
    if (progress && !progress(g + 1, options.games)) {
      report.cancelled = g + 1 < options.games;
      break;
    }
  }
  return report;
}

double MeanLines(const PlaytestReport& report) {
  if (report.games == 0) return 0;
  return static_cast<double>(report.lines) / static_cast<double>(report.games);
}

double MedianLines(const PlaytestReport& report) {
  if (report.games == 0) return 0;
  // The lines of game number i (from 0) in the order of their lines.
  const auto linesAt = [&report](std::uint64_t i) {
    for (const auto& [lines, count] : report.gamesByLines) {
      if (i < count) return static_cast<double>(lines);
      i -= count;
    }
    return 0.0;
  };
  const std::uint64_t n = report.games;
  return n % 2 == 1 ? linesAt(n / 2) : (linesAt(n / 2 - 1) + linesAt(n / 2)) / 2;
}

double MeanScore(const PlaytestReport& report) {
  if (report.games == 0) return 0;
  return static_cast<double>(report.score) / static_cast<double>(report.games);
}

int GamesAtLimit(const PlaytestReport& report) { return static_cast<int>(report.atLimit); }

std::vector<std::string> PlaytestTable(const PlaytestReport& report,
                                       std::span<const FigureRecord> figures) {
  std::vector<std::string> lines;
  // TRANSLATORS: the heads of the playtest's columns of numbers; each head ends where its column
  // ends: 6, 5, 7, 6, 10 and 11 characters wide, two spaces between the columns.
  lines.emplace_back(Translate("figure  level   pieces   share  mean holes  mean height"));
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
                                static_cast<unsigned long>(report.games)),
                static_cast<std::size_t>(report.games), MeanLines(report), MedianLines(report),
                MeanScore(report), GamesAtLimit(report), report.options.pieceLimit);
  return line;
}
