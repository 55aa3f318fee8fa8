// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the figure file reader (and so to the text scanner), as a figure file on
// disk, both without the game checks (the editor's Open) and with them (start-up and Change
// Figures).
//
// Every input must end in a loaded set or in a message, never in a crash, a leak or undefined
// behaviour, and what the reader gives must hold what the game relies on: a set sorted by
// level, figures that pass the checks when they were asked for, and, without the checks, a set
// that the writer writes and the reader reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "figures/figure_file.h"
#include "figures/figure_set.h"
#include "fuzz/fuzz_support.h"
#include "resources/resources.h"

namespace {

// The files of this run: the input as read, and the set as written back.
std::string inputPath;
std::string writtenPath;

void CheckLoadedSet(const FigureSet& set, bool gameChecks) {
  Require(set.count >= 1 && set.records.size() == set.count, "a loaded set holds its figures");
  for (std::size_t i = 1; i < set.records.size(); ++i) {
    Require(set.records[i - 1].level <= set.records[i].level, "the set is sorted by level");
  }
  if (!gameChecks) return;
  Require(set.records[0].level == 1, "a checked set has a figure of level 1");
  for (const FigureRecord& record : set.records) {
    Require(record.level >= 1 && record.level <= 10, "a checked figure has a level of 1 to 10");
    for (std::uint32_t turn : record.turns)
      Require((turn & kBoxBits) != 0, "a checked turn holds a block");
    Require(record.bitmap != nullptr, "a checked figure has a bitmap");
  }
}
// Writes the set and reads it back: every figure must come back as it was.
void CheckWritesBack(const FigureSet& set) {
  OFSTRUCT openFile;
  Require(OpenFile(writtenPath.c_str(), &openFile, OF_PARSE) != HFILE_ERROR,
          "the written path parses");
  Require(WriteFigureFile(set.records, openFile), "the set is written");
  FigureSet again;
  Require(LoadFigureFile(writtenPath.c_str(), false, again), "the written set reads back");
  Require(again.count == set.count, "the written set keeps its number of figures");
  for (std::size_t i = 0; i < set.records.size(); ++i) {
    const FigureRecord& before = set.records[i];
    const FigureRecord& after = again.records[i];
    const bool named = before.bitmapName && !before.bitmapName->empty();
    Require(
        after.level == before.level && after.turns == before.turns && after.points == before.points,
        "a written figure reads back with its numbers");
    Require(after.bitmapName == (named ? *before.bitmapName : std::string("BlackBox")),
            "a written figure reads back with its name");
  }
  FreeFigureSet(again);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::filesystem::path directory = StartFuzzTarget("fuzz_figure_reader");
  RegisterProgramResources();
  inputPath = (directory / "input.fig").string();
  writtenPath = (directory / "written.fig").string();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteInput(inputPath, data, size);
  for (bool gameChecks : {false, true}) {
    platform_test::ClearShownBoxes();
    FigureSet set;
    if (LoadFigureFile(inputPath.c_str(), gameChecks, set)) {
      CheckLoadedSet(set, gameChecks);
      if (!gameChecks) CheckWritesBack(set);
    } else {
      Require(set.count == 0 && set.records.empty(), "a failed load leaves the set empty");
      Require(!platform_test::ShownBoxes().empty(), "a failed load says why");
    }
    FreeFigureSet(set);
  }
  platform_test::ClearShownBoxes();
  return 0;
}
