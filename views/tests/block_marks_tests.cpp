// SPDX-License-Identifier: GPL-3.0-or-later
// Block marks: with them on, every two of the shipped blocks differ by the shape of their marks
// as players with each kind of colour blindness see them, and the light-grey block stands out
// from the empty field; with them off, the blocks are painted as they always were.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "resources/resources.h"
#include "tests/support/block_pixels.h"
#include "views/block_marks.h"
#include "views/block_painters.h"

namespace {

constexpr std::array<const char*, 8> kShippedBlocks = {"BLUEBLOCK",   "GREENBLOCK", "LGRAYBLOCK",
                                                       "GRAYBLOCK",   "REDBLOCK",   "MAGENTABLOCK",
                                                       "YELLOWBLOCK", "BLACKBOX"};

// The empty field's colour (the playground's light-grey brush).
constexpr COLORREF kFieldColour = RGB(192, 192, 192);

// Two pixels whose lightness (CIE L*, 0 to 100) differs by this much are told apart at a
// glance; the bevels of the light-grey block differ from the field's grey by less (22 and 24).
constexpr double kVisibleStep = 30;

using Block = std::array<COLORREF, 256>;  // 16 rows of 16 pixels

// How a block looks to a viewer: each pixel's lightness after a simulation of colour vision.
using Lightness = std::array<double, 256>;

double Linear(BYTE channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Colour vision, as a matrix on linear RGB (Machado, Oliveira and Fernandes 2009, severity 1),
// or grey: what is left is the lightness of the colour seen.
struct Vision {
  const char* name;
  std::array<std::array<double, 3>, 3> matrix;
};
constexpr double kNone = 0;
const std::array<Vision, 4> kVisions = {{
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
    {"greys", {{{1, kNone, kNone}, {kNone, 1, kNone}, {kNone, kNone, 1}}}},
}};

double SeenLightness(COLORREF colour, const Vision& vision) {
  const std::array<double, 3> rgb = {Linear(GetRValue(colour)), Linear(GetGValue(colour)),
                                     Linear(GetBValue(colour))};
  std::array<double, 3> seen{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) seen[i] += vision.matrix[i][j] * rgb[j];
    seen[i] = std::clamp(seen[i], 0.0, 1.0);
  }
  const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
  return y > 0.008856 ? 116 * std::cbrt(y) - 16 : 903.3 * y;
}

class BlockMarksTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterResources(ImageResources()); }
  void TearDown() override { SetBlockMarks(false); }

  // The block as the painters copy it into a window, with the marks on or off.
  static Block Painted(const char* name, bool marks) {
    SetBlockMarks(marks);
    HDC canvas = CreateCompatibleDC(nullptr);
    HBITMAP picture = CreateCompatibleBitmap(canvas, kBlockSize, kBlockSize);
    HGDIOBJ previous = SelectObject(canvas, picture);
    HBITMAP block = LoadBitmap(ProgramInstance(), name);
    EXPECT_NE(block, nullptr) << name;
    PaintBlock(canvas, block, 0, 0, kBlockSize);
    Block pixels{};
    for (int y = 0; y < kBlockSize; ++y) {
      for (int x = 0; x < kBlockSize; ++x) pixels[16 * y + x] = GetPixel(canvas, x, y);
    }
    DeleteObject(block);
    SelectObject(canvas, previous);
    DeleteObject(picture);
    DeleteDC(canvas);
    return pixels;
  }

  static Lightness Seen(const Block& block, const Vision& vision) {
    Lightness seen{};
    for (std::size_t i = 0; i < block.size(); ++i) seen[i] = SeenLightness(block[i], vision);
    return seen;
  }

  // The shape of the mark as the viewer sees it: the pixels of the face (2 to 13 each way) that
  // stand out from the plain block's face colour.
  static std::array<bool, 256> MarkShape(const char* name, const Vision& vision) {
    const double face = SeenLightness(Painted(name, false)[16 * 8 + 8], vision);
    const Lightness seen = Seen(Painted(name, true), vision);
    std::array<bool, 256> shape{};
    for (int y = 2; y < 14; ++y) {
      for (int x = 2; x < 14; ++x) {
        shape[16 * y + x] = std::abs(seen[16 * y + x] - face) >= kVisibleStep;
      }
    }
    return shape;
  }

  // How many pixels of two pictures a viewer tells apart.
  static int VisiblyDifferent(const Lightness& a, const Lightness& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) count += std::abs(a[i] - b[i]) >= kVisibleStep;
    return count;
  }
};

