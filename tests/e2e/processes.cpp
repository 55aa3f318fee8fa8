// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/processes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace e2e {

namespace {

// Opens a file the child writes to; /dev/null for no name.
int OpenOutput(const std::string& name, bool append) {
  return open(name.empty() ? "/dev/null" : name.c_str(),
              O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC), 0644);
}

}  // namespace

bool OnPath(const char* tool) {
  const std::string command = std::string("command -v ") + tool + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

pid_t Spawn(const std::vector<std::string>& argv, const SpawnOptions& options) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // The child: a process group of its own.
  setpgid(0, 0);
  if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) _exit(126);
  // Opened after the chdir, so a relative file name lies in options.directory.
  const int out = OpenOutput(options.outFile, options.append);
  // One shared descriptor keeps one file offset; two separate openings without append would
  // overwrite each other's text.
  const int err = !options.errFile.empty() && options.errFile == options.outFile
                      ? out
                      : OpenOutput(options.errFile, options.append);
  if (out >= 0) dup2(out, 1);
  if (err >= 0) dup2(err, 2);
  // Removal comes first, so a name in both lists ends up set.
  for (const std::string& name : options.unset) unsetenv(name.c_str());
  for (const auto& [name, value] : options.environment) setenv(name.c_str(), value.c_str(), 1);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  // Reached only when execvp fails; _exit leaves stdio buffers copied from the parent unflushed.
  _exit(127);
}

void StopProcess(pid_t pid) {
  // A failed fork gives -1, and kill(-1) would signal every process the caller may signal.
  if (pid <= 0) return;
  kill(-pid, SIGKILL);
  // Reaches the child even before it has made its own group.
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

int WaitForExitUntil(pid_t pid, std::chrono::steady_clock::time_point deadline) {
  using namespace std::chrono_literals;
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    // An end by SIGKILL, signal 9, gives 137.
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Waiting failed, as for a process already collected: -1 at once, not at the deadline.
    if (done < 0) return -1;
    std::this_thread::sleep_for(50ms);
  }
  return -1;
}

}  // namespace e2e
