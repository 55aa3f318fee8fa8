// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "tests/e2e/processes.h"

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Every command run here ends within this time, whatever happens to the X server.
constexpr const char* kCommandLimit = "timeout -k 2 10 ";

// A process on this session's display, on X11 whatever the desktop around the tests is; its
// standard output and error go to `logFile`, added at its end.
pid_t SpawnOnDisplay(const std::vector<std::string>& argv, const std::string& display,
                     const std::string& directory, const std::string& logFile) {
  SpawnOptions options;
  options.directory = directory;
  options.outFile = options.errFile = logFile;
  options.append = true;
  if (!display.empty()) options.environment.push_back({"DISPLAY", display});
  options.environment.push_back({"QT_QPA_PLATFORM", "xcb"});
  return Spawn(argv, options);
}

std::uint32_t BigEndian32(const unsigned char* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Shift that brings a colour mask's lowest bit to bit 0.
int MaskShift(std::uint32_t mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// Reads an X window dump of a true-colour screen of 24 or 32 bits a pixel, as xwd writes for
// Xvfb's 24-bit screens.
Screen ParseWindowDump(const std::string& bytes) {
  Screen screen;
  if (bytes.size() < 100) return screen;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto field = [&](int index) { return BigEndian32(data + 4 * index); };
  const std::uint32_t headerSize = field(0), width = field(4), height = field(5);
  const std::uint32_t byteOrder = field(7), bytesPerLine = field(12);
  const std::uint32_t bytesPerPixel = field(11) / 8;
  const std::uint32_t masks[3] = {field(14), field(15), field(16)};
  const std::uint32_t colours = field(19);
  const std::size_t start = headerSize + std::size_t(colours) * 12;
  if ((bytesPerPixel != 3 && bytesPerPixel != 4) || bytesPerLine < bytesPerPixel * width ||
      bytes.size() < start + std::size_t(bytesPerLine) * height)
    return screen;
  screen.width = int(width);
  screen.height = int(height);
  screen.pixels.resize(std::size_t(width) * height);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const unsigned char* p = data + start + std::size_t(y) * bytesPerLine + bytesPerPixel * x;
      std::uint32_t value = 0;
      for (std::uint32_t b = 0; b < bytesPerPixel; ++b) {
        value |= std::uint32_t(p[b]) << (8 * (byteOrder == 0 ? b : bytesPerPixel - 1 - b));
      }
      std::uint32_t rgb = 0;
      for (std::uint32_t mask : masks) rgb = rgb << 8 | ((value & mask) >> MaskShift(mask) & 0xFF);
      screen.pixels[std::size_t(y) * width + x] = rgb;
    }
  }
  return screen;
}

}  // namespace

XSession::XSession(const std::string& screen, Manager manager) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "xwd", "xprop", "timeout"}) {
    if (!OnPath(tool)) {
      error_ = std::string(tool) + " is not installed (scripts/install-deps.sh installs it)";
      return;
    }
  }
  // Xvfb picks a free display itself and writes its number into a pipe once it is ready, so
  // that test programs running side by side never meet on one display. The keyboard does not
  // repeat ("-r"): on a busy machine xdotool may hold a key long enough for the server to repeat
  // it, and a repeated Return that closed one box would close the next as well.
  int ready[2];
  if (pipe(ready) != 0) {
    error_ = "no pipe for Xvfb";
    return;
  }
  server_ = SpawnOnDisplay({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                            screen + "x24", "-nolisten", "tcp", "-r"},
                           "", "", "");
  close(ready[1]);
  std::string number;
  pollfd readable{ready[0], POLLIN, 0};
  const auto xvfbDeadline = Clock::now() + 10s;
  while (Clock::now() < xvfbDeadline && number.find('\n') == std::string::npos) {
    if (poll(&readable, 1, 100) <= 0) continue;
    char buffer[16];
    const ssize_t n = read(ready[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, std::size_t(n));
  }
  close(ready[0]);
  if (number.find('\n') != std::string::npos) display_ = ":" + number.substr(0, number.find('\n'));
  if (display_.empty()) {
    error_ = "Xvfb did not start within 10 seconds";
    return;
  }
  if (manager == Manager::None) return;
  // A window mapped while openbox is still starting may never be managed: wait until it has
  // announced itself on the root window, and a moment more for it to settle.
  const std::string log = "/tmp/tumbix-openbox-" + std::to_string(getpid()) + ".log";
  windowManager_ = SpawnOnDisplay({"openbox"}, display_, "", log);
  const auto deadline = Clock::now() + 15s;
  while (Run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") == std::string::npos) {
    if (Clock::now() > deadline) {
      std::ifstream in(log);
      error_ = "openbox did not start within 15 seconds: " +
               std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      return;
    }
    std::this_thread::sleep_for(100ms);
  }
  std::this_thread::sleep_for(500ms);
  std::filesystem::remove(log);
}

