// SPDX-License-Identifier: GPL-3.0-or-later
// The replay of a game: what is needed to play it again exactly (its seed, figure set, level,
// field size and every key action and clock tick in order, with the time since the start), the
// player it belongs to and how it ended. The field window records one while a game runs; at the
// game's end it is written beside the highscore file, one file for each Hall of Fame entry and
// one for the last game, under the highscore file's lock and by the same atomic rewrite.
//
// The file is text, version 1, one item a line, each line ending in a line feed:
//
//   tumbix replay 1
//   seed S                    the seed of the game's random sequence, 0 to 4294967295
//   set NAME HASH             the figure file's name (no blanks) and 16 hex digits: the FNV-1a
//                             hash of its bytes
//   level L                   the level the game started at, 0 (traditional) to 10
//   size WxH                  the field, W 6 to 29, H 6 to 22
//   mode game|demo            played by the player or by the computer
//   player NAME               the Hall of Fame's name (empty for a game that did not enter)
//   events N                  how many events follow
//   EVENT ...                 the events, at most 16 to a line, one blank between two
//   end LINES SCORE PIECES    rows removed, the score window's number and the pieces landed
//
// An event is a letter and the milliseconds since the event before it (since the start for the
// first): T a tick of the clock, L and R a shift left and right, A and C a turn left and right
// (back and forward), D a drop. "*K" behind it (K from 2) stands for K such events, each that
// many milliseconds after the one before: a run of ticks of a steady clock takes one word.
// Numbers are decimal without a sign or leading zeros. The reader takes nothing else: any other
// line, blank, number or letter, a count that differs from the events, or anything behind the
// last line refuses the file with the reason in words.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "highscore/highscore_table.h"

inline constexpr unsigned kReplayVersion = 1;
// The most events a replay holds: a day of ticks at the fastest clock, and more.
inline constexpr std::uint32_t kMostReplayEvents = 10000000;

// What happened, in the letters of the file.
enum class ReplayAction : char {
  kTick = 'T',
  kLeft = 'L',
  kRight = 'R',
  kTurnLeft = 'A',
  kTurnRight = 'C',
  kDrop = 'D',
};

struct ReplayEvent {
  ReplayAction action = ReplayAction::kTick;
  std::uint32_t time = 0;  // milliseconds since the game started
};

struct Replay {
  std::uint32_t seed = 0;
  std::string setName;
  std::uint64_t setHash = 0;
  int level = 1;
  int width = 12;
  int height = 20;
  bool demo = false;
  std::string player;
  std::vector<ReplayEvent> events;
  std::uint64_t lines = 0;
  std::uint64_t score = 0;
  std::uint64_t pieces = 0;
};

// The FNV-1a hash (64 bits) of a figure file's bytes: what tells two sets apart.
std::uint64_t FigureSetHash(std::string_view bytes);
// The hash of the file at `path`; nothing when it cannot be read.
std::optional<std::uint64_t> FigureFileHash(const std::string& path);

// The replay as the file's text.
std::string ReplayText(const Replay& replay);
// Reads a replay's text; nothing when the text is refused, and `reason` then says why in the
// player's words.
std::optional<Replay> ParseReplay(std::string_view text, std::string& reason);
// Reads the replay file at `path`; as ParseReplay, the reason naming a file that cannot be read.
std::optional<Replay> ReadReplayFile(const std::string& path, std::string& reason);

// The files beside the highscore file: the last game's, and the one of a Hall of Fame entry,
// named after a hash of the entry's line in the highscore file.
std::string LastReplayPath();
std::string EntryReplayPath(const HighscoreEntry& entry);

// The replay of the game that is ending, kept by the field window until the highscore file is
// saved: SaveHighscore then writes it (StoreReplays). Empty when no game is to be kept.
extern std::optional<Replay> endingGame;

// Under the highscore file's lock, with the table as just written: writes the ending game's
// replay as the last game's and, when `entry` entered the table, as the entry's; then removes
// the replays of entries that are no longer in the table. A replay that cannot be written is
// left out without a word: the Hall of Fame itself is saved.
void StoreReplays(const std::optional<HighscoreEntry>& entry);

// The replay a Watch plays next: the Hall of Fame window or the command line puts it here and
// sends the main window kWatchCommand, which starts it.
extern std::optional<Replay> replayToWatch;
extern std::string replayToWatchPath;  // its file, for messages
