// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built program as people run it from a shell: without any display, with a time limit,
// its standard output and standard error caught.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "figures/tests/scratch_files.h"

struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// The exit code of `timeout` when it had to stop the program.
inline constexpr int kTimedOut = 124;

// Runs the program with `arguments` (already quoted for the shell); a run that takes longer than
// 30 seconds is stopped, gives kTimedOut and fails the test.
inline ProgramRun RunProgram(const ScratchDirectory& scratch, const std::string& arguments) {
  const std::string out = (scratch.path() / "stdout").string();
  const std::string err = (scratch.path() / "stderr").string();
  const std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout -k 5 30 '" TUMBIX_PROGRAM "' " +
      arguments + " >'" + out + "' 2>'" + err + "'";
  const int status = std::system(command.c_str());
  ProgramRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  EXPECT_NE(run.exitCode, kTimedOut) << "the program hangs: " << arguments;
  run.out = ReadFileBytes(out);
  run.err = ReadFileBytes(err);
  return run;
}

inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }
