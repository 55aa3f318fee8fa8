// SPDX-License-Identifier: GPL-3.0-or-later
// Every window and dialog of the program as a player meets them, at zoom 1 and 2, under Xvfb with
// the openbox window manager: each opens from its key or menu, lies wholly on the screen with its
// frame and shows a light face (a window left unpainted shows black). With TUMBIX_SHOTS set to a
// folder, each one's picture is saved there as zoomZ-NN-name.png for looking at
// (scripts/screenshots.sh tour).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "figures/tests/scratch_files.h"
#include "tests/e2e/x_session.h"
#include "tests/support/screenshots.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// One stop of the tour: a name for its picture, the window its keys are typed into, the keys
// that open the stop's window, and the keys typed into that window to go on. `from` is "main"
// (the main window), "last" (the window the stop before opened), "editor" (the figure editor)
// or "wait" (no keys: the window comes by itself after the stop before). Keys ending in "*" are
// pressed one at a time until a window opens. A stop with no `next` leaves its window open; one
// without a name only types its keys. Where two windows open at once, `title` tells which.
struct Stop {
  const char* name;
  const char* from;
  const char* keys;
  const char* next;
  const char* title = nullptr;
};

// The tour, from the idle main window. The keys go through menus as a player's do (Alt and the
// underlined letters) or through the accelerators; alt+F4 is the window manager's Close.
const Stop kTour[] = {
    {"fieldmetrics", "main", "shift+F3", "Escape"},
    {"levels", "main", "ctrl+F3", "Escape"},
    {"keys", "main", "alt+o k", "Escape"},
    {"about", "main", "alt+F8", "Return"},
    {"hall-of-fame", "main", "alt+v h", "alt+F4"},
    {"figure-viewer", "main", "alt+v f", "Escape"},
    {"change-figures", "main", "alt+g c", "Escape"},
    {"help", "main", "F1", "alt+F4"},
    {"help-keyboard", "main", "alt+h k", "alt+F4"},
    {"figure-editor", "main", "alt+e f", ""},
    {"editor-open", "editor", "alt+f o", "Escape"},
    {"editor-save-as", "editor", "alt+f a", "t o u r Return"},
    // The editor's blank figure is one the game would refuse: the game's message, then the
    // question whether to save all the same (Cancel: nothing is written).
    {"editor-refused-figure", "wait", "", "Return"},
    {"editor-save-question", "wait", "", "Escape"},
    // The shipped set opened in the editor, then the playtest with its choices.
    {"editor-open-set", "editor", "alt+f o", "t u m b i x period f i g Return"},
    {"editor-playtest", "editor", "alt+f p", "Escape"},
    {nullptr, "editor", "alt+f q", ""},  // the editor closes: nothing was changed
    {"pause", "main", "F2 ctrl+F2", "Return"},
    {"game-aborted", "main", "Escape", "Return"},
    {"thats-it", "main", "F2 End*", "Return"},
    {"player-details", "wait", "", "P l a y e r Return", "Player Details"},
    {"hall-after-game", "wait", "", "alt+F4", "Hall Of Fame"},
    {"statistics", "main", "alt+v s", "Escape"},
};

// The program's directory: the program with the shipped help, highscore and figure files.
class TourDirectory {
 public:
  TourDirectory() {
    const fs::path built = fs::path(TUMBIX_PROGRAM).parent_path();
    fs::copy_file(TUMBIX_PROGRAM, Path("tumbix"));
    for (const char* shipped : {"tumbix.hlp", "tumbix.hsc", "tumbix.fig"}) {
      if (fs::exists(built / shipped)) fs::copy_file(built / shipped, Path(shipped));
    }
    // The drop key is End, which no box acts on. xdotool types into a window through the X
    // server's keyboard while that window has the focus: a drop typed as "That's it" opened
    // would reach the box, and Space would press its button, Return or Escape close it.
    scratch_.Write("tumbix.ini", "[tumbix]\nfigures=tumbix.fig\nshadow=on\nkeydrop=End\n");
  }
  std::string Path(const std::string& name) const { return (scratch_.path() / name).string(); }
  std::string Directory() const { return scratch_.path().string(); }

 private:
  ScratchDirectory scratch_;
};

// The program's visible windows that have a title (menus and tool tips have none).
std::vector<std::string> TitledWindows(e2e::XSession& x) {
  std::istringstream ids(x.Run("xdotool search --onlyvisible --class '^org.tumbix.Tumbix$'"));
  std::vector<std::string> found;
  for (std::string id; ids >> id;) {
    if (!x.Run("xdotool getwindowname " + id).empty()) found.push_back(id);
  }
  return found;
}

// The titles of the program's visible windows, for a failure's message.
std::string Titles(e2e::XSession& x) {
  std::string titles;
  for (const std::string& id : TitledWindows(x)) {
    std::string name = x.Run("xdotool getwindowname " + id);
    while (!name.empty() && name.back() == '\n') name.pop_back();
    titles += "\"" + name + "\" ";
  }
  return titles.empty() ? "nothing" : titles;
}

