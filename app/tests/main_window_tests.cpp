// SPDX-License-Identifier: GPL-3.0-or-later
// The main window of the real program: its children, the menu's greying and check marks in
// every state, the accelerator keys, F1, the mouse buttons, the option switches, Quit, and
// start-up with its failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/start_up.h"
#include "base/game_messages.h"
#include "base/texts.h"
#include "base/window_handles.h"
#include "engine/falling_piece.h"
#include "engine/game_state.h"
#include "engine/playfield.h"
#include "figures/figure_set.h"
#include "platform/desktop.h"
#include "platform/test_hooks/test_hooks.h"
#include "tests/support/game_fixture.h"
#include "views/block_marks.h"
#include "views/field_window.h"

namespace {

using MainWindowTest = GameTest;

bool Checked(UINT command) {
  HMENU menu = GetMenu(mainWindow);
  const DWORD previous = CheckMenuItem(menu, command, MF_CHECKED);
  CheckMenuItem(menu, command, previous);
  return previous == MF_CHECKED;
}

// Where a child stands in the main window's client area, and its size.
RECT PlaceOf(HWND child) {
  RECT frame;
  GetWindowRect(child, &frame);
  POINT corner{frame.left, frame.top};
  ScreenToClient(mainWindow, &corner);
  return RECT{corner.x, corner.y, corner.x + frame.right - frame.left,
              corner.y + frame.bottom - frame.top};
}

TEST_F(MainWindowTest, ChildrenStandAtTheirPlacesWithTheirCaptions) {
  struct Child {
    HWND window;
    const char* caption;
    RECT place;
  };
  const Child children[] = {
      {nextWindow, "Scout", {2, 2, 82, 106}},
      {levelWindow, "Level", {2, 108, 82, 188}},
      {linesWindow, "Lines", {2, 190, 82, 270}},
      {scoreWindow, "Score", {2, 272, 82, 352}},
      {fieldWindow, "Playground", {84, 2, 84 + 226, 2 + 372 + GetSystemMetrics(SM_CYCAPTION)}},
  };
  for (const Child& child : children) {
    char caption[32] = {};
    GetWindowText(child.window, caption, sizeof caption);
    EXPECT_STREQ(caption, child.caption);
    const RECT place = PlaceOf(child.window);
    EXPECT_EQ(place.left, child.place.left) << child.caption;
    EXPECT_EQ(place.top, child.place.top) << child.caption;
    EXPECT_EQ(place.right, child.place.right) << child.caption;
    EXPECT_EQ(place.bottom, child.place.bottom) << child.caption;
  }
  EXPECT_EQ(Level(), 1);
  EXPECT_EQ(Lines(), 10);
}

TEST_F(MainWindowTest, TheDefaultSizeHoldsTheLargestFieldWithItsShadowBar) {
  SendMessage(fieldWindow, GM_SETMETRICS, 0, MAKELPARAM(kMaxFieldWidth, kMaxFieldHeight));
  const RECT field = PlaceOf(fieldWindow);
  RECT client;
  GetClientRect(mainWindow, &client);
  EXPECT_GE(client.right, field.right);
  EXPECT_GE(client.bottom, field.bottom);
}

// Each case: a command and whether it is greyed while idle and while a game runs, in the
// level mode and in the traditional mode.
struct Greying {
  UINT command;
  bool idleLevels, runningLevels, idleTraditional, runningTraditional;
};

constexpr Greying kGreying[] = {
    {kStartCommand, false, true, false, true},
    {kStopCommand, true, false, true, false},
    {kPauseCommand, true, false, true, false},
    {kChangeFiguresCommand, false, true, false, true},
    {kQuitCommand, false, false, false, false},
    {kHighscoreCommand, false, false, false, false},
    {kViewFiguresCommand, false, true, false, true},
    {kEditFiguresCommand, false, false, false, false},
    {kTraditionalCommand, false, true, false, true},
    {kShadowingCommand, false, false, false, false},
    {kFieldmetricsCommand, false, true, true, true},
    {kLevelCommand, false, true, true, true},
    {kKeysCommand, false, true, false, true},
    {kHelpIndexCommand, false, true, false, true},
    {kHelpKeyboardCommand, false, true, false, true},
    {kHelpCommandsCommand, false, true, false, true},
    {kHelpOnHelpCommand, false, true, false, true},
    {kAboutCommand, false, true, false, true},
};

void ExpectGreying(bool traditional, bool playing, const char* state) {
  for (const Greying& g : kGreying) {
    const bool greyed = traditional ? (playing ? g.runningTraditional : g.idleTraditional)
                                    : (playing ? g.runningLevels : g.idleLevels);
    EXPECT_EQ(Greyed(g.command), greyed) << "command " << g.command << " " << state;
  }
}

TEST_F(MainWindowTest, StartAndStopGreyTheCommandsOfTheOtherState) {
  ExpectGreying(false, false, "after start-up");
  ASSERT_TRUE(Choose(kStartCommand));
  ExpectGreying(false, true, "in a game");
  ASSERT_TRUE(Choose(kStopCommand));
  ExpectGreying(false, false, "after Stop");
  ASSERT_TRUE(Choose(kTraditionalCommand));
  ExpectGreying(true, false, "in the traditional mode");
  ASSERT_TRUE(Choose(kStartCommand));
  ExpectGreying(true, true, "in a traditional game");
  ASSERT_TRUE(Choose(kStopCommand));
  ExpectGreying(true, false, "after a traditional game");
}

TEST_F(MainWindowTest, AcceleratorsGiveTheirCommandsOnlyWhileTheItemIsEnabled) {
  Press(VK_F2);
  ASSERT_TRUE(running);
  const FallingPiece piece = pieceInPlay;
  Tick();
  Press(VK_F2);  // Start is greyed: the game goes on, the piece is not made anew
  EXPECT_EQ(pieceInPlay.row, piece.row + 1);
  Press(VK_F3);  // Traditional is greyed during a game
  EXPECT_EQ(traditionalFlag, 0);
  Press(VK_F8, false, false, true);  // About is greyed
  EXPECT_TRUE(platform_test::ShownDialogs().empty());
  Press(VK_F2, true);
  EXPECT_FALSE(running);
  Press(VK_F3);
  EXPECT_EQ(traditionalFlag, 1);
  EXPECT_EQ(Level(), 0);
}

TEST_F(MainWindowTest, ControlF2PausesUntilTheBoxIsClosed) {
  Press(VK_F2);
  bool pausedWhileShown = false;
  platform_test::QueueBoxScript([&](const platform_test::ShownBox&) {
    pausedWhileShown = paused;
    return IDOK;
  });
  Press(VK_F2, false, true);
  EXPECT_TRUE(pausedWhileShown);
  EXPECT_FALSE(paused);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"P A U S E"});
}

TEST_F(MainWindowTest, F1OpensTheHelpIndexEvenDuringAGame) {
  Press(VK_F2);
  ASSERT_TRUE(Greyed(kHelpIndexCommand));
  Press(VK_F1);
  const platform_test::HelpView help = platform_test::HelpViewerState();
  EXPECT_TRUE(help.open);
  EXPECT_TRUE(running);
}

// The frame fits its children at every field size, with and without the shadow bar: the
// field window's right and bottom edges lie 2 pixels inside the client area, as the children's
// left and top edges do, and the window lies on the work area.
struct FrameCase {
  int width;
  int height;
  bool shadow;
};

class FrameFitTest : public MainWindowTest, public testing::WithParamInterface<FrameCase> {};

TEST_P(FrameFitTest, TheMainWindowJustHoldsItsChildren) {
  const auto [width, height, shadow] = GetParam();
  if (!shadow) {
    ASSERT_TRUE(Choose(kShadowingCommand));
  }
  SendMessage(fieldWindow, GM_SETMETRICS, 0, MAKELPARAM(width, height));
  const RECT field = PlaceOf(fieldWindow);
  const RECT score = PlaceOf(scoreWindow);
  RECT client;
  GetClientRect(mainWindow, &client);
  // As wide as the children, or as the menu bar with every title shown where that is wider.
  const int menuBar = GetMenuBarWidth(mainWindow);
  ASSERT_GT(menuBar, 0);
  EXPECT_EQ(client.right, std::max(int(field.right) + 2, menuBar));
  EXPECT_EQ(client.bottom, std::max(field.bottom, score.bottom) + 2);
  RECT frame, area;
  GetWindowRect(mainWindow, &frame);
  GetWorkArea(&area);
  EXPECT_GE(frame.left, area.left);
  EXPECT_GE(frame.top, area.top);
  EXPECT_LE(frame.right, area.right);
  EXPECT_LE(frame.bottom, area.bottom);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrameFitTest,
                         testing::Values(FrameCase{12, 20, true}, FrameCase{12, 20, false},
                                         FrameCase{29, 22, true}, FrameCase{20, 15, false},
                                         FrameCase{6, 6, true}, FrameCase{6, 6, false}));