TEST_F(BlockMarksTest, EveryTwoBlocksDifferByTheShapesOfTheirMarksInEveryKindOfVision) {
  for (const Vision& vision : kVisions) {
    std::array<std::array<bool, 256>, kShippedBlocks.size()> shapes{};
    for (std::size_t i = 0; i < kShippedBlocks.size(); ++i) {
      shapes[i] = MarkShape(kShippedBlocks[i], vision);
      EXPECT_GE(std::count(shapes[i].begin(), shapes[i].end(), true), 12)
          << kShippedBlocks[i] << "'s mark is hard to see in " << vision.name;
    }
    for (std::size_t i = 0; i < kShippedBlocks.size(); ++i) {
      for (std::size_t j = i + 1; j < kShippedBlocks.size(); ++j) {
        int differ = 0;
        for (std::size_t p = 0; p < 256; ++p) differ += shapes[i][p] != shapes[j][p];
        EXPECT_GE(differ, 8) << kShippedBlocks[i] << " and " << kShippedBlocks[j]
                             << " have marks of one shape in " << vision.name;
      }
    }
  }
}

// Why the marks are needed: the red and the grey block are the same lightness, so in greys
// only their colour told them apart.
TEST_F(BlockMarksTest, WithoutMarksTheRedAndTheGreyBlockLookAlikeInGreys) {
  const Vision& greys = kVisions.back();
  EXPECT_EQ(VisiblyDifferent(Seen(Painted("REDBLOCK", false), greys),
                             Seen(Painted("GRAYBLOCK", false), greys)),
            0);
  EXPECT_GE(VisiblyDifferent(Seen(Painted("REDBLOCK", true), greys),
                             Seen(Painted("GRAYBLOCK", true), greys)),
            12);
}

TEST_F(BlockMarksTest, TheLightGreyBlockStandsOutFromTheEmptyFieldOnlyWithItsMark) {
  Block field;
  field.fill(kFieldColour);
  for (const Vision& vision : kVisions) {
    EXPECT_EQ(VisiblyDifferent(Seen(Painted("LGRAYBLOCK", false), vision), Seen(field, vision)), 0)
        << vision.name;
    EXPECT_GE(VisiblyDifferent(Seen(Painted("LGRAYBLOCK", true), vision), Seen(field, vision)), 24)
        << vision.name;
  }
}

// Marks off, every block lands exactly as its bitmap has it; a bitmap of another face colour
// (not one of the shipped blocks) never gets a mark.
TEST_F(BlockMarksTest, WithoutMarksOrForOtherBlocksTheBitmapIsCopiedAsItIs) {
  for (const char* name : kShippedBlocks) {
    const Block painted = Painted(name, false);
    HBITMAP block = LoadBitmap(ProgramInstance(), name);
    EXPECT_TRUE(EveryBlockPixel(block, [&](int x, int y, COLORREF colour) {
      return painted[16 * y + x] == colour;
    })) << name;
    DeleteObject(block);
  }
  ResourceTables other;
  static const char* const kTeal[] = {"16 16 1 1",        ". c #008080",      "................",
                                      "................", "................", "................",
                                      "................", "................", "................",
                                      "................", "................", "................",
                                      "................", "................", "................",
                                      "................", "................", "................"};
  other.bitmaps = {{"TESTTEAL", kTeal}};
  RegisterResources(other);
  const Block teal = Painted("TESTTEAL", true);
  EXPECT_TRUE(
      std::all_of(teal.begin(), teal.end(), [](COLORREF c) { return c == RGB(0, 128, 128); }));
}

}  // namespace
