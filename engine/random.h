// SPDX-License-Identifier: GPL-3.0-or-later
// The one pseudo-random generator of the game: a 15-bit linear congruential generator in the
// roles of the C library's srand and rand. The C library's own rand() may give values up to
// 2^31 - 1 on this system, which would overflow the 32-bit product in Random(n); this one
// always gives 0 to 32767 and, seeded alike, the same sequence everywhere.
#pragma once

#include <cstdint>

// The largest value NextRandom gives.
inline constexpr std::int32_t kRandomMax = 32767;

// Restarts the sequence; start-up seeds it once with the time, tests with fixed seeds.
void SeedRandom(std::uint32_t seed);

// The next value of the sequence, 0 to 32767.
std::int32_t NextRandom();

// A value from 0 to n - 1: (n * r) / 32768 in 32-bit arithmetic, r = NextRandom(). For n
// from 0 to 65535 the product stays within 32 bits.
std::int32_t Random(std::int32_t n);
