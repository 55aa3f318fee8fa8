// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/player.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

namespace {

using Rows = std::array<std::uint32_t, kFieldRows>;

// The number of set bits, counted in place: the library's count is a call into the runtime on
// processors the build does not assume to have the instruction.
constexpr int PortableBits(std::uint32_t x) {
  x = x - ((x >> 1) & 0x55555555u);
  x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0Fu;
  return static_cast<int>((x * 0x01010101u) >> 24);
}

// The search is written once for both counts: kHardware picks the processor's instruction,
// which the search asks for only where the processor has it (below). It is written out rather
// than left to the compiler, which would use it only in code compiled for such processors.
template <bool kHardware>
inline int Bits(std::uint32_t x) {
#if defined(__x86_64__) || defined(__i386__)
  if constexpr (kHardware) {
    std::uint32_t count;
    asm("popcnt %1, %0" : "=r"(count) : "rm"(x) : "cc");
    return static_cast<int>(count);
  }
#endif
  return PortableBits(x);
}

// The row masks' bits of the visible columns: 1 to W.
std::uint32_t VisibleBits(const Board& board) { return board.fullRow ^ board.walls; }

int FloorRow(const Board& board) { return board.height + kTopVisibleRow; }

// The first row from the top that holds a block; the floor's row when none does.
int StackTop(const Board& board) {
  const int floor = FloorRow(board);
  int r = 0;
  while (r < floor && board.rows[r] == board.walls) ++r;
  return r;
}

// Height above the floor of field row r: the bottom visible row is 1.
int HeightOf(const Board& board, int r) { return FloorRow(board) - r; }

int TopBlockRow(const BoxMasks& masks) {
  int k = 0;
  while (k < 3 && masks[k] == 0) ++k;
  return k;
}

// 1 + 2 + ... + d for every run of d set bits: the well sum of one column's well cells. Counted
// as the set bits of every run, then of every run but its last bit, and so on: a run of d bits
// counts d, then d - 1, down to 1.
template <bool kHardware>
inline int RunSums(std::uint32_t bits) {
  int sum = 0;
  for (; bits != 0; bits &= bits >> 1) sum += Bits<kHardware>(bits);
  return sum;
}

// Merges the masks into `rows` and removes the full visible rows; gives how many went and how
// many of the piece's blocks went with them.
struct Removal {
  int rows = 0;
  int pieceCells = 0;
};

Removal MergeAndRemove(const Board& board, Rows& rows, const BoxMasks& masks, int row) {
  Removal removal;
  std::uint32_t full = 0;  // bit k: box row k completed a row
  for (int k = 0; k < 4; ++k) {
    if (masks[k] == 0) continue;
    const int r = row + k;
    rows[r] |= masks[k];
    if (r >= kTopVisibleRow && rows[r] == board.fullRow) {
      full |= 1u << k;
      ++removal.rows;
      removal.pieceCells += PortableBits(masks[k]);
    }
  }
  if (full == 0) return removal;
  // Keep the box rows that stay, bottom up; the rows above the box move down as one block; the
  // rows freed at the top are empty.
  int to = row + 3;
  for (int k = 3; k >= 0 && row + k >= 0; --k) {
    if ((full >> k & 1) == 0) rows[to--] = rows[row + k];
  }
  if (row > 0) {
    std::copy_backward(rows.begin(), rows.begin() + row, rows.begin() + to + 1);
    to -= row;
  }
  while (to >= 0) rows[to--] = board.walls;
  return removal;
}

// The field features of `rows` (every row above `top` is empty), from row 0 to the last visible
// row, counted a row at a time over all columns at once.
template <bool kHardware>
void MeasureField(const Board& board, const Rows& rows, int top, Features& features) {
  const int floor = FloorRow(board);
  const std::uint32_t visible = VisibleBits(board);
  // Bits 0 to W: bit b against bit b + 1 covers every neighbouring pair from wall to wall.
  const std::uint32_t pairs = board.fullRow >> 1;
  while (top < floor && rows[top] == board.walls) ++top;

  // An empty row has two transitions, one at each wall.
  int rowTransitions = 2 * top;
  // Above the first row with a block every column is empty, as it is above the field.
  int columnTransitions = top > 0 ? Bits<kHardware>((rows[top - 1] ^ rows[top]) & visible)
                                  : Bits<kHardware>(rows[top] & visible);
  int holes = 0;
  int wellSums = 0;
  int holeDepth = 0;
  int rowsWithHoles = 0;
  std::uint32_t covered = 0;
  // Counters for every column at once, as five bit planes (a column has at most 25 rows): the
  // length of the well run that reaches down to the present row, and the blocks above it.
  std::array<std::uint32_t, 5> run{};
  std::array<std::uint32_t, 5> above{};
  for (int r = top; r < floor; ++r) {
    const std::uint32_t x = rows[r];
    rowTransitions += Bits<kHardware>((x ^ (x >> 1)) & pairs);
    columnTransitions += Bits<kHardware>((x ^ rows[r + 1]) & visible);
    // Gaps are few: most rows need no count of holes or wells.
    if (const std::uint32_t gaps = covered & ~x; gaps != 0) {
      holes += Bits<kHardware>(gaps);
      ++rowsWithHoles;
      for (int i = 0; i < static_cast<int>(above.size()); ++i) {
        holeDepth += Bits<kHardware>(above[i] & gaps) << i;
      }
    }
    const std::uint32_t blocks = x & visible;
    covered |= blocks;
    for (std::uint32_t carry = blocks, i = 0; carry != 0 && i < above.size(); ++i) {
      const std::uint32_t next = above[i] & carry;
      above[i] ^= carry;
      carry = next;
    }

    const std::uint32_t wells = ~x & (x << 1) & (x >> 1) & visible;
    if (wells == 0) {
      run.fill(0);
      continue;
    }
    std::uint32_t carry = wells;
    for (std::uint32_t& plane : run) {
      const std::uint32_t next = plane & carry;
      plane = (plane ^ carry) & wells;
      carry = next;
    }
    for (int i = 0; i < static_cast<int>(run.size()); ++i) {
      if (run[i] != 0) wellSums += Bits<kHardware>(run[i]) << i;
    }
  }
  features.rowTransitions = rowTransitions;
  features.columnTransitions = columnTransitions;
  features.holes = holes;
  features.wellSums = wellSums;
  features.holeDepth = holeDepth;
  features.rowsWithHoles = rowsWithHoles;
}

// DropRow for a board whose first row with a block is `stackTop`.
int DropRowOver(const Board& board, const BoxMasks& masks, int row, int stackTop) {
  // Rows above the stack hold nothing but the walls, and the piece fits between the walls
  // where it stands, so it falls freely until its box reaches the row above the stack.
  row = std::max(row, stackTop - 4);
  while (FitsAt(board, masks, row + 1)) ++row;
  return row;
}

// Assess for a board whose first row with a block is `stackTop`.
template <bool kHardware>
Features AssessOver(const Board& board, const BoxMasks& masks, int row, int stackTop) {
  Rows rows = board.rows;
  const Removal removal = MergeAndRemove(board, rows, masks, row);
  Features features;
  const int pieceTop = row + TopBlockRow(masks);
  features.landingHalfRows =
      HeightOf(board, pieceTop) + HeightOf(board, row + LowestBlockRow(masks));
  features.rowsRemoved = removal.rows;
  features.erodedCells = removal.rows * removal.pieceCells;
  // Removal only moves rows down, so nothing lies above the higher of the two tops.
  MeasureField<kHardware>(board, rows, std::max(0, std::min(stackTop, pieceTop)), features);
  return features;
}

// What one column of a piece's 4 by 4 box holds, for each of the 16 patterns of its four cells
// (bit k: box row k): its blocks, its highest and lowest box row, and the gaps between them, how
// many and how many of the column's blocks stand above them all told.
struct ColumnShape {
  int blocks = 0;
  int high = 0;
  int low = 0;
  int gaps = 0;
  int gapDepth = 0;
  std::uint32_t gapRows = 0;  // bit k: box row k is a gap between blocks
};

constexpr std::array<ColumnShape, 16> MakeColumnShapes() {
  std::array<ColumnShape, 16> shapes{};
  for (int p = 1; p < 16; ++p) {
    ColumnShape& c = shapes[p];
    c.high = 4;
    c.low = -1;
    for (int k = 0; k < 4; ++k) {
      if ((p >> k & 1) == 0) continue;
      ++c.blocks;
      c.high = std::min(c.high, k);
      c.low = std::max(c.low, k);
    }
    int above = 0;
    for (int k = c.high; k <= c.low; ++k) {
      if ((p >> k & 1) != 0) {
        ++above;
      } else {
        ++c.gaps;
        c.gapDepth += above;
        c.gapRows |= 1u << k;
      }
    }
  }
  return shapes;
}

constexpr std::array<ColumnShape, 16> kColumnShapes = MakeColumnShapes();

// The board measured once for all the landings of one choice: what each row and each column
// contributes to the features, so that a landing measures again only what it changes. Columns
// are indexed by their mask bit, 1 to W.
// Its tables are filled by MeasureSurface as far as the board goes, and not before: a choice
// measures one surface, and clearing it would cost as much as filling it. Remeasure brings it
// up to date for a board with a few more blocks.
// The column tables that the search reads four neighbouring columns at a time (SumColumns) go
// on past the last column: three slots more than the 33 a field of 29 columns may reach.
inline constexpr int kColumnSlots = 36;

struct Surface {
  int floor = 0;
  int stackTop = 0;
  std::uint32_t visible = 0;
  std::uint32_t pairs = 0;
  Features field;                               // the field features of the board as it stands
  std::uint32_t holeRows = 0;                   // bit r: row r holds a hole
  std::array<int, kColumnSlots> top;            // the column's first row with a block; the floor
                                                // when none
  std::array<int, kColumnSlots> holesAndTop;    // the sum of its holes and top
  std::array<int, kColumnSlots> wellSums;       // the well sums of its well cells
  std::array<int, 32> holes;                    // the column's holes
  std::array<std::uint32_t, 32> holeMask;       // bit r: the column's cell in row r is a hole
  std::array<int, 32> holeDepth;                // the blocks above the column's holes, all told
  std::array<std::uint32_t, 32> aboveTop;       // bit r: row r lies above the column's first block
  std::array<std::uint32_t, 32> wellRows;       // bit r: the column's cell in row r is a well cell
  std::array<std::uint32_t, kFieldRows> wells;  // the well cells of row r
  std::array<int, kFieldRows> rowTransitions;   // of row r
  std::array<int, kFieldRows> columnTransitions;  // between row r and row r + 1
};

// Measures the whole board, a row at a time over all columns at once: the same features as
// MeasureField, and each row's and each column's share.
template <bool kHardware>
void MeasureSurface(const Board& board, Surface& s) {
  const int width = board.width;
  s.floor = FloorRow(board);
  s.stackTop = StackTop(board);
  s.visible = VisibleBits(board);
  s.pairs = board.fullRow >> 1;
  s.holeRows = 0;
  std::fill_n(s.top.begin(), width + 2, s.floor);
  // The slots past the right wall, read with their neighbours and never used.
  std::fill(s.top.begin() + width + 2, s.top.end(), 0);
  std::fill(s.holesAndTop.begin() + width + 1, s.holesAndTop.end(), 0);
  std::fill(s.wellSums.begin() + width + 1, s.wellSums.end(), 0);
  std::fill_n(s.holes.begin(), width + 2, 0);
  std::fill_n(s.holeMask.begin(), width + 2, 0u);
  std::fill_n(s.holeDepth.begin(), width + 2, 0);
  std::fill_n(s.wellRows.begin(), width + 2, 0u);
  // Empty rows: a transition at each wall, none down the columns, no wells.
  std::fill_n(s.rowTransitions.begin(), s.stackTop, 2);
  std::fill_n(s.columnTransitions.begin(), s.stackTop, 0);
  std::fill_n(s.wells.begin(), s.stackTop, 0u);
  Features& f = s.field;
  f.rowTransitions = 2 * s.stackTop;
  f.columnTransitions = 0;
  f.holeDepth = 0;
  if (s.stackTop > 0) {
    s.columnTransitions[s.stackTop - 1] =
        Bits<kHardware>((board.rows[s.stackTop - 1] ^ board.rows[s.stackTop]) & s.visible);
    f.columnTransitions = s.columnTransitions[s.stackTop - 1];
  } else {
    // Above the field every column is empty: the blocks of row 0 make transitions there.
    f.columnTransitions = Bits<kHardware>(board.rows[0] & s.visible);
  }
  std::uint32_t covered = 0;
  // The blocks above each row, for every column at once, as five bit planes.
  std::array<std::uint32_t, 5> above{};
  for (int r = s.stackTop; r < s.floor; ++r) {
    const std::uint32_t x = board.rows[r];
    s.rowTransitions[r] = Bits<kHardware>((x ^ (x >> 1)) & s.pairs);
    s.columnTransitions[r] = Bits<kHardware>((x ^ board.rows[r + 1]) & s.visible);
    f.rowTransitions += s.rowTransitions[r];
    f.columnTransitions += s.columnTransitions[r];
    const std::uint32_t blocks = x & s.visible;
    for (std::uint32_t first = blocks & ~covered; first != 0; first &= first - 1) {
      s.top[__builtin_ctz(first)] = r;
    }
    if (std::uint32_t gaps = covered & ~x; gaps != 0) {
      s.holeRows |= 1u << r;
      for (int i = 0; i < static_cast<int>(above.size()); ++i) {
        f.holeDepth += Bits<kHardware>(above[i] & gaps) << i;
      }
      for (; gaps != 0; gaps &= gaps - 1) {
        const int b = __builtin_ctz(gaps);
        ++s.holes[b];
        s.holeMask[b] |= 1u << r;
        for (int i = 0; i < static_cast<int>(above.size()); ++i) {
          s.holeDepth[b] += static_cast<int>((above[i] >> b) & 1u) << i;
        }
      }
    }
    covered |= blocks;
    for (std::uint32_t carry = blocks, i = 0; carry != 0 && i < above.size(); ++i) {
      const std::uint32_t next = above[i] & carry;
      above[i] ^= carry;
      carry = next;
    }
    s.wells[r] = ~x & (x << 1) & (x >> 1) & s.visible;
    for (std::uint32_t wells = s.wells[r]; wells != 0; wells &= wells - 1) {
      s.wellRows[__builtin_ctz(wells)] |= 1u << r;
    }
  }
  f.holes = 0;
  f.wellSums = 0;
  for (int b = 1; b <= width; ++b) {
    s.holesAndTop[b] = s.holes[b] + s.top[b];
    s.aboveTop[b] = (1u << s.top[b]) - 1;
    s.wellSums[b] = RunSums<kHardware>(s.wellRows[b]);
    f.holes += s.holes[b];
    f.wellSums += s.wellSums[b];
  }
  f.rowsWithHoles = Bits<kHardware>(s.holeRows);
}

// A column's holes, measured down the column from the first row with a block: its first block
// (the floor when none), its holes, the rows they lie in and their depth (the blocks above each).
struct ColumnMeasure {
  int top = 0;
  int holes = 0;
  int depth = 0;
  std::uint32_t holeRows = 0;
};

template <bool kHardware>
ColumnMeasure MeasureColumn(const Board& board, int b, int stackTop, int floor) {
  std::uint32_t blocks = 0;  // bit r: the column's cell in row r holds a block
  for (int r = stackTop; r < floor; ++r) blocks |= ((board.rows[r] >> b) & 1u) << r;
  ColumnMeasure c;
  c.top = floor;
  if (blocks == 0) return c;
  c.top = __builtin_ctz(blocks);
  c.holeRows = ~blocks & ((1u << floor) - 1) & ~((2u << c.top) - 1);
  c.holes = Bits<kHardware>(c.holeRows);
  for (std::uint32_t rows = c.holeRows; rows != 0; rows &= rows - 1) {
    c.depth += Bits<kHardware>(blocks & ((1u << __builtin_ctz(rows)) - 1));
  }
  return c;
}

// Brings the surface of `before` up to date for `board`, the same board with blocks added in
// at most four neighbouring rows, as the next choice most often finds it (one piece more):
// only the rows with new blocks and the columns they change are measured again, and the
// surface ends as MeasureSurface would leave it. False, with the surface untouched, for any
// other board, which is then measured whole.
template <bool kHardware>
bool Remeasure(const Board& board, const Board& before, Surface& s) {
  if (board.width != before.width || board.height != before.height || board.walls != before.walls ||
      board.fullRow != before.fullRow) {
    return false;
  }
  // The first and the last row that changed; at most four rows, each with new blocks alone.
  int first = 0;
  const auto twoRows = [](const Board& of, int r) {
    std::uint64_t rows;
    std::memcpy(&rows, &of.rows[r], sizeof rows);
    return rows;
  };
  static_assert(kFieldRows % 2 == 0);
  while (first < kFieldRows && twoRows(board, first) == twoRows(before, first)) first += 2;
  while (first < kFieldRows && board.rows[first] == before.rows[first]) ++first;
  if (first == kFieldRows) return true;
  int last = kFieldRows - 1;
  while (board.rows[last] == before.rows[last]) --last;
  if (last - first >= 4 || last >= s.floor) return false;
  std::uint32_t gainedColumns = 0;
  for (int r = first; r <= last; ++r) {
    const std::uint32_t gained = board.rows[r] ^ before.rows[r];
    if ((gained & before.rows[r]) != 0) return false;
    gainedColumns |= gained;
  }
  Features& f = s.field;
  s.stackTop = std::min(s.stackTop, first);
  // The rows with new blocks; the rows above the stack were already empty rows, as
  // MeasureSurface leaves them: two transitions, no wells.
  std::uint32_t changedWells = 0;
  for (int r = first; r <= last; ++r) {
    const std::uint32_t x = board.rows[r];
    const int transitions = Bits<kHardware>((x ^ (x >> 1)) & s.pairs);
    f.rowTransitions += transitions - s.rowTransitions[r];
    s.rowTransitions[r] = transitions;
    const std::uint32_t wells = ~x & (x << 1) & (x >> 1) & s.visible;
    changedWells |= wells ^ s.wells[r];
    s.wells[r] = wells;
  }
  if (first == 0) {
    // Row 0 lies under the empty space above the field.
    f.columnTransitions +=
        Bits<kHardware>(board.rows[0] & s.visible) - Bits<kHardware>(before.rows[0] & s.visible);
  }
  for (int r = std::max(0, first - 1); r <= last; ++r) {
    const int transitions = Bits<kHardware>((board.rows[r] ^ board.rows[r + 1]) & s.visible);
    f.columnTransitions += transitions - s.columnTransitions[r];
    s.columnTransitions[r] = transitions;
  }
  // The columns with new blocks: their tops and holes. A hole filled (no piece does so) may
  // leave its row without holes.
  bool holeFilled = false;
  for (std::uint32_t columns = gainedColumns; columns != 0; columns &= columns - 1) {
    const int b = __builtin_ctz(columns);
    const ColumnMeasure is = MeasureColumn<kHardware>(board, b, s.stackTop, s.floor);
    f.holes += is.holes - s.holes[b];
    f.holeDepth += is.depth - s.holeDepth[b];
    holeFilled |= (s.holeMask[b] & ~is.holeRows) != 0;
    s.top[b] = is.top;
    s.holes[b] = is.holes;
    s.holeDepth[b] = is.depth;
    s.holesAndTop[b] = is.holes + is.top;
    s.aboveTop[b] = (1u << is.top) - 1;
    s.holeMask[b] = is.holeRows;
    s.holeRows |= is.holeRows;
  }
  if (holeFilled) {
    s.holeRows = 0;
    for (int b = 1; b <= board.width; ++b) s.holeRows |= s.holeMask[b];
  }
  f.rowsWithHoles = Bits<kHardware>(s.holeRows);
  // The columns whose well cells changed in those rows.
  const std::uint32_t span = ((2u << last) - 1) & ~((1u << first) - 1);
  for (; changedWells != 0; changedWells &= changedWells - 1) {
    const int b = __builtin_ctz(changedWells);
    std::uint32_t cells = s.wellRows[b] & ~span;
    for (int r = first; r <= last; ++r) cells |= ((s.wells[r] >> b) & 1u) << r;
    s.wellRows[b] = cells;
    const int sums = RunSums<kHardware>(cells);
    f.wellSums += sums - s.wellSums[b];
    s.wellSums[b] = sums;
  }
  return true;
}

// A board and its surface, kept from one choice to the next.
struct MeasuredBoard {
  Board board;
  Surface surface;
  bool valid = false;
};

// The surface of the board, measured again from the board measured last where it allows.
template <bool kHardware>
const Surface& SurfaceOf(const Board& board, MeasuredBoard& measured) {
  if (!measured.valid || !Remeasure<kHardware>(board, measured.board, measured.surface)) {
    MeasureSurface<kHardware>(board, measured.surface);
  }
  measured.board = board;
  measured.valid = true;
  return measured.surface;
}

// A turn's shape as the quick search uses it: the box columns that hold blocks (j from the
// left) with the pattern of each (bit k: box row k), and the box rows of its highest and lowest
// block.
// Left uninitialized where not given: the search copies each turn's columns before it reads
// them.
struct TurnColumns {
  int count;
  std::array<int, 4> j;
  std::array<std::uint32_t, 4> patterns;
  int high;
  int low;
};

// The pattern of box column j of a shape (bit k: box row k): the column's bit of each row byte,
// gathered by one multiplication. The bytes' bits 24, 16, 8 and 0 move by 0, 9, 18 and 27 to bits
// 24 to 27, and no two products meet, so nothing carries.
constexpr std::uint32_t ColumnPattern(std::uint32_t shape, int j) {
  const std::uint64_t bits = (shape >> (3 - j)) & 0x01010101u;
  return static_cast<std::uint32_t>((bits * 0x08040201u) >> 24) & 0x0F;
}

TurnColumns ColumnsOfShape(std::uint32_t shape) {
  TurnColumns columns{};
  std::uint32_t rows = 0;
  for (int j = 0; j < 4; ++j) {
    const std::uint32_t pattern = ColumnPattern(shape, j);
    if (pattern == 0) continue;
    rows |= pattern;
    columns.j[columns.count] = j;
    columns.patterns[columns.count++] = pattern;
  }
  columns.high = kColumnShapes[rows].high;
  columns.low = kColumnShapes[rows].low;
  return columns;
}

// The features of the landing of the masks at box row `row`, from the surface: only the rows
// and columns the piece touches are measured again, unless it removes rows.
template <bool kHardware>
Features AssessOn(const Board& board, const Surface& s, const TurnColumns& turn, int column,
                  const BoxMasks& masks, int row) {
  std::array<std::uint32_t, 4> merged{};
  for (int k = turn.high; k <= turn.low; ++k) {
    merged[k] = board.rows[row + k] | masks[k];
    if (merged[k] == board.fullRow && row + k >= kTopVisibleRow) {
      return AssessOver<kHardware>(board, masks, row, s.stackTop);
    }
  }
  Features f = s.field;
  f.landingHalfRows = HeightOf(board, row + turn.high) + HeightOf(board, row + turn.low);
  // The rows the piece lies in change, and the column transitions from the row above them to
  // the row below them.
  std::uint32_t changedWells = 0;
  std::array<std::uint32_t, 4> wellChange{};
  for (int k = turn.high; k <= turn.low; ++k) {
    const std::uint32_t x = merged[k];
    f.rowTransitions += Bits<kHardware>((x ^ (x >> 1)) & s.pairs) - s.rowTransitions[row + k];
    wellChange[k] = (~x & (x << 1) & (x >> 1) & s.visible) ^ s.wells[row + k];
    changedWells |= wellChange[k];
  }
  if (row + turn.high == 0) {
    // The piece lies in row 0, under the empty space above the field.
    f.columnTransitions +=
        Bits<kHardware>(merged[turn.high] & s.visible) - Bits<kHardware>(board.rows[0] & s.visible);
  }
  const int firstPair = std::max(0, row + turn.high - 1);
  const int lastPair = row + turn.low;  // below the piece's lowest row: the floor at the deepest
  std::uint32_t upper =
      firstPair - row >= turn.high ? merged[firstPair - row] : board.rows[firstPair];
  for (int r = firstPair; r <= lastPair; ++r) {
    const int k = r + 1 - row;
    const std::uint32_t lower = k <= turn.low ? merged[k] : board.rows[r + 1];
    f.columnTransitions += Bits<kHardware>((upper ^ lower) & s.visible) - s.columnTransitions[r];
    upper = lower;
  }
  std::uint32_t holeRows = s.holeRows;
  const int first = board.width + 1 - column;
  for (int i = 0; i < turn.count; ++i) {
    const ColumnShape& c = kColumnShapes[turn.patterns[i]];
    const int b = first - turn.j[i];
    // The gaps between the piece and the old top of its column become holes, with the piece's
    // blocks in the column above them; so do the gaps within the piece; and every old hole of
    // the column gets the piece's blocks above it.
    const int bottom = row + c.low;
    const int between = s.top[b] - bottom - 1;
    f.holes += between + c.gaps;
    f.holeDepth += (s.holes[b] + between) * c.blocks + c.gapDepth;
    holeRows |= (((1u << between) - 1) << (bottom + 1)) | (c.gapRows << row);
  }
  if (holeRows != s.holeRows) f.rowsWithHoles = Bits<kHardware>(holeRows);
  // The well cells change in the piece's rows only, in its columns and their neighbours.
  for (; changedWells != 0; changedWells &= changedWells - 1) {
    const int b = __builtin_ctz(changedWells);
    std::uint32_t cells = s.wellRows[b];
    for (int k = turn.high; k <= turn.low; ++k) cells ^= ((wellChange[k] >> b) & 1u) << (row + k);
    f.wellSums += RunSums<kHardware>(cells) - s.wellSums[b];
  }
  return f;
}

// The way to each turn from the start turn: the number of steps, > 0 forward, < 0 back, and
// the turn's masks at the start column.
// Left uninitialized where not given: FindWays writes each way it gives whole.
struct TurnWay {
  int turn;
  int steps;
  BoxMasks masks;
  // The shape moved to the top left corner of its box, and how far it was moved: turns with the
  // same corner shape land on the same places.
  std::uint32_t cornered;
  int left;
  int up;
  // The columns it reaches by shifting at the start row, each shift fitting: from the start
  // column - reachLeft to the start column + reachRight (ShiftRange).
  int reachLeft;
  int reachRight;
};

// The shape moved to the top left corner of its box, and how far it was moved.
struct Cornered {
  std::uint32_t shape = 0;
  int left = 0;
  int up = 0;
};

Cornered CorneredShape(std::uint32_t shape) {
  Cornered corner{shape & kBoxBits, 0, 0};
  if (corner.shape == 0) return corner;
  while ((corner.shape & 0xFF000000u) == 0) {
    corner.shape <<= 8;
    ++corner.up;
  }
  while ((corner.shape & 0x08080808u) == 0) {
    corner.shape = (corner.shape << 1) & 0x0F0F0F0Fu;
    ++corner.left;
  }
  return corner;
}

// The columns a turn reaches from the start column by shifting one column at a time, each
// shift fitting: from piece.column - left to piece.column + right.
void ShiftStepByStep(const Board& board, const TurnWay& way, int row, int& left, int& right) {
  BoxMasks masks = way.masks;
  left = 0;
  for (;;) {
    for (auto& mask : masks) mask <<= 1;
    if (left >= 31 || !FitsAt(board, masks, row)) break;
    ++left;
  }
  masks = way.masks;
  right = 0;
  for (;;) {
    for (auto& mask : masks) mask >>= 1;
    if (right >= 31 || !FitsAt(board, masks, row)) break;
    ++right;
  }
}

// The same, at once where the piece's rows hold nothing but the walls.
void ShiftRange(const Board& board, const TurnWay& way, int row, int& left, int& right) {
  std::uint32_t all = 0;
  bool open = true;
  for (int k = 0; k < 4; ++k) {
    if (way.masks[k] == 0) continue;
    all |= way.masks[k];
    open = open && board.rows[row + k] == board.walls;
  }
  if (open && all != 0) {
    left = board.width - (31 - __builtin_clz(all));
    right = __builtin_ctz(all) - 1;
    return;
  }
  ShiftStepByStep(board, way, row, left, right);
}

BoxMasks Shifted(const BoxMasks& masks, int shift) {
  BoxMasks shifted = masks;
  for (auto& mask : shifted) mask = shift < 0 ? mask << -shift : mask >> shift;
  return shifted;
}

// The places already rated for each corner shape that two or more turns share: the box row its
// corner landed at, for each column of its corner (-1: none yet). Another turn of the same
// corner shape landing at the same place would only repeat the rating, and is found later, so
// it would not win a tie. Turns of a corner shape of their own need no such table.
struct RatedPlaces {
  std::array<std::array<std::int16_t, 40>, 4> rows;  // filled for the shared shapes alone
  std::array<std::int16_t*, 4> ofWay{};              // the way's table; none when not shared

