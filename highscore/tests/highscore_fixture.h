// SPDX-License-Identifier: GPL-3.0-or-later
// What the Hall of Fame's tests share: a highscore file in a scratch directory fixed as the
// program's, a known start date, a main window with the Highscore command in its menu, and
// files built from entries.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figures/tests/scratch_files.h"
#include "highscore/highscore_table.h"
#include "platform/test_hooks/test_hooks.h"

namespace highscore_test {

// The seventeen comment lines that head every file the program writes.
extern const char* const kHeader;

// One entry line as the program writes it: name and motto given already escaped.
std::string Line(const std::string& name, int month, int day, int year, unsigned score,
                 unsigned level, const std::string& motto);
// The header and the given lines, with `filler` lines added up to `count`.
std::string FileOf(std::vector<std::string> lines, std::size_t count = kHighscoreCount,
                   const std::string& filler = ",0,1,91,0,0,;\n");
// A file whose entries have these scores, named "P<i>" with motto "M<i>".
std::string FileWithScores(const std::vector<unsigned>& scores);

std::vector<unsigned> Scores();  // the table's scores, index 0 first

// The program's strings and player dialog, a main menu with the Highscore command, and the
// classes, once for the whole test program; HighscoreTest does it in SetUp.
void RegisterOnce();

class HighscoreTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the highscore file.
  void WriteHighscoreFile(const std::string& bytes);
  std::string HighscoreFileBytes() const;
  // The texts of the message boxes shown so far.
  std::vector<std::string> ShownTexts() const;
  // Whether the main menu's Highscore command can be chosen.
  bool HighscoreCommandEnabled() const;
  std::vector<HWND> HallWindows() const;

  ScratchDirectory scratch_;
  std::string path_;
  HWND main_ = nullptr;
};

}  // namespace highscore_test
