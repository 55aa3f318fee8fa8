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

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

bool OnPath(const char* tool) {
  const std::string command = std::string("command -v ") + tool + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// Starts `argv` in a process group of its own with the extra environment, output to the files.
pid_t Spawn(const std::vector<std::string>& argv,
            const std::vector<std::pair<std::string, std::string>>& environment,
            const std::string& directory, const std::string& outFile, const std::string& errFile) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  setpgid(0, 0);
  if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(126);
  const int out =
      open(outFile.empty() ? "/dev/null" : outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err =
      open(errFile.empty() ? "/dev/null" : errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out >= 0) dup2(out, 1);
  if (err >= 0) dup2(err, 2);
  for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
  unsetenv("DISPLAY");  // nothing may fall back to X11
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(-pid, SIGKILL);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// The exit status of the process, or -1 when it had not ended by `deadline` (then it is killed).
int WaitUntil(pid_t pid, Clock::time_point deadline) {
  int status = 0;
  while (Clock::now() < deadline) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (done < 0) return -1;
    std::this_thread::sleep_for(50ms);
  }
  Stop(pid);
  return -1;
}

}  // namespace

WaylandSession::WaylandSession() {
  for (const char* tool : {"weston"}) {
    if (!OnPath(tool)) {
      error_ = std::string(tool) + " is not installed (scripts/install-deps.sh installs it)";
      return;
    }
  }
  std::string pattern = (fs::temp_directory_path() / "tumbix-wayland-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    error_ = "no runtime directory for weston";
    return;
  }
  runtimeDirectory_ = pattern;
  chmod(runtimeDirectory_.c_str(), 0700);
  socket_ = "tumbix-" + std::to_string(getpid());
  const std::string log = runtimeDirectory_ + "/weston.log";
  compositor_ =
      Spawn({"weston", "--backend=headless-backend.so", "--use-pixman", "--socket=" + socket_,
             "--width=1024", "--height=768", "--idle-time=0", "--no-config", "--debug"},
            {{"XDG_RUNTIME_DIR", runtimeDirectory_}}, runtimeDirectory_, log, log);
  const auto deadline = Clock::now() + 10s;
  while (Clock::now() < deadline && !fs::exists(runtimeDirectory_ + "/" + socket_)) {
    if (waitpid(compositor_, nullptr, WNOHANG) == compositor_) {
      compositor_ = -1;
      break;
    }
    std::this_thread::sleep_for(50ms);
  }
  if (!fs::exists(runtimeDirectory_ + "/" + socket_))
    error_ = "weston did not open its socket within 10 seconds; see " + log;
}

WaylandSession::~WaylandSession() {
  Stop(compositor_);
  std::error_code ignored;
  if (!runtimeDirectory_.empty() && error_.empty()) fs::remove_all(runtimeDirectory_, ignored);
}

int WaylandSession::Run(const std::vector<std::string>& argv, const std::string& directory,
                        const std::string& outFile, const std::string& errFile,
                        std::chrono::seconds limit) {
  const pid_t pid = Spawn(argv,
                          {{"XDG_RUNTIME_DIR", runtimeDirectory_},
                           {"WAYLAND_DISPLAY", socket_},
                           {"QT_QPA_PLATFORM", "wayland"},
                           {"WAYLAND_DEBUG", "client"}},
                          directory, outFile, errFile);
  return WaitUntil(pid, Clock::now() + limit);
}

std::vector<ShownToplevel> ToplevelsOfLog(const std::string& log) {
  // The requests the client sent ("->"), with the object that sends them and their arguments.
  static const std::regex request(R"(->\s+([a-z_0-9]+)@(\d+)\.([a-z_]+)\((.*)\)\s*$)");
  static const std::regex newId(R"(new id ([a-z_0-9]+)@(\d+))");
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
      toplevelOfId.erase(id);
    } else if (kind == "xdg_surface" && name == "destroy") {
      toplevelOfXdgSurface.erase(id);
      surfaceOfXdgSurface.erase(id);
    } else if (kind == "wl_surface" && name == "attach") {
      attached[id] = arguments.find("wl_buffer@") != std::string::npos;
    } else if (kind == "wl_surface" && name == "commit" && attached[id]) {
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
