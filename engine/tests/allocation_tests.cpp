// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's operations allocate no memory: every global allocation of this test program is
// counted, and the count must not change across a game's moves, landings with row removal and
// the preparation of every level. The engine's windows are 0 here, so that every call into the
// windowing layer returns at once and only the engine's own work is counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "base/window_handles.h"
#include "engine/falling_piece.h"
#include "engine/game_state.h"
#include "engine/landing.h"
#include "engine/levels.h"
#include "engine/playfield.h"
#include "engine/random.h"
#include "engine_fixture.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// None of them is inlined, so that the compiler does not pair the new expressions it sees
// with malloc() and free().
[[gnu::noinline]] void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

class EngineAllocations : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    fieldWindow = playground = nextWindow = levelWindow = linesWindow = scoreWindow = nullptr;
    allowedFigures = kTestFigureCount;
  }
};

TEST_F(EngineAllocations, CounterSeesAnAllocation) {
  const long before = allocations.load();
  auto probe = std::make_unique<int>(7);
  EXPECT_GT(allocations.load(), before);
  EXPECT_EQ(*probe, 7);
}

TEST_F(EngineAllocations, MovesLandingsAndRowRemovalAllocateNothing) {
  FillRowExcept(19, {6});
  FillRowExcept(18, {6});
  const long before = allocations.load();
  nextFigure = kBar - 1;
  ChooseNextFigure();
  NewPiece();
  MoveLeft();
  MoveRight();
  TurnPiece(true);
  TurnPiece(false);
  bool landed = false;
  StepDown(landed);
  Spawn(kBar, 1);  // the vertical bar into the gap of column 6
  DropPiece();
  StepDown(landed);
  StepDown(landed);
  const long after = allocations.load();
  EXPECT_TRUE(landed);
  EXPECT_EQ(playfield.rows[22], playfield.walls | ColumnBits(12, {6})) << "two rows removed";
  EXPECT_EQ(after - before, 0);
}

TEST_F(EngineAllocations, PreparingEveryLevelAllocatesNothing) {
  long total = 0;
  for (WORD level = 0; level < kLevelCount; ++level) {
    const long before = allocations.load();
    PrepareLevel(level);
    total += allocations.load() - before;
  }
  EXPECT_EQ(total, 0);
  EXPECT_NE(playfield.rows[22], playfield.walls) << "the last level placed its stacks";
}

}  // namespace