  RatedPlaces(const std::array<TurnWay, 4>& ways, int wayCount) {
    for (int i = 1; i < wayCount; ++i) {
      for (int j = 0; j < i; ++j) {
        if (ways[j].cornered != ways[i].cornered) continue;
        if (ofWay[j] == nullptr) {
          rows[j].fill(-1);
          ofWay[j] = rows[j].data();
        }
        ofWay[i] = ofWay[j];
        break;
      }
    }
  }
};

// A turn laid out for the search of its places: its rows from its highest block down, with
// the rightmost box column that holds a block at bit 0, and each of its box columns that hold
// blocks, with what ColumnShape tells of it; rows are counted from the turn's highest block.
struct TurnPlan {
  int height = 0;  // rows from the highest block to the lowest
  int right = 0;   // box column of the rightmost block
  std::array<std::uint32_t, 4> rowBits{};
  std::array<int, 4> offset{};  // the column's mask bit above the rightmost column's
  std::array<int, 4> low{};
  std::array<int, 4> blocks{};
  // Sums over its columns, so that a place gets its new holes from the row its highest block
  // rests in and the old tops of its columns: a column's new holes are the rows between its
  // lowest block and the column's old top, and its gaps, each under the column's blocks.
  int holesBase = 0;                        // low + 1 - gaps
  int depthBase = 0;                        // (low + 1) * blocks - gapDepth
  int blockCount = 0;                       // blocks
  int gapColumns = 0;                       // columns with a gap between their blocks
  int lowsBelow = 0;                        // low + 1
  std::uint32_t gapRows = 0;                // bit h: row h of the turn holds a gap between blocks
  std::array<std::uint32_t, 4> belowLow{};  // bit h: row h lies below the column's lowest block
};

TurnPlan PlanOf(std::uint32_t shape, const TurnColumns& columns) {
  TurnPlan plan;
  plan.height = columns.low - columns.high + 1;
  plan.right = columns.j[columns.count - 1];
  for (int h = 0; h < plan.height; ++h) {
    plan.rowBits[h] = ((shape >> (8 * (3 - columns.high - h))) & 0x0F) >> (3 - plan.right);
  }
  for (int i = 0; i < columns.count; ++i) {
    const ColumnShape& c = kColumnShapes[columns.patterns[i]];
    plan.offset[i] = plan.right - columns.j[i];
    plan.low[i] = c.low - columns.high;
    plan.blocks[i] = c.blocks;
    plan.holesBase += plan.low[i] + 1 - c.gaps;
    plan.depthBase += (plan.low[i] + 1) * c.blocks - c.gapDepth;
    plan.blockCount += c.blocks;
    plan.gapRows |= c.gapRows >> columns.high;
    plan.gapColumns += c.gaps != 0 ? 1 : 0;
    plan.lowsBelow += plan.low[i] + 1;
    plan.belowLow[i] = ~1u << plan.low[i];
  }
  return plan;
}

// The columns and the plan of a turn's shape, laid out once with its figure (FigureLayout).
struct ShapeLayout {
  TurnColumns columns;
  TurnPlan plan;
};

// A figure's four turns laid out once for the searches of its pieces: each turn's box rows in
// bits 0 to 3 (bit 3: box column 0) for its masks, its corner shape, the first turn of the same
// shape, and each turn's columns and plan. Kept for the figures met last, a game meeting a few
// figures many times: two places for each hash of the turns, a new figure taking the place
// filled earlier, one table per thread. The look ahead's choice for the next figure may replace
// an entry, so a search copies what it keeps.
struct FigureLayout {
  std::array<std::uint32_t, 4> shapes{};
  std::uint64_t filledAt = 0;  // the count of figures laid out when it was filled; 0: empty
  std::array<std::array<std::uint32_t, 4>, 4> rows;
  std::array<std::uint32_t, 4> allRows;
  std::array<Cornered, 4> corners;
  std::array<int, 4> sameShape;
  std::array<ShapeLayout, 4> turns;
};

const FigureLayout& LayoutOf(const std::array<std::uint32_t, 4>& shapes) {
  thread_local std::array<FigureLayout, 64> layouts;
  thread_local std::uint64_t laidOut = 0;
  std::uint64_t hash = ((shapes[0] | std::uint64_t{shapes[1]} << 32) * 0x9E3779B97F4A7C15u) ^
                       ((shapes[2] | std::uint64_t{shapes[3]} << 32) * 0xC2B2AE3D27D4EB4Fu);
  hash = (hash ^ hash >> 29) * 0xBF58476D1CE4E5B9u;
  FigureLayout* const pair = &layouts[(hash >> 58) & ~1u];
  for (int i = 0; i < 2; ++i) {
    if (pair[i].filledAt != 0 && pair[i].shapes == shapes) return pair[i];
  }
  FigureLayout& figure = pair[pair[0].filledAt <= pair[1].filledAt ? 0 : 1];
  figure.shapes = shapes;
  figure.filledAt = ++laidOut;
  for (int turn = 0; turn < 4; ++turn) {
    const std::uint32_t shape = shapes[turn] & kBoxBits;
    figure.allRows[turn] = 0;
    for (int k = 0; k < 4; ++k) {
      figure.rows[turn][k] = (shape >> (8 * (3 - k))) & 0x0F;
      figure.allRows[turn] |= figure.rows[turn][k];
    }
    figure.corners[turn] = CorneredShape(shape);
    figure.sameShape[turn] = turn;
    for (int earlier = 0; earlier < turn; ++earlier) {
      if ((shapes[earlier] & kBoxBits) == shape) {
        figure.sameShape[turn] = earlier;
        break;
      }
    }
    ShapeLayout& layout = figure.turns[turn];
    layout.columns = ColumnsOfShape(shape);
    layout.plan = PlanOf(shape, layout.columns);
  }
  return figure;
}

// The turns the piece reaches, fewest steps first, forward before back; none when it cannot
// move where it stands.
int FindWays(const Board& board, const PlayerPiece& piece, const FigureLayout& figure,
             std::array<TurnWay, 4>& ways) {
  // Each turn's masks at the start place, and whether they fit there. Box column k stands on
  // mask bit W + 1 - column - k: a row's bit j (bit 3 is box column 0) lands on bit j + shift.
  std::array<BoxMasks, 4> masks;
  std::array<bool, 4> fits;
  const int shift = board.width - piece.column - 2;
  // Where the piece's box holds nothing but the walls, as where pieces come in, a turn fits
  // wherever it stays between the walls.
  bool open = piece.row >= 0 && piece.row + 3 < kFieldRows;
  for (int k = 0; open && k < 4; ++k) open = board.rows[piece.row + k] == board.walls;
  for (int turn = 0; turn < 4; ++turn) {
    bool placed = false;
    if (shift >= 0 && shift <= 28) {
      for (int k = 0; k < 4; ++k) masks[turn][k] = figure.rows[turn][k] << shift;
      placed = ((figure.allRows[turn] << shift) & ~board.fullRow) == 0;
    } else {
      placed = ShapeMasks(board, piece.shapes[turn], piece.column, masks[turn]);
    }
    fits[turn] = placed && (open || FitsAt(board, masks[turn], piece.row));
  }
  if (!fits[piece.turn]) return 0;
  // A turn is reached when every turn on the way fits: the way forward or back, one turn at a
  // time, the shorter way first, forward on a tie. A shape already searched gives the same
  // places.
  int count = 0;
  unsigned searched = 0;  // bit t: the shape of turn t was searched
  const auto reach = [&](int steps) {
    const int turn = (piece.turn + steps + 4) % 4;
    const int shape = figure.sameShape[turn];
    if ((searched >> shape & 1) != 0) return;
    searched |= 1u << shape;
    const Cornered& corner = figure.corners[turn];
    TurnWay& way = ways[count++];
    way = TurnWay{turn, steps, masks[turn], corner.shape, corner.left, corner.up, 0, 0};
    ShiftRange(board, way, piece.row, way.reachLeft, way.reachRight);
  };
  reach(0);
  bool forward = true;
  bool back = true;
  for (int steps = 1; steps <= 3; ++steps) {
    forward = forward && fits[(piece.turn + steps) % 4];
    if (forward) reach(steps);
    back = back && fits[(piece.turn + 4 - steps) % 4];
    if (back) reach(-steps);
  }
  return count;
}

// A place of one turn that the search rated: its shift, its box row, whether it lies under an
// overhang (and so was measured on the whole field) and its rating.
// Left uninitialized: the search writes each place before it reads it.
struct RatedPlace {
  int shift;
  int row;
  bool underOverhang;
  std::int64_t rating;
};

// What the search of one choice shares between the turns.
struct SearchContext {
  const Board& board;
  const Surface& surface;
  const PlayerPiece& piece;
  const PlayerWeights& weights;
  // The rating of the board's own field features, without the landing and the rows with holes,
  // in millionths: each place adds what it changes.
  std::int64_t fieldRating = 0;
};

// The share of a turn's rating that depends on nothing but the row its highest block rests in:
// the landing height, the holes' and their depth's shares that the turn's sums give, and the
// field's own rating; `perRow` for each row down, `base` at row 0.
// What the well sums can add to a place's rating at most, so that a place that cannot beat the
// best one so far is left before they are counted: the well sums fall by no more than the well
// sums of the piece's columns (a cell outside the piece only gains neighbours, so a well stays a
// well). With weights that reward wells there is no such limit, and every place is rated whole
// (`prune` false).
struct TurnRating {
  std::int64_t base = 0;
  std::int64_t perRow = 0;
  bool prune = false;
  std::int64_t perWell = 0;  // for each well sum of the piece's columns
};

template <int kRows, int kColumns>
TurnRating RatingOfTurn(const SearchContext& x, const TurnPlan& plan) {
  const PlayerWeights& w = x.weights;
  TurnRating r;
  // The landing counts 2 * (floor - top) - (kRows - 1) half rows; the holes tops - kColumns *
  // top - holesBase, their depth depths - blockCount * top - depthBase (see RateResting).
  r.base = (2 * x.surface.floor - (kRows - 1)) * w.landingHeight +
           2 * (x.fieldRating - plan.holesBase * w.holes - plan.depthBase * w.holeDepth);
  r.perRow = -2 * w.landingHeight - 2 * (kColumns * w.holes + plan.blockCount * w.holeDepth);
  r.prune = w.wellSums <= 0;
  r.perWell = -2 * w.wellSums;
  return r;
}

// How RateResting rated a place.
enum class Resting {
  kRated,    // the rating is the place's
  kGeneral,  // it removes rows or lies in row 0, which need the general measure
  kBelow,    // it cannot beat the bound: its rating is not counted
};

// What the columns of a turn's places give, for each place from the right: where its highest
// block rests (`top`, a field row) and the sums over its columns that the rating needs, so that
// each place reads them rather than its columns (SumColumns). Four places more than the most a
// turn has, as SumColumns fills four at a time.
struct ColumnSums {
  std::array<int, 36> top;
  std::array<int, 36> tops;       // the rows where each column alone would let it rest, summed
  std::array<int, 36> depths;     // each column's holes and top, times the piece's blocks in it
  std::array<int, 36> gapsAbove;  // columns whose old top lies lower than the piece's column
  std::array<int, 36> wells;      // the well sums of its columns
};

// Four ints at once, as the compiler lays them out for the processor (SSE2 on x86-64); where
// the processor has no such registers, one after the other.
using Ints4 = int __attribute__((vector_size(16)));
using Shorts8 = short __attribute__((vector_size(16)));

inline Ints4 LoadInts4(const int* from) {
  Ints4 ints;
  std::memcpy(&ints, from, sizeof ints);
  return ints;
}

// Fills `sums` for the places whose rightmost column lies on mask bits `first` to `last`, entry
// 0 for `first`, four places at a time. A column alone would let the piece's highest row rest at
// the row above the column's top, less the rows of the piece's blocks below its highest row in
// that column; the piece rests at the highest of these.
template <int kColumns>
void SumColumns(const Surface& s, const TurnPlan& plan, int first, int last, ColumnSums& sums) {
  for (int b0 = first, n = 0; b0 <= last; b0 += 4, n += 4) {
    Ints4 rests[kColumns];
    Ints4 top = LoadInts4(s.top.data() + b0 + plan.offset[0]) - (1 + plan.low[0]);
    Ints4 tops{};
    Ints4 depths{};
    Ints4 wells{};
#pragma GCC unroll 4
    for (int i = 0; i < kColumns; ++i) {
      const int b = b0 + plan.offset[i];
      rests[i] = LoadInts4(s.top.data() + b) - (1 + plan.low[i]);
      const Ints4 higher = top > rests[i];  // -1 where the column lets it rest higher
      top = (higher & rests[i]) | (~higher & top);
      tops += rests[i];
      // Holes and top stay below 64 and the blocks below 5: multiplied as halves of the ints,
      // the high halves stay 0 and the low halves hold the whole products.
      depths +=
          reinterpret_cast<Ints4>(reinterpret_cast<Shorts8>(LoadInts4(s.holesAndTop.data() + b)) *
                                  static_cast<short>(plan.blocks[i]));
      wells += LoadInts4(s.wellSums.data() + b);
    }
    Ints4 gaps{};
#pragma GCC unroll 4
    for (int i = 0; i < kColumns; ++i) gaps -= rests[i] > top;
    std::memcpy(sums.top.data() + n, &top, sizeof top);
    std::memcpy(sums.tops.data() + n, &tops, sizeof tops);
    std::memcpy(sums.depths.data() + n, &depths, sizeof depths);
    std::memcpy(sums.gapsAbove.data() + n, &gaps, sizeof gaps);
    std::memcpy(sums.wells.data() + n, &wells, sizeof wells);
  }
}

// The rating of the landing of a turn of height kRows with kColumns columns of blocks whose
// highest block comes to rest in field row `top`, its rightmost column on mask bit `b0`, lying
// on the stack; `sums` holds what its columns give (entry `n` of ColumnSums).
// A place whose rating cannot be above `bound` is left as soon as that is certain. With
// `features` the place is measured whole: the features of the field it leaves go there.
template <bool kHardware, int kRows, int kColumns>
[[gnu::always_inline]] inline Resting RateResting(const SearchContext& x, const TurnPlan& plan,
                                                  const TurnRating& turn, int b0, int top,
                                                  const ColumnSums& sums, int n, std::int64_t bound,
                                                  std::int64_t& rating,
                                                  Features* features = nullptr) {
  const Board& board = x.board;
  const Surface& s = x.surface;
  const PlayerWeights& w = x.weights;
  if (top == 0) return Resting::kGeneral;
  // The piece's rows as it leaves them; where one is full, rows go.
  const auto merged = [&](int h) __attribute__((always_inline)) {
    return board.rows[top + h] | plan.rowBits[h] << b0;
  };
  bool full = false;
#pragma GCC unroll 4
  for (int h = 0; h < kRows; ++h) full |= merged(h) == board.fullRow;
  if (full) return Resting::kGeneral;
  // Each column of the piece: the gaps below it and within it become holes. Down a column the
  // piece adds two transitions for each gap between its blocks, and two where it stands above
  // the column's old top: above the piece and above the old top all is empty, as it was.
  // Rows with holes: those of the gaps within the piece, and where a column of the piece stands
  // above its old top, the rows between them (none where it stands on its top).
  std::uint32_t holeRows = s.holeRows | plan.gapRows << top;
#pragma GCC unroll 4
  for (int i = 0; i < kColumns; ++i) {
    holeRows |= s.aboveTop[b0 + plan.offset[i]] & plan.belowLow[i] << top;
  }
  std::int64_t sum = turn.base + top * turn.perRow +
                     2 * (2 * (plan.gapColumns + sums.gapsAbove[n]) * w.columnTransitions +
                          (plan.lowsBelow + sums.tops[n]) * w.holes + sums.depths[n] * w.holeDepth +
                          Bits<kHardware>(holeRows) * w.rowsWithHoles);
  int rowTransitions = 0;
#pragma GCC unroll 4
  for (int h = 0; h < kRows; ++h) {
    const std::uint32_t m = merged(h);
    rowTransitions += Bits<kHardware>((m ^ (m >> 1)) & s.pairs) - s.rowTransitions[top + h];
  }
  sum += 2 * rowTransitions * w.rowTransitions;
  if (features == nullptr && turn.prune && sum + sums.wells[n] * turn.perWell <= bound) {
    return Resting::kBelow;
  }
  std::uint32_t wellChange[kRows];
  std::uint32_t changedWells = 0;
#pragma GCC unroll 4
  for (int h = 0; h < kRows; ++h) {
    const std::uint32_t m = merged(h);
    wellChange[h] = (~m & (m << 1) & (m >> 1) & s.visible) ^ s.wells[top + h];
    changedWells |= wellChange[h];
  }
  int wellSums = 0;
  for (; changedWells != 0; changedWells &= changedWells - 1) {
    const int b = __builtin_ctz(changedWells);
    std::uint32_t change = 0;  // bit h: the column's cell in row top + h
#pragma GCC unroll 4
    for (int h = 0; h < kRows; ++h) change |= ((wellChange[h] >> b) & 1u) << h;
    wellSums += RunSums<kHardware>(s.wellRows[b] ^ change << top) - s.wellSums[b];
  }
  rating = sum + 2 * wellSums * w.wellSums;
  if (features != nullptr) {
    // The sums of the rating, one by one (see RatingOfTurn).
    Features& f = *features;
    f = s.field;
    f.landingHalfRows = 2 * (s.floor - top) - (kRows - 1);
    f.rowsRemoved = 0;
    f.erodedCells = 0;
    f.rowTransitions += rowTransitions;
    f.columnTransitions += 2 * (plan.gapColumns + sums.gapsAbove[n]);
    f.holes += sums.tops[n] - kColumns * top + plan.lowsBelow - plan.holesBase;
    f.holeDepth += sums.depths[n] - plan.blockCount * top - plan.depthBase;
    f.wellSums += wellSums;
    f.rowsWithHoles = Bits<kHardware>(holeRows);
  }
  return Resting::kRated;
}

// The features of the field a turn leaves at a place that RateResting rated, measured the same
// way (they sum to its rating).
template <bool kHardware, int kRows, int kColumns>
Features RestingFeatures(const SearchContext& x, const TurnPlan& plan, int column, int top) {
  const int b0 = x.board.width + 1 - column - plan.right;
  ColumnSums sums;
  SumColumns<kColumns>(x.surface, plan, b0, b0, sums);
  const TurnRating turn = RatingOfTurn<kRows, kColumns>(x, plan);
  Features features;
  std::int64_t rating = 0;
  RateResting<kHardware, kRows, kColumns>(
      x, plan, turn, b0, top, sums, 0, std::numeric_limits<std::int64_t>::min(), rating, &features);
  return features;
}

// Where the search puts the places it rated, in the order it rates them: BestPlace keeps the
// best alone, BestPlaces the best few. Of two places with the same rating the earlier is kept.
struct BestPlace {
  int way = -1;
  RatedPlace place{};
  std::int64_t bound = std::numeric_limits<std::int64_t>::min();  // the best place's rating
  // The features of the best place where the search measured them whole, so that the move
  // need not measure them again.
  bool measured = false;
  Features features;