TEST_F(MainWindowTest, TheFrameGrowsAndShrinksWithTheShadowBar) {
  RECT with, without;
  GetClientRect(mainWindow, &with);
  ASSERT_TRUE(Choose(kShadowingCommand));
  GetClientRect(mainWindow, &without);
  EXPECT_EQ(with.bottom - without.bottom, 18);
  ASSERT_TRUE(Choose(kShadowingCommand));
  GetClientRect(mainWindow, &without);
  EXPECT_EQ(without.bottom, with.bottom);
}

// The field row of the piece in play's box.
int PieceRow() { return pieceInPlay.row; }

TEST_F(MainWindowTest, TheGameHoldsStillWhileTheMainWindowIsNotActive) {
  Press(VK_F2);
  Tick();
  const int row = PieceRow();
  SendMessage(mainWindow, WM_ACTIVATE, WA_INACTIVE, 0);
  Tick();
  Tick();
  EXPECT_EQ(PieceRow(), row) << "the clock moved the piece while the window was not active";
  EXPECT_TRUE(running);
  SendMessage(mainWindow, WM_ACTIVATE, WA_ACTIVE, 0);
  Tick();
  EXPECT_EQ(PieceRow(), row + 1);
}

TEST_F(MainWindowTest, ThePauseBoxStillPausesAndResumesTheGame) {
  Press(VK_F2);
  bool pausedWhileShown = false;
  platform_test::QueueBoxScript([&](const platform_test::ShownBox&) {
    // The box took the activation from the main window meanwhile.
    SendMessage(mainWindow, WM_ACTIVATE, WA_INACTIVE, 0);
    pausedWhileShown = paused;
    return IDOK;
  });
  Press(VK_F2, false, true);
  SendMessage(mainWindow, WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_TRUE(pausedWhileShown);
  EXPECT_FALSE(paused);
  const int row = PieceRow();
  Tick();
  EXPECT_EQ(PieceRow(), row + 1);
}

// The clock ticks twice inside a modal window of the program, before and after the player
// clicks the main window (which then hears WA_ACTIVE); gives whether the piece stayed put.
bool HeldThroughClicks(const std::function<void()>& tick) {
  const int row = PieceRow();
  SendMessage(mainWindow, WM_ACTIVATE, WA_INACTIVE, 0);
  tick();
  SendMessage(mainWindow, WM_ACTIVATE, WA_ACTIVE, 0);
  tick();
  return PieceRow() == row && running;
}

// The editor is modal: the game holds still while it is open, even when the player clicks the
// main window meanwhile, and goes on once it is closed.
TEST_F(MainWindowTest, TheGameHoldsStillWhileTheEditorIsOpen) {
  Press(VK_F2);
  bool held = false;
  platform_test::QueueDialogScript([&](HWND editor) {
    held = HeldThroughClicks([this] { Tick(); });
    SendMessage(editor, WM_COMMAND, kEditorQuitCommand, 0);
  });
  ASSERT_TRUE(Choose(kEditFiguresCommand));
  EXPECT_TRUE(held) << "the clock moved the piece while the editor was open";
  const int row = PieceRow();
  Tick();
  EXPECT_EQ(PieceRow(), row + 1) << "the game did not go on after the editor";
}

// A box of the program (the Hall of Fame's error, say) holds the game the same way.
TEST_F(MainWindowTest, TheGameHoldsStillWhileABoxIsOpen) {
  Press(VK_F2);
  bool held = false;
  platform_test::QueueBoxScript([&](const platform_test::ShownBox&) {
    held = HeldThroughClicks([this] { Tick(); });
    return IDOK;
  });
  ErrorBox("A box in front of the game");
  EXPECT_TRUE(held) << "the clock moved the piece while a box was open";
  const int row = PieceRow();
  Tick();
  EXPECT_EQ(PieceRow(), row + 1) << "the game did not go on after the box";
}

TEST_F(MainWindowTest, AWindowNotActiveWhileIdleStartsNoGame) {
  SendMessage(mainWindow, WM_ACTIVATE, WA_INACTIVE, 0);
  SendMessage(mainWindow, WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_FALSE(running);
  EXPECT_FALSE(paused);
  Press(VK_F2);
  const int row = PieceRow();
  Tick();
  EXPECT_EQ(PieceRow(), row + 1);
}

TEST_F(MainWindowTest, AltF3SwitchesTheShadowBarDuringAGame) {
  Press(VK_F2);
  ASSERT_NE(shadowBar, nullptr);
  Press(VK_F3, false, false, true);
  EXPECT_EQ(shadowBar, nullptr);
  EXPECT_FALSE(Checked(kShadowingCommand));
  Press(VK_F3, false, false, true);
  EXPECT_NE(shadowBar, nullptr);
  EXPECT_TRUE(Checked(kShadowingCommand));
  EXPECT_TRUE(running);
}

// Block Marks is off unless the settings say "on"; the command draws the marks into the next
// figure at once and takes them away again.
TEST_F(MainWindowTest, BlockMarksAreOffByDefaultAndTheCommandRepaintsTheBlocksWithThem) {
  EXPECT_FALSE(Checked(kBlockMarksCommand));
  EXPECT_FALSE(BlockMarksShown());
  auto nextPixels = [] {
    platform_test::ProcessPending();
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x) pixels.push_back(platform_test::ClientPixel(nextWindow, x, y));
    return pixels;
  };
  const std::vector<COLORREF> plain = nextPixels();
  ASSERT_TRUE(Choose(kBlockMarksCommand));
  EXPECT_TRUE(Checked(kBlockMarksCommand));
  const std::vector<COLORREF> marked = nextPixels();
  EXPECT_GE(std::inner_product(plain.begin(), plain.end(), marked.begin(), 0, std::plus<>(),
                               std::not_equal_to<>()),
            12);
  ASSERT_TRUE(Choose(kBlockMarksCommand));
  EXPECT_FALSE(Checked(kBlockMarksCommand));
  EXPECT_EQ(nextPixels(), plain);
}

TEST_F(MainWindowTest, TraditionalTwiceReturnsToTheLevelsAndKeepsTwelveByTwenty) {
  SendMessage(fieldWindow, GM_SETMETRICS, 0, MAKELPARAM(20, 15));
  ASSERT_TRUE(Choose(kTraditionalCommand));
  EXPECT_TRUE(Checked(kTraditionalCommand));
  EXPECT_EQ(Level(), 0);
  EXPECT_EQ(playfield.width, 12);
  EXPECT_EQ(playfield.height, 20);
  ASSERT_TRUE(Choose(kTraditionalCommand));
  EXPECT_FALSE(Checked(kTraditionalCommand));
  EXPECT_EQ(Level(), 1);
  EXPECT_EQ(playfield.width, 12);
  EXPECT_EQ(playfield.height, 20);
}

// Each case: the mouse button, and how the piece's column and turn change.
struct ButtonCase {
  int button;
  int columnStep;
  int turnStep;
};

class MouseButtonTest : public MainWindowTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(MouseButtonTest, AClickOverTheFieldMovesThePieceDuringAGame) {
  SendMessage(fieldWindow, GM_SETLEVEL, 1, 0);
  ASSERT_TRUE(Choose(kStartCommand));
  const FallingPiece before = pieceInPlay;
  const RECT field = PlaceOf(fieldWindow);
  platform_test::Click(mainWindow, field.left + 60, field.top + 120, GetParam().button);
  EXPECT_EQ(pieceInPlay.column, before.column + GetParam().columnStep);
  EXPECT_EQ(pieceInPlay.turn, (before.turn + GetParam().turnStep) % 4);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MouseButtonTest,
                         testing::Values(ButtonCase{0, -1, 0}, ButtonCase{1, 1, 0},
                                         ButtonCase{2, 0, 1}));

TEST_F(MainWindowTest, AClickWhileIdleMovesNothing) {
  const Playfield before = playfield;
  platform_test::Click(mainWindow, 300, 200, 0);
  EXPECT_EQ(playfield.rows, before.rows);
  EXPECT_FALSE(running);
}

TEST_F(MainWindowTest, QuitClosesTheWindowAndFreesTheFigures) {
  ASSERT_GT(GameFigureCount(), 0);
  ASSERT_TRUE(Choose(kQuitCommand));
  EXPECT_FALSE(IsWindow(mainWindow));
  EXPECT_EQ(GameFigureCount(), 0);
  MSG msg;
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0)) << "the quit message ends the loop";
}

