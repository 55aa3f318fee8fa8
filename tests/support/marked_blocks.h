// SPDX-License-Identifier: GPL-3.0-or-later
// Block bitmaps for tests that look at painted pixels: 16 by 16, solid red or blue but for a
// black top-left pixel, so that a block drawn one pixel off its place is caught.
#pragma once

#include "platform/platform.h"

namespace test_blocks {

inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kMarker = RGB(0, 0, 0);

inline const char* const kRedXpm[] = {
    "16 16 2 1",        "r c #FF0000",      "k c #000000",      "krrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrr",
};
inline const char* const kBlueXpm[] = {
    "16 16 2 1",        "b c #0000FF",      "k c #000000",      "kbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbb", "bbbbbbbbbbbbbbbb", "bbbbbbbbbbbbbbbb", "bbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbb", "bbbbbbbbbbbbbbbb", "bbbbbbbbbbbbbbbb", "bbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbb", "bbbbbbbbbbbbbbbb", "bbbbbbbbbbbbbbbb", "bbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbb", "bbbbbbbbbbbbbbbb", "bbbbbbbbbbbbbbbb", "bbbbbbbbbbbbbbbb",
};

}  // namespace test_blocks