  // A place must be rated above this to be kept.
  std::int64_t Bound() const { return bound; }

  [[gnu::always_inline]] void Offer(int ofWay, const RatedPlace& rated) {
    if (way < 0 || rated.rating > bound) {
      way = ofWay;
      place = rated;
      bound = rated.rating;
      measured = false;
    }
  }

  void OfferMeasured(int ofWay, const RatedPlace& rated, const Features& of) {
    if (way < 0 || rated.rating > bound) {
      way = ofWay;
      place = rated;
      bound = rated.rating;
      measured = true;
      features = of;
    }
  }
};

template <int kCount>
struct BestPlaces {
  struct Candidate {
    int way;
    RatedPlace place;
  };
  std::array<Candidate, kCount> best;
  int count = 0;

  std::int64_t Bound() const {
    return count < kCount ? std::numeric_limits<std::int64_t>::min()
                          : best[kCount - 1].place.rating;
  }

  void Offer(int ofWay, const RatedPlace& rated) {
    int at = count;
    while (at > 0 && best[at - 1].place.rating < rated.rating) --at;
    if (at >= kCount) return;
    for (int m = std::min(count, kCount - 1); m > at; --m) best[m] = best[m - 1];
    best[at] = Candidate{ofWay, rated};
    count = std::min(count + 1, kCount);
  }

