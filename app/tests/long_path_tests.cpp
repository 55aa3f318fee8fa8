// SPDX-License-Identifier: GPL-3.0-or-later
// A program whose own whole path is longer than the system's path limit (reached through
// short links, as a deep home directory or a mounted tree makes it): the system cannot tell it
// its path through /proc/self/exe, and it finds the files beside it all the same.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "figures/tests/scratch_files.h"

namespace {

namespace fs = std::filesystem;

// A relative chain of folders whose names make more than `length` bytes.
std::string Chain(std::size_t length) {
  std::string chain;
  while (chain.size() <= length) chain += std::string(200, 'd') + "/";
  chain.pop_back();
  return chain;
}

TEST(LongProgramPath, FindsTheFilesBesideItself) {
  ScratchDirectory scratch;
  // Two halves, each shorter than the limit, so that a call can name each, and links lead
  // through them; the whole is longer than any call takes.
  const std::string half = Chain(PATH_MAX / 2 + 100);
  const fs::path first = scratch.path() / "real" / half;
  fs::create_directories(first);
  ASSERT_EQ(std::system(("cd '" + first.string() + "' && mkdir -p '" + half + "'").c_str()), 0);
  ASSERT_GT((first / half).string().size(), std::size_t(PATH_MAX));
  fs::create_directory_symlink(first, scratch.path() / "near");
  fs::create_directory_symlink(half, first / "nearer");
  const fs::path folder = scratch.path() / "near" / "nearer";
  const fs::path program = folder / "tumbix";
  // Only the program and its figure file: the figure file is found beside the program.
  fs::copy_file(TUMBIX_PROGRAM, program);
  fs::copy_file(TUMBIX_SOURCE_DIR "/resources/tumbix.fig", folder / "tumbix.fig");
  const std::string out = (scratch.path() / "out").string();
  const std::string command = "cd '" + scratch.path().string() +
                              "' && env -u DISPLAY -u WAYLAND_DISPLAY timeout -k 5 30 '" +
                              program.string() + "' --check-figures tumbix.fig >'" + out + "' 2>&1";
  const int status = std::system(command.c_str());
  const std::string said = ReadFileBytes(out);
  // rm walks folders of any depth, which a path-based removal cannot.
  std::system(("rm -rf '" + (scratch.path() / "real").string() + "'").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << said;
  EXPECT_NE(said.find("figures: levels 1"), std::string::npos) << said;
}

}  // namespace
