// SPDX-License-Identifier: GPL-3.0-or-later
// Painting: block copies and fills on exact pixels, the background erase of the update
// rectangle, scrolling, text, the bitmaps, and the backing image that the screen shows.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/tests/core_fixture.h"
#include "resources/resources.h"

namespace core_test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The picture of the table's bitmap of that name, or nullptr.
const char* const* FindBitmap(const ResourceTables& tables, const char* name) {
  for (const ImageResource& image : tables.bitmaps)
    if (std::string(image.name) == name) return image.xpm;
  return nullptr;
}

class PaintingTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    RegisterResources(ImageResources());
    main_ = TopLevel(400, 400);
    // A playground of 12 by 20 cells: 192 by 320 pixels inside a one-pixel border.
    view_ = Child(main_, 15, 15, 194, 322, WS_BORDER, kGreyClass);
    platform_test::ProcessPending();
    platform_test::ResetCounts();
    Log().clear();
  }

  // Copies a 16 by 16 bitmap to (x, y) of the window as the block painters do.
  void PaintBlock(HDC target, const char* bitmap, int x, int y) {
    HBITMAP block = LoadBitmap(ProgramInstance(), bitmap);
    ASSERT_NE(block, nullptr) << bitmap;
    HDC memory = CreateCompatibleDC(target);
    SelectObject(memory, block);
    BitBlt(target, x, y, 16, 16, memory, 0, 0, SRCCOPY);
    DeleteDC(memory);
    DeleteObject(block);
  }

  HWND main_ = nullptr;
  HWND view_ = nullptr;
};

TEST_F(PaintingTest, FirstPaintErasesTheWholeClientAreaWithTheClassBrush) {
  EXPECT_EQ(platform_test::ClientPixel(view_, 0, 0), kGrey);
  EXPECT_EQ(platform_test::ClientPixel(view_, 191, 319), kGrey);
  EXPECT_EQ(platform_test::ClientPixel(view_, 192, 0), CLR_INVALID);
  EXPECT_EQ(platform_test::ClientPixel(main_, 0, 0), kWhite);
}

TEST_F(PaintingTest, BitBltOfABlockLandsOnExactPixels) {
  HDC dc = GetDC(view_);
  PaintBlock(dc, "REDBLOCK", 32, 48);
  ReleaseDC(view_, dc);
  EXPECT_EQ(platform_test::ClientPixel(view_, 32, 48), kWhite);          // light top-left edge
  EXPECT_EQ(platform_test::ClientPixel(view_, 40, 56), RGB(255, 0, 0));  // the face
  EXPECT_EQ(platform_test::ClientPixel(view_, 47, 63), RGB(128, 0, 0));  // dark bottom-right edge
  for (POINT outside : {POINT{31, 48}, POINT{48, 48}, POINT{32, 47}, POINT{32, 64}})
    EXPECT_EQ(platform_test::ClientPixel(view_, outside.x, outside.y), kGrey)
        << outside.x << "," << outside.y;
  EXPECT_EQ(platform_test::Counts().bitBlts, 1);
  EXPECT_EQ(platform_test::Counts().pixels, 256);
}

TEST_F(PaintingTest, BitBltIsClippedToTheClientArea) {
  HDC dc = GetDC(view_);
  PaintBlock(dc, "BLUEBLOCK", 184, -8);
  ReleaseDC(view_, dc);
  EXPECT_EQ(platform_test::ClientPixel(view_, 191, 7), RGB(0, 0, 128));
  EXPECT_EQ(platform_test::Counts().pixels, 8 * 8);
}

TEST_F(PaintingTest, PatBltFillsWithTheSelectedBrush) {
  HDC dc = GetDC(view_);
  HGDIOBJ previous = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(previous, GetStockObject(WHITE_BRUSH));
  PatBlt(dc, 16, 16, 16, 16, PATCOPY);
  SelectObject(dc, previous);
  ReleaseDC(view_, dc);
  EXPECT_EQ(platform_test::ClientPixel(view_, 16, 16), kBlack);
  EXPECT_EQ(platform_test::ClientPixel(view_, 31, 31), kBlack);
  EXPECT_EQ(platform_test::ClientPixel(view_, 32, 31), kGrey);
  EXPECT_EQ(platform_test::ClientPixel(view_, 15, 16), kGrey);
  EXPECT_EQ(platform_test::Counts().patBlts, 1);
}

