// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the statistics reader, as the player's statistics file on disk.
//
// Every input must end in read statistics or in a refused read, never in a crash, a leak or
// undefined behaviour. A refused read leaves what it was given as it was and says why. Read
// statistics keep at most the figures and last scores the file may hold, are written in a form
// that reads back the same, and write the same bytes again; a game counted into them is
// written and read back too.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_support.h"
#include "highscore/statistics.h"

namespace {

// The files of this run: the input as read, and the statistics as written back.
std::string inputPath;
std::string writtenPath;

// Statistics that no file gives: a refused read must leave them so.
PlayerStatistics Marker() {
  PlayerStatistics marker;
  marker.games = 9;
  marker.figurePieces = {9, 9};
  marker.lastScores = {9};
  return marker;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::filesystem::path directory = StartFuzzRun("fuzz_statistics_reader");
  inputPath = (directory / "input.sta").string();
  writtenPath = (directory / "written.sta").string();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteBytes(inputPath, std::string(reinterpret_cast<const char*>(data), size));
  PlayerStatistics read = Marker();
  if (!ReadStatistics(inputPath, read)) {
    Require(read == Marker(), "a refused read leaves the statistics");
    Require(!StatisticsProblem().empty(), "a refused read says why");
    return 0;
  }
  Require(read.figurePieces.size() <= kMostFigures, "no more figures than the file may hold");
  Require(read.lastScores.size() <= kLastGames, "no more last scores than the chart shows");
  const std::string written = StatisticsFileText(read);
  WriteBytes(writtenPath, written);
  PlayerStatistics again = Marker();
  Require(ReadStatistics(writtenPath, again), "the written file reads back");
  Require(again == read, "written statistics read back the same");
  Require(StatisticsFileText(again) == written, "statistics read back write the same bytes");
  FinishedGame game{
      static_cast<WORD>(size % kStatisticsLevels), static_cast<WORD>(size), 1, 1, {1, 2}};
  Require(SaveGame(writtenPath, game) == StatisticsSave::kSaved, "a game is counted in");
  AddGame(again, game);
  PlayerStatistics saved;
  Require(ReadStatistics(writtenPath, saved) && saved == again, "the saved game reads back");
  return 0;
}
