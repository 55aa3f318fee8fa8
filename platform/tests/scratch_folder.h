// SPDX-License-Identifier: GPL-3.0-or-later
// A fixture for tests of the layer's file services: each test gets a folder of its own under the
// test's temporary directory, made empty before and removed after it, and a clean layer.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "platform/test_hooks/test_hooks.h"

namespace core_test {

class ScratchFolderTest : public testing::Test {
 protected:
  // `prefix` names the folder, with the process id after it, so that test programs running at
  // once never share one.
  explicit ScratchFolderTest(const std::string& prefix)
      : dir_(std::filesystem::path(testing::TempDir()) /
             (prefix + "_" + std::to_string(getpid()))) {}

  void SetUp() override {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    platform_test::Reset();
  }
  void TearDown() override {
    platform_test::Reset();
    std::filesystem::remove_all(dir_);
  }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::string& contents) const {
    std::ofstream(PathOf(name), std::ios::binary) << contents;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The names in the folder, and how many there are: no temporary file may be left behind.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      names.insert(entry.path().filename());
    return names;
  }
  int FileCount() const {
    return int(std::distance(std::filesystem::directory_iterator(dir_),
                             std::filesystem::directory_iterator()));
  }

  std::filesystem::path dir_;
};

}  // namespace core_test