TEST_F(PaintingTest, PaintErasesOnlyTheUpdateRectangleAndClipsTheProcedure) {
  HDC dc = GetDC(view_);
  RECT all{0, 0, 192, 320};
  FillRect(dc, &all, GetStockObject(BLACK_BRUSH));
  ReleaseDC(view_, dc);
  RECT cell{16, 0, 32, 16};
  InvalidateRect(view_, &cell, TRUE);
  platform_test::ProcessPending();
  ASSERT_EQ(CountOf(view_, WM_PAINT), 1);
  EXPECT_EQ(platform_test::ClientPixel(view_, 16, 0), kGrey);
  EXPECT_EQ(platform_test::ClientPixel(view_, 31, 15), kGrey);
  EXPECT_EQ(platform_test::ClientPixel(view_, 32, 0), kBlack);
  EXPECT_EQ(platform_test::ClientPixel(view_, 16, 16), kBlack);
}

// Removing a row scrolls the rows above it down by one: the pixels move, and only the strip at
// the top needs painting.
TEST_F(PaintingTest, ScrollWindowMovesPixelsAndInvalidatesTheUncoveredStrip) {
  HDC dc = GetDC(view_);
  for (int row = 0; row < 20; ++row) {
    HBRUSH brush = CreateSolidBrush(RGB(BYTE(row * 10), 50, 100));
    RECT band{0, row * 16, 192, row * 16 + 16};
    FillRect(dc, &band, brush);
    DeleteObject(brush);
  }
  ReleaseDC(view_, dc);
  RECT r{0, 0, 192, 288};
  ScrollWindow(view_, 0, 16, &r, &r);
  EXPECT_EQ(platform_test::ClientPixel(view_, 5, 16), RGB(0, 50, 100));       // row 0 is now row 1
  EXPECT_EQ(platform_test::ClientPixel(view_, 191, 287), RGB(160, 50, 100));  // row 16 now row 17
  EXPECT_EQ(platform_test::ClientPixel(view_, 0, 288), RGB(180, 50, 100));    // outside: untouched
  RECT invalid = platform_test::UpdateRect(view_);
  EXPECT_EQ(invalid.left, 0);
  EXPECT_EQ(invalid.top, 0);
  EXPECT_EQ(invalid.right, 192);
  EXPECT_EQ(invalid.bottom, 16);
  EXPECT_EQ(platform_test::Counts().scrolls, 1);
  platform_test::ProcessPending();
  EXPECT_EQ(platform_test::ClientPixel(view_, 5, 0), kGrey);  // repainted from the class brush
}

TEST_F(PaintingTest, ScrollWindowCarriesAPendingUpdateAlong) {
  RECT band{0, 32, 192, 48};
  InvalidateRect(view_, &band, TRUE);
  RECT r{0, 0, 192, 288};
  ScrollWindow(view_, 0, 16, &r, &r);
  RECT invalid = platform_test::UpdateRect(view_);
  EXPECT_EQ(invalid.top, 0);
  EXPECT_GE(invalid.bottom, 64);  // the band that waited for its paint is now one row lower
}

TEST_F(PaintingTest, SystemFontIsSixteenPixelsHighAndTextLandsInItsBox) {
  HDC dc = GetDC(view_);
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_EQ(tm.tmHeight, 16);
  EXPECT_EQ(tm.tmAveCharWidth, 7);
  DWORD extent = GetTextExtent(dc, "65535", 5);
  int width = LOWORD(extent);
  EXPECT_GT(width, 20);
  EXPECT_EQ(HIWORD(extent), 16);
  SetTextAlign(dc, TA_CENTER | TA_TOP);
  EXPECT_TRUE(TextOut(dc, 96, 40, "65535", 5));
  ReleaseDC(view_, dc);
  int left = 192, right = -1;
  for (int y = 40; y < 56; ++y) {
    for (int x = 0; x < 192; ++x) {
      if (platform_test::ClientPixel(view_, x, y) != kGrey) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  // The opaque white background covers exactly the text's extent, centred on x = 96.
  EXPECT_EQ(left, 96 - width / 2);
  EXPECT_EQ(right, 96 - width / 2 + width - 1);
  EXPECT_EQ(platform_test::ClientPixel(view_, 96, 39), kGrey);
  EXPECT_EQ(platform_test::ClientPixel(view_, 96, 56), kGrey);
  EXPECT_EQ(platform_test::Counts().textOuts, 1);
}

TEST_F(PaintingTest, FixedFontHasOneWidthForEveryCharacter) {
  HDC dc = GetDC(view_);
  SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
  EXPECT_EQ(LOWORD(GetTextExtent(dc, "iiii", 4)), LOWORD(GetTextExtent(dc, "MMMM", 4)));
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  EXPECT_LT(LOWORD(GetTextExtent(dc, "iiii", 4)), LOWORD(GetTextExtent(dc, "MMMM", 4)));
  ReleaseDC(view_, dc);
}

TEST_F(PaintingTest, ObjectsInUseAndStockObjectsAreNotDeleted) {
  HBITMAP block = LoadBitmap(ProgramInstance(), "GREENBLOCK");
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(memory, block);
  EXPECT_FALSE(DeleteObject(block));
  SelectObject(memory, previous);
  EXPECT_TRUE(DeleteObject(block));
  DeleteDC(memory);
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
  HDC dc = GetDC(view_);
  RECT r{0, 0, 4, 4};
  EXPECT_EQ(FillRect(dc, &r, GetStockObject(WHITE_BRUSH)), 1);
  ReleaseDC(view_, dc);
  EXPECT_EQ(platform_test::ClientPixel(view_, 0, 0), kWhite);
}

// An exposed window is shown again from its backing image: its procedure is not asked.
TEST_F(PaintingTest, ExposedWindowIsRedrawnFromItsBackingImage) {
  HDC dc = GetDC(view_);
  PaintBlock(dc, "YELLOWBLOCK", 0, 0);
  ReleaseDC(view_, dc);
  Log().clear();
  std::string path = testing::TempDir() + "core_exposed.png";
  ASSERT_TRUE(platform_test::SaveWindowImage(view_, path));
  platform_test::ProcessPending();
  EXPECT_EQ(CountOf(view_, WM_PAINT), 0);
  QImage shot(QString::fromStdString(path));
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.pixel(8, 8), qRgb(255, 255, 0));
  EXPECT_EQ(shot.pixel(20, 8), qRgb(192, 192, 192));
  std::remove(path.c_str());
}

// On a screen of two device pixels per logical pixel, each pixel of the backing image becomes a
// two by two square of the same colour: nothing is smoothed.
TEST_F(PaintingTest, HiDpiScreenShowsEveryPixelAsASharpSquare) {
  HDC dc = GetDC(view_);
  RECT dot{10, 10, 11, 11};
  FillRect(dc, &dot, GetStockObject(BLACK_BRUSH));
  ReleaseDC(view_, dc);
  QWidget* client = platform::ClientWidget(view_);
  QImage screen(client->size() * 2, QImage::Format_RGB32);
  screen.setDevicePixelRatio(2);
  screen.fill(Qt::red);
  client->render(&screen);
  for (int y = 18; y < 24; ++y) {
    for (int x = 18; x < 24; ++x) {
      bool inside = x >= 20 && x < 22 && y >= 20 && y < 22;
      EXPECT_EQ(screen.pixel(x, y), inside ? qRgb(0, 0, 0) : qRgb(192, 192, 192)) << x << "," << y;
    }
  }
}

// The layer draws a child's border and its caption bar with the title around the client area.
TEST_F(PaintingTest, ChildCaptionAndBorderAreDrawnAroundTheClientArea) {
  HWND next = Child(main_, 250, 10, 80, 104, WS_CAPTION);
  SetWindowText(next, "Scout");
  platform_test::ProcessPending();
  std::string path = testing::TempDir() + "core_caption.png";
  ASSERT_TRUE(platform_test::SaveWindowImage(main_, path));
  QImage shot(QString::fromStdString(path));
  std::remove(path.c_str());
  ASSERT_FALSE(shot.isNull());
  RECT window, client;
  GetWindowRect(next, &window);
  GetWindowRect(main_, &client);
  int left = window.left - client.left, top = window.top - client.top;
  EXPECT_EQ(shot.pixel(left, top + 50), qRgb(0, 0, 0));             // left border
  EXPECT_EQ(shot.pixel(left + 79, top + 50), qRgb(0, 0, 0));        // right border
  EXPECT_EQ(shot.pixel(left + 3, top + 3), qRgb(0, 0, 128));        // caption bar
  EXPECT_EQ(shot.pixel(left + 40, top + 60), qRgb(255, 255, 255));  // client area
  int titlePixels = 0;
  for (int y = top + 1; y < top + 20; ++y)
    for (int x = left + 1; x < left + 79; ++x) titlePixels += shot.pixel(x, y) != qRgb(0, 0, 128);
  EXPECT_GT(titlePixels, 20);  // the title is written on the bar
}

TEST_F(PaintingTest, LoadBitmapFindsNamesWithoutRegardToCase) {
  HBITMAP exact = LoadBitmap(ProgramInstance(), "BLACKBOX");
  HBITMAP mixed = LoadBitmap(ProgramInstance(), "BlackBox");
  ASSERT_NE(mixed, nullptr);
  HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
  SelectObject(a, exact);
  SelectObject(b, mixed);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(GetPixel(a, x, y), GetPixel(b, x, y));
  EXPECT_EQ(GetPixel(a, 16, 0), CLR_INVALID);
  DeleteDC(a);
  DeleteDC(b);
  EXPECT_EQ(LoadBitmap(ProgramInstance(), "PINKBLOCK"), nullptr);
  EXPECT_EQ(LoadBitmap(ProgramInstance(), nullptr), nullptr);
}

// Each name comes once, where it was first registered: the tables registered again (every test
// here does) or a name in other case add none, a new name comes last.
TEST_F(PaintingTest, BitmapNamesListEachRegisteredNameOnceInTheOrderOfRegistration) {
  const ResourceTables images = ImageResources();
  ResourceTables more;
  more.bitmaps = {{"redblock", FindBitmap(images, "REDBLOCK")},
                  {"NAMELISTBLOCK", FindBitmap(images, "BLUEBLOCK")}};
  RegisterResources(images);
  RegisterResources(more);
  const std::vector<std::string> names = BitmapNames();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.back(), "NAMELISTBLOCK");
  std::vector<std::string> shipped;
  for (const std::string& name : names) {
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    EXPECT_NE(name, "redblock");
    if (FindBitmap(images, name.c_str()) != nullptr) shipped.push_back(name);
  }
  std::vector<std::string> registered;
  for (const ImageResource& image : images.bitmaps) registered.emplace_back(image.name);
  EXPECT_EQ(shipped, registered);
}

