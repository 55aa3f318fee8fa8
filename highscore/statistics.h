// SPDX-License-Identifier: GPL-3.0-or-later
// The player's statistics: how many games were finished, with how many pieces and lines in how
// much time, the best score of the games that ended at each level and in the traditional mode,
// how many pieces of each figure fell, and the scores of the last games; the file that keeps
// them and the Statistics window that shows them.
//
// The file, "tumbix.sta" beside the settings (BesideSettings), is text that people may read: a
// comment header, then one line for each thing kept, a word and its numbers:
//
//   games N            games finished (a Demo, and a game stopped before its end, never count)
//   pieces N           pieces landed in them
//   lines N            rows removed
//   seconds N          time played, pauses left out
//   best L S           the best score S of a game that ended at level L (0 the traditional mode)
//   figure F N         N pieces of figure F (its number in the figure set, from 1) landed
//   last S S ...       the scores of the last games, oldest first, at most kLastGames
//
// It is read strictly, so that nothing the player kept is lost by a rewrite: a word that is not
// one of these, a number that is missing, too many, no number or too large for its place, a
// word (or a level, or a figure) that stands twice, and a NUL byte make the file one that cannot
// be read. Such a file is reported and left as it is; games are not counted in it until the
// player mends or removes it. '#' where a word could begin starts a comment, as in the Hall of
// Fame's file (base/text_scanner.h reads both). A missing file is one without games.
//
// After each finished game the file is read anew and rewritten under the lock that every game
// takes for it, atomically: a crash of the game loses at most the game it was playing, and two
// games of one player that end together both count.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/platform.h"

inline constexpr int kStatisticsLevels = 11;   // levels 0 (the traditional mode) to 10
inline constexpr DWORD kMostFigures = 255;     // figure numbers run from 1 to 255
inline constexpr std::size_t kLastGames = 20;  // the scores that the chart shows

// A finished game as the field window counts it.
struct FinishedGame {
  WORD level = 0;  // the level at which it ended, 0 for the traditional mode
  WORD score = 0;
  DWORD lines = 0;            // rows removed
  DWORD seconds = 0;          // time played, pauses left out
  std::vector<DWORD> pieces;  // pieces[i]: the pieces of figure i + 1 that landed
};

// What the file keeps. Every sum stops at the largest DWORD rather than wrap round to 0.
struct PlayerStatistics {
  DWORD games = 0;
  DWORD pieces = 0;
  DWORD lines = 0;
  DWORD seconds = 0;
  std::array<WORD, kStatisticsLevels> best{};  // best[level]; 0 while no game ended there
  std::vector<DWORD> figurePieces;  // figurePieces[i]: figure i + 1; as long as the highest read
  std::vector<WORD> lastScores;     // oldest first, at most kLastGames
  bool operator==(const PlayerStatistics&) const = default;
};

// The statistics file of the player: BesideSettings("tumbix.sta").
std::string StatisticsPath();

// Reads the file at `path` into `statistics`; a missing file gives statistics without games.
// Gives false when the file cannot be opened or does not read strictly (see above), leaving
// `statistics` as it was; StatisticsProblem says why.
bool ReadStatistics(const std::string& path, PlayerStatistics& statistics);

// The whole text of the file for `statistics`: the header and a line for each thing kept.
std::string StatisticsFileText(const PlayerStatistics& statistics);

// Counts a finished game into `statistics`.
void AddGame(PlayerStatistics& statistics, const FinishedGame& game);

// How SaveGame ended.
enum class StatisticsSave { kSaved, kUnreadable, kNotSaved };

// Under the lock: reads the file at `path` (its folder is made when missing), counts the game
// into it and rewrites it. A file that cannot be read is left as it is (kUnreadable); a write
// that failed leaves the old file whole (kNotSaved). StatisticsProblem says why.
StatisticsSave SaveGame(const std::string& path, const FinishedGame& game);

// Why the last read or save failed, in words (an empty text after one that succeeded).
const std::string& StatisticsProblem();

// At a game's end: counts the game into the player's file; a file that cannot be read, and a
// write that failed, are told with an error box that names the file and the reason.
void RecordFinishedGame(const FinishedGame& game);

// Time played as the window shows it: hours, then minutes and seconds of two digits ("3:07:09").
std::string PlayedTime(DWORD seconds);

// The Statistics command: reads the file and shows the window "StatisticsBox" over `owner`; a
// file that cannot be read is told as at a game's end, and no window opens.
void ShowStatistics(HWND owner);

// The dialog procedure of "StatisticsBox", and the window procedure of the chart of the last
// scores ("ScoreChart", registered with the Hall of Fame's class).
BOOL STATISTICSDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SCORECHARTPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
