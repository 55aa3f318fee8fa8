// SPDX-License-Identifier: GPL-3.0-or-later
// Text helpers and the string table.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"

namespace {

TEST(TextTest, AnsiNextAndPrevStepOverWholeCharacters) {
  // Byte offsets: a at 0, the umlaut at 1, the euro sign at 3, ! at 6 and the terminator at 7, so
  // the steps land on 1, 3 and 6.
  const char* text = "a\xC3\xA4\xE2\x82\xAC!";  // a, a-umlaut (2 bytes), euro sign (3 bytes), !
  const char* p = AnsiNext(text);
  EXPECT_EQ(p, text + 1);
  p = AnsiNext(p);
  EXPECT_EQ(p, text + 3);
  p = AnsiNext(p);
  EXPECT_EQ(p, text + 6);
  EXPECT_EQ(AnsiNext(text + 7), text + 7);  // stays on the end
  EXPECT_EQ(AnsiPrev(text, text + 6), text + 3);
  EXPECT_EQ(AnsiPrev(text, text + 3), text + 1);
  // Stepping back from the start stays there, so a backward loop can't leave the string.
  EXPECT_EQ(AnsiPrev(text, text), text);
}

TEST(TextTest, StringCopiesAndLengths) {
  char buffer[32];
  lstrcpy(buffer, "Tum");
  lstrcat(buffer, "bix");
  EXPECT_STREQ(buffer, "Tumbix");
  EXPECT_EQ(lstrlen(buffer), 6);
  // A null string counts as length 0 instead of being read.
  EXPECT_EQ(lstrlen(nullptr), 0);
  char converted[32];
  OemToAnsi("Hall of Fame", converted);
  EXPECT_STREQ(converted, "Hall of Fame");
}

TEST(TextTest, LoadStringCopiesWithinTheBufferAndTheLatestEntryWins) {
  RegisterResources(ResourceTables{{{9001, "Too many clocks or timers!"}}, {}, {}, {}, {}, {}});
  // A second registration adds to the first: 9001 is still found below.
  RegisterResources(ResourceTables{{{9002, "Gr\xC3\xBC\xC3\x9F"}}, {}, {}, {}, {}, {}});
  char buffer[64];
  EXPECT_EQ(LoadString(ProgramInstance(), 9001, buffer, sizeof buffer), 26);
  EXPECT_STREQ(buffer, "Too many clocks or timers!");
  // The size includes the terminator, so 4 leaves room for three bytes; the result counts only the
  // text.
  EXPECT_EQ(LoadString(ProgramInstance(), 9001, buffer, 4), 3);
  EXPECT_STREQ(buffer, "Too");
  // Three bytes would fit G, r and the first half of the two-byte u-umlaut, so the copy stops at
  // two.
  EXPECT_EQ(LoadString(ProgramInstance(), 9002, buffer, 4), 2);  // no half character
  EXPECT_STREQ(buffer, "Gr");
  // An unknown number also empties the buffer, which still held "Gr".
  EXPECT_EQ(LoadString(ProgramInstance(), 9999, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  RegisterResources(ResourceTables{{{9001, "Again"}}, {}, {}, {}, {}, {}});
  LoadString(ProgramInstance(), 9001, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "Again");
}

}  // namespace