// Each block is its own colour and bevelled: light top-left edges, dark bottom-right edges.
TEST_F(PaintingTest, EveryBlockIsDistinctAndBevelled) {
  const char* names[] = {"BLUEBLOCK", "GREENBLOCK",   "LGRAYBLOCK", "GRAYBLOCK",
                         "REDBLOCK",  "MAGENTABLOCK", "YELLOWBLOCK"};
  auto brightness = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
  std::vector<COLORREF> faces;
  HDC dc = CreateCompatibleDC(nullptr);
  for (const char* name : names) {
    HBITMAP block = LoadBitmap(ProgramInstance(), name);
    ASSERT_NE(block, nullptr) << name;
    HGDIOBJ previous = SelectObject(dc, block);
    COLORREF face = GetPixel(dc, 8, 8);
    EXPECT_GT(brightness(GetPixel(dc, 0, 8)), brightness(face)) << name;
    EXPECT_GT(brightness(GetPixel(dc, 8, 0)), brightness(face)) << name;
    EXPECT_LT(brightness(GetPixel(dc, 15, 8)), brightness(face)) << name;
    EXPECT_LT(brightness(GetPixel(dc, 8, 15)), brightness(face)) << name;
    EXPECT_EQ(GetPixel(dc, 15, 15), GetPixel(dc, 15, 8)) << name;
    for (COLORREF other : faces) EXPECT_NE(face, other) << name;
    faces.push_back(face);
    SelectObject(dc, previous);
    DeleteObject(block);
  }
  HBITMAP box = LoadBitmap(ProgramInstance(), "BLACKBOX");
  SelectObject(dc, box);
  EXPECT_EQ(GetPixel(dc, 8, 8), kBlack);
  DeleteDC(dc);
  DeleteObject(box);
}

TEST_F(PaintingTest, ProgramIconIsThirtyTwoPixelsSquare) {
  HICON icon = LoadIcon(ProgramInstance(), "tumbix");
  ASSERT_NE(icon, nullptr);
  QImage image(ImageResources().icons.front().xpm);
  EXPECT_EQ(image.width(), 32);
  EXPECT_EQ(image.height(), 32);
  EXPECT_EQ(LoadIcon(ProgramInstance(), "NONE"), nullptr);
  EXPECT_NE(LoadCursor(nullptr, IDC_WAIT), nullptr);
  EXPECT_NE(LoadCursor(nullptr, IDC_CROSS), LoadCursor(nullptr, IDC_ARROW));
}

