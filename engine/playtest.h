// SPDX-License-Identifier: GPL-3.0-or-later
// The playtest: the computer player plays whole games with a figure set, without windows and
// as fast as it can, and counts how the set plays, so that the set's author sees whether it is
// fun, fair or impossible and which figure makes it hard.
//
// A playtest game follows the game's own rules: the field is prepared for the start level as
// the field window prepares it (lines, obstacle pattern, the first next figure), pieces are made
// as the game makes them (a random turn, then the next figure, from the figures the level
// allows), a landing scores the piece's points and the bonus of the rows it removes, the levels
// follow one another when their lines are done (the piece made after the last landing being
// replaced), and the game is over when a new piece cannot move one row down. The player moves
// every piece before the clock moves it, so the speed of a level plays no part.
//
// It keeps its own field and its own random sequence and reads only the levels, turns and
// points of the figures it is given (never their bitmaps), so that it can run on a thread of its
// own, with a copy of the figures, while the game's windows go on. The figures must be sorted
// by level, as every set read from a file is. Game g (from 0) of a playtest
// with seed S draws from a sequence seeded with S + g: the same seed gives the same games.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/player.h"
#include "figures/figure_set.h"
#include "highscore/replay_file.h"

// The player a playtest game asks for each move, given the next figure when it looks ahead: the
// game's own (ChooseMove) unless a benchmark sets another to compare.
using MoveChooser = Move (*)(const Board& board, const PlayerPiece& piece, const PlayerPiece* next);

// The most games one playtest plays.
inline constexpr int kMostPlaytestGames = 1000000;

struct PlaytestOptions {
  int games = 100;
  int level = 0;  // 0 the traditional mode, 1 to 10 the levels
  int width = 12;
  int height = 20;
  std::uint32_t seed = 1;
  int pieceLimit = 10000;  // a game ends after this many pieces at the latest
  bool lookahead = true;   // the player looks at the next figure too, as the Demo does
  PlayerWeights weights = kPlayerWeights;
  MoveChooser chooser = nullptr;
};

// One game's end.
struct PlaytestGame {
  std::uint64_t lines = 0;   // rows removed
  std::uint64_t score = 0;   // the game's score, counted without the score window's limit
  std::uint64_t pieces = 0;  // pieces landed
  int level = 0;             // the level the game ended at
  int levelsDone = 0;        // levels whose lines were done (none in the traditional mode)
  bool reachedLimit = false;
};

// What the pieces of one figure left behind.
struct FigureTally {
  std::uint64_t pieces = 0;
  std::uint64_t holes = 0;            // holes in the field after each landing, summed
  std::uint64_t landingHalfRows = 0;  // landing heights in half rows, summed
};

// What the games of a playtest add up to: their sums and how many games ended with each number
// of lines, never the games one by one, so that a million games take no more room than ten.
struct PlaytestReport {
  PlaytestOptions options;
  std::uint64_t games = 0;    // games played; fewer than asked when cancelled
  std::uint64_t lines = 0;    // summed over the games
  std::uint64_t score = 0;    // summed over the games
  std::uint64_t pieces = 0;   // summed over the games
  std::uint64_t atLimit = 0;  // games that reached the piece limit
  std::map<std::uint64_t, std::uint64_t> gamesByLines;  // lines of a game: how many games
  // A fingerprint of the games in the order played (their lines, score, pieces, level and end):
  // two reports of the same games have the same.
  std::uint64_t digest = 0;
  std::vector<FigureTally> figures;  // one for each figure, in the set's order
  bool cancelled = false;
};

// Adds one game's end to the report.
void AddGame(PlaytestReport& report, const PlaytestGame& game);

// Told after each game how many are done and how many are asked; gives false to stop.
using PlaytestProgress = std::function<bool(int done, int total)>;

// Plays one game; adds its pieces to `tally` (one entry for each figure). `endField`, if given,
// receives the field the game ended with.
PlaytestGame PlayPlaytestGame(std::span<const FigureRecord> figures, const PlaytestOptions& options,
                              std::uint32_t seed, std::vector<FigureTally>& tally,
                              Board* endField = nullptr);

// Plays a recorded game again, event by event, without windows, by the rules of the field
// window: the field prepared for the replay's level from its seed, a tick moving the piece down,
// resting it or landing it (and then making the next, which ends the game when it cannot move one
// row down), the keys shifting, turning and dropping it. The score is the score window's number,
// which stops at 65535; the lines are all rows removed. Events after the game's end are not
// played. The game with seed S at a level and size is the playtest's game with that seed.
PlaytestGame ReplayRecordedGame(std::span<const FigureRecord> figures, const Replay& replay);

// Plays options.games games.
PlaytestReport RunPlaytest(std::span<const FigureRecord> figures, const PlaytestOptions& options,
                           const PlaytestProgress& progress = {});

// The figures of a report: the mean lines, the median lines and the mean score of its games
// (0 without games), and how many games reached the piece limit.
double MeanLines(const PlaytestReport& report);
double MedianLines(const PlaytestReport& report);
double MeanScore(const PlaytestReport& report);
int GamesAtLimit(const PlaytestReport& report);

// The report as text, for the command line and the editor alike: a table with one line for
// each figure (its number, its level, how many pieces it gave, their share of all pieces, and
// the mean holes and mean landing height they left), headed by its column names; and the last
// line, "N games: mean lines X, median lines Y, mean score Z, K reached L pieces".
std::vector<std::string> PlaytestTable(const PlaytestReport& report,
                                       std::span<const FigureRecord> figures);
std::string PlaytestSummary(const PlaytestReport& report);
