// SPDX-License-Identifier: GPL-3.0-or-later
// The seven four-block figures in their four turns, as a small figure set for the engine's
// tests and benchmarks. Sorted by level: the bar, the square, the T and the S of level 1, the
// Z of level 2, the L of level 3 and the J of level 5. A figure's points in turn t are
// 10 * figure number + t, so that a test can tell which turn a piece scored for.
#pragma once

#include <cstdint>
#include <vector>

#include "figures/figure_set.h"

// Figure numbers (from 1) of the set.
enum TestFigure : std::uint8_t { kBar = 1, kSquare, kTee, kEss, kZed, kEll, kJay };
inline constexpr std::uint8_t kTestFigureCount = 7;

inline std::vector<FigureRecord> TestFigureRecords() {
  struct Shape {
    std::uint16_t level;
    std::uint32_t turns[4];
  };
  // Turn masks: four row bytes, box row 0 in the high byte; bit 3 of a byte is box column 0.
  static constexpr Shape kShapes[kTestFigureCount] = {
      {1, {0x000F0000, 0x02020202, 0x00000F00, 0x04040404}},
      {1, {0x06060000, 0x06060000, 0x06060000, 0x06060000}},
      {1, {0x0E040000, 0x040C0400, 0x040E0000, 0x04060400}},
      {1, {0x060C0000, 0x080C0400, 0x060C0000, 0x080C0400}},
      {2, {0x0C060000, 0x040C0800, 0x0C060000, 0x040C0800}},
      {3, {0x0E080000, 0x0C040400, 0x020E0000, 0x04040600}},
      {5, {0x0E020000, 0x04040C00, 0x080E0000, 0x06040400}},
  };
  std::vector<FigureRecord> records(kTestFigureCount);
  for (int f = 0; f < kTestFigureCount; ++f) {
    records[f].level = kShapes[f].level;
    for (int t = 0; t < 4; ++t) {
      records[f].turns[t] = kShapes[f].turns[t];
      records[f].points[t] = static_cast<std::int16_t>(10 * (f + 1) + t);
    }
  }
  return records;
}

// Installs the set as the game's figure set.
inline void UseTestFigures() {
  gameFigures.records = TestFigureRecords();
  gameFigures.count = kTestFigureCount;
}
