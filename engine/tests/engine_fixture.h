// SPDX-License-Identifier: GPL-3.0-or-later
// The stage for the engine's tests: a small figure set of the seven four-block figures, a
// playfield of a chosen size, and the windows the engine talks to. The playground, the next
// window and the field window are windows of a recording class; the level, lines and score
// windows are real value windows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/falling_piece.h"
#include "engine/tests/test_figures.h"
#include "figures/figure_set.h"
#include "platform/platform.h"

// A message that reached a recording window.
struct Recorded {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets the field's size and wall masks and empties it, as the field window does.
  void UseField(int width, int height);
  // The values of the level, lines and score windows.
  void SetLevel(WORD level);
  void SetLines(WORD lines);
  void SetScore(WORD score);
  WORD Level() const;
  WORD Lines() const;
  WORD Score() const;

  // Makes the piece in play from a figure in a turn, at the top middle of the field.
  void Spawn(std::uint8_t figure, std::uint8_t turn);
  // Fills the visible row y completely except for the visible columns in `gaps`.
  void FillRowExcept(int y, std::vector<int> gaps, std::uint16_t colour = 9);
  // The number of recorded messages of that kind (to any recording window).
  int CountOf(UINT message) const;
  // The recorded messages, forgotten between tests.
  std::vector<Recorded>& Messages() const;

  // The field window: a recording window that also keeps W and H in its words 0 and 2.
  HWND parent_ = nullptr;
};

// Mask of the visible columns v of a field of width W (bit W - v each).
std::uint32_t ColumnBits(int width, std::initializer_list<int> columns);
