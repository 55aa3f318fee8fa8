// SPDX-License-Identifier: GPL-3.0-or-later
// What the layer's core tests share: a window class whose procedure records the messages it
// gets, and a fixture that starts each test from a clean layer.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"
#include "platform/test_hooks/test_hooks.h"

namespace core_test {

// One message as a recording window saw it.
struct Seen {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  RECT paint;  // WM_PAINT: the rectangle BeginPaint gave
};

// The procedure of class "CoreTest" records every message but WM_NCHITTEST, WM_ERASEBKGND and
// WM_GETTEXT*, paints with BeginPaint/EndPaint, and answers WM_NCHITTEST with HTTRANSPARENT when
// its window word 0 is kTransparent. It has 4 bytes of window words and a white background.
inline constexpr WORD kTransparent = 1;
inline constexpr const char* kClass = "CoreTest";
inline constexpr const char* kGreyClass = "CoreTestGrey";  // the same with a light grey brush

std::vector<Seen>& Log();
std::vector<UINT> Messages(HWND hwnd);  // the numbers of what `hwnd` saw, in order
int CountOf(HWND hwnd, UINT message);

// Registers a class with just a procedure (a second registration fails, which is harmless);
// gives RegisterClass's answer.
ATOM RegisterProcedure(const char* className, WNDPROC proc);

HWND TopLevel(int width = 300, int height = 200);
HWND Child(HWND parent, int x, int y, int width, int height, DWORD style = WS_BORDER,
           const char* className = kClass);

class CoreTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace core_test
