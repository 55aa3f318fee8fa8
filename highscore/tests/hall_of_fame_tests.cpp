// SPDX-License-Identifier: GPL-3.0-or-later
// The Hall of Fame window and the two ways into it: the game's end and the Highscore command.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/resource_ids.h"
#include "base/settings.h"
#include "highscore/hall_of_fame.h"
#include "highscore/highscore_table.h"
#include "highscore/tests/highscore_fixture.h"
#include "platform/desktop.h"

namespace highscore_test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// The fixed font's measures, as the window takes them.
TEXTMETRIC FixedFont(HWND window) {
  TEXTMETRIC tm;
  HDC dc = GetDC(window);
  HGDIOBJ previous = SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
  GetTextMetrics(dc, &tm);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return tm;
}

void AnswerPlayerDialog(const std::string& name) {
  platform_test::QueueDialogScript([name](HWND dialog) {
    platform_test::SetControlText(dialog, kPlayerNameField, name);
    platform_test::PressButton(dialog, IDOK);
  });
}

class HallOfFameTest : public HighscoreTest {
 protected:
  // Opens a window through the Highscore command over a file of twenty named entries.
  HWND OpenHall() {
    if (HighscoreFileBytes().empty()) WriteHighscoreFile(FileWithScores(Scores20()));
    ShowHighscores();
    const std::vector<HWND> windows = HallWindows();
    if (windows.size() != 1) {
      ADD_FAILURE() << windows.size() << " Hall of Fame windows are open";
      return nullptr;
    }
    const TEXTMETRIC tm = FixedFont(windows[0]);
    charWidth_ = tm.tmAveCharWidth;
    lineHeight_ = tm.tmHeight + tm.tmExternalLeading;
    return windows[0];
  }

  static std::vector<unsigned> Scores20() {
    std::vector<unsigned> scores;
    for (unsigned i = 0; i < kHighscoreCount; ++i) scores.push_back(2000 - 50 * i);
    return scores;
  }

  // Sizes the window so that its client area is `width` by `height`, whichever scroll bars
  // that leaves shown, and brings the view back to the top left corner.
  void SizeClient(HWND window, int width, int height) {
    RECT outer, client;
    GetWindowRect(window, &outer);
    for (int attempt = 0; attempt < 3; ++attempt) {
      GetWindowRect(window, &outer);
      GetClientRect(window, &client);
      const int extraWidth = (outer.right - outer.left) - client.right;
      const int extraHeight = (outer.bottom - outer.top) - client.bottom;
      MoveWindow(window, outer.left, outer.top, width + extraWidth, height + extraHeight, TRUE);
    }
    GetClientRect(window, &client);
    ASSERT_EQ(client.right, width);
    ASSERT_EQ(client.bottom, height);
    SendMessage(window, WM_VSCROLL, SB_TOP, 0);
    SendMessage(window, WM_HSCROLL, SB_THUMBPOSITION, 0);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
  }

  bool VerticalBarShown(HWND window) {
    RECT outer, client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    return outer.right - outer.left != client.right;
  }

  // Whether anything but the white background lies in pixel columns [from, to) of the line.
  bool InkBetween(HWND window, int line, int from, int to) {
    for (int y = line * lineHeight_; y < (line + 1) * lineHeight_; ++y) {
      for (int x = from; x < to; ++x) {
        if (platform_test::ClientPixel(window, x, y) != kWhite) return true;
      }
    }
    return false;
  }

  int charWidth_ = 0;
  int lineHeight_ = 0;
};

struct DateCase {
  int order;
  const char* separator;
  std::int16_t day, month, year;
  const char* shown;
};

class DateTest : public HallOfFameTest, public testing::WithParamInterface<DateCase> {};

TEST_P(DateTest, DateFollowsTheOrderAndSeparatorWithTwoDigitYears) {
  const DateCase& c = GetParam();
  highscores[7].day = c.day;
  highscores[7].month = c.month;
  highscores[7].year = c.year;
  EXPECT_EQ(FormatEntryDate(7, c.order, c.separator), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Orders, DateTest,
                         testing::Values(DateCase{0, "/", 15, 2, 91, "03/15/91"},
                                         DateCase{1, ".", 15, 2, 91, "15.03.91"},
                                         DateCase{2, "-", 15, 2, 91, "91-03-15"},
                                         DateCase{7, "/", 15, 2, 91, "03/15/91"},
                                         DateCase{0, "/", 15, 2, 126, "03/15/26"},
                                         DateCase{1, ".", 1, 0, 100, "01.01.00"},
                                         DateCase{2, "-", 5, 11, 99, "99-12-05"}));

TEST_F(HallOfFameTest, HighscoreCommandOpensTheWindowAndGreysItselfUntilTheWindowCloses) {
  HWND window = OpenHall();
  ASSERT_NE(window, nullptr);
  char caption[64];
  GetWindowText(window, caption, sizeof caption);
  EXPECT_STREQ(caption, "Hall Of Fame");
  EXPECT_EQ(GetParent(window), main_);
  EXPECT_FALSE(HighscoreCommandEnabled());
  EXPECT_EQ(highscores[0].name, "P0");

  DestroyWindow(window);
  EXPECT_TRUE(HighscoreCommandEnabled());
  EXPECT_TRUE(highscores[0].name.empty());
  EXPECT_EQ(highscores[0].score, 2000);
}

TEST_F(HallOfFameTest, ClosingOneOfTwoWindowsKeepsTheTableForTheOther) {
  HWND first = OpenHall();
  ASSERT_NE(first, nullptr);
  AnswerPlayerDialog("Late");
  EnterHighscore(3, 1960);
  const std::vector<HWND> windows = HallWindows();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(highscores[1].name, "Late");

  DestroyWindow(first);
  EXPECT_FALSE(HighscoreCommandEnabled());
  EXPECT_EQ(highscores[0].name, "P0");
  EXPECT_EQ(highscores[1].name, "Late");

  DestroyWindow(windows[1]);
  EXPECT_TRUE(HighscoreCommandEnabled());
  EXPECT_TRUE(highscores[1].name.empty());
}

// The player dialog is modal only to the main window: the open Hall of Fame window may be
// closed while it asks, and the entries must still be written.
TEST_F(HallOfFameTest, WindowClosedDuringThePlayerDialogLosesNoEntry) {
  HWND first = OpenHall();
  ASSERT_NE(first, nullptr);
  platform_test::QueueDialogScript([first](HWND dialog) {
    DestroyWindow(first);
    platform_test::SetControlText(dialog, kPlayerNameField, "Winner");
    platform_test::PressButton(dialog, IDOK);
  });
  EnterHighscore(5, 5000);
  ASSERT_EQ(HallWindows().size(), 1u);
  EXPECT_FALSE(HighscoreCommandEnabled());
  highscores = {};
  ASSERT_TRUE(ReadHighscores());
  EXPECT_EQ(highscores[0].name, "Winner");
  for (int i = 1; i < kHighscoreCount; ++i) {
    EXPECT_EQ(highscores[i].name, "P" + std::to_string(i - 1)) << "entry " << i;
  }
}

TEST_F(HallOfFameTest, GameEndWritesTheNewEntryAndOpensTheWindow) {
  WriteHighscoreFile(FileWithScores(Scores20()));
  AnswerPlayerDialog("Ann");
  EnterHighscore(6, 1990);
  EXPECT_EQ(HallWindows().size(), 1u);
  EXPECT_TRUE(ShownTexts().empty());
  EXPECT_NE(HighscoreFileBytes().find("\nP0,2,15,91,2000,1,M0;\nAnn,2,15,126,1990,6,;\nP1,"),
            std::string::npos);
}

TEST_F(HallOfFameTest, ScoreThatEntersNothingStillRewritesAndShows) {
  WriteHighscoreFile(FileWithScores(Scores20()) + "# gone after the rewrite\n");
  EnterHighscore(1, 10);
  EXPECT_TRUE(platform_test::ShownDialogs().empty());
  EXPECT_EQ(HallWindows().size(), 1u);
  EXPECT_EQ(HighscoreFileBytes(), FileWithScores(Scores20()));
}

// The layer makes the write fail after 300 bytes, in the middle of the entries.
TEST_F(HallOfFameTest, FailedRewriteKeepsTheOldFileAndTellsThePlayer) {
  const std::string old = FileWithScores(Scores20());
  WriteHighscoreFile(old);
  AnswerPlayerDialog("Lost");
  platform_test::FailWritesAfter(std::string(kHeader).size() + 300);
  EnterHighscore(2, 3000);
  platform_test::FailWritesAfter(-1);
  EXPECT_EQ(HighscoreFileBytes(), old);
  EXPECT_EQ(ShownTexts(),
            (std::vector<std::string>{"Highscore (" + path_ +
                                      ") could not be saved: No space left on device."}));
  ASSERT_EQ(platform_test::ShownBoxes().size(), 1u);
  EXPECT_EQ(platform_test::ShownBoxes()[0].caption, "Error");
  // The entry is shown all the same, though it is lost for later.
  EXPECT_EQ(HallWindows().size(), 1u);
  EXPECT_EQ(highscores[0].name, "Lost");
}

// A file that cannot be read is not shown and not touched; the player is told why.
class UnreadableTest : public HallOfFameTest, public testing::WithParamInterface<bool> {};

TEST_P(UnreadableTest, GameEndAndCommandTellWhyAndLeaveTheFile) {
  const bool enterGame = GetParam();
  const std::string broken = FileOf({Line("Bad", -1, 3, 92, 10, 1, "minus")});
  WriteHighscoreFile(broken);
  if (enterGame) {
    EnterHighscore(1, 9000);
  } else {
    ShowHighscores();
  }
  EXPECT_TRUE(HallWindows().empty());
  EXPECT_TRUE(platform_test::ShownDialogs().empty());
  EXPECT_EQ(
      ShownTexts(),
      (std::vector<std::string>{"Highscore (" + path_ +
                                ") cannot be read: no number where one belongs in line 18."}));
  EXPECT_TRUE(HighscoreCommandEnabled());
  EXPECT_EQ(HighscoreFileBytes(), broken);
}

INSTANTIATE_TEST_SUITE_P(Ways, UnreadableTest, testing::Bool());

TEST_F(HallOfFameTest, MissingFileIsNotCreated) {
  EnterHighscore(1, 9000);
  EXPECT_EQ(ShownTexts(),
            (std::vector<std::string>{"Highscore (" + path_ +
                                      ") cannot be read: No such file or directory."}));
  EXPECT_TRUE(HallWindows().empty());
  EXPECT_TRUE(HighscoreFileBytes().empty());
  EXPECT_FALSE(std::filesystem::exists(path_));
}

// The scores' right edge lies 7 character widths behind the widest name, which begins after a
// margin of 2: with all names empty, 9 character widths from the client area's left edge.
class ColumnTest : public HallOfFameTest,
                   public testing::WithParamInterface<std::vector<std::string>> {
 protected:
  int WidestExtent(HWND window, const std::vector<std::string>& names) {
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
    int widest = 0;
    for (const std::string& name : names) {
      widest = std::max<int>(
          widest, LOWORD(GetTextExtent(dc, name.c_str(), static_cast<int>(name.size()))));
    }
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return widest;
  }
};

TEST_P(ColumnTest, WidestNameSetsTheScoreColumnOfEveryRow) {
  const std::vector<std::string>& names = GetParam();
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < kHighscoreCount; ++i) {
    lines.push_back(Line(i < names.size() ? names[i] : "", 2, 15, 91, 7, 3, ""));
  }
  WriteHighscoreFile(FileOf(lines));
  HWND window = OpenHall();
  ASSERT_NE(window, nullptr);
  SizeClient(window, 80 * charWidth_, 12 * lineHeight_);
  const int widest = WidestExtent(window, names);
  if (names.empty()) {
    ASSERT_EQ(widest, 0);
  }
  const int edge = 9 * charWidth_ + widest;
  const int cw = charWidth_;
  for (int line = 1; line <= 3; ++line) {
    EXPECT_TRUE(InkBetween(window, line, edge - cw, edge))
        << "score 7 ends at " << edge << ", line " << line;
    EXPECT_FALSE(InkBetween(window, line, edge, edge + 6 * cw)) << "line " << line;
    EXPECT_TRUE(InkBetween(window, line, edge + 6 * cw, edge + 7 * cw))
        << "level 3 ends 7 character widths later, line " << line;
  }
  EXPECT_FALSE(InkBetween(window, 0, 0, 80 * cw)) << "line 0 stays empty";
}