XSession::~XSession() {
  for (pid_t pid : started_) StopProcess(pid);
  StopProcess(windowManager_);
  StopProcess(server_);
}

pid_t XSession::Start(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& directory, const std::string& logFile) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const pid_t pid = SpawnOnDisplay(argv, display_, directory, logFile);
  started_.push_back(pid);
  return pid;
}

int XSession::WaitForExit(pid_t pid, std::chrono::milliseconds limit) {
  const int status = WaitForExitUntil(pid, Clock::now() + limit);
  if (status >= 0) std::erase(started_, pid);
  return status;
}

std::string XSession::Run(const std::string& command) {
  const std::string full = "DISPLAY=" + display_ + " " + kCommandLimit + command + " 2>/dev/null";
  std::string output;
  if (FILE* pipe = popen(full.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

std::vector<std::string> XSession::Windows(const std::string& title) {
  std::istringstream ids(Run("xdotool search --onlyvisible --name '^" + title + "$'"));
  std::vector<std::string> found;
  for (std::string id; ids >> id;) found.push_back(id);
  return found;
}

std::string XSession::WaitForWindow(const std::string& title, std::chrono::milliseconds limit,
                                    std::size_t count) {
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    const std::vector<std::string> found = Windows(title);
    if (found.size() >= count) return found.front();
    std::this_thread::sleep_for(100ms);
  }
  return "";
}

bool XSession::WaitForNoWindow(const std::string& title, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    if (Windows(title).empty()) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

Geometry XSession::GeometryOf(const std::string& window) {
  Geometry g;
  const std::string text = Run("xdotool getwindowgeometry --shell " + window);
  std::sscanf(text.c_str(), "WINDOW=%*d X=%d Y=%d WIDTH=%d HEIGHT=%d", &g.x, &g.y, &g.width,
              &g.height);
  return g;
}

Geometry XSession::FramedGeometryOf(const std::string& window) {
  Geometry g = GeometryOf(window);
  // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
  const std::string text = Run("xprop -id " + window + " _NET_FRAME_EXTENTS");
  const std::size_t equals = text.find('=');
  int left = 0, right = 0, top = 0, bottom = 0;
  if (equals != std::string::npos && std::sscanf(text.c_str() + equals + 1, " %d, %d, %d, %d",
                                                 &left, &right, &top, &bottom) == 4) {
    g = Geometry{g.x - left, g.y - top, g.width + left + right, g.height + top + bottom};
  }
  return g;
}

void XSession::Activate(const std::string& window) {
  // Without a window manager nothing answers an activation: the keyboard goes to the window.
  Run(std::string("xdotool ") + (windowManager_ > 0 ? "windowactivate" : "windowfocus") +
      " --sync " + window);
}

void XSession::Key(const std::string& window, const std::string& keys) {
  Activate(window);
  Run("xdotool key --delay 40 " + keys);
}

void XSession::Type(const std::string& window, const std::string& text) {
  Activate(window);
  Run("xdotool type --delay 40 '" + text + "'");
}

Screen XSession::Capture(const std::string& window) {
  const std::string file = "/tmp/tumbix-e2e-" + std::to_string(getpid()) + ".xwd";
  Run("xwd " + (window.empty() ? std::string("-root") : "-id " + window) + " -silent -out " + file);
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);
  return ParseWindowDump(bytes);
}

void XSession::SavePicture(const Screen& picture, const std::string& path) {
  const std::string ppm = path + ".ppm";
  {
    std::ofstream out(ppm, std::ios::binary);
    out << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
    for (std::uint32_t pixel : picture.pixels) {
      const char rgb[3] = {char((pixel >> 16) & 0xFF), char((pixel >> 8) & 0xFF),
                           char(pixel & 0xFF)};
      out.write(rgb, 3);
    }
  }
  Run("pnmtopng '" + ppm + "' > '" + path + "'");
  std::filesystem::remove(ppm);
}

}  // namespace e2e
