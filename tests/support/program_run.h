// Runs the built program (TUMBIX_PROGRAM) as people run it from a shell without a display, and
// keeps what it printed.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "figures/tests/scratch_files.h"

struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs the program with `arguments` (already quoted for the shell), without any display; its
// output goes through files in `scratch`.
inline ProgramRun RunProgram(const ScratchDirectory& scratch, const std::string& arguments) {
  const std::string out = (scratch.path() / "stdout").string();
  const std::string err = (scratch.path() / "stderr").string();
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" TUMBIX_PROGRAM "' " +
                              arguments + " >'" + out + "' 2>'" + err + "'";
  const int status = std::system(command.c_str());
  ProgramRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadFileBytes(out);
  run.err = ReadFileBytes(err);
  return run;
}

// `path` quoted for the shell (paths of the tests hold no single quote).
inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }
