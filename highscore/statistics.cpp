// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics file: its reader, its writer and the count of a finished game. The window is in
// statistics_window.cpp.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <set>

#include "base/resource_ids.h"
#include "base/settings.h"
#include "base/text_scanner.h"
#include "base/texts.h"
#include "highscore/hall_of_fame.h"
#include "highscore/highscore_table.h"
#include "highscore/statistics.h"

namespace {

constexpr const char* kFileName = "tumbix.sta";

// The comment block at the head of the file, written anew with every rewrite.
constexpr const char* kHeader =
    "#-------------------------------------------------------------------\n"
    "# Tumbix Statistics\n"
    "#\n"
    "# Tumbix rewrites this file after every game that you finish. Each\n"
    "# line is a word and its numbers:\n"
    "#   games, pieces, lines, seconds   totals of the finished games\n"
    "#   best LEVEL SCORE   the best score at a level (0: traditional)\n"
    "#   figure NUMBER PIECES   the pieces of a figure of the set\n"
    "#   last SCORE ...   the scores of the last games, oldest first\n"
    "# A file that Tumbix cannot read is left as it is.\n"
    "#-------------------------------------------------------------------\n";

constexpr DWORD kLargestCount = std::numeric_limits<DWORD>::max();
constexpr DWORD kLargestScore = 0xFFFF;

// What a line of the file holds, by its first word.
enum class LineKind { kGames, kPieces, kLines, kSeconds, kBest, kFigure, kLast };

// Columns: the word, what its line holds.
struct LineWord {
  const char* word;
  LineKind kind;
};
constexpr LineWord kLineWords[] = {
    {"games", LineKind::kGames},     {"pieces", LineKind::kPieces}, {"lines", LineKind::kLines},
    {"seconds", LineKind::kSeconds}, {"best", LineKind::kBest},     {"figure", LineKind::kFigure},
    {"last", LineKind::kLast},
};

// Why the last read or save failed (StatisticsProblem).
std::string problem;

template <typename... Arguments>
std::string Formatted(UINT number, Arguments... arguments) {
  return FormatText(LoadText(number), arguments...);
}

DWORD Saturated(DWORD sum, DWORD more) {
  return sum > kLargestCount - more ? kLargestCount : sum + more;
}

// One line being read: its number, its first word and the numbers behind it.
struct FileLine {
  unsigned long line = 0;
  std::string word;
  std::vector<DWORD> numbers;
};

// Reads the numbers that follow the line's word on its line; false with the reason in
// `problem` for a word that is no number or larger than 32 bits. Reading stops behind one
// number more than any line holds.
bool ReadNumbers(FileLine& line) {
  for (;;) {
    SkipBlanks();
    if (AtTextEnd() || TextLine() != line.line) return true;
    if (line.numbers.size() > kLastGames) return true;  // too many already: the check says so
    DWORD value = 0;
    const NumberRead read = ReadNumberUpTo(kLargestCount, &value);
    if (read != NumberRead::kFits) {
      problem = Formatted(
          read == NumberRead::kTooLarge ? kStatisticsRangeText : kStatisticsNumberText, line.line);
      return false;
    }
    line.numbers.push_back(value);
  }
}

// The words (and levels and figures) the file has given so far, to refuse a second one.
using SeenWords = std::set<std::string>;

// Takes a line into `statistics`; false with the reason in `problem`.
bool TakeLine(const FileLine& line, PlayerStatistics& statistics, SeenWords& seen) {
  const auto* found = std::find_if(std::begin(kLineWords), std::end(kLineWords),
                                   [&line](const LineWord& w) { return line.word == w.word; });
  if (found == std::end(kLineWords)) {
    problem = Formatted(kStatisticsWordText, line.word, line.line);
    return false;
  }
  const std::vector<DWORD>& n = line.numbers;
  const bool pair = found->kind == LineKind::kBest || found->kind == LineKind::kFigure;
  const std::size_t wanted = pair ? 2 : 1;
  if (found->kind == LineKind::kLast ? n.size() > kLastGames : n.size() != wanted) {
    problem = Formatted(kStatisticsCountText, line.line);
    return false;
  }
  const std::string name = pair ? line.word + " " + std::to_string(n[0]) : line.word;
  if (!seen.insert(name).second) {
    problem = Formatted(kStatisticsTwiceText, name, line.line);
    return false;
  }
  bool fits = true;
  switch (found->kind) {
    case LineKind::kGames: statistics.games = n[0]; break;
    case LineKind::kPieces: statistics.pieces = n[0]; break;
    case LineKind::kLines: statistics.lines = n[0]; break;
    case LineKind::kSeconds: statistics.seconds = n[0]; break;
    case LineKind::kBest:
      fits = n[0] < kStatisticsLevels && n[1] <= kLargestScore;
      if (fits) statistics.best[n[0]] = static_cast<WORD>(n[1]);
      break;
    case LineKind::kFigure:
      fits = n[0] >= 1 && n[0] <= kMostFigures;
      if (!fits) break;
      if (statistics.figurePieces.size() < n[0]) statistics.figurePieces.resize(n[0]);
      statistics.figurePieces[n[0] - 1] = n[1];
      break;
    case LineKind::kLast:
      fits = std::all_of(n.begin(), n.end(), [](DWORD score) { return score <= kLargestScore; });
      statistics.lastScores.assign(n.begin(), n.end());
      break;
  }
  if (!fits) problem = Formatted(kStatisticsRangeText, line.line);
  return fits;
}

// Reads the open text into `statistics` and closes the text; false with the reason in
// `problem`.
bool ReadOpenText(PlayerStatistics& statistics) {
  if (const DWORD line = NulByteLine(); line != 0) {
    problem = Formatted(kStatisticsNulText, static_cast<unsigned long>(line));
    CloseText();
    return false;
  }
  PlayerStatistics read;
  SeenWords seen;
  for (;;) {
    SkipBlanks();
    if (AtTextEnd()) break;
    FileLine line;
    line.line = TextLine();
    line.word = ReadWord();
    if (!ReadNumbers(line) || !TakeLine(line, read, seen)) {
      CloseText();
      return false;
    }
  }
  CloseText();
  statistics = std::move(read);
  return true;
}

// Reads the file open under the lock for its rewrite; false with the reason in `problem`.
bool ReadFileUnderLock(HFILE file, PlayerStatistics& statistics) {
  if (OpenTextOf(file)) return ReadOpenText(statistics);
  problem = OpenFileErrorText(TextOpenError());
  return false;
}

std::string NumberLine(const char* word, std::initializer_list<DWORD> numbers) {
  std::string line = word;
  for (DWORD number : numbers) line += " " + std::to_string(number);
  return line + "\n";
}

}  // namespace

