// What the fuzz targets share: the layer started for a run without a person, message boxes
// written to standard error, the program's resources, and a folder for the files of the run.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "resources/resources.h"
#include "shell/platform/test_hooks.h"

// Starts the layer and gives a fresh folder, removed when the run ends. `name` is the target's
// program name; Qt is given no arguments of libFuzzer's to parse.
inline std::filesystem::path StartFuzzRun(const char* name) {
  static int argc = 1;
  static std::string program = name;
  static char* argv[] = {program.data(), nullptr};
  platform_test::InitForTests(argc, argv);
  // Boxes go to standard error as single lines, which is quick; fuzz/run.sh silences them with
  // -close_fd_mask=2 (libFuzzer and the sanitizers still report). They are recorded either way.
  UseConsoleMessageBoxes(true);
  RegisterProgramResources();
  // The files live in memory where the system offers it: the writers' flushes cost nothing there.
  std::error_code error;
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
  static std::filesystem::path directory =
      base / (std::string("tumbix-") + name + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(directory);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  });
  return directory;
}
