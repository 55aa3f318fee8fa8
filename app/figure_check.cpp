// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/figure_check.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/text_scanner.h"
#include "figures/figure_file.h"
#include "figures/figure_set.h"
#include "os/translation.h"
#include "resources/resources.h"

namespace {

// The file as named, or else one whose extension differs only in case (the file boxes find it
// so too): "myset.fig" finds "myset.FIG".
std::string FileInAnyCase(const char* fileName) {
  std::error_code error;
  // The overload with an error code does not throw; a failed lookup counts as not found.
  if (std::filesystem::exists(fileName, error)) return fileName;
  const std::string found = FindExtensionInAnyCase(fileName);
  // When nothing matches, the name goes back as typed and the load itself fails on it.
  return found.empty() ? fileName : found;
}

}  // namespace

bool LoadFigureFileForCommand(const char* fileName, FigureSet& set) {
  UseConsoleMessageBoxes(true);
  RegisterProgramResources();
  if (LoadFigureFile(FileInAnyCase(fileName).c_str(), true, set)) return true;
  ReportFigureFileError(fileName);
  // Zero means there is no system reason to add, so the extra line is left out.
  if (const int reason = TextOpenError(); reason != 0) {
    std::fprintf(stderr, "tumbix: %s: %s\n", fileName, OpenFileErrorText(reason));
  }
  return false;
}

int CheckFigureFileCommand(const char* fileName) {
  FigureSet set;
  // The messages have been shown by then, so only the exit code is left to give.
  if (!LoadFigureFileForCommand(fileName, set)) return 1;
  std::string levels;
  // Each level brings its own leading blank: levels 1, 1 and 2 give " 1 1 2", which is why the
  // format has none before %s.
  for (const FigureRecord& record : set.records) levels += ' ' + std::to_string(record.level);
  std::printf(TranslatePlural("%u figure: level%s\n", "%u figures: levels%s\n", set.count),
              static_cast<unsigned>(set.count), levels.c_str());
  std::fflush(stdout);
  FreeFigureSet(set);
  return 0;
}
