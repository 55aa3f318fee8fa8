// SPDX-License-Identifier: GPL-3.0-or-later
// The processes of the end-to-end runs (servers, window managers, compositors, the program):
// each starts in a process group of its own, so that whatever it starts ends with it, and every
// wait for one is bounded.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

// Whether the shell finds the tool.
bool OnPath(const char* tool);

struct SpawnOptions {
  std::string directory;                                         // "": the current directory
  std::vector<std::pair<std::string, std::string>> environment;  // set in the child
  std::vector<std::string> unset;  // taken out of the child's environment
  std::string outFile;             // standard output; "": /dev/null
  std::string errFile;             // standard error; "": /dev/null; outFile's name: that file
  bool append = false;             // write on at the files' ends rather than afresh
};

// Starts `argv` (found on the path); gives its process id.
pid_t Spawn(const std::vector<std::string>& argv, const SpawnOptions& options);

// Ends the process and its group at once and collects it.
void StopProcess(pid_t pid);

// Waits for the process to end: its exit status (128 + the signal when a signal ended it), or
// -1 when it had not ended by `deadline` (it is left running).
int WaitForExitUntil(pid_t pid, std::chrono::steady_clock::time_point deadline);

}  // namespace e2e