// Settings that turn the level mode and the shadow bar off.
class SettingsOffTest : public MainWindowTest {
 protected:
  void SetUp() override {
    settings_ = "[tumbix]\nlevels=off\nshadow=off\n";
    MainWindowTest::SetUp();
  }
};

class MarksOnTest : public MainWindowTest {
 protected:
  void SetUp() override {
    settings_ = "[tumbix]\nmarks=On\n";
    MainWindowTest::SetUp();
  }
};

TEST_F(MarksOnTest, TheSettingStartsTheGameWithBlockMarks) {
  EXPECT_TRUE(Checked(kBlockMarksCommand));
  EXPECT_TRUE(BlockMarksShown());
}

TEST_F(SettingsOffTest, StartUpPreparesTheTraditionalModeWithoutShadowBar) {
  EXPECT_TRUE(Checked(kTraditionalCommand));
  EXPECT_FALSE(Checked(kShadowingCommand));
  EXPECT_EQ(shadowBar, nullptr);
  EXPECT_EQ(Level(), 0);
  EXPECT_EQ(playfield.width, 12);
  EXPECT_EQ(playfield.height, 20);
  EXPECT_TRUE(Greyed(kFieldmetricsCommand));
  EXPECT_TRUE(Greyed(kLevelCommand));
}

