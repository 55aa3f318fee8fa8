// SPDX-License-Identifier: GPL-3.0-or-later
// The built program played under a real X server with a window manager, as a player plays it:
// started from its own directory, driven by keys, watched on the screen and in its files.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/settings.h"
#include "figures/tests/scratch_files.h"
#include "highscore/replay_file.h"
#include "tests/e2e/x_session.h"
#include "tests/support/screenshots.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr std::uint32_t kLightGrey = 0xC0C0C0;  // the empty playground

// Squares only, so that every piece is the same whatever the random numbers: a game ends after
// a predictable number of drops and a piece pushed to a wall lands in known cells.
constexpr const char* kSquares =
    "1 0x06060000 0x06060000 0x06060000 0x06060000 6 6 6 6 YELLOWBLOCK LAST\n";

// The program's directory for one run: the program with its shipped files beside it, the
// square figures, and the settings given.
class ProgramFolder {
 public:
  explicit ProgramFolder(const std::string& settings, const std::string& figures = kSquares) {
    const fs::path built = fs::path(TUMBIX_PROGRAM).parent_path();
    fs::copy_file(TUMBIX_PROGRAM, Path("tumbix"));
    for (const char* shipped : {"tumbix.hlp", "tumbix.hsc"}) {
      if (fs::exists(built / shipped)) fs::copy_file(built / shipped, Path(shipped));
    }
    scratch_.Write("squares.fig", figures);
    scratch_.Write("tumbix.ini", "[tumbix]\nfigures=squares.fig\n" + settings);
  }
  std::string Path(const std::string& name) const { return (scratch_.path() / name).string(); }
  std::string Directory() const { return scratch_.path().string(); }

 private:
  ScratchDirectory scratch_;
};

// The playground's inside on the screen, found as the light grey rectangle of an empty field.
struct Playground {
  int left = -1, top = -1, width = 0, height = 0;
  bool found() const { return left >= 0 && width > 0 && height > 0; }
};

Playground FindPlayground(const e2e::Screen& screen) {
  Playground p;
  for (int y = 0; y < screen.height && !p.found(); ++y) {
    for (int x = 0; x < screen.width; ++x) {
      if (screen.At(x, y) != kLightGrey) continue;
      p.left = x;
      p.top = y;
      while (x + p.width < screen.width && screen.At(x + p.width, y) == kLightGrey) ++p.width;
      while (y + p.height < screen.height && screen.At(x, y + p.height) == kLightGrey) ++p.height;
      if (p.width >= 96 && p.height >= 96) break;  // a whole field, not a stray grey pixel
      p = Playground{};
    }
  }
  return p;
}

// Whether cell (v, y) of the playground shows a block.
bool CellFilled(const e2e::Screen& screen, const Playground& p, int v, int y) {
  return screen.At(p.left + 16 * v + 8, p.top + 16 * y + 8) != kLightGrey;
}