std::string StatisticsPath() { return BesideSettings(kFileName); }

bool ReadStatistics(const std::string& path, PlayerStatistics& statistics) {
  if (!OpenText(path.c_str())) {
    if (TextOpenError() == ENOENT) {
      statistics = PlayerStatistics{};
      problem.clear();
      return true;
    }
    problem = OpenFileErrorText(TextOpenError());
    return false;
  }
  if (!ReadOpenText(statistics)) return false;
  problem.clear();
  return true;
}

std::string StatisticsFileText(const PlayerStatistics& statistics) {
  std::string text = kHeader;
  text += NumberLine("games", {statistics.games});
  text += NumberLine("pieces", {statistics.pieces});
  text += NumberLine("lines", {statistics.lines});
  text += NumberLine("seconds", {statistics.seconds});
  for (DWORD level = 0; level < kStatisticsLevels; ++level)
    text += NumberLine("best", {level, statistics.best[level]});
  for (DWORD figure = 1; figure <= statistics.figurePieces.size(); ++figure)
    text += NumberLine("figure", {figure, statistics.figurePieces[figure - 1]});
  text += "last";
  for (WORD score : statistics.lastScores) text += " " + std::to_string(score);
  return text + "\n";
}

void AddGame(PlayerStatistics& statistics, const FinishedGame& game) {
  statistics.games = Saturated(statistics.games, 1);
  statistics.lines = Saturated(statistics.lines, game.lines);
  statistics.seconds = Saturated(statistics.seconds, game.seconds);
  const std::size_t figures = std::min<std::size_t>(game.pieces.size(), kMostFigures);
  if (statistics.figurePieces.size() < figures) statistics.figurePieces.resize(figures);
  for (std::size_t i = 0; i < figures; ++i) {
    statistics.pieces = Saturated(statistics.pieces, game.pieces[i]);
    statistics.figurePieces[i] = Saturated(statistics.figurePieces[i], game.pieces[i]);
  }
  if (game.level < kStatisticsLevels)
    statistics.best[game.level] = std::max(statistics.best[game.level], game.score);
  statistics.lastScores.push_back(game.score);
  if (statistics.lastScores.size() > kLastGames)
    statistics.lastScores.erase(statistics.lastScores.begin(),
                                statistics.lastScores.end() - kLastGames);
}

StatisticsSave SaveGame(const std::string& path, const FinishedGame& game) {
  std::error_code ignored;  // a folder that cannot be made fails the open, which says why
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  OFSTRUCT record;
  PlayerStatistics statistics;
  HFILE file = OpenFile(path.c_str(), &record, OF_READWRITE | OF_SHARE_EXCLUSIVE);
  if (file == HFILE_ERROR && record.nErrCode == ENOENT) {
    file = OpenFile(path.c_str(), &record, OF_CREATE | OF_WRITE);
  } else if (file != HFILE_ERROR) {
    // What another game of the player wrote since is counted too.
    if (!ReadFileUnderLock(file, statistics)) {
      DiscardFile(file);
      return StatisticsSave::kUnreadable;
    }
  }
  if (file == HFILE_ERROR) {
    problem = OpenFileErrorText(record.nErrCode);
    return StatisticsSave::kNotSaved;
  }
  AddGame(statistics, game);
  if (const int error = ReplaceFileText(file, StatisticsFileText(statistics)); error != 0) {
    problem = OpenFileErrorText(error);
    return StatisticsSave::kNotSaved;
  }
  problem.clear();
  return StatisticsSave::kSaved;
}

const std::string& StatisticsProblem() { return problem; }

void RecordFinishedGame(const FinishedGame& game) {
  const std::string path = StatisticsPath();
  switch (SaveGame(path, game)) {
    case StatisticsSave::kSaved: break;
    case StatisticsSave::kUnreadable:
      SayFileProblem(kStatisticsUnreadableText, path, problem);
      break;
    case StatisticsSave::kNotSaved: SayFileProblem(kStatisticsNotSavedText, path, problem); break;
  }
}

std::string PlayedTime(DWORD seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%lu:%02lu:%02lu", static_cast<unsigned long>(seconds / 3600),
                static_cast<unsigned long>(seconds / 60 % 60),
                static_cast<unsigned long>(seconds % 60));
  return text;
}
