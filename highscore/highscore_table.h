// SPDX-License-Identifier: GPL-3.0-or-later
// Folder highscore/, third floor: the Hall of Fame's table, file, player dialog and window. It
// includes base/ and platform/.
//
// The Hall of Fame's table: the twenty best games, best first, as the highscore file keeps them,
// and the player dialog that asks a new entrant for name and motto.
//
// The file (the one fixed at start-up in highscoreFile) is text that people may read and edit:
// a comment header, then one line per entry, index 0 first:
//
//   name,month,day,year,score,level,motto;
//
// month counted from 0, year as years since 1900, all numbers unsigned decimal without leading
// zeros. Name and motto are escaped for the text scanner with ',' a separator and the space an
// ordinary character: a backslash goes before every comma, tab, carriage return, line feed, '#'
// and backslash. When read, '#' where a field could begin starts a comment, runs of separators
// between fields count as one, numbers may be hexadecimal ("0x"), only the last character of
// the motto's field (its ';') is dropped, whatever follows the twentieth entry is ignored, and a
// UTF-8 byte-order mark before the header is skipped. Entries out of order are placed by score.
// A file that the reader could not take as it stands without losing entries cannot be read: a
// NUL byte (which would end the text early), a number larger than the 16 bits of its field, an
// entry that the file ends inside (what a file of another kind looks like).
//
// The player dialog gives names and mottos of at most 19 and 79 characters.
// Those of a hand-edited file are kept as they stand, byte for byte, as long as their escaped
// form fits the 254 bytes that EscapeWord keeps (the motto's field adds its ';' to make the 255
// that the scanner reads as one word); only what lies beyond that is cut when read, so that
// every entry is written in a form that reads back the same.
//
// An empty name is written as nothing before the line's first comma. The reader therefore takes
// an entry that begins with a comma (after the line ends, blanks and comments that follow the
// previous entry) as one with an empty name; everywhere else a run of commas is one separator.
//
// The table is not kept between uses: each use reads the file anew, and the texts are dropped
// again when the last Hall of Fame window closes.
//
// Several games may share the file, on one machine or on several over a network file system.
// A game's new entry is therefore placed into the file's content as it stands at the moment of
// writing, read under a lock that every game takes for its rewrite (SaveHighscore); the player
// dialog runs before, while no lock is held.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/resource_ids.h"
#include "platform/platform.h"

inline constexpr int kHighscoreCount = 20;

// The player dialog's fields take at most 19 characters of name and 79 of motto as the player
// types them, and the table keeps them as shown.
inline constexpr int kNameLength = 19;
inline constexpr int kMottoLength = 79;

// One game of the Hall of Fame. An entry is empty when name and motto are both empty; it paints
// and writes as empty texts with its numbers.
struct HighscoreEntry {
  std::string name;         // may be empty
  std::string motto;        // may be empty
  std::int16_t day = 0;     // day of the month, 1 to 31
  std::int16_t month = 0;   // counted from 0: January is 0
  std::int16_t year = 0;    // years since 1900: 1991 is 91, 2026 is 126
  std::uint16_t level = 0;  // the level at which the game ended, 0 for the traditional mode
  std::uint16_t score = 0;
};

// Sorted by score, highest first; the reader places entries that a file has out of order.
extern std::array<HighscoreEntry, kHighscoreCount> highscores;

// Reads the highscore file into the table; 1 when all twenty entries were read (a file that
// ends before an entry gives empty entries with numbers 0), 0 when the file cannot be opened
// or does not read as a Hall of Fame (see above). A failed read leaves the table as it was;
// HighscoreProblem says why.
BOOL ReadHighscores();

// The whole text of the highscore file for the table: the header and the twenty entry lines.
std::string HighscoreFileText();

// Rewrites the highscore file from the table, atomically and under the lock: a write that
// fails leaves the old file whole. Gives 0 when the file could not be written (HighscoreProblem
// says why).
BOOL WriteHighscores();

// The entry that a score makes, with the player's name and motto from the player dialog and
// the start date; nothing, and no dialog, when the score beats no entry of the table (an equal
// score goes below, 0 never enters).
std::optional<HighscoreEntry> AskForEntry(WORD level, WORD score);

// Places the entry in the table when its score beats an entry: the entries from its place down
// move one place and the last one drops out. Gives whether it entered.
bool PlaceHighscore(const HighscoreEntry& entry);

// Places a score in the table when it beats an entry, with the name and motto that the player
// dialog asks for (AskForEntry, then PlaceHighscore).
void InsertHighscore(WORD level, WORD score);

// A game's entry reaches the file: under the lock, the file's current content is read into the
// table, the entry (when there is one) placed in it, and the file rewritten. Gives 0 when the
// lock could not be had in time, the file could not be read or written, or it must not be
// written (the installed one); the file then stays as it was, the entry is placed in the table
// as it stood, and HighscoreProblem says why.
BOOL SaveHighscore(const std::optional<HighscoreEntry>& entry);

// Makes `text` the whole content of `file`, a file opened for a rewrite (OF_CREATE or, under the
// lock, OF_READWRITE), and closes it: the old file is replaced at once, or stays whole when a
// write failed. Gives 0, or the errno of the failure (OpenFileErrorText words it). When the text
// is written, `beforeClose` runs while the file is still open, and so still locked.
int ReplaceFileText(HFILE file, const std::string& text,
                    const std::function<void()>& beforeClose = {});

// Why the last read or save failed, in words (an empty text after one that succeeded).
const std::string& HighscoreProblem();

// The whole path of the highscore file, for messages.
const std::string& HighscorePath();

// Empties the names and mottos of all entries; the numbers stay.
void ReleaseHighscores();

// The dialog procedure of "PlayerBox": OK takes name and motto, Cancel leaves both empty.
BOOL PLAYERDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
