// SPDX-License-Identifier: GPL-3.0-or-later
// The pseudo-random generator of the game: a 15-bit linear congruential generator in the roles
// of the C library's srand and rand. The C library's own rand() may give values up to 2^31 - 1
// on this system, which would overflow the 32-bit product in Random(n); this one always gives
// 0 to 32767 and, seeded alike, the same sequence everywhere. The game draws from one sequence;
// the playtest gives each of its games a sequence of its own.
#pragma once

#include <cstdint>
#include <optional>

// The largest value a sequence gives.
inline constexpr std::int32_t kRandomMax = 32767;

// One sequence of pseudo-random numbers; seeded alike, two sequences give the same numbers.
class RandomSequence {
 public:
  // 1 is the C library's state before any seeding.
  explicit RandomSequence(std::uint32_t seed = 1) : state_(seed) {}

  // Restarts the sequence.
  void Seed(std::uint32_t seed) { state_ = seed; }
  // The next value, 0 to 32767.
  std::int32_t Next();
  // A value from 0 to n - 1: (n * r) / 32768 in 32-bit arithmetic, r = Next(). For n from 0
  // to 65535 the product stays within 32 bits.
  std::int32_t Below(std::int32_t n) { return (n * Next()) / (kRandomMax + 1); }

 private:
  std::uint32_t state_;
};

// The game's sequence; start-up seeds it once with the time, tests with fixed seeds.
RandomSequence& GameRandom();

// The game's sequence: restart it, its next value, and a value from 0 to n - 1.
void SeedRandom(std::uint32_t seed);
std::int32_t NextRandom();
std::int32_t Random(std::int32_t n);

// The seed every game is played with when one is given (--seed, or the `seed` setting); without
// one, each game gets a fresh seed of its own.
extern std::optional<std::uint32_t> fixedGameSeed;
// The seed for the next game: the fixed one, or a fresh one.
std::uint32_t NextGameSeed();
