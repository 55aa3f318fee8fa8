// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/wayland_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/e2e/processes.h"

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Starts `argv` with the extra environment and never on X11, output to the files.
pid_t SpawnOffX(const std::vector<std::string>& argv,
                const std::vector<std::pair<std::string, std::string>>& environment,
                const std::string& directory, const std::string& outFile,
                const std::string& errFile) {
  SpawnOptions options;
  options.directory = directory;
  options.environment = environment;
  options.unset = {"DISPLAY"};  // nothing may fall back to X11
  options.outFile = outFile;
  options.errFile = errFile;
  return Spawn(argv, options);
}

}  // namespace

// Works in stages: find weston, make a private runtime directory, start weston in it, then poll
// until its socket file appears. A stage that fails sets `error_`, which is what `ok()` tests, and
// a return before the spawn leaves `compositor_` at -1.
WaylandSession::WaylandSession() {
  for (const char* tool : {"weston"}) {
    if (!OnPath(tool)) {
      error_ = std::string(tool) + " is not installed (scripts/install-deps.sh installs it)";
      return;
    }
  }
  std::string pattern = (fs::temp_directory_path() / "tumbix-wayland-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so it needs the string's own writable buffer;
  // afterwards `pattern` holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) {
    error_ = "no runtime directory for weston";
    return;
  }
  runtimeDirectory_ = pattern;
  chmod(runtimeDirectory_.c_str(), 0700);
  socket_ = "tumbix-" + std::to_string(getpid());
  const std::string log = runtimeDirectory_ + "/weston.log";
  compositor_ =
      SpawnOffX({"weston", "--backend=headless-backend.so", "--use-pixman", "--socket=" + socket_,
                 "--width=1024", "--height=768", "--idle-time=0", "--no-config", "--debug"},
                {{"XDG_RUNTIME_DIR", runtimeDirectory_}}, runtimeDirectory_, log, log);
  const auto deadline = Clock::now() + 10s;
  while (Clock::now() < deadline && !fs::exists(runtimeDirectory_ + "/" + socket_)) {
    // Ends the wait early when weston has already exited. This waitpid also reaps it, after which
    // the system may give the number to another process, so the pid is forgotten here and the
    // destructor cannot stop a stranger.
    if (waitpid(compositor_, nullptr, WNOHANG) == compositor_) {
      compositor_ = -1;
      break;
    }
    std::this_thread::sleep_for(50ms);
  }
  // Looks at the socket again instead of the clock, because it may have appeared during the last
  // sleep.
  if (!fs::exists(runtimeDirectory_ + "/" + socket_))
    error_ = "weston did not open its socket within 10 seconds; see " + log;
}

// Weston is stopped before its directory goes. After a failed start the directory stays, since the
// error message may point to the log inside it. The error_code overload keeps a failed removal
// from throwing out of the destructor.
WaylandSession::~WaylandSession() {
  StopProcess(compositor_);
  std::error_code ignored;
  if (!runtimeDirectory_.empty() && error_.empty()) fs::remove_all(runtimeDirectory_, ignored);
}

int WaylandSession::Run(const std::vector<std::string>& argv, const std::string& directory,
                        const std::string& outFile, const std::string& errFile,
                        std::chrono::seconds limit) {
  const pid_t pid = SpawnOffX(argv,
                              {{"XDG_RUNTIME_DIR", runtimeDirectory_},
                               {"WAYLAND_DISPLAY", socket_},
                               {"QT_QPA_PLATFORM", "wayland"},
                               {"WAYLAND_DEBUG", "client"}},
                              directory, outFile, errFile);
  const int status = WaitForExitUntil(pid, Clock::now() + limit);
  if (status < 0) StopProcess(pid);
  return status;
}

// Replays the client's requests in one pass. The maps follow live objects by id, while `toplevels`
// keeps windows that were destroyed later. They hold indexes, not pointers, because push_back may
// move the elements.
std::vector<ShownToplevel> ToplevelsOfLog(const std::string& log) {
  // The requests the client sent ("->"), with the object that sends them and their arguments.
  static const std::regex request(R"(->\s+([a-z_0-9]+)@(\d+)\.([a-z_]+)\((.*)\)\s*$)");
  static const std::regex newId(R"(new id ([a-z_0-9]+)@(\d+))");
  // Greedy, so it runs from the first quote to the last and a title that itself contains quotes
  // stays whole.
  static const std::regex quoted("\"(.*)\"");
  std::vector<ShownToplevel> toplevels;
  std::map<std::string, std::string> surfaceOfXdgSurface;   // xdg_surface id -> wl_surface id
  std::map<std::string, std::size_t> toplevelOfXdgSurface;  // xdg_surface id -> toplevel index
  std::map<std::string, std::size_t> toplevelOfId;          // xdg_toplevel id -> toplevel index
  std::map<std::string, bool> attached;                     // wl_surface id -> a buffer waits
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, request)) continue;
    const std::string kind = m[1], id = m[2], name = m[3], arguments = m[4];
    std::smatch made;
    const bool makes = std::regex_search(arguments, made, newId);
    std::smatch text;
    const bool hasText = std::regex_search(arguments, text, quoted);
    if (kind == "xdg_wm_base" && name == "get_xdg_surface" && makes) {
      const std::size_t surface = arguments.find("wl_surface@");
      if (surface != std::string::npos) {
        // 11 is the length of "wl_surface@": from "new id xdg_surface@20, wl_surface@15" this
        // leaves "15", and the next line cuts off whatever follows the digits.
        std::string surfaceId = arguments.substr(surface + 11);
        surfaceId = surfaceId.substr(0, surfaceId.find_first_not_of("0123456789"));
        surfaceOfXdgSurface[made[2]] = surfaceId;
      }
    } else if (kind == "xdg_surface" && name == "get_toplevel" && makes) {
      toplevels.push_back({});
      toplevelOfXdgSurface[id] = toplevels.size() - 1;
      toplevelOfId[made[2]] = toplevels.size() - 1;
    } else if (kind == "xdg_toplevel" && name == "set_title" && hasText &&
               toplevelOfId.count(id) != 0) {
      toplevels[toplevelOfId[id]].title = text[1];
    } else if (kind == "xdg_toplevel" && name == "set_app_id" && hasText &&
               toplevelOfId.count(id) != 0) {
      toplevels[toplevelOfId[id]].appId = text[1];
    } else if (kind == "xdg_toplevel" && name == "destroy") {
      // Wayland reuses the ids of destroyed objects, so a stale entry could send a later window's
      // title to this one.
      toplevelOfId.erase(id);
    } else if (kind == "xdg_surface" && name == "destroy") {
      toplevelOfXdgSurface.erase(id);
      surfaceOfXdgSurface.erase(id);
    } else if (kind == "wl_surface" && name == "attach") {
      // Attaching nil puts this back to false, so a commit that only unmaps the surface or
      // precedes its first buffer does not count as drawn.
      attached[id] = arguments.find("wl_buffer@") != std::string::npos;
    } else if (kind == "wl_surface" && name == "commit" && attached[id]) {
      // The map leads from xdg_surface to wl_surface, so the owner is searched for by value. An
      // xdg_surface without a toplevel, such as a popup's, is passed over.
      for (const auto& [xdgSurface, surface] : surfaceOfXdgSurface) {
        if (surface == id && toplevelOfXdgSurface.count(xdgSurface) != 0) {
          toplevels[toplevelOfXdgSurface[xdgSurface]].committed = true;
        }
      }
    }
  }
  return toplevels;
}

}  // namespace e2e
