// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/random.h"

namespace {
// The state of the generator; 1 is the C library's state before any seeding.
std::uint32_t randomState = 1;
}  // namespace

void SeedRandom(std::uint32_t seed) { randomState = seed; }

std::int32_t NextRandom() {
  // The multiplier and increment of the C standard's example generator; unsigned arithmetic
  // wraps modulo 2^32, and bits 16 to 30 of the state are the result.
  randomState = randomState * 1103515245u + 12345u;
  return static_cast<std::int32_t>((randomState / 65536u) % 32768u);
}

std::int32_t Random(std::int32_t n) { return (n * NextRandom()) / (kRandomMax + 1); }