std::string ReadLog(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Waits until a titled window shows that was not among `before`, and stays; "" after the limit.
std::string WaitForNewWindow(e2e::XSession& x, const std::vector<std::string>& before,
                             std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::string seen;
  while (std::chrono::steady_clock::now() < deadline) {
    std::string fresh;
    for (const std::string& id : TitledWindows(x))
      if (std::find(before.begin(), before.end(), id) == before.end()) fresh = id;
    if (!fresh.empty() && fresh == seen) return fresh;  // there in two looks in a row
    seen = fresh;
    std::this_thread::sleep_for(300ms);
  }
  return "";
}

// The share of a picture's pixels that are light (a window's face, text aside).
double LightShare(const e2e::Screen& picture) {
  std::size_t light = 0;
  for (std::uint32_t pixel : picture.pixels) {
    const unsigned sum = ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
    light += sum >= 3 * 0xB0;
  }
  return picture.pixels.empty() ? 0.0 : double(light) / double(picture.pixels.size());
}

struct TourCase {
  int zoom;
  const char* screen;
};

void PrintTo(const TourCase& c, std::ostream* out) { *out << "zoom " << c.zoom; }

class Tour : public testing::TestWithParam<TourCase> {};

TEST_P(Tour, EveryWindowOpensOnTheScreenWithALightFace) {
  const TourCase& c = GetParam();
  e2e::XSession x(c.screen);
  ASSERT_TRUE(x.ok()) << x.error();
  int screenWidth = 0, screenHeight = 0;
  std::sscanf(c.screen, "%dx%d", &screenWidth, &screenHeight);
  const std::string shots = ShotFolder();
  TourDirectory directory;
  x.Start(directory.Path("tumbix"), {"--zoom", std::to_string(c.zoom)}, directory.Directory(),
          directory.Path("log"));
  const std::string main = x.WaitForWindow("Tumbix", 30s);
  ASSERT_FALSE(main.empty()) << "no main window within 30 seconds";
  std::this_thread::sleep_for(1s);

  std::string last = main, editor;
  int number = 0;
  // Each window with the frame that the window manager gives it.
  auto look = [&](const std::string& name, const std::string& window) {
    const e2e::Geometry g = x.FramedGeometryOf(window);
    EXPECT_GE(g.x, 0) << name;
    EXPECT_GE(g.y, 0) << name;
    EXPECT_LE(g.x + g.width, screenWidth) << name << " runs off the screen's right edge";
    EXPECT_LE(g.y + g.height, screenHeight) << name << " runs off the screen's bottom edge";
    std::this_thread::sleep_for(700ms);  // painted
    const e2e::Screen picture = x.Capture(window);
    ASSERT_FALSE(picture.pixels.empty()) << name << ": its picture could not be read";
    EXPECT_GT(LightShare(picture), 0.3) << name << " shows no light face";
    if (!shots.empty()) {
      char file[96];
      std::snprintf(file, sizeof file, "/zoom%d-%02d-%s.png", c.zoom, ++number, name.c_str());
      x.SavePicture(picture, shots + file);
    }
  };
  look("main-window", main);
  std::vector<std::string> before = TitledWindows(x);
  for (const Stop& stop : kTour) {
    SCOPED_TRACE(stop.name != nullptr ? stop.name : stop.keys);
    const std::string from = stop.from;
    const std::string target = from == "main" ? main : from == "editor" ? editor : last;
    if (stop.name == nullptr) {
      x.Key(target, stop.keys);
      std::this_thread::sleep_for(500ms);
      continue;
    }
    if (from != "wait") before = TitledWindows(x);
    std::string keys = stop.keys, window;
    if (!keys.empty() && keys.back() == '*') {
      // The first keys, then the last one again and again until a window opens.
      const std::size_t space = keys.rfind(' ');
      const std::string repeated = keys.substr(space + 1, keys.size() - space - 2);
      x.Key(target, keys.substr(0, space));
      // The repeated key is addressed to the window itself, which a box that opens blocks; but
      // while the window has the focus xdotool types it through the keyboard, which the box may
      // have taken meanwhile. So the repeated key must be one that no box acts on.
      for (int i = 0; i < 80 && TitledWindows(x).size() <= before.size(); ++i) {
        x.Run("xdotool key --window " + target + " " + repeated);
        std::this_thread::sleep_for(250ms);
      }
    } else if (!keys.empty()) {
      x.Key(target, keys);
    }
    if (window.empty())
      window = stop.title != nullptr ? x.WaitForWindow(stop.title, 15s)
                                     : WaitForNewWindow(x, before, 15s);
    ASSERT_FALSE(window.empty()) << stop.name << " did not open; showing: " << Titles(x)
                                 << "\nthe program's log:\n"
                                 << ReadLog(directory.Path("log"));
    if (std::string(stop.name) == "figure-editor") editor = window;
    look(stop.name, window);
    last = window;
    before = TitledWindows(x);
    if (*stop.next != '\0') {
      x.Key(window, stop.next);
      std::this_thread::sleep_for(500ms);
    }
  }
  EXPECT_FALSE(TitledWindows(x).empty()) << "the main window is gone";
}

INSTANTIATE_TEST_SUITE_P(Zooms, Tour,
                         testing::Values(TourCase{1, "1024x768"}, TourCase{2, "1600x1200"}),
                         [](const testing::TestParamInfo<TourCase>& test) {
                           return "Zoom" + std::to_string(test.param.zoom);
                         });

}  // namespace
