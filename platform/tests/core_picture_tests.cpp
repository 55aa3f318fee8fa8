// SPDX-License-Identifier: GPL-3.0-or-later
// Flat pictures: a window of one colour keeps no pixels, a screen picture at the screen's
// resolution is kept only where text needs one, and the screen shows the same pixels as it
// would with every picture kept whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/tests/core_fixture.h"
#include "resources/resources.h"

namespace core_test {
namespace {

constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr int kWidth = 194;
constexpr int kHeight = 120;

void Block(HWND window, const char* bitmap, int x, int y) {
  HDC dc = GetDC(window);
  HBITMAP block = LoadBitmap(ProgramInstance(), bitmap);
  HDC memory = CreateCompatibleDC(dc);
  SelectObject(memory, block);
  BitBlt(dc, x, y, 16, 16, memory, 0, 0, SRCCOPY);
  DeleteDC(memory);
  DeleteObject(block);
  ReleaseDC(window, dc);
}

void Text(HWND window, int x, int y, const char* text) {
  HDC dc = GetDC(window);
  TextOut(dc, x, y, text, -1);
  ReleaseDC(window, dc);
}

void FillAll(HWND window, int stockBrush) {
  HDC dc = GetDC(window);
  RECT all;
  GetClientRect(window, &all);
  FillRect(dc, &all, GetStockObject(stockBrush));
  ReleaseDC(window, dc);
}

// What is drawn into a fresh light grey window of kWidth by kHeight, and the number of colours at
// least that the screen then shows (so that a picture that failed to show cannot pass).
struct Drawing {
  const char* name;
  std::function<void(HWND)> draw;
  std::size_t colours;
};

const std::vector<Drawing>& Drawings() {
  static const std::vector<Drawing> drawings = {
      {"nothing but the class colour", [](HWND) {}, 1},
      {"a block", [](HWND w) { Block(w, "REDBLOCK", 32, 48); }, 3},
      {"text", [](HWND w) { Text(w, 4, 60, "Wag 8"); }, 3},
      {"text, then a fill of everything, then a block",
       [](HWND w) {
         Text(w, 4, 60, "Wag 8");
         FillAll(w, WHITE_BRUSH);
         Block(w, "BLUEBLOCK", 0, 0);
       },
       3},
      {"a fill of everything in black", [](HWND w) { FillAll(w, BLACK_BRUSH); }, 1},
      {"text scrolled up",
       [](HWND w) {
         Text(w, 4, 60, "Wag 8");
         ScrollWindow(w, 0, -30, nullptr, nullptr);
       },
       3},
      {"a block, then grown",
       [](HWND w) {
         Block(w, "GREENBLOCK", 170, 100);
         MoveWindow(w, 15, 15, kWidth + 30, kHeight + 20, FALSE);
       },
       3},
      {"black everywhere, then grown",
       [](HWND w) {
         FillAll(w, BLACK_BRUSH);
         MoveWindow(w, 15, 15, kWidth + 30, kHeight + 20, FALSE);
       },
       2},
      {"a block copied from a flat window",
       [](HWND w) {
         HDC dc = GetDC(w);
         HDC memory = CreateCompatibleDC(dc);
         HBITMAP bitmap = CreateCompatibleBitmap(dc, 40, 40);  // black, never drawn into
         SelectObject(memory, bitmap);
         BitBlt(dc, 10, 10, 40, 40, memory, 0, 0, SRCCOPY);
         DeleteDC(memory);
         DeleteObject(bitmap);
         ReleaseDC(w, dc);
       },
       2},
  };
  return drawings;
}

class FlatPictureTest : public CoreTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    RegisterResources(ImageResources());
    platform_test::SetScreenScale(GetParam());
  }

  // A light grey window, painted by the loop, with `draw` drawn into it.
  HWND Draw(const std::function<void(HWND)>& draw) {
    main_ = TopLevel(400, 300);
    HWND view = Child(main_, 15, 15, kWidth, kHeight, 0, kGreyClass);
    platform_test::ProcessPending();
    draw(view);
    platform_test::ProcessPending();
    return view;
  }

  // What the screen shows of the window after `draw`: with every picture kept whole or not.
  std::vector<std::uint32_t> Shown(const std::function<void(HWND)>& draw, bool keepEveryPicture) {
    platform_test::KeepEveryPicture(keepEveryPicture);
    HWND view = Draw(draw);
    std::vector<std::uint32_t> shown = platform_test::ShownClientPixels(view, GetParam());
    DestroyWindow(main_);
    platform_test::KeepEveryPicture(false);
    return shown;
  }

  HWND main_ = nullptr;
};

TEST_P(FlatPictureTest, ScreenShowsThePixelsOfWholePictures) {
  for (const Drawing& drawing : Drawings()) {
    SCOPED_TRACE(drawing.name);
    const std::vector<std::uint32_t> whole = Shown(drawing.draw, true);
    const std::vector<std::uint32_t> flat = Shown(drawing.draw, false);
    ASSERT_FALSE(whole.empty());
    EXPECT_TRUE(whole == flat) << "the pictures differ";
    const std::set<std::uint32_t> colours(whole.begin(), whole.end());
    EXPECT_GE(colours.size(), drawing.colours);
    EXPECT_FALSE(colours.contains(0xFFFF00FF)) << "part of the window was not shown";
  }
}

// Bytes of a picture of the window's client area at the program's pixels.
long PictureOf(int width, int height) { return long(width) * height * 4; }

TEST_P(FlatPictureTest, WindowOfOneColourKeepsNoPixels) {
  HWND view = Draw([](HWND) {});
  EXPECT_EQ(platform_test::PictureBytes(view), 0);
  EXPECT_EQ(platform_test::ClientPixel(view, 0, 0), kGrey);
  EXPECT_EQ(platform_test::ClientPixel(view, kWidth - 1, kHeight - 1), kGrey);
  HDC dc = GetDC(view);
  EXPECT_EQ(GetPixel(dc, 100, 50), kGrey);
  ReleaseDC(view, dc);
  FillAll(main_, BLACK_BRUSH);
  EXPECT_EQ(platform_test::PictureBytes(main_), 0);
  EXPECT_EQ(platform_test::ClientPixel(main_, 5, 5), RGB(0, 0, 0));
}

// Blocks alone are squares on the screen, which the client widget makes as it shows the
// picture: only text needs a screen picture of its own.
TEST_P(FlatPictureTest, OnlyTextKeepsAScreenPicture) {
  const int scale = GetParam();
  HWND view = Draw([](HWND w) { Block(w, "REDBLOCK", 32, 48); });
  EXPECT_EQ(platform_test::PictureBytes(view), PictureOf(kWidth, kHeight));
  EXPECT_EQ(platform_test::ClientPixel(view, 40, 56), RGB(255, 0, 0));
  Text(view, 4, 80, "Wag 8");
  EXPECT_EQ(platform_test::PictureBytes(view),
            PictureOf(kWidth, kHeight) * (scale > 1 ? 1 + scale * scale : 1));
  FillAll(view, WHITE_BRUSH);
  EXPECT_EQ(platform_test::PictureBytes(view), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, FlatPictureTest, testing::Values(1, 2, 3));

}  // namespace
}  // namespace core_test
