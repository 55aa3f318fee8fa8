// SPDX-License-Identifier: GPL-3.0-or-later
// A real X server for end-to-end runs of the program: Xvfb with the openbox window manager, the
// program started in it as a player starts it, keys typed with xdotool and the screen read back
// with xwd. Every wait has a time limit and fails with a message that says what did not come.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

// A picture of the screen: 0x00RRGGBB pixels, row by row.
struct Screen {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// A window's place on the screen (its inside, without the window manager's frame).
struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};

class XSession {
 public:
  // Whether a window manager runs on the display.
  enum class Manager { Openbox, None };

  // Starts Xvfb on a free display with a screen of `screen` pixels ("WIDTHxHEIGHT") and, unless
  // told otherwise, openbox on it; `error` says why when it failed.
  explicit XSession(const std::string& screen = "1024x768", Manager manager = Manager::Openbox);
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Starts `program` with `arguments` in directory `directory` on this display; its standard
  // output and error go to `logFile`.
  pid_t Start(const std::string& program, const std::vector<std::string>& arguments,
              const std::string& directory, const std::string& logFile);
  // Waits for the process to end; its exit status, or -1 when it did not end within the limit
  // (it is then killed).
  int WaitForExit(pid_t pid, std::chrono::milliseconds limit);

  // The ids of the visible windows whose title is exactly `title`.
  std::vector<std::string> Windows(const std::string& title);
  // Waits until at least `count` such windows are visible; gives the first one's id, or "" when
  // the time ran out.
  std::string WaitForWindow(const std::string& title, std::chrono::milliseconds limit,
                            std::size_t count = 1);
  // Waits until no such window is visible.
  bool WaitForNoWindow(const std::string& title, std::chrono::milliseconds limit);
  // The window's place on the screen, as xdotool gives it.
  Geometry GeometryOf(const std::string& window);
  // The window's place on the screen with the frame that the window manager gives it (its
  // _NET_FRAME_EXTENTS); without a frame the same as GeometryOf.
  Geometry FramedGeometryOf(const std::string& window);
  // Activates the window (without a window manager: gives it the keyboard) and types the keys
  // (xdotool key names, such as "F2" or "shift+F2").
  void Key(const std::string& window, const std::string& keys);
  void Type(const std::string& window, const std::string& text);

  // The whole screen as it is now, or the inside of one window (its id) as the program drew it;
  // empty when it could not be read. Under Xvfb a window mapped over another one can show black
  // in the whole screen's picture (any Qt program does this there) while its own picture is
  // right: look at a box or dialog through its own picture.
  Screen Capture(const std::string& window = "");
  // Saves a picture as PNG through netpbm's converter.
  void SavePicture(const Screen& picture, const std::string& path);

  // Runs a command with DISPLAY set, bounded in time; gives its standard output.
  std::string Run(const std::string& command);

 private:
  void Activate(const std::string& window);

  std::string display_;
  std::string error_;
  pid_t server_ = -1;
  pid_t windowManager_ = -1;
  std::vector<pid_t> started_;
};

}  // namespace e2e
