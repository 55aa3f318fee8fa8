// SPDX-License-Identifier: GPL-3.0-or-later
// What every fuzz target needs: the layer started headless, a directory of its own for the files
// of the run, and a way to stop on a broken promise.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"
#include "platform/test_hooks/test_hooks.h"
#include "resources/resources.h"

// Stops the run, as a crash does, when what a reader promises does not hold; libFuzzer keeps
// the input that did it.
inline void Require(bool holds, const char* what) {
  if (!holds) {
    // Standard output, as fuzz/run.sh closes standard error (libFuzzer keeps its own copy).
    std::printf("fuzz: %s\n", what);
    std::fflush(stdout);
    std::abort();
  }
}

// Starts the layer (Qt is given none of libFuzzer's arguments) and gives a directory of the run,
// in memory where the system offers it, so that writes and flushes cost nothing; it is removed
// when the run ends. Message boxes go to standard error as single lines (fuzz/run.sh silences
// them; they are recorded either way).
inline std::filesystem::path StartFuzzTarget(const char* name) {
  static int argc = 1;
  static std::string program = name;
  static char* argv[] = {program.data(), nullptr};
  platform_test::InitForTests(argc, argv);
  UseConsoleMessageBoxes(true);
  std::error_code error;
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
  static std::filesystem::path directory;
  directory = base / ("tumbix-" + program + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(directory);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  });
  return directory;
}

// Writes the fuzzer's bytes as the whole file `path`.
inline void WriteInput(const std::filesystem::path& path, const std::uint8_t* data,
                       std::size_t size) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// StartFuzzTarget with the program's resources registered, for readers that load strings,
// bitmaps or dialogs of the program.
inline std::filesystem::path StartFuzzRun(const char* name) {
  const std::filesystem::path directory = StartFuzzTarget(name);
  RegisterProgramResources();
  return directory;
}
