// SPDX-License-Identifier: GPL-3.0-or-later
// Looks at 16 by 16 blocks as they landed in windows and bitmaps, pixel for pixel.
#pragma once

#include "platform/test_hooks/test_hooks.h"

// Calls `pixel(x, y, colour)` for each pixel of the bitmap's 16 by 16 block until it gives false;
// gives whether all gave true.
template <typename Check>
bool EveryBlockPixel(HBITMAP bitmap, Check pixel) {
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  bool all = true;
  for (int y = 0; y < 16 && all; ++y)
    for (int x = 0; x < 16 && all; ++x) all = pixel(x, y, GetPixel(memory, x, y));
  SelectObject(memory, previous);
  DeleteDC(memory);
  return all;
}

// True when both bitmaps have the same 16 by 16 pixels.
inline bool SameBlock(HBITMAP a, HBITMAP b) {
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(memory, b);
  const bool same = EveryBlockPixel(
      a, [&](int x, int y, COLORREF colour) { return GetPixel(memory, x, y) == colour; });
  SelectObject(memory, previous);
  DeleteDC(memory);
  return same;
}

// True when the window's client area shows the named bitmap's block with its top-left pixel at
// (x, y).
inline bool WindowShowsBlock(HWND window, int x, int y, const char* bitmapName) {
  HBITMAP block = LoadBitmap(ProgramInstance(), bitmapName);
  const bool shown = EveryBlockPixel(block, [&](int i, int j, COLORREF colour) {
    return platform_test::ClientPixel(window, x + i, y + j) == colour;
  });
  DeleteObject(block);
  return shown;
}