INSTANTIATE_TEST_SUITE_P(Names, ColumnTest,
                         testing::Values(std::vector<std::string>{},
                                         std::vector<std::string>{"A", "", "ABCDE"}));

struct PageCase {
  int clientHeight8ths;  // the client area's height in eighths of a line
  int step;              // lines that one page down moves
};

class PageTest : public HallOfFameTest, public testing::WithParamInterface<PageCase> {};

TEST_P(PageTest, PageDownMovesByTheWholeLinesThatFitAtLeastOne) {
  HWND window = OpenHall();
  ASSERT_NE(window, nullptr);
  SizeClient(window, 40 * charWidth_, GetParam().clientHeight8ths * lineHeight_ / 8);
  SendMessage(window, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(GetScrollPos(window, SB_VERT), GetParam().step);
  SendMessage(window, WM_VSCROLL, SB_PAGEUP, 0);
  EXPECT_EQ(GetScrollPos(window, SB_VERT), 0);
}

INSTANTIATE_TEST_SUITE_P(Heights, PageTest,
                         testing::Values(PageCase{28, 3}, PageCase{8, 1}, PageCase{4, 1},
                                         PageCase{80, 10}));

TEST_F(HallOfFameTest, WindowTallEnoughForAllLinesHasNoVerticalBar) {
  HWND window = OpenHall();
  ASSERT_NE(window, nullptr);
  SizeClient(window, 40 * charWidth_, 22 * lineHeight_);
  EXPECT_FALSE(VerticalBarShown(window));
  SizeClient(window, 40 * charWidth_, 21 * lineHeight_);
  EXPECT_TRUE(VerticalBarShown(window));
  SendMessage(window, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(GetScrollPos(window, SB_VERT), 1);
}

TEST_F(HallOfFameTest, FortyColumnsWideScrollsRightBy218Columns) {
  HWND window = OpenHall();
  ASSERT_NE(window, nullptr);
  SizeClient(window, 40 * charWidth_, 22 * lineHeight_);
  SendMessage(window, WM_HSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(GetScrollPos(window, SB_HORZ), 8);
  SendMessage(window, WM_HSCROLL, SB_THUMBPOSITION, MAKELPARAM(1000, 0));
  EXPECT_EQ(GetScrollPos(window, SB_HORZ), 256 - 40 + 2);
  SendMessage(window, WM_HSCROLL, SB_THUMBTRACK, MAKELPARAM(3, 0));
  EXPECT_EQ(GetScrollPos(window, SB_HORZ), 218) << "the list moves only when the thumb is let go";
}

TEST_F(HallOfFameTest, LineDownShowsTheTextOneLineHigher) {
  HWND window = OpenHall();
  ASSERT_NE(window, nullptr);
  SizeClient(window, 50 * charWidth_, 6 * lineHeight_);
  std::vector<COLORREF> before;
  for (int y = 0; y < 3 * lineHeight_; ++y) {
    for (int x = 0; x < 50 * charWidth_; ++x)
      before.push_back(platform_test::ClientPixel(window, x, y + lineHeight_));
  }
  platform_test::UseScrollBar(window, SB_VERT, SB_LINEDOWN);
  platform_test::ProcessPending();
  ASSERT_EQ(GetScrollPos(window, SB_VERT), 1);
  std::vector<COLORREF> after;
  for (int y = 0; y < 3 * lineHeight_; ++y) {
    for (int x = 0; x < 50 * charWidth_; ++x)
      after.push_back(platform_test::ClientPixel(window, x, y));
  }
  EXPECT_EQ(before, after);
  EXPECT_TRUE(InkBetween(window, 5, 0, 50 * charWidth_)) << "the uncovered line is painted";
}

TEST_F(HallOfFameTest, EachWindowScrollsOnItsOwn) {
  HWND first = OpenHall();
  ASSERT_NE(first, nullptr);
  SizeClient(first, 40 * charWidth_, 6 * lineHeight_);
  AnswerPlayerDialog("Late");
  EnterHighscore(3, 1960);
  ASSERT_EQ(HallWindows().size(), 2u);
  HWND second = HallWindows()[1];
  SizeClient(second, 40 * charWidth_, 6 * lineHeight_);
  SendMessage(second, WM_VSCROLL, SB_TOP, 0);
  SendMessage(first, WM_VSCROLL, SB_LINEDOWN, 0);
  SendMessage(first, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(GetScrollPos(first, SB_VERT), 2);
  EXPECT_EQ(GetScrollPos(second, SB_VERT), 0);
}

// Mottos so long that the table is wider than the screen: the window cannot show it whole, and
// a new window starts at the start of the names, wherever the last one was scrolled to.
TEST_F(HallOfFameTest, ANewWindowStartsAtTheStartOfTheNamesWhenTheTableIsWiderThanTheScreen) {
  std::vector<std::string> lines;
  for (unsigned i = 0; i < kHighscoreCount; ++i)
    lines.push_back(Line("P" + std::to_string(i), 2, 15, 91, 2000 - i, 1, std::string(79, 'm')));
  WriteHighscoreFile(FileOf(lines));
  HWND first = OpenHall();
  ASSERT_NE(first, nullptr);
  RECT outer;
  GetWindowRect(first, &outer);
  EXPECT_LE(outer.right - outer.left, GetSystemMetrics(SM_CXSCREEN));
  SendMessage(first, WM_HSCROLL, SB_LINEDOWN, 0);  // a column to the right
  SendMessage(first, WM_HSCROLL, SB_LINEDOWN, 0);
  ASSERT_EQ(GetScrollPos(first, SB_HORZ), 2);
  DestroyWindow(first);
  HWND again = OpenHall();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(GetScrollPos(again, SB_HORZ), 0);
  EXPECT_EQ(GetScrollPos(again, SB_VERT), 0);
}

TEST_F(HallOfFameTest, EscapeClosesTheWindow) {
  HWND window = OpenHall();
  ASSERT_NE(window, nullptr);
  SendMessage(window, WM_KEYDOWN, 'X', 0);
  EXPECT_TRUE(IsWindow(window)) << "another key closed the window";
  SendMessage(window, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(HighscoreCommandEnabled());
}

// The window that opens after a game shows the game's entry on the selection's colours, across
// the line; the other lines, and a window opened by the Highscore command, are not marked.
TEST_F(HallOfFameTest, TheGamesNewEntryIsMarked) {
  WriteHighscoreFile(FileWithScores(Scores20()));
  AnswerPlayerDialog("Newcomer");
  EnterHighscore(3, 1960);  // the second place
  ASSERT_EQ(HallWindows().size(), 1u);
  HWND window = HallWindows()[0];
  const TEXTMETRIC tm = FixedFont(window);
  const int lh = tm.tmHeight + tm.tmExternalLeading;
  platform_test::ProcessPending();
  RECT client;
  GetClientRect(window, &client);
  const COLORREF marked = RGB(0, 0, 128);
  EXPECT_EQ(platform_test::ClientPixel(window, 1, 2 * lh + lh / 2), marked);
  EXPECT_EQ(platform_test::ClientPixel(window, client.right - 2, 2 * lh + 1), marked);
  EXPECT_NE(platform_test::ClientPixel(window, 1, 1 * lh + lh / 2), marked);
  EXPECT_NE(platform_test::ClientPixel(window, 1, 3 * lh + lh / 2), marked);
  DestroyWindow(window);
  ShowHighscores();
  ASSERT_EQ(HallWindows().size(), 1u);
  platform_test::ProcessPending();
  EXPECT_NE(platform_test::ClientPixel(HallWindows()[0], 1, 2 * lh + lh / 2), marked);
}

// With room on the work area, the window opens beside the main window, right of it or else
// left of it, and covers no part of the game.
TEST_F(HallOfFameTest, TheWindowOpensBesideTheMainWindow) {
  RECT area;
  GetWorkArea(&area);
  for (const bool right : {true, false}) {
    SCOPED_TRACE(right ? "room on the right" : "room on the left only");
    const int x = right ? area.left : area.right - 200;
    MoveWindow(main_, x, area.top + 10, 200, 300, FALSE);
    HWND window = OpenHall();
    ASSERT_NE(window, nullptr);
    RECT hall, frame;
    GetWindowRect(window, &hall);
    GetWindowRect(main_, &frame);
    if (hall.right - hall.left > (area.right - area.left - 200) - 12) {
      DestroyWindow(window);
      GTEST_SKIP() << "the work area leaves no room beside the main window";
    }
    if (right) {
      EXPECT_GE(hall.left, frame.right);
    } else {
      EXPECT_LE(hall.right, frame.left);
    }
    EXPECT_EQ(hall.top, frame.top);
    DestroyWindow(window);
  }
}

TEST_F(HallOfFameTest, ChangedSystemSettingsRepaintTheWholeWindow) {
  HWND window = OpenHall();
  ASSERT_NE(window, nullptr);
  platform_test::ProcessPending();
  ASSERT_EQ(platform_test::UpdateRect(window).right, 0);
  SendMessage(window, WM_WININICHANGE, 0, 0);
  RECT client;
  GetClientRect(window, &client);
  const RECT update = platform_test::UpdateRect(window);
  EXPECT_EQ((std::vector<int>{update.left, update.top, update.right, update.bottom}),
            (std::vector<int>{0, 0, client.right, client.bottom}));
}

// The window opens showing the whole table: every line at its full width and all of them, no
// narrower than 52 characters, centred over the main window. (The horizontal bar still scrolls
// over the virtual text's 256 columns.)
struct FirstSizeCase {
  const char* name;
  std::size_t mottoLength;
  bool widerThanTheNarrowest;
};

void PrintTo(const FirstSizeCase& c, std::ostream* out) { *out << c.name; }

class HallFirstSize : public HallOfFameTest, public testing::WithParamInterface<FirstSizeCase> {};

TEST_P(HallFirstSize, ShowsTheWholeTableCentredOverTheMainWindow) {
  const FirstSizeCase& c = GetParam();
  std::vector<std::string> lines;
  for (unsigned i = 0; i < kHighscoreCount; ++i)
    lines.push_back(
        Line("P" + std::to_string(i), 2, 15, 91, 2000 - i, 1, std::string(c.mottoLength, 'm')));
  WriteHighscoreFile(FileOf(lines));
  HWND window = OpenHall();
  ASSERT_NE(window, nullptr);
  RECT outer, client, mainClient;
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  if (c.widerThanTheNarrowest) {
    EXPECT_GT(outer.right - outer.left, 52 * charWidth_);
    // The longest lines end just before the right margin of two characters.
    platform_test::ProcessPending();
    EXPECT_TRUE(InkBetween(window, 1, client.right - 3 * charWidth_, client.right));
  } else {
    EXPECT_EQ(outer.right - outer.left, 52 * charWidth_);
  }
  EXPECT_GE(client.bottom, 22 * lineHeight_) << "not every line shows";
  SendMessage(window, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(GetScrollPos(window, SB_VERT), 0) << "not every line shows";
  // Centred over the main window where the screen leaves room for that, else on the screen.
  GetClientRect(main_, &mainClient);
  POINT centre{mainClient.right / 2, mainClient.bottom / 2};
  ClientToScreen(main_, &centre);
  if (!c.widerThanTheNarrowest) {
    EXPECT_NEAR((outer.left + outer.right) / 2, centre.x, 1);
  }
  EXPECT_GE(outer.left, 0);
  EXPECT_LE(outer.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_NEAR((outer.top + outer.bottom) / 2, centre.y, 1);
}

INSTANTIATE_TEST_SUITE_P(Mottos, HallFirstSize,
                         testing::Values(FirstSizeCase{"Short", 2, false},
                                         FirstSizeCase{"Long", 40, true}),
                         [](const testing::TestParamInfo<FirstSizeCase>& test) {
                           return std::string(test.param.name);
                         });

// A main window near the screen's top left corner: the window would begin left of and above
// the screen, and is kept on it.
TEST_F(HallOfFameTest, WindowStaysOnTheScreen) {
  MoveWindow(main_, 0, 0, 120, 80, FALSE);
  HWND window = OpenHall();
  ASSERT_NE(window, nullptr);
  RECT outer;
  GetWindowRect(window, &outer);
  EXPECT_GE(outer.left, 0);
  EXPECT_GE(outer.top, 0);
}

}  // namespace
}  // namespace highscore_test
