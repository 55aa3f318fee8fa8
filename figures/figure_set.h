// SPDX-License-Identifier: GPL-3.0-or-later
// Folder figures/, third floor: figure records, sets and files. It includes base/ and
// platform/. The game's own set, which the engine counts and draws from, is loaded through
// engine/game_figures.h; the figure viewer paints with the views' block painters and so lives
// in views/.
//
// Figure records and figure sets: the figures a game plays with are data read from a figure
// file, not code. A file is read into a linked list of nodes, which is then moved into one
// contiguous array of records sorted by level; the game keeps one such set for the whole run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

// One figure.
//
// A turn mask is four row bytes of a 4 by 4 box: bits 24 to 31 are box row 0 (the top),
// bits 0 to 7 box row 3 (the bottom). In a row byte bit 3 (value 8) is box column 0, the
// leftmost, and bit 0 box column 3, the rightmost; a set bit is a block. Bits 4 to 7 of a row
// byte lie outside the box; they are kept exactly as read and ignored by the game.
// Examples: 0x0C0C0000 is a 2 by 2 square in the top left corner, 0x000F0000 a bar of four
// in box row 1, 0x04040404 a bar of four in box column 1.
struct FigureRecord {
  std::uint16_t level = 0;                // first level at which the figure may appear
  std::array<std::uint32_t, 4> turns{};   // the shape in turn 0 to 3
  std::array<std::int16_t, 4> points{};   // points worth in turn 0 to 3
  HBITMAP bitmap = nullptr;               // paints the figure's blocks; 0 while none is loaded
  std::optional<std::string> bitmapName;  // bitmap resource name exactly as the file gives it
};

// The bits of a turn mask that lie inside the 4 by 4 box: the low four of each row byte.
inline constexpr std::uint32_t kBoxBits = 0x0F0F0F0F;

// A node of the list through which a figure file is read. A new node is all zero: no bitmap,
// no name. The list owns its nodes through `next`.
struct FigureNode {
  FigureRecord record;
  std::unique_ptr<FigureNode> next;
};

// A figure set. Figure number n (from 1) is records[n - 1]; the cells of the playfield hold
// figure numbers, 0 meaning empty. A set built from a figure file is sorted by ascending level,
// figures of equal level in file order, so the figures allowed at level L are the first N
// records, N being the number of records whose level is at most L.
//
// The set owns the bitmap of every record (deleted by FreeFigureSet) and its names;
// records.size() always equals count.
struct FigureSet {
  std::vector<FigureRecord> records;    // one contiguous array, indexed by figure number - 1
  std::uint8_t count = 0;               // number of figures, 0 to 255
  std::optional<std::string> fileName;  // the figure file's name without its directory
};

// The largest number of figures a set can hold (count is 8 bits wide).
inline constexpr std::size_t kMaxFigures = 255;

// Moves the records of the first `count` nodes of `list`, in list order, into set.records and
// sets set.count; the set's former records are replaced without being freed (build into an
// empty set). Ownership of every bitmap and name passes to the set: the nodes are left with
// no bitmap and no name, so the list may then be freed either way. Gives false, with the
// list and the set unchanged, when no memory could be had.
bool BuildFigureSet(FigureNode* list, std::uint8_t count, FigureSet& set);

// Frees every node of the list and leaves `list` empty. With `withContents` set, each node's
// bitmap is deleted as well (use it after a failed build; after a successful one the set owns
// the bitmaps). Names are owned strings and go with their nodes.
void FreeFigureList(std::unique_ptr<FigureNode>& list, bool withContents);

// Deletes the bitmaps of the set's records, from the last to the first, frees the records and
// sets count to 0. The file name is left to the owner of the set.
void FreeFigureSet(FigureSet& set);

// The bitmap that paints a figure: the program's bitmap resource of that name (found without
// regard to case), or BLACKBOX when there is none or no name is given; `fellBack` (if given)
// tells whether BLACKBOX stood in.
HBITMAP LoadFigureBitmap(const std::optional<std::string>& name, bool* fellBack = nullptr);

// The game's figure set: empty until the figure file has been loaded at start-up, replaced
// only while no game runs, released when the main window goes.
extern FigureSet gameFigures;

// Frees the game's figure set with its file name; afterwards GameFigureCount() gives 0.
void ReleaseGameFigures();

// The number of figures in the game's figure set.
std::uint8_t GameFigureCount();

// The bitmap of figure number n (1 to GameFigureCount()) of the game's set; 0 for any other n.
HBITMAP GameFigureBitmap(unsigned n);
