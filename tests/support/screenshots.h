// SPDX-License-Identifier: GPL-3.0-or-later
// Where the screenshot tests put their pictures: the folder that $TUMBIX_SHOTS names
// (scripts/screenshots.sh sets it to each set's folder). The tests that only take pictures skip
// without it; the others check what they show all the same and save nothing.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// The folder for the pictures, made when it is not there; empty when none are asked for.
inline std::string ShotFolder() {
  const char* folder = std::getenv("TUMBIX_SHOTS");
  if (folder == nullptr || *folder == '\0') return {};
  std::filesystem::create_directories(folder);
  return folder;
}
