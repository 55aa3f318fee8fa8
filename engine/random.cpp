// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/random.h"

#include <random>

std::int32_t RandomSequence::Next() {
  // The multiplier and increment of the C standard's example generator; unsigned arithmetic
  // wraps modulo 2^32, and bits 16 to 30 of the state are the result.
  state_ = state_ * 1103515245u + 12345u;
  return static_cast<std::int32_t>((state_ / 65536u) % 32768u);
}

RandomSequence& GameRandom() {
  static RandomSequence sequence;
  return sequence;
}

void SeedRandom(std::uint32_t seed) { GameRandom().Seed(seed); }

std::int32_t NextRandom() { return GameRandom().Next(); }

std::int32_t Random(std::int32_t n) { return GameRandom().Below(n); }

std::optional<std::uint32_t> fixedGameSeed;

std::uint32_t NextGameSeed() {
  if (fixedGameSeed) return *fixedGameSeed;
  static std::random_device source;
  return source();
}