class GameE2eTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(x_.ok()) << x_.error(); }

  // Starts the program and waits for its main window.
  std::string StartProgram(const ProgramFolder& directory) {
    pid_ = x_.Start(directory.Path("tumbix"), {}, directory.Directory(), directory.Path("log"));
    return x_.WaitForWindow("Tumbix", 30s);
  }

  // Waits until the empty playground is painted on the screen: the same in two pictures taken
  // a moment apart, so that a window still being painted is not taken for it.
  Playground WaitForPlayground(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    Playground last;
    while (std::chrono::steady_clock::now() < deadline) {
      const Playground p = FindPlayground(x_.Capture());
      if (p.found() && p.left == last.left && p.top == last.top && p.width == last.width &&
          p.height == last.height) {
        return p;
      }
      last = p;
      std::this_thread::sleep_for(200ms);
    }
    return Playground{};
  }

  // Waits until the cell shows a block, and then until the next piece stands in the top row:
  // the dropped piece has landed.
  bool WaitForLanding(const Playground& p, int v, int y, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool dropped = false;
    while (std::chrono::steady_clock::now() < deadline) {
      const e2e::Screen screen = x_.Capture();
      dropped = dropped || CellFilled(screen, p, v, y);
      bool topRowFilled = false;
      for (int column = 0; column * 16 < p.width; ++column) {
        topRowFilled = topRowFilled || CellFilled(screen, p, column, 0);
      }
      if (dropped && topRowFilled) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  // Waits until a cell of the field's lower half shows a block (`filled`), or until no cell of
  // the whole field does.
  bool WaitForCells(const Playground& p, bool filled, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const int columns = p.width / 16;
    const int rows = p.height / 16;
    while (std::chrono::steady_clock::now() < deadline) {
      const e2e::Screen screen = x_.Capture();
      bool any = false;
      for (int y = filled ? rows / 2 : 0; y < rows && !any; ++y) {
        for (int v = 0; v < columns && !any; ++v) any = CellFilled(screen, p, v, y);
      }
      if (any == filled && !screen.pixels.empty()) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  // Starts a game and drops squares (with End, the drop key of the settings, which no box acts
  // on) in the middle until they pile up and a new one has no room: ten or so drops. Gives the
  // box "That's it!", or "" when the game did not end within 150 seconds.
  std::string PlayUntilTheEnd(const std::string& window) {
    x_.Key(window, "F2");
    std::string box;
    const auto deadline = std::chrono::steady_clock::now() + 150s;
    while (box.empty() && std::chrono::steady_clock::now() < deadline) {
      x_.Key(window, "End");
      box = x_.WaitForWindow("Information", 400ms);
    }
    return box;
  }

  e2e::XSession x_;
  pid_t pid_ = -1;
};

TEST_F(GameE2eTest, F4StartsADemoThatAnyKeyEnds) {
  ProgramFolder directory("shadow=off\n");
  const std::string window = StartProgram(directory);
  ASSERT_FALSE(window.empty()) << "the main window did not appear: "
                               << ReadFileBytes(directory.Path("log"));
  const Playground p = WaitForPlayground(20s);
  ASSERT_TRUE(p.found()) << "no empty playground on the screen";

  x_.Key(window, "F4");
  EXPECT_TRUE(WaitForCells(p, true, 30s)) << "the Demo landed no figure in the lower half";
  x_.Key(window, "x");
  EXPECT_TRUE(WaitForCells(p, false, 10s)) << "a key did not end the Demo and empty the field";
  EXPECT_TRUE(x_.Windows("Information").empty()) << "the end of a Demo showed a box";
  EXPECT_TRUE(x_.Windows("Player Details").empty()) << "a Demo asked for a name";

  // The field plays again for the player: F2 starts a game, whose piece comes down.
  x_.Key(window, "F2");
  x_.Key(window, "space");
  EXPECT_TRUE(WaitForCells(p, true, 10s)) << "no game could be started after the Demo";
}

TEST_F(GameE2eTest, KeysStartTheGameMoveAndDropPiecesAndEscapeAbortsIt) {
  ProgramFolder directory("shadow=off\n");
  const std::string window = StartProgram(directory);
  ASSERT_FALSE(window.empty()) << "the main window did not appear: "
                               << ReadFileBytes(directory.Path("log"));
  const Playground p = WaitForPlayground(5s);
  ASSERT_TRUE(p.found()) << "no empty playground on the screen";
  ASSERT_EQ(p.width, 12 * 16);
  ASSERT_EQ(p.height, 20 * 16);

  x_.Key(window, "F2");
  x_.Key(window, "Left Left Left Left Left Left Left Left space");
  EXPECT_TRUE(WaitForLanding(p, 0, 19, 5s)) << "the piece did not land at the bottom left";
  x_.Key(window, "Right Right Right Right Right Right Right Right space");
  EXPECT_TRUE(WaitForLanding(p, 11, 19, 5s)) << "the piece did not land at the bottom right";

  x_.Key(window, "Escape");
  const std::string box = x_.WaitForWindow("Information", 5s);
  ASSERT_FALSE(box.empty()) << "Escape showed no box";
  x_.Key(box, "Return");
  EXPECT_TRUE(x_.WaitForNoWindow("Information", 5s));
  EXPECT_TRUE(x_.Windows("Player Details").empty()) << "an aborted game asked for a name";
}

TEST_F(GameE2eTest, AWholeGameEndsInTheHallOfFame) {
  // The drop key is End, which no box acts on: a drop typed just as "That's it!" takes the
  // focus reaches the box, where Space would press its button.
  ProgramFolder directory("shadow=on\nkeydrop=End\n");
  ASSERT_TRUE(fs::exists(directory.Path("tumbix.hsc"))) << "no highscore file is shipped";
  const std::string window = StartProgram(directory);
  ASSERT_FALSE(window.empty()) << "the main window did not appear: "
                               << ReadFileBytes(directory.Path("log"));

  ASSERT_TRUE(WaitForPlayground(20s).found()) << "the playground was not painted";
  const std::string box = PlayUntilTheEnd(window);
  ASSERT_FALSE(box.empty()) << "the game did not end within 150 seconds";
  EXPECT_TRUE(x_.Windows("Player Details").empty()) << "the name was asked before the game's end";
  x_.Key(box, "Return");

  const std::string player = x_.WaitForWindow("Player Details", 10s);
  ASSERT_FALSE(player.empty()) << "the score was not asked into the Hall of Fame";
  x_.Type(player, "Ada Player");
  x_.Key(player, "Tab");
  x_.Type(player, "Squares all the way");
  x_.Key(player, "Return");
  EXPECT_FALSE(x_.WaitForWindow("Hall Of Fame", 10s).empty()) << "the Hall of Fame was not shown";
  const std::string table = ReadFileBytes(directory.Path("tumbix.hsc"));
  EXPECT_NE(table.find("Ada Player"), std::string::npos) << table;
  EXPECT_NE(table.find("Squares all the way"), std::string::npos) << table;
}

TEST_F(GameE2eTest, AFinishedGameIsCountedInTheStatisticsThatTheViewMenuShows) {
  ProgramFolder directory("shadow=off\nkeydrop=End\n");
  const std::string statistics = directory.Path("tumbix.sta");
  const std::string window = StartProgram(directory);
  ASSERT_FALSE(window.empty()) << "the main window did not appear: "
                               << ReadFileBytes(directory.Path("log"));
  ASSERT_TRUE(WaitForPlayground(20s).found()) << "the playground was not painted";
  EXPECT_FALSE(fs::exists(statistics)) << "statistics before any game";

  const std::string box = PlayUntilTheEnd(window);
  ASSERT_FALSE(box.empty()) << "the game did not end within 150 seconds";
  // The game is counted before its end is told.
  const std::string counted = ReadFileBytes(statistics);
  EXPECT_NE(counted.find("\ngames 1\n"), std::string::npos) << counted;
  EXPECT_NE(counted.find("\nfigure 1 "), std::string::npos) << counted;
  x_.Key(box, "Return");
  const std::string player = x_.WaitForWindow("Player Details", 10s);
  if (!player.empty()) x_.Key(player, "Escape");
  const std::string hall = x_.WaitForWindow("Hall Of Fame", 10s);
  if (!hall.empty()) x_.Key(hall, "Escape");
  ASSERT_TRUE(x_.WaitForNoWindow("Hall Of Fame", 10s));

  x_.Key(window, "alt+v s");
  const std::string shown = x_.WaitForWindow("Statistics", 10s);
  ASSERT_FALSE(shown.empty()) << "View > Statistics opened no window: "
                              << ReadFileBytes(directory.Path("log"));
  x_.Key(shown, "Escape");
  EXPECT_TRUE(x_.WaitForNoWindow("Statistics", 5s)) << "Escape did not close the window";
  EXPECT_EQ(ReadFileBytes(statistics), counted) << "looking at the statistics changed them";
}

// The main window keeps the size fitted to the game: the window manager offers neither
// resizing nor maximizing, and a request for either leaves the window as it was. Full screen,
// which the window manager grants even to a window of fixed size, is given back at once: the
// window returns to its place and size, and the field stands where it stood.
TEST_F(GameE2eTest, TheMainWindowKeepsItsFittedSizeWhenMaximisedResizedOrFullScreen) {
  ProgramFolder directory("shadow=off\n");
  const std::string window = StartProgram(directory);
  ASSERT_FALSE(window.empty()) << "the main window did not appear: "
                               << ReadFileBytes(directory.Path("log"));
  const Playground field = WaitForPlayground(20s);
  ASSERT_TRUE(field.found()) << "no empty playground on the screen";
  const e2e::Geometry fitted = x_.GeometryOf(window);
  ASSERT_GT(fitted.width, 0);

  const std::string allowed = x_.Run("xprop -id " + window + " _NET_WM_ALLOWED_ACTIONS");
  EXPECT_NE(allowed.find("_NET_WM_ACTION_CLOSE"), std::string::npos) << allowed;
  EXPECT_EQ(allowed.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << allowed;
  EXPECT_EQ(allowed.find("_NET_WM_ACTION_RESIZE"), std::string::npos) << allowed;

  const std::string ask = std::string(TUMBIX_SOURCE_DIR) + "/tests/e2e/ask_window_state.py ";
  x_.Run(ask + window + " maximised");
  x_.Run("xdotool windowsize " + window + " 900 700");
  // The window manager answers within a moment; the window is watched a while longer.
  auto until = std::chrono::steady_clock::now() + 2s;
  while (std::chrono::steady_clock::now() < until) {
    const e2e::Geometry now = x_.GeometryOf(window);
    ASSERT_EQ(now.width, fitted.width) << "the window was resized";
    ASSERT_EQ(now.height, fitted.height) << "the window was resized";
    std::this_thread::sleep_for(200ms);
  }
  EXPECT_EQ(x_.Run("xprop -id " + window + " _NET_WM_STATE").find("MAXIMIZED"), std::string::npos);

  x_.Run(ask + window + " fullscreen");
  auto back = [&] {
    const e2e::Geometry now = x_.GeometryOf(window);
    return now.x == fitted.x && now.y == fitted.y && now.width == fitted.width &&
           now.height == fitted.height &&
           x_.Run("xprop -id " + window + " _NET_WM_STATE").find("FULLSCREEN") == std::string::npos;
  };
  // The window manager fills the screen with the window and puts it back when the program gives
  // the state back, each within a moment; then the window stays as it was.
  std::this_thread::sleep_for(500ms);
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!back() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(100ms);
  const e2e::Geometry now = x_.GeometryOf(window);
  ASSERT_TRUE(back()) << "5 seconds after full screen was asked for the window stands at " << now.x
                      << "," << now.y << " sized " << now.width << " by " << now.height
                      << ", not at " << fitted.x << "," << fitted.y << " sized " << fitted.width
                      << " by " << fitted.height
                      << "; its state: " << x_.Run("xprop -id " + window + " _NET_WM_STATE");
  until = std::chrono::steady_clock::now() + 1s;
  while (std::chrono::steady_clock::now() < until) {
    ASSERT_TRUE(back()) << "the window left its fitted size again";
    std::this_thread::sleep_for(200ms);
  }
  const Playground shown = WaitForPlayground(5s);
  EXPECT_EQ(shown.left, field.left) << "the field moved";
  EXPECT_EQ(shown.top, field.top) << "the field moved";
  EXPECT_EQ(shown.width, field.width);
  EXPECT_EQ(shown.height, field.height);
}

// A 6 by 6 field is smaller than the value windows beside it: the main window shows its face
// colour around it (one colour, not black) and has refitted itself to the new field.
TEST_F(GameE2eTest, ASmallFieldStandsOnTheWindowsFaceColour) {
  ProgramFolder directory("shadow=off\n");
  const std::string window = StartProgram(directory);
  ASSERT_FALSE(window.empty()) << "the main window did not appear: "
                               << ReadFileBytes(directory.Path("log"));
  ASSERT_TRUE(WaitForPlayground(20s).found()) << "no empty playground on the screen";
  const e2e::Geometry before = x_.GeometryOf(window);

  x_.Key(window, "shift+F3");
  const std::string metrics = x_.WaitForWindow("Fieldmetrics", 10s);
  ASSERT_FALSE(metrics.empty()) << "Shift+F3 did not open Fieldmetrics";
  // Each field's number is selected and typed over, once the dialog has put the focus into the
  // first one.
  std::this_thread::sleep_for(1s);
  x_.Key(metrics, "ctrl+a");
  x_.Type(metrics, "6");
  x_.Key(metrics, "Tab ctrl+a");
  x_.Type(metrics, "6");
  x_.Key(metrics, "Return");
  ASSERT_TRUE(x_.WaitForNoWindow("Fieldmetrics", 10s)) << "Fieldmetrics refused 6 by 6";

  const auto deadline = std::chrono::steady_clock::now() + 10s;
  Playground p = WaitForPlayground(2s);
  while (p.width != 6 * 16 && std::chrono::steady_clock::now() < deadline) {
    p = WaitForPlayground(2s);
  }
  ASSERT_EQ(p.width, 6 * 16) << "the field did not become 6 by 6";
  ASSERT_EQ(p.height, 6 * 16);
  const e2e::Geometry g = x_.GeometryOf(window);
  EXPECT_LT(g.width, before.width) << "the window did not refit to the narrower field";

  // Below the field (its middle column, near the window's bottom, where only the value windows
  // reach down) and in the window's bottom corners.
  const e2e::Screen shown = x_.Capture(window);
  ASSERT_EQ(shown.width, g.width);
  ASSERT_EQ(shown.height, g.height);
  const int below = p.left + p.width / 2 - g.x;
  ASSERT_GT(below, 0);
  ASSERT_LT(below, g.width);
  const std::uint32_t face = shown.At(below, g.height - 8);
  EXPECT_NE(face, 0x000000u) << "black below the field";
  EXPECT_EQ(shown.At(0, g.height - 1), face);
  EXPECT_EQ(shown.At(g.width - 1, g.height - 1), face);
  EXPECT_EQ(shown.At(g.width - 1, g.height / 2), face);
  if (const std::string shots = ShotFolder(); !shots.empty())
    x_.SavePicture(shown, shots + "/small-field.png");
}

TEST_F(GameE2eTest, ABadFigureFileEndsTheProgramWithStatusOne) {
  ProgramFolder directory("", "1 0x06060000 NOTLAST\n");
  pid_ = x_.Start(directory.Path("tumbix"), {}, directory.Directory(), directory.Path("log"));
  // The reader's message, then "Error in figure file": each is answered with Return.
  int exitCode = -1;
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (exitCode < 0 && std::chrono::steady_clock::now() < deadline) {
    const std::string error = x_.WaitForWindow("Error", 1s);
    if (!error.empty()) x_.Key(error, "Return");
    exitCode = x_.WaitForExit(pid_, 500ms);
  }
  EXPECT_EQ(exitCode, 1);
  EXPECT_TRUE(x_.Windows("Tumbix").empty());
}

TEST_F(GameE2eTest, ASecondInstanceStartsBesideTheFirst) {
  ProgramFolder directory("");
  ASSERT_FALSE(StartProgram(directory).empty()) << ReadFileBytes(directory.Path("log"));
  x_.Start(directory.Path("tumbix"), {}, directory.Directory(), directory.Path("log2"));
  EXPECT_FALSE(x_.WaitForWindow("Tumbix", 30s, 2).empty()) << "the second instance did not start";
}

// The desktop finds the menu entry (its name and icon) for a window by the class of its
// WM_CLASS, which the entry names as StartupWMClass; the instance is the program file's name.
TEST_F(GameE2eTest, TheWindowsClassIsTheDesktopEntrysName) {
  ProgramFolder directory("");
  const std::string window = StartProgram(directory);
  ASSERT_FALSE(window.empty()) << ReadFileBytes(directory.Path("log"));
  EXPECT_EQ(x_.Run("xprop -id " + window + " WM_CLASS"),
            "WM_CLASS(STRING) = \"tumbix\", \"org.tumbix.Tumbix\"\n");
  const std::string entry =
      ReadFileBytes(TUMBIX_SOURCE_DIR "/resources/desktop/org.tumbix.Tumbix.desktop.in");
  EXPECT_NE(entry.find("\nStartupWMClass=org.tumbix.Tumbix\n"), std::string::npos) << entry;
}

// A replay of squares for the program's directory: each is shifted `shift` columns (left when
// negative), dropped, rested and landed, one event every `gap` milliseconds.
Replay SquaresReplay(const std::string& player, int pieces, int shift, std::uint32_t gap) {
  Replay replay;
  replay.seed = 3;
  replay.setName = "squares.fig";
  replay.setHash = FigureSetHash(kSquares);
  replay.player = player;
  std::uint32_t time = 0;
  for (int i = 0; i < pieces; ++i) {
    for (int k = 0; k < std::abs(shift); ++k) {
      replay.events.push_back(
          {shift < 0 ? ReplayAction::kLeft : ReplayAction::kRight, time += gap});
    }
    for (const ReplayAction action :
         {ReplayAction::kDrop, ReplayAction::kTick, ReplayAction::kTick}) {
      replay.events.push_back({action, time += gap});
    }
  }
  return replay;
}

// The entry of the Hall of Fame whose game is watched: Ada's, the only one.
const HighscoreEntry kAdasEntry{"Ada", "Watch me", 14, 2, 126, 1, 500};

// The highscore file with Ada's entry first, and her replay beside it.
void WriteAdasGame(const ProgramFolder& directory) {
  std::string table = "Ada,2,14,126,500,1,Watch me;\n";
  for (int i = 1; i < kHighscoreCount; ++i) table += ",0,1,91,0,0,;\n";
  std::ofstream(directory.Path("tumbix.hsc"), std::ios::binary | std::ios::trunc) << table;
  OpenFile(directory.Path("tumbix.hsc").c_str(), &highscoreFile, OF_PARSE);
  std::ofstream(EntryReplayPath(kAdasEntry), std::ios::binary)
      << ReplayText(SquaresReplay("Ada", 10, 0, 400));
}

// Watch from the Hall of Fame: the entry's game plays in the field under a caption that names
// Ada, a key ends it and empties the field, and the player's own game can start afterwards.
TEST_F(GameE2eTest, WatchPlaysAnEntrysGameInTheFieldAndAKeyEndsIt) {
  ProgramFolder directory("shadow=off\n");
  WriteAdasGame(directory);
  const std::string window = StartProgram(directory);
  ASSERT_FALSE(window.empty()) << ReadFileBytes(directory.Path("log"));
  const Playground p = WaitForPlayground(20s);
  ASSERT_TRUE(p.found()) << "no empty playground on the screen";

  x_.Key(window, "alt+v");
  x_.Key(window, "h");
  const std::string hall = x_.WaitForWindow("Hall Of Fame", 10s);
  ASSERT_FALSE(hall.empty()) << "the Hall of Fame did not open";
  x_.Key(hall, "Down Return");
  EXPECT_TRUE(x_.WaitForNoWindow("Hall Of Fame", 5s)) << "the Hall of Fame stayed open";
  EXPECT_FALSE(x_.WaitForWindow("Tumbix - Replay of Ada.s game", 10s).empty())
      << "the caption does not name the player";
  ASSERT_TRUE(WaitForCells(p, true, 15s)) << "the replay landed no figure in the lower half";
  if (const std::string shots = ShotFolder(); !shots.empty()) {
    // A few more figures, then the window with its title bar, cut from the whole screen.
    std::this_thread::sleep_for(3s);
    const e2e::Screen screen = x_.Capture();
    const e2e::Geometry g = x_.GeometryOf(window);
    constexpr int kTitleBar = 40;
    e2e::Screen shot{g.width, g.height + kTitleBar, {}};
    for (int y = g.y - kTitleBar; y < g.y + g.height; ++y) {
      for (int x = g.x; x < g.x + g.width; ++x) {
        const bool inside = x >= 0 && y >= 0 && x < screen.width && y < screen.height;
        shot.pixels.push_back(inside ? screen.At(x, y) : 0);
      }
    }
    x_.SavePicture(shot, shots + "/watch.png");
  }
  x_.Key(window, "x");
  EXPECT_TRUE(WaitForCells(p, false, 10s)) << "a key did not end the Watch and empty the field";
  EXPECT_FALSE(x_.WaitForWindow("Tumbix", 5s).empty()) << "the caption was not given back";

  x_.Key(window, "F2");
  x_.Key(window, "space");
  EXPECT_TRUE(WaitForCells(p, true, 10s)) << "no game could be started after the Watch";
}

// --replay FILE: the program starts with the Watch, which Stop (Shift+F2) ends.
TEST_F(GameE2eTest, ReplayOptionWatchesTheFileAndStopEndsIt) {
  ProgramFolder directory("shadow=off\n");
  // The first piece lands only after three seconds, when the empty playground has been found:
  // found over a stack already standing, it would be the grey above it.
  Replay replay = SquaresReplay("", 10, -3, 300);
  for (ReplayEvent& event : replay.events) event.time += 3000;
  std::ofstream(directory.Path("game.rpl")) << ReplayText(replay);
  pid_ = x_.Start(directory.Path("tumbix"), {"--replay", directory.Path("game.rpl")},
                  directory.Directory(), directory.Path("log"));
  const std::string window = x_.WaitForWindow("Tumbix - Replay of the last game", 30s);
  ASSERT_FALSE(window.empty()) << ReadFileBytes(directory.Path("log"));
  const Playground p = WaitForPlayground(20s);
  ASSERT_TRUE(p.found());
  ASSERT_TRUE(WaitForCells(p, true, 15s)) << "the replay landed no figure in the lower half";
  x_.Key(window, "shift+F2");
  EXPECT_TRUE(WaitForCells(p, false, 10s)) << "Stop did not end the Watch";
}

}  // namespace

namespace {

// The box's own picture shows its text: more than half of its pixels light (its ground) and
// some dark ones (the text) among them.
void ExpectDarkTextOnALightGround(e2e::XSession& x, const std::string& box) {
  const e2e::Screen picture = x.Capture(box);
  ASSERT_FALSE(picture.pixels.empty()) << "the box's picture could not be read";
  std::size_t light = 0, dark = 0;
  for (std::uint32_t pixel : picture.pixels) {
    const unsigned sum = ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
    if (sum >= 3 * 0xC0) ++light;
    if (sum > 0 && sum <= 3 * 0x60) ++dark;
  }
  EXPECT_GT(light * 2, picture.pixels.size()) << "the box's ground is not light";
  EXPECT_GT(dark, 20u) << "the box shows no dark text";
}

// Settings that are read before the first window (the zoom, the key repeat) and a settings file
// that is not read are told in boxes as the game starts, which a player who started it from a
// desktop launcher sees; then the game starts as usual.
struct SettingsBoxCase {
  const char* name;
  std::string settings;  // the settings file's lines after the figures
  std::size_t padding;   // comment bytes added to the settings file
  std::size_t boxes;
  const char* logged;  // on standard error too, or nullptr
};

class SettingsBoxTest : public GameE2eTest, public testing::WithParamInterface<SettingsBoxCase> {};

TEST_P(SettingsBoxTest, IsToldInABoxAndTheGameStarts) {
  const SettingsBoxCase& c = GetParam();
  ProgramFolder directory(c.settings);
  if (c.padding > 0) {
    // The shipped figures, since the settings that name others are not read.
    const fs::path built = fs::path(TUMBIX_PROGRAM).parent_path();
    fs::copy_file(built / "tumbix.fig", directory.Path("tumbix.fig"));
    std::ofstream(directory.Path("tumbix.ini"), std::ios::app) << std::string(c.padding, '#');
  }
  pid_ = x_.Start(directory.Path("tumbix"), {}, directory.Directory(), directory.Path("log"));
  std::size_t told = 0;
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (x_.Windows("Tumbix").empty() && std::chrono::steady_clock::now() < deadline) {
    const std::string box = x_.WaitForWindow("Error", 1s);
    if (box.empty()) continue;
    ++told;
    ExpectDarkTextOnALightGround(x_, box);
    x_.Key(box, "Return");
    const auto closing = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < closing) {
      const std::vector<std::string> open = x_.Windows("Error");
      if (std::find(open.begin(), open.end(), box) == open.end()) break;
      std::this_thread::sleep_for(100ms);
    }
  }
  EXPECT_EQ(told, c.boxes);
  EXPECT_FALSE(x_.WaitForWindow("Tumbix", 30s).empty())
      << "the game did not start after the boxes: " << ReadFileBytes(directory.Path("log"));
  if (c.logged != nullptr) {
    EXPECT_NE(ReadFileBytes(directory.Path("log")).find(c.logged), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsBoxTest,
    testing::Values(SettingsBoxCase{"BadZoomAndKeyRepeat", "zoom=9\nrepeatrate=fast\n", 0, 2,
                                    "repeatrate \"fast\""},
                    SettingsBoxCase{"FileLargerThanAnySettingsFile", "", 1024 * 1024, 1, nullptr},
                    SettingsBoxCase{"GoodSettings", "zoom=1\nrepeatrate=30\n", 0, 0, nullptr}),
    [](const testing::TestParamInfo<SettingsBoxCase>& test) { return test.param.name; });

// The Pause box is as wide as its title bar needs for the whole caption "Information", with
// the window manager's window menu and close button beside it: the caption is not cut; and it
// shows its text, dark on a light ground (it was once an unpainted black window).
TEST_F(GameE2eTest, ThePauseBoxShowsItsTextAndItsWholeCaption) {
  ProgramFolder directory("shadow=off\n");
  const std::string window = StartProgram(directory);
  ASSERT_FALSE(window.empty()) << ReadFileBytes(directory.Path("log"));
  ASSERT_TRUE(WaitForPlayground(20s).found()) << "the playground was not painted";
  x_.Key(window, "F2");
  x_.Key(window, "ctrl+F2");
  const std::string box = x_.WaitForWindow("Information", 10s);
  ASSERT_FALSE(box.empty()) << "Ctrl+F2 showed no box";
  const e2e::Geometry g = x_.GeometryOf(box);
  EXPECT_GE(g.width, 200) << "the box is narrower than its caption needs";
  ExpectDarkTextOnALightGround(x_, box);
  x_.Key(box, "Return");
  EXPECT_TRUE(x_.WaitForNoWindow("Information", 5s));
}

// Without a window manager too, the Pause box shows its text on a light ground.
TEST(PauseBoxWithoutWindowManager, ShowsItsText) {
  e2e::XSession x("1024x768", e2e::XSession::Manager::None);
  ASSERT_TRUE(x.ok()) << x.error();
  ProgramFolder directory("shadow=off\n");
  x.Start(directory.Path("tumbix"), {}, directory.Directory(), directory.Path("log"));
  const std::string window = x.WaitForWindow("Tumbix", 30s);
  ASSERT_FALSE(window.empty()) << ReadFileBytes(directory.Path("log"));
  std::this_thread::sleep_for(1s);
  x.Key(window, "F2");
  x.Key(window, "ctrl+F2");
  const std::string box = x.WaitForWindow("Information", 10s);
  ASSERT_FALSE(box.empty()) << "Ctrl+F2 showed no box";
  std::this_thread::sleep_for(500ms);
  ExpectDarkTextOnALightGround(x, box);
}

// The field's cells of the top rows as they are on the screen.
std::vector<bool> TopCells(const e2e::Screen& screen, const Playground& p) {
  std::vector<bool> cells;
  for (int y = 0; y < 6; ++y)
    for (int v = 0; v * 16 < p.width; ++v) cells.push_back(CellFilled(screen, p, v, y));
  return cells;
}

// F1 during a game: the help takes the keys and the game holds still until the main window
// is the active window again.
TEST_F(GameE2eTest, TheGameHoldsStillWhileTheHelpWindowIsActive) {
  ProgramFolder directory("shadow=off\n");
  const std::string window = StartProgram(directory);
  ASSERT_FALSE(window.empty()) << ReadFileBytes(directory.Path("log"));
  const Playground p = WaitForPlayground(20s);
  ASSERT_TRUE(p.found()) << "the playground was not painted";
  x_.Key(window, "F2 F1");
  const std::string help = x_.WaitForWindow("Tumbix Help.*", 10s);
  ASSERT_FALSE(help.empty()) << "F1 opened no help window";
  std::this_thread::sleep_for(500ms);
  const std::vector<bool> held = TopCells(x_.Capture(), p);
  std::this_thread::sleep_for(1500ms);  // three rows' time at level 1
  EXPECT_EQ(TopCells(x_.Capture(), p), held) << "the piece fell while the help was active";
  x_.Run("xdotool windowactivate --sync " + window);
  std::this_thread::sleep_for(1500ms);
  EXPECT_NE(TopCells(x_.Capture(), p), held) << "the game did not go on in the active window";
}

}  // namespace

// A variable of the environment set for the programs started while it lives, then put back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A whole game in German, as a player whose desktop speaks German plays it (the machine need not
// have the German locale generated): the catalogues beside the program give the end-of-game box
// and the dialogs their German texts. The program's own player plays it and says what it saw.
TEST_F(GameE2eTest, AWholeGameInGermanShowsTheGermanBoxAndDialog) {
  ProgramFolder directory("shadow=on\n");
  const fs::path catalogues = fs::path(TUMBIX_PROGRAM).parent_path() / "locale";
  ASSERT_TRUE(fs::exists(catalogues / "de/LC_MESSAGES/tumbix.mo")) << "no German catalogue built";
  fs::copy(catalogues, directory.Path("locale"), fs::copy_options::recursive);
  pid_t player = -1;
  {
    const ScopedVariable language("LANGUAGE", nullptr), all("LC_ALL", nullptr),
        messages("LC_MESSAGES", nullptr), lang("LANG", "de_DE.UTF-8");
    player = x_.Start(TUMBIX_SCRIPTED_PLAYER, {directory.Directory()}, directory.Directory(),
                      directory.Path("steps"));
  }
  const int exitCode = x_.WaitForExit(player, 120s);
  const std::string steps = ReadFileBytes(directory.Path("steps"));
  ASSERT_EQ(exitCode, 0) << "the game did not end within 120 seconds, or failed; its steps:\n"
                         << steps;
  EXPECT_NE(steps.find("box shown: Information: Das war's!"), std::string::npos) << steps;
  EXPECT_NE(steps.find("dialog shown: Spielerangaben"), std::string::npos) << steps;
  EXPECT_NE(steps.find("hall of fame shown"), std::string::npos) << steps;
}

namespace {

// A game started and then left to a window in front of it.
class HoldE2eTest : public GameE2eTest {
 protected:
  // Starts the program and a game in it; gives the main window.
  std::string StartAGame() {
    const std::string window = StartProgram(directory_);
    EXPECT_FALSE(window.empty()) << ReadFileBytes(directory_.Path("log"));
    playground_ = WaitForPlayground(20s);
    EXPECT_TRUE(playground_.found()) << "the playground was not painted";
    x_.Key(window, "F2");
    return window;
  }
  // Whether the top of the field stays as it is for three rows' time at level 1.
  bool HeldStill() {
    const std::vector<bool> before = TopCells(x_.Capture(), playground_);
    std::this_thread::sleep_for(1500ms);
    return TopCells(x_.Capture(), playground_) == before;
  }
  // A click into the middle of the main window, as a player clicks a window behind a dialog.
  void ClickInto(const std::string& window) {
    const e2e::Geometry g = x_.GeometryOf(window);
    x_.Run("xdotool mousemove --sync " + std::to_string(g.x + g.width / 2) + " " +
           std::to_string(g.y + g.height / 2) + " click 1");
  }

  ProgramFolder directory_{"shadow=off\n"};
  Playground playground_;
};

// Edit > Figures during a game: the editor is modal, and the game holds still behind it, also
// when the player clicks the main window; it goes on once the editor is closed.
TEST_F(HoldE2eTest, TheGameHoldsStillWhileTheEditorIsOpen) {
  const std::string window = StartAGame();
  ASSERT_TRUE(playground_.found());
  x_.Key(window, "alt+e");
  x_.Key(window, "f");
  const std::string editor = x_.WaitForWindow("Figure Editor.*", 10s);
  ASSERT_FALSE(editor.empty()) << "Edit > Figures opened no editor";
  x_.Run("xdotool windowmove --sync " + editor + " 400 0");  // clear of the playground
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(HeldStill()) << "the piece fell while the editor was open";
  ClickInto(window);
  EXPECT_TRUE(HeldStill()) << "the piece fell after a click into the main window";
  x_.Key(editor, "alt+F4");
  ASSERT_TRUE(x_.WaitForNoWindow("Figure Editor.*", 10s)) << "the editor did not close";
  x_.Run("xdotool windowactivate --sync " + window);
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(HeldStill()) << "the game did not go on after the editor";
}

// The Hall of Fame is the active window during a game: the game holds still; Ctrl+F2 there
// shows the Pause box, behind which it stays still, and after which it holds on until the main
// window is the active window again.
TEST_F(HoldE2eTest, ThePauseBoxOverTheHallOfFameKeepsTheGameStill) {
  const std::string window = StartAGame();
  ASSERT_TRUE(playground_.found());
  x_.Key(window, "alt+v");
  x_.Key(window, "h");
  const std::string hall = x_.WaitForWindow("Hall Of Fame", 10s);
  ASSERT_FALSE(hall.empty()) << "View > Highscore opened no Hall of Fame";
  x_.Run("xdotool windowmove --sync " + hall + " 600 0");  // clear of the playground
  x_.Run("xdotool windowactivate --sync " + hall);
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(HeldStill()) << "the piece fell while the Hall of Fame was active";
  x_.Key(hall, "ctrl+F2");
  const std::string box = x_.WaitForWindow("Information", 10s);
  ASSERT_FALSE(box.empty()) << "Ctrl+F2 in the Hall of Fame showed no Pause box";
  EXPECT_TRUE(HeldStill()) << "the piece fell behind the Pause box";
  x_.Key(box, "Return");
  ASSERT_TRUE(x_.WaitForNoWindow("Information", 5s));
  x_.Run("xdotool windowactivate --sync " + hall);
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(HeldStill()) << "the piece fell while the Hall of Fame was active again";
  x_.Run("xdotool windowactivate --sync " + window);
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(HeldStill()) << "the game did not go on in the active main window";
}

}  // namespace