  void OfferMeasured(int ofWay, const RatedPlace& rated, const Features&) { Offer(ofWay, rated); }
};

// Rates every place of one turn (the way numbered `wayIndex`) that no turn of the same corner
// shape has rated, in the order of the search: the start column, then one left, one right, two
// left... and offers each to the sink.
template <bool kHardware, int kRows, int kColumns, typename Sink>
void SearchTurn(const SearchContext& x, const TurnWay& way, int wayIndex,
                const TurnColumns& columns, const TurnPlan& layout, std::int16_t* seenRows,
                Sink& sink) {
  // A copy of its own, which the compiler keeps in registers: nothing the search writes can
  // change it.
  const TurnPlan plan = layout;
  const Board& board = x.board;
  const Surface& s = x.surface;
  const PlayerPiece& piece = x.piece;
  const int left = way.reachLeft;
  const int right = way.reachRight;
  const TurnRating turnRating = RatingOfTurn<kRows, kColumns>(x, plan);
  // The rightmost column's mask bit at the start column; a shift to the right lowers it.
  const int startBit = board.width + 1 - piece.column - plan.right;
  const int high = columns.high;
  ColumnSums sums;
  SumColumns<kColumns>(s, plan, startBit - right, startBit + left, sums);
  const auto consider = [&](int shift) __attribute__((always_inline)) {
    const int column = piece.column + shift;
    const int b0 = startBit - shift;
    const int n = right - shift;
    const int top = sums.top[n];
    int row = top - high;
    // A piece that starts below an overhang falls as far as it fits, and lies below a block:
    // only the whole field tells what it leaves.
    const bool underOverhang = row < piece.row;
    if (underOverhang) row = DropRowOver(board, Shifted(way.masks, shift), piece.row, s.stackTop);
    if (seenRows != nullptr) {
      std::int16_t& seen = seenRows[column + way.left + 3];
      if (seen == row + way.up) return;
      seen = static_cast<std::int16_t>(row + way.up);
    }
    RatedPlace place;
    place.shift = shift;
    place.row = row;
    place.underOverhang = underOverhang;
    if (underOverhang) {
      const Features features =
          AssessOver<kHardware>(board, Shifted(way.masks, shift), row, s.stackTop);
      place.rating = Rate(features, x.weights);
      sink.OfferMeasured(wayIndex, place, features);
      return;
    }
    switch (RateResting<kHardware, kRows, kColumns>(x, plan, turnRating, b0, top, sums, n,
                                                    sink.Bound(), place.rating)) {
      case Resting::kRated: sink.Offer(wayIndex, place); return;
      case Resting::kBelow: return;
      case Resting::kGeneral: {
        const Features features =
            AssessOn<kHardware>(board, s, columns, column, Shifted(way.masks, shift), row);
        place.rating = Rate(features, x.weights);
        sink.OfferMeasured(wayIndex, place, features);
        return;
      }
    }
  };
  // Place j of the search: the start column, then one left, one right, two left... while both
  // sides reach, then the rest of the longer side.
  const int both = std::min(left, right);
  const int longer = left > right ? -1 : 1;
  for (int j = 0; j <= left + right; ++j) {
    const int steps = j <= 2 * both ? (j + 1) / 2 : j - both;
    consider(j > 2 * both ? longer * steps : (j & 1) != 0 ? -steps : steps);
  }
}

// Calls `of.template operator()<kRows, kColumns>()` for the size of the turn, which the measure
// of each place is unrolled for: kRows from its highest block to its lowest, kColumns that hold
// blocks.
template <typename Of>
decltype(auto) ForTurnSize(const TurnColumns& columns, Of&& of) {
  const auto withColumns = [&]<int kRows>() -> decltype(auto) {
    switch (columns.count) {
      case 1: return of.template operator()<kRows, 1>();
      case 2: return of.template operator()<kRows, 2>();
      case 3: return of.template operator()<kRows, 3>();
      default: return of.template operator()<kRows, 4>();
    }
  };
  switch (columns.low - columns.high) {
    case 0: return withColumns.template operator()<1>();
    case 1: return withColumns.template operator()<2>();
    case 2: return withColumns.template operator()<3>();
    default: return withColumns.template operator()<4>();
  }
}

// The move to a place that the search rated, with the features of the field it leaves. With
// the turn's plan a place rated resting is measured as RateResting rated it; without, as a
// landing (AssessOn).
template <bool kHardware>
Move MoveTo(const SearchContext& x, const TurnWay& way, const TurnColumns& columns,
            const RatedPlace& place, const Features* measured = nullptr,
            const TurnPlan* plan = nullptr) {
  Move move;
  move.found = true;
  move.turnSteps = way.steps;
  move.shift = place.shift;
  move.turn = way.turn;
  move.column = x.piece.column + place.shift;
  move.row = place.row;
  move.rating = place.rating;
  if (measured != nullptr) {
    move.features = *measured;
    return move;
  }
  const BoxMasks masks = Shifted(way.masks, place.shift);
  if (place.underOverhang) {
    move.features = AssessOver<kHardware>(x.board, masks, place.row, x.surface.stackTop);
  } else if (plan != nullptr) {
    move.features = ForTurnSize(columns, [&]<int kRows, int kColumns>() {
      return RestingFeatures<kHardware, kRows, kColumns>(x, *plan, move.column,
                                                         place.row + columns.high);
    });
  } else {
    move.features = AssessOn<kHardware>(x.board, x.surface, columns, move.column, masks, place.row);
  }
  return move;
}

// The search, with a look ahead at `next` (kLookahead) or without.
template <bool kHardware, bool kLookahead>
Move Choose(const Board& board, const PlayerPiece& piece, const PlayerPiece* next,
            const PlayerWeights& weights, MeasuredBoard& measured) {
  Move best;
  best.turn = piece.turn;
  best.column = piece.column;
  std::array<TurnWay, 4> ways;
  const FigureLayout& figure = LayoutOf(piece.shapes);
  const int wayCount = FindWays(board, piece, figure, ways);
  if (wayCount == 0) {
    // It cannot move; it falls while the row below is free, as the clock lets it.
    BoxMasks startMasks{};
    ShapeMasks(board, piece.shapes[piece.turn], piece.column, startMasks);
    int row = piece.row;
    while (FitsAt(board, startMasks, row + 1)) ++row;
    best.row = row;
    best.features = AssessOver<kHardware>(board, startMasks, row, StackTop(board));
    best.rating = Rate(best.features, weights);
    return best;
  }

  const Surface& surface = SurfaceOf<kHardware>(board, measured);
  const Features& field = surface.field;
  SearchContext context{board, surface, piece, weights,
                        field.rowTransitions * weights.rowTransitions +
                            field.columnTransitions * weights.columnTransitions +
                            field.holes * weights.holes + field.wellSums * weights.wellSums +
                            field.holeDepth * weights.holeDepth};
  RatedPlaces rated(ways, wayCount);
  std::array<TurnColumns, 4> columns;
  // Without a look ahead the best place; with one, the best few places by their own rating,
  // each then rated again by the next piece's best place after it.
  std::conditional_t<kLookahead, BestPlaces<16>, BestPlace> sink;
  for (int i = 0; i < wayCount; ++i) {
    const TurnWay& way = ways[i];
    const ShapeLayout& layout = figure.turns[way.turn];
    columns[i] = layout.columns;
    ForTurnSize(layout.columns, [&]<int kRows, int kColumns>() {
      SearchTurn<kHardware, kRows, kColumns>(context, way, i, layout.columns, layout.plan,
                                             rated.ofWay[i], sink);
    });
  }
  if constexpr (!kLookahead) {
    if (sink.way >= 0) {
      // Without a look ahead no other choice came between: the figure's layout still holds.
      best = MoveTo<kHardware>(context, ways[sink.way], columns[sink.way], sink.place,
                               sink.measured ? &sink.features : nullptr,
                               &figure.turns[ways[sink.way].turn].plan);
    }
  } else {
    // The piece's own share of its rating (its landing and the rows it removes) stays; the field
    // is rated as the next piece leaves it.
    std::int64_t bestTotal = std::numeric_limits<std::int64_t>::min();
    for (int c = 0; c < sink.count; ++c) {
      const auto& candidate = sink.best[c];
      const Move move =
          MoveTo<kHardware>(context, ways[candidate.way], columns[candidate.way], candidate.place);
      Board after = board;
      BoxMasks masks{};
      ShapeMasks(board, piece.shapes[move.turn], move.column, masks);
      LandOn(after, masks, move.row);
      const Features& f = move.features;
      const std::int64_t own =
          f.landingHalfRows * weights.landingHeight + 2 * f.erodedCells * weights.erodedCells;
      // The field it leaves is this one with a piece more: its surface is this one's, brought
      // up to date, unless the piece removes rows.
      MeasuredBoard afterMeasured = measured;
      const Move reply = Choose<kHardware, false>(after, *next, nullptr, weights, afterMeasured);
      // A next piece that cannot move ends the game.
      const std::int64_t total =
          own + (reply.found ? reply.rating : std::numeric_limits<std::int64_t>::min() / 4);
      if (total > bestTotal) {
        bestTotal = total;
        best = move;
      }
    }
  }
  return best;
}

// The board of this thread's last choice and its surface: the next choice is most often on the
// same board with one piece more.
thread_local MeasuredBoard lastMeasured;

// The search compiled twice: for processors with the bit count instruction, and for the others.
#if defined(__x86_64__) || defined(__i386__)
#define TUMBIX_COUNT_DISPATCH 1
Move ChooseWithInstruction(const Board& board, const PlayerPiece& piece, const PlayerPiece* next,
                           const PlayerWeights& weights) {
  return next != nullptr ? Choose<true, true>(board, piece, next, weights, lastMeasured)
                         : Choose<true, false>(board, piece, next, weights, lastMeasured);
}
#endif

Move ChooseInPlace(const Board& board, const PlayerPiece& piece, const PlayerPiece* next,
                   const PlayerWeights& weights) {
  return next != nullptr ? Choose<false, true>(board, piece, next, weights, lastMeasured)
                         : Choose<false, false>(board, piece, next, weights, lastMeasured);
}

// The count the processor can do, asked once.
const bool hardwareCount = [] {
#ifdef TUMBIX_COUNT_DISPATCH
  return __builtin_cpu_supports("popcnt") != 0;
#else
  return false;
#endif
}();

// Set by the tests through CountBitsInPlace.
thread_local bool countInPlace = false;

}  // namespace

