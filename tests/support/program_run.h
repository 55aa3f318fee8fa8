// Runs the built program as people run it from a shell: without any display, with a time limit,
// its standard output and standard error caught.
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

// Runs the program with `arguments` (already quoted for the shell); a run that takes longer than
// 30 seconds is stopped and gives exit code 124.
inline ProgramRun RunProgram(const ScratchDirectory& scratch, const std::string& arguments) {
  const std::string out = (scratch.path() / "stdout").string();
  const std::string err = (scratch.path() / "stderr").string();
  const std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 30 '" TUMBIX_PROGRAM "' " + arguments +
      " >'" + out + "' 2>'" + err + "'";
  const int status = std::system(command.c_str());
  ProgramRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadFileBytes(out);
  run.err = ReadFileBytes(err);
  return run;
}

inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }
