// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the highscore reader, as the highscore file on disk.
//
// Every input must end in a read table or in a refused read, never in a crash, a leak or
// undefined behaviour. A refused read leaves the table as it was. A read table holds texts no
// longer than the player dialog's, is placed by score, is written in a form that reads back the
// same entries, and writes the same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/settings.h"
#include "base/text_scanner.h"
#include "fuzz/fuzz_support.h"
#include "highscore/highscore_table.h"

namespace {

// The files of this run: the input as read, and the table as written back.
std::string inputPath;
std::string writtenPath;

bool SameEntry(const HighscoreEntry& a, const HighscoreEntry& b) {
  return a.name == b.name && a.motto == b.motto && a.day == b.day && a.month == b.month &&
         a.year == b.year && a.level == b.level && a.score == b.score;
}

void UseFile(const std::string& path) {
  Require(OpenFile(path.c_str(), &highscoreFile, OF_PARSE) != HFILE_ERROR, "the path parses");
}

// A table that no file gives: a refused read must leave it so.
void FillWithMarkers() {
  for (HighscoreEntry& entry : highscores) entry = HighscoreEntry{"marker", "kept", 9, 9, 99, 9, 9};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::filesystem::path directory = StartFuzzRun("fuzz_highscore_reader");
  inputPath = (directory / "input.hsc").string();
  writtenPath = (directory / "written.hsc").string();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream input(inputPath, std::ios::binary | std::ios::trunc);
    input.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  FillWithMarkers();
  UseFile(inputPath);
  if (!ReadHighscores()) {
    for (const HighscoreEntry& entry : highscores) {
      Require(SameEntry(entry, HighscoreEntry{"marker", "kept", 9, 9, 99, 9, 9}),
              "a refused read leaves the table");
    }
    return 0;
  }
  const auto read = highscores;
  for (int i = 1; i < kHighscoreCount; ++i) {
    Require(read[i].score <= read[i - 1].score, "the entries are placed by score");
  }
  for (const HighscoreEntry& entry : read) {
    Require(entry.name.size() <= kMaxWordLength && entry.motto.size() <= kMaxWordLength,
            "texts are no longer than a word of the file");
  }
  UseFile(writtenPath);
  Require(WriteHighscores(), "the table is written");
  const std::string written = HighscoreFileText();
  FillWithMarkers();
  Require(ReadHighscores(), "the written file reads back");
  for (int i = 0; i < kHighscoreCount; ++i) {
    Require(SameEntry(highscores[i], read[i]), "a written entry reads back the same");
  }
  Require(HighscoreFileText() == written, "the table read back writes the same bytes");
  return 0;
}