bool HardwareBitCount() { return hardwareCount; }

void CountBitsInPlace(bool inPlace) { countInPlace = inPlace; }

PlayerPiece PlayerPieceOf(const FallingPiece& piece, const FigureRecord& figure) {
  PlayerPiece seen;
  seen.shapes = figure.turns;
  seen.turn = piece.turn;
  seen.column = piece.column;
  seen.row = piece.row;
  return seen;
}

Board BoardOf(const Playfield& field) {
  Board board;
  board.width = field.width;
  board.height = field.height;
  board.walls = field.walls;
  board.fullRow = field.fullRow;
  board.rows = field.rows;
  return board;
}

std::int64_t Rate(const Features& f, const PlayerWeights& w) {
  return f.landingHalfRows * w.landingHeight +
         2 * (f.erodedCells * w.erodedCells + f.rowTransitions * w.rowTransitions +
              f.columnTransitions * w.columnTransitions + f.holes * w.holes +
              f.wellSums * w.wellSums + f.holeDepth * w.holeDepth +
              f.rowsWithHoles * w.rowsWithHoles);
}

bool ShapeMasks(const Board& board, std::uint32_t shape, int column, BoxMasks& masks) {
  // Box column k stands on mask bit W + 1 - column - k, so a row byte's bit j (bit 3 is box
  // column 0) lands on bit j + shift.
  const int shift = board.width - column - 2;
  if (shift >= 0 && shift <= 28) {
    // The usual case: every row byte moves left, and no bit leaves the mask.
    std::uint32_t all = 0;
    for (int k = 0; k < 4; ++k) {
      masks[k] = ((shape >> (8 * (3 - k))) & 0x0F) << shift;
      all |= masks[k];
    }
    return (all & ~board.fullRow) == 0;
  }
  for (int k = 0; k < 4; ++k) {
    const std::uint32_t bits = (shape >> (8 * (3 - k))) & 0x0F;
    if (shift >= 32) {
      if (bits != 0) return false;
      masks[k] = 0;
    } else if (shift >= 0) {
      const std::uint64_t placed = std::uint64_t{bits} << shift;
      if ((placed & ~std::uint64_t{board.fullRow}) != 0) return false;
      masks[k] = static_cast<std::uint32_t>(placed);
    } else {
      if (-shift >= 4 ? bits != 0 : (bits & ((1u << -shift) - 1)) != 0) return false;
      masks[k] = -shift >= 4 ? 0 : bits >> -shift;
    }
  }
  return true;
}