class StartUpTest : public MainWindowTest {
 protected:
  void SetUp() override {
    startAtSetUp_ = false;
    MainWindowTest::SetUp();
  }
};

TEST_F(StartUpTest, ABadFigureFileIsReportedAndTheWindowClosed) {
  figures_ = "1 0x06060000 0x06060000 0x06060000 0x06060000 6 6 6 6 YELLOWBLOCK NOTLAST\n";
  EXPECT_FALSE(StartGame());
  const std::vector<std::string> texts = BoxTexts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts.back(),
            "Error in figure file \"" + (directory_.path() / "tumbix.fig").string() + "\".");
  SendMessage(mainWindow, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(mainWindow));
}

TEST_F(StartUpTest, NoFreeTimerAsksToRetryUntilTheUserCancels) {
  platform_test::SetTimerLimit(0);
  platform_test::QueueBoxAnswer(IDRETRY);
  platform_test::QueueBoxAnswer(IDCANCEL);
  EXPECT_FALSE(StartGame());
  ASSERT_EQ(platform_test::ShownBoxes().size(), 2u);
  for (const auto& box : platform_test::ShownBoxes()) {
    EXPECT_EQ(box.text, "Too many clocks or timers!");
    EXPECT_EQ(box.caption, "Tumbix");
    EXPECT_EQ(box.flags, MB_TASKMODAL | MB_ICONEXCLAMATION | MB_RETRYCANCEL);
  }
  platform_test::SetTimerLimit(-1);
}

TEST_F(StartUpTest, ATimerFreedWhileTheBoxIsShownLetsStartUpGoOn) {
  platform_test::SetTimerLimit(0);
  platform_test::QueueBoxScript([](const platform_test::ShownBox&) {
    platform_test::SetTimerLimit(-1);
    return IDRETRY;
  });
  EXPECT_TRUE(StartGame());
  EXPECT_EQ(platform_test::TimerPeriod(fieldWindow, kClockTimer), kIdleClockPeriod);
  EXPECT_EQ(platform_test::TimerPeriod(fieldWindow, kLevelTimer), kIdleLevelPeriod);
}

}  // namespace

namespace {

std::string MainCaption() {
  char caption[64] = {};
  GetWindowText(mainWindow, caption, sizeof caption);
  return caption;
}

// While the computer plays, the caption says so; a key ends the Demo and the caption with it,
// and a game of the player's keeps the program's own caption.
TEST_F(MainWindowTest, TheCaptionSaysWhileTheDemoPlays) {
  EXPECT_EQ(MainCaption(), "Tumbix");
  Press(VK_F4);
  ASSERT_TRUE(running);
  EXPECT_EQ(MainCaption(), "Tumbix - Demo");
  Press('X');
  EXPECT_FALSE(running);
  EXPECT_EQ(MainCaption(), "Tumbix");
  Press(VK_F2);
  EXPECT_EQ(MainCaption(), "Tumbix");
}

}  // namespace
