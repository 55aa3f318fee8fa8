// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "engine/random.h"

namespace {

TEST(Random, GivesTheCStandardExampleSequence) {
  SeedRandom(1);
  const std::vector<std::int32_t> expected{16838, 5758, 10113, 17515, 31051};
  std::vector<std::int32_t> drawn;
  for (std::size_t i = 0; i < expected.size(); ++i) drawn.push_back(NextRandom());
  EXPECT_EQ(drawn, expected);
}

TEST(Random, SameSeedSameSequence) {
  SeedRandom(20240611);
  std::vector<std::int32_t> first;
  for (int i = 0; i < 100; ++i) first.push_back(NextRandom());
  SeedRandom(20240611);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(NextRandom(), first[i]) << "draw " << i;
}

TEST(Random, StaysWithinFifteenBits) {
  SeedRandom(7);
  // Each extreme starts at the opposite end of the range, so both checks pass only if 0 and
  // kRandomMax are really drawn and nothing falls outside them.
  std::int32_t lowest = kRandomMax;
  std::int32_t highest = 0;
  for (int i = 0; i < 200000; ++i) {
    const std::int32_t r = NextRandom();
    lowest = std::min(lowest, r);
    highest = std::max(highest, r);
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, kRandomMax);
}

// The product n * r must not overflow 32 bits even for the largest n the engine could use.
TEST(Random, ScalesIntoZeroToNMinusOne) {
  for (std::int32_t n : {1, 3, 4, 29, 255, 65535}) {
    SeedRandom(static_cast<std::uint32_t>(n));
    bool sawTop = false;
    for (int i = 0; i < 20000; ++i) {
      const std::int32_t value = Random(n);
      ASSERT_GE(value, 0) << "n " << n;
      ASSERT_LT(value, n) << "n " << n;
      sawTop = sawTop || value == n - 1;
    }
    // The top value is demanded only where a draw can reach it. For n = 65535 the largest draw,
    // 32767, gives 32767 * 65535 / 32768 = 65533, so n - 1 = 65534 never comes.
    if (n <= 255) {
      EXPECT_TRUE(sawTop) << "n " << n;
    }
  }
}

TEST(Random, ScalesTheDrawnValue) {
  SeedRandom(1);
  EXPECT_EQ(Random(4), 16838 * 4 / 32768);   // 2
  // This draw tells scaling from a remainder: 5758 * 12 / 32768 is 2, while 5758 % 12 is 10. For 4
  // both ways give 2.
  EXPECT_EQ(Random(12), 5758 * 12 / 32768);  // 2
  EXPECT_EQ(Random(0), 0);
}

}  // namespace
