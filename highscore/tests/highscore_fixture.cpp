// SPDX-License-Identifier: GPL-3.0-or-later
#include "highscore/tests/highscore_fixture.h"

#include "app/main_window.h"
#include "base/settings.h"
#include "base/window_handles.h"
#include "highscore/hall_of_fame.h"
#include "resources/resources.h"

namespace highscore_test {

// Puts the highscore code into a known state around each test and builds highscore files as text.
// SetUp clears the table, points the program's file at a scratch path, fixes the start date and
// opens a main window; TearDown puts the shared globals back. Line makes one entry, and FileOf
// sets such lines under this header. Tests compare whole files byte for byte, so the text here
// must match what the program writes, its spelling included.
const char* const kHeader =
    "#-------------------------------------------------------------------\n"
    "# Tumbix Highscore Table\n"
    "#\n"
    "# Each entry consists of the following fields:\n"
    "#   a) name of player\n"
    "#   b) date of game (three fields: month, day, year)\n"
    "#   c) score\n"
    "#   d) level\n"
    "#   e) aphorism or motto\n"
    "# The e) field is finished with a ';'!\n"
    "# Each field is seperated by a comma (,). CAUTION: Space is *not* a\n"
    "# seperator! Tumbix suppose that the entries are sorted by the\n"
    "# score.\n"
    "# You *must* not enter new fields corrupting the sorting!\n"
    "#\n"
    "# This file is part of Tumbix.\n"
    "#-------------------------------------------------------------------\n";

namespace {

LRESULT TestMainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

void RegisterOnce() {
  // Classes and resources are registered for the whole process, and registering a window class
  // twice fails, so later calls return at once.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterResources(StringTable());
  RegisterResources(HighscoreResources());
  ResourceTables tables;
  tables.menus.push_back(MenuResource{
      "HighscoreTestMenu", {{"&View", 0, MF_POPUP, {{"&Highscore", kHighscoreCommand, 0, {}}}}}});
  RegisterResources(tables);
  ASSERT_TRUE(RegisterHighscoreClass(ProgramInstance()));
  WNDCLASS wc;
  wc.lpfnWndProc = TestMainProc;
  wc.hInstance = ProgramInstance();
  wc.hbrBackground = GetStockObject(BLACK_BRUSH);
  // The class names the menu, so a window created from it without a menu of its own gets the
  // Highscore command.
  wc.lpszMenuName = "HighscoreTestMenu";
  wc.lpszClassName = "HighscoreTestMain";
  ASSERT_NE(RegisterClass(&wc), 0);
}

std::string Line(const std::string& name, int month, int day, int year, unsigned score,
                 unsigned level, const std::string& motto) {
  // The file puts the score before the level and the month before the day, while HighscoreEntry is
  // filled as day, month, year, level, score.
  return name + "," + std::to_string(month) + "," + std::to_string(day) + "," +
         std::to_string(year) + "," + std::to_string(score) + "," + std::to_string(level) + "," +
         motto + ";\n";
}

// Only pads and never cuts: one line with a count of 20 gets 19 fillers, and a list already that
// long stays as given.
std::string FileOf(std::vector<std::string> lines, std::size_t count, const std::string& filler) {
  while (lines.size() < count) lines.push_back(filler);
  std::string text = kHeader;
  for (const std::string& line : lines) text += line;
  return text;
}

std::string FileWithScores(const std::vector<unsigned>& scores) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < scores.size(); ++i) {
    lines.push_back(
        Line("P" + std::to_string(i), 2, 15, 91, scores[i], 1, "M" + std::to_string(i)));
  }
  return FileOf(lines);
}

std::vector<unsigned> Scores() {
  std::vector<unsigned> scores;
  for (const HighscoreEntry& entry : highscores) scores.push_back(entry.score);
  return scores;
}

void HighscoreTest::SetUp() {
  platform_test::Reset();
  RegisterOnce();
  highscores = {};
  path_ = (scratch_.path() / "tumbix.hsc").string();
  // OF_PARSE fills in the path without opening anything, so the file need not exist yet.
  ASSERT_NE(OpenFile(path_.c_str(), &highscoreFile, OF_PARSE), HFILE_ERROR);
  // The month counts from 0 and the year from 1900.
  startDate = StartDate{15, 2, 126};  // 15 March 2026
  main_ = CreateWindow("HighscoreTestMain", "Tumbix", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400,
                       460, nullptr, 0, ProgramInstance(), nullptr);
  ASSERT_NE(main_, nullptr);
  mainWindow = main_;
}

void HighscoreTest::TearDown() {
  platform_test::FailWritesAfter(-1);
  platform_test::Reset();
  mainWindow = nullptr;
  // These globals outlive the fixture object, so whatever a test left in them would reach the next
  // one. The read-only flag is cleared only here, not in SetUp.
  highscores = {};
  highscoreFile = OFSTRUCT{};
  highscoreReadOnly = false;
}

void HighscoreTest::WriteHighscoreFile(const std::string& bytes) {
  scratch_.Write("tumbix.hsc", bytes);
}

std::string HighscoreTest::HighscoreFileBytes() const { return ReadFileBytes(path_); }

std::vector<std::string> HighscoreTest::ShownTexts() const {
  std::vector<std::string> texts;
  for (const platform_test::ShownBox& box : platform_test::ShownBoxes()) texts.push_back(box.text);
  return texts;
}

bool HighscoreTest::HighscoreCommandEnabled() const {
  // Choosing the command posts it to the main window, which lets it pass.
  const bool chosen = platform_test::ChooseMenuItem(main_, kHighscoreCommand);
  // Handles the posted command now, so that it does not wait in the queue for the test's next
  // step.
  platform_test::ProcessPending();
  return chosen;
}

std::vector<HWND> HighscoreTest::HallWindows() const {
  return platform_test::WindowsOfClass("Highscore");
}

}  // namespace highscore_test