bool FitsAt(const Board& board, const BoxMasks& masks, int row) {
  for (int k = 0; k < 4; ++k) {
    if (masks[k] == 0) continue;
    const int r = row + k;
    if (r < 0 || r >= kFieldRows || (masks[k] & board.rows[r]) != 0) return false;
  }
  return true;
}

int DropRow(const Board& board, const BoxMasks& masks, int row) {
  return DropRowOver(board, masks, row, StackTop(board));
}

int LowestBlockRow(const BoxMasks& masks) {
  int k = 3;
  while (k > 0 && masks[k] == 0) --k;
  return k;
}

Features Assess(const Board& board, const BoxMasks& masks, int row) {
  return AssessOver<false>(board, masks, row, StackTop(board));
}

int LandOn(Board& board, const BoxMasks& masks, int row) {
  return MergeAndRemove(board, board.rows, masks, row).rows;
}

Move ChooseMove(const Board& board, const PlayerPiece& piece, const PlayerPiece* next,
                const PlayerWeights& weights) {
#ifdef TUMBIX_COUNT_DISPATCH
  if (hardwareCount && !countInPlace) return ChooseWithInstruction(board, piece, next, weights);
#endif
  return ChooseInPlace(board, piece, next, weights);
}

std::vector<Place> AllPlaces(const Board& board, const PlayerPiece& piece) {
  std::vector<Place> places;
  std::array<TurnWay, 4> ways{};
  const int wayCount = FindWays(board, piece, LayoutOf(piece.shapes), ways);
  for (int i = 0; i < wayCount; ++i) {
    int left = 0;
    int right = 0;
    ShiftStepByStep(board, ways[i], piece.row, left, right);
    // The order of the search: the start column, then one left, one right, two left...
    for (int step = 0; step <= 2 * std::max(left, right); ++step) {
      const int shift = step % 2 == 1 ? -(step + 1) / 2 : step / 2;
      if (shift < -left || shift > right) continue;
      Place place;
      place.turnSteps = ways[i].steps;
      place.shift = shift;
      place.turn = ways[i].turn;
      place.column = piece.column + shift;
      const BoxMasks masks = Shifted(ways[i].masks, shift);
      place.row = DropRow(board, masks, piece.row);
      place.features = Assess(board, masks, place.row);
      places.push_back(place);
    }
  }
  return places;
}
