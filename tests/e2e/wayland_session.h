// SPDX-License-Identifier: GPL-3.0-or-later
// A headless Wayland compositor for end-to-end runs of the program: weston with its headless
// backend on a socket and a runtime directory of its own, so that runs side by side never
// meet. Weston's headless backend has no seat, so no input tool reaches the program there: the
// program is driven by a test program built on the program's own test hooks. What the program
// shows is read from the Wayland protocol log that its client library writes
// (WAYLAND_DEBUG=client); weston runs with --debug, so that weston-screenshooter may take
// screenshots. Every wait has a time limit and ends with a message.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace e2e {

class WaylandSession {
 public:
  // Starts weston; `error` says why when it failed.
  WaylandSession();
  ~WaylandSession();
  WaylandSession(const WaylandSession&) = delete;
  WaylandSession& operator=(const WaylandSession&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Runs `argv` as a Wayland client of this compositor (Qt's Wayland platform, the protocol
  // log on standard error) in `directory`, with standard output and error going to the two
  // files; stops it after `limit`. Gives its exit status, or -1 when it had to be stopped.
  int Run(const std::vector<std::string>& argv, const std::string& directory,
          const std::string& outFile, const std::string& errFile, std::chrono::seconds limit);

 private:
  std::string runtimeDirectory_;
  std::string socket_;
  std::string error_;
  pid_t compositor_ = -1;
};

// A top-level window as the protocol log shows it: its title and app id as last set, and
// whether a buffer was committed to its surface (the compositor had something to show).
struct ShownToplevel {
  std::string title;
  std::string appId;
  bool committed = false;
};

// The top-level windows (xdg_toplevel) that the client made, in the order it made them, read
// from a WAYLAND_DEBUG protocol log.
std::vector<ShownToplevel> ToplevelsOfLog(const std::string& log);

}  // namespace e2e
