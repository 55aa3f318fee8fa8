// SPDX-License-Identifier: GPL-3.0-or-later
// The zoom as a person sees it: the real program under a real X server (Xvfb), once at zoom 1
// and once with --zoom 2, its window taken from the screen with xwd.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "figures/tests/scratch_files.h"

namespace {

// A picture in the binary PPM form that xwdtopnm writes.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row

  std::uint32_t At(int x, int y) const {
    return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
  }
};

Picture ReadPpm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  Picture picture;
  in >> magic >> picture.width >> picture.height >> maximum;
  in.get();
  if (magic != "P6" || (maximum != 255 && maximum != 65535)) return {};
  // Samples of one byte, or of two (most significant first) for a maximum above 255.
  const std::size_t sample = maximum > 255 ? 2 : 1;
  std::vector<unsigned char> bytes(std::size_t(picture.width) * std::size_t(picture.height) * 3 *
                                   sample);
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!in) return {};
  for (std::size_t i = 0; i + 3 * sample <= bytes.size(); i += 3 * sample) {
    picture.pixels.push_back((std::uint32_t(bytes[i]) << 16) |
                             (std::uint32_t(bytes[i + sample]) << 8) | bytes[i + 2 * sample]);
  }
  return picture;
}

// What one run shows: the window's place and size on the screen, and the whole screen.
struct Shown {
  std::map<std::string, int> geometry;  // X, Y, WIDTH, HEIGHT as xdotool gives them
  Picture screen;
  std::string log;
};

// Starts the program with `arguments` under Xvfb without a window manager, waits (at most 30
// seconds) until its window is on the screen, lets it paint, and takes the screen.
Shown RunOnXServer(const ScratchDirectory& scratch, const std::string& name,
                   const std::string& arguments, const std::string& screen = "1600x1200") {
  const std::string folder = (scratch.path() / name).string();
  std::filesystem::create_directories(folder + "/home");
  // The program with squares only, so that both runs show the same next figure.
  std::filesystem::copy_file(TUMBIX_PROGRAM, folder + "/tumbix");
  std::ofstream(folder + "/squares.fig")
      << "1 0x06060000 0x06060000 0x06060000 0x06060000 6 6 6 6 YELLOWBLOCK LAST\n";
  std::ofstream(folder + "/tumbix.ini") << "[tumbix]\nfigures=squares.fig\nshadow=on\n";
  const std::string script =
      "cd '" + folder + "' && HOME='" + folder + "/home' QT_QPA_PLATFORM=xcb ./tumbix " +
      arguments +
      " >program.log 2>&1 & program=$!; "
      "wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tumbix$' | head -n 1); "
      "[ -n \"$wid\" ] || { echo 'no window within 30 seconds' >>program.log; exit 3; }; "
      "sleep 1; xdotool getwindowgeometry --shell \"$wid\" >geometry; "
      "xwd -root -silent | xwdtopnm >screen.ppm 2>/dev/null; kill $program";
  const std::string command = "cd '" + folder +
                              "' && env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u DISPLAY "
                              "timeout 90 xvfb-run -a -s '-screen 0 " +
                              screen + "x24' sh -c \"$(cat script)\"";
  std::ofstream(folder + "/script") << script;
  const int status = std::system(command.c_str());
  Shown shown;
  shown.log = "exit " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ": " +
              ReadFileBytes(folder + "/program.log");
  std::istringstream lines(ReadFileBytes(folder + "/geometry"));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos)
      shown.geometry[line.substr(0, equals)] = std::atoi(line.c_str() + equals + 1);
  }
  shown.screen = ReadPpm(folder + "/screen.ppm");
  return shown;
}

bool UniformAround(const Picture& p, int x, int y, int radius) {
  const std::uint32_t colour = p.At(x, y);
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (p.At(x + dx, y + dy) != colour) return false;
  return true;
}

