// SPDX-License-Identifier: GPL-3.0-or-later
// The value windows: the number is kept in word 0, centred, and repainted only when it changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "base/game_messages.h"
#include "views/tests/view_fixture.h"

namespace view_test {
namespace {

class ValueWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    platform_test::Reset();
    RegisterOnce();
    parent_ = CreateWindow("TestField", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, 0,
                           ProgramInstance(), nullptr);
    value_ = CreateWindow("Values", "Score", WS_CHILD | WS_VISIBLE | WS_CAPTION, 2, 272, 80, 80,
                          parent_, 0, ProgramInstance(), nullptr);
    ASSERT_NE(value_, nullptr);
    platform_test::ProcessPending();
  }
  void TearDown() override { platform_test::Reset(); }

  // The box around every pixel that is not white.
  RECT InkBox() const {
    RECT client;
    GetClientRect(value_, &client);
    // Starts inside out, so a window with no ink gives left greater than right; the tests check
    // left < right to catch that.
    RECT box{client.right, client.bottom, -1, -1};
    for (int y = 0; y < client.bottom; ++y) {
      for (int x = 0; x < client.right; ++x) {
        if (platform_test::ClientPixel(value_, x, y) == kWhite) continue;
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        // The extra 1 makes right and bottom exclusive, as in any RECT: a single dark pixel at (5,
        // 7) gives the box 5, 7, 6, 8.
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
    }
    return box;
  }

  HWND parent_ = nullptr;
  HWND value_ = nullptr;
};

TEST_F(ValueWindowTest, NumberIsCentredByItsCharacterCount) {
  TEXTMETRIC metrics;
  HDC dc = GetDC(value_);
  GetTextMetrics(dc, &metrics);
  RECT client;
  GetClientRect(value_, &client);
  // Mirrors the arithmetic in the window's WM_CREATE handling, integer division included, so the
  // two must change together.
  const int top = (client.bottom - metrics.tmHeight - metrics.tmExternalLeading) / 2;

  struct Case {
    WORD value;
    const char* text;
  };
  // Zero is already shown, so its send returns early and the ink checked is from the first paint.
  // 65535 is the largest value a WORD holds.
  for (Case c : {Case{0, "0"}, Case{65535, "65535"}, Case{1024, "1024"}}) {
    SCOPED_TRACE(c.text);
    SendMessage(value_, GM_SETVALUE, c.value, 0);
    EXPECT_EQ(GetWindowWord(value_, 0), c.value);
    const int length = static_cast<int>(std::strlen(c.text));
    // The start comes from the average character width but the end from the measured extent. In a
    // client 78 wide with an average of 8, "1024" starts at (78 - 32) / 2 = 23.
    const int x = (client.right - length * metrics.tmAveCharWidth) / 2;
    const int width = LOWORD(GetTextExtent(dc, c.text, length));
    // The ink of the digits lies in the text's cell, which starts at the centred place.
    const RECT ink = InkBox();
    ASSERT_LT(ink.left, ink.right) << "nothing was drawn";
    EXPECT_GE(ink.left, x);
    EXPECT_LE(ink.right, x + width);
    EXPECT_GE(ink.top, top);
    EXPECT_LE(ink.bottom, top + metrics.tmHeight);
  }
  ReleaseDC(value_, dc);
}

TEST_F(ValueWindowTest, StartsAtZeroShowingZero) {
  EXPECT_EQ(GetWindowWord(value_, 0), 0);
  const RECT ink = InkBox();
  EXPECT_LT(ink.left, ink.right);
}

TEST_F(ValueWindowTest, SameNumberAgainPaintsNothing) {
  SendMessage(value_, GM_SETVALUE, 42, 0);
  platform_test::ResetCounts();
  SendMessage(value_, GM_SETVALUE, 42, 0);
  EXPECT_EQ(platform_test::Counts().pixels, 0);
  EXPECT_EQ(platform_test::Counts().textOuts, 0);
  // An empty update rectangle shows that no paint was merely put off until later.
  const RECT pending = platform_test::UpdateRect(value_);
  EXPECT_EQ(pending.right - pending.left, 0);

  // A new number is on the screen when the send returns.
  SendMessage(value_, GM_SETVALUE, 43, 0);
  // No pending messages are processed before this check, so the one text output must have happened
  // inside the send.
  EXPECT_EQ(platform_test::Counts().textOuts, 1);
  EXPECT_EQ(GetWindowWord(value_, 0), 43);
}

}  // namespace
}  // namespace view_test