// A screen of `scale` device pixels per pixel (a zoom, a HiDPI screen): the screen shows every
// pixel of a block as a square, and text at the screen's own resolution.
class ScaledScreenTest : public PaintingTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    PaintingTest::SetUp();
    platform_test::SetScreenScale(GetParam());
  }

  // The view's client area as the screen shows it.
  QImage Screen() {
    QWidget* client = platform::ClientWidget(view_);
    QImage screen(client->size() * GetParam(), QImage::Format_RGB32);
    screen.setDevicePixelRatio(GetParam());
    screen.fill(Qt::red);
    client->render(&screen);
    return screen;
  }

  // `text` in black on white at the screen's resolution, as it must appear there.
  QImage SharpText(const QString& text, QSize size) {
    const int scale = GetParam();
    QImage picture(size * scale, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.scale(scale, scale);
    painter.setFont(platform::SystemFont(false));
    painter.setPen(Qt::black);
    painter.drawText(QPoint(0, QFontMetrics(painter.font()).ascent()), text);
    return picture;
  }

  void WriteText(int x, int y, const char* text) {
    HDC dc = GetDC(view_);
    SetBkColor(dc, kWhite);
    TextOut(dc, x, y, text, -1);
    ReleaseDC(view_, dc);
  }

  QSize TextSize(const char* text) {
    HDC dc = GetDC(view_);
    DWORD extent = GetTextExtent(dc, text, -1);
    ReleaseDC(view_, dc);
    return QSize(LOWORD(extent), HIWORD(extent));
  }
};

TEST_P(ScaledScreenTest, EveryBlockPixelIsASquareOfItsColour) {
  const int scale = GetParam();
  HDC dc = GetDC(view_);
  PaintBlock(dc, "REDBLOCK", 16, 32);
  ReleaseDC(view_, dc);
  const QImage screen = Screen();
  for (int y = 32; y < 48; ++y) {
    for (int x = 16; x < 32; ++x) {
      const COLORREF pixel = platform_test::ClientPixel(view_, x, y);
      const QRgb colour = qRgb(GetRValue(pixel), GetGValue(pixel), GetBValue(pixel));
      for (int k = 0; k < scale * scale; ++k) {
        ASSERT_EQ(screen.pixel(x * scale + k % scale, y * scale + k / scale), colour)
            << x << "," << y;
      }
    }
  }
}

TEST_P(ScaledScreenTest, TextIsDrawnAtTheScreensResolution) {
  const int scale = GetParam();
  const QSize size = TextSize("Wag 8");
  WriteText(4, 100, "Wag 8");
  const QImage shown =
      Screen().copy(4 * scale, 100 * scale, size.width() * scale, size.height() * scale);
  EXPECT_EQ(shown, SharpText("Wag 8", size));
  // Finer than squares: some square of the text has more than one colour.
  int mixed = 0;
  for (int y = 0; y + scale <= shown.height(); y += scale)
    for (int x = 0; x + scale <= shown.width(); x += scale)
      mixed +=
          shown.copy(x, y, scale, scale) != QImage(shown.copy(x, y, 1, 1)).scaled(scale, scale);
  EXPECT_GT(mixed, 0);
  // The program still reads the text back from its own pixels.
  int dark = 0;
  for (int y = 100; y < 100 + size.height(); ++y)
    for (int x = 4; x < 4 + size.width(); ++x)
      dark += platform_test::ClientPixel(view_, x, y) == kBlack;
  EXPECT_GT(dark, 0);
}

TEST_P(ScaledScreenTest, ScrolledTextStaysSharp) {
  const int scale = GetParam();
  const QSize size = TextSize("Wag 8");
  WriteText(4, 100, "Wag 8");
  ScrollWindow(view_, 0, -60, nullptr, nullptr);
  const QImage shown =
      Screen().copy(4 * scale, 40 * scale, size.width() * scale, size.height() * scale);
  EXPECT_EQ(shown, SharpText("Wag 8", size));
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledScreenTest, testing::Values(2, 3));

}  // namespace
}  // namespace core_test