// The main window takes the desktop's default size, which is measured in the program's pixels
// of the smaller zoomed screen; what it shows is compared where both windows reach.
TEST(ZoomOnScreen, ZoomTwoShowsEveryPixelOfTheWindowAsATwoByTwoSquare) {
  ScratchDirectory scratch;
  const Shown normal = RunOnXServer(scratch, "zoom1", "");
  const Shown zoomed = RunOnXServer(scratch, "zoom2", "--zoom 2");
  ASSERT_EQ(normal.geometry.count("WIDTH"), 1u) << normal.log;
  ASSERT_EQ(zoomed.geometry.count("WIDTH"), 1u) << zoomed.log;
  ASSERT_GT(normal.screen.width, 0) << normal.log;
  ASSERT_GT(zoomed.screen.width, 0) << zoomed.log;
  const int x1 = normal.geometry.at("X"), y1 = normal.geometry.at("Y");
  const int x2 = zoomed.geometry.at("X"), y2 = zoomed.geometry.at("Y");
  ASSERT_LE(x2 + zoomed.geometry.at("WIDTH"), zoomed.screen.width);
  ASSERT_LE(y2 + zoomed.geometry.at("HEIGHT"), zoomed.screen.height);
  // Both windows' top-left parts, away from what their menu bars put at the right end and from
  // their bottom edges, which lie elsewhere in windows of different sizes.
  const int width = std::min(normal.geometry.at("WIDTH"), zoomed.geometry.at("WIDTH") / 2) - 100;
  const int height = std::min(normal.geometry.at("HEIGHT"), zoomed.geometry.at("HEIGHT") / 2) - 20;
  ASSERT_GT(width, 200);
  ASSERT_GT(height, 300);

  // Where the normal window is flat (a pixel amid pixels of its colour: backgrounds, caption
  // bars, the inside of blocks and borders), the zoomed one shows a two by two square of one
  // colour, twice as far from the window's corner: that pixel's colour (both runs play squares
  // only, so their next figures are the same).
  int checked = 0, unsharp = 0, otherColour = 0;
  for (int y = 2; y < height - 2; ++y) {
    for (int x = 2; x < width - 2; ++x) {
      if (!UniformAround(normal.screen, x1 + x, y1 + y, 2)) continue;
      ++checked;
      const std::uint32_t square = zoomed.screen.At(x2 + 2 * x, y2 + 2 * y);
      for (int k = 1; k < 4; ++k)
        unsharp += zoomed.screen.At(x2 + 2 * x + k % 2, y2 + 2 * y + k / 2) != square;
      otherColour += square != normal.screen.At(x1 + x, y1 + y);
    }
  }
  EXPECT_GT(checked, width * height / 2);
  EXPECT_EQ(unsharp, 0) << "of " << checked << " squares checked";
  EXPECT_EQ(otherColour, 0) << "of " << checked << " pixels checked";
}

// "auto" takes the largest factor at which the whole window fits the screen: the window is then
// that many times as wide as at zoom 1, and lies on the screen.
struct AutoZoomCase {
  const char* screen;
  int factor;
};

void PrintTo(const AutoZoomCase& c, std::ostream* out) { *out << c.screen; }

class AutoZoomOnScreen : public testing::TestWithParam<AutoZoomCase> {};

TEST_P(AutoZoomOnScreen, TakesTheLargestFactorAtWhichTheWindowFits) {
  const AutoZoomCase& c = GetParam();
  ScratchDirectory scratch;
  const Shown normal = RunOnXServer(scratch, "zoom1", "", c.screen);
  const Shown automatic = RunOnXServer(scratch, "auto", "--zoom auto", c.screen);
  ASSERT_EQ(normal.geometry.count("WIDTH"), 1u) << normal.log;
  ASSERT_EQ(automatic.geometry.count("WIDTH"), 1u) << automatic.log;
  ASSERT_GT(automatic.screen.width, 0) << automatic.log;
  EXPECT_EQ(automatic.geometry.at("WIDTH"), c.factor * normal.geometry.at("WIDTH"));
  EXPECT_EQ(automatic.geometry.at("HEIGHT"), c.factor * normal.geometry.at("HEIGHT"));
  EXPECT_LE(automatic.geometry.at("X") + automatic.geometry.at("WIDTH"), automatic.screen.width);
  EXPECT_LE(automatic.geometry.at("Y") + automatic.geometry.at("HEIGHT"), automatic.screen.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, AutoZoomOnScreen,
                         testing::Values(AutoZoomCase{"1024x768", 1}, AutoZoomCase{"1600x1200", 2},
                                         AutoZoomCase{"2560x1600", 3}),
                         [](const testing::TestParamInfo<AutoZoomCase>& test) {
                           return "Screen" + std::string(test.param.screen);
                         });

}  // namespace
