// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/figure_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "base/resource_ids.h"
#include "base/settings.h"
#include "base/text_scanner.h"
#include "base/texts.h"
#include "os/translation.h"

namespace {

// A set counts its figures in 8 bits; a file that describes more is refused. The string table
// has no text for this, so the format stands here.
constexpr const char* kTooManyFigures = N_("Figure %u: A figure file holds at most %u figures.");

// Levels a figure may start at when the game checks apply.
constexpr unsigned kLowestLevel = 1;
constexpr unsigned kHighestLevel = 10;

// The most points a figure scores in a turn: the game counts them in one byte.
constexpr unsigned kMostPoints = 255;

// The name written for a figure without a bitmap name.
constexpr const char* kDefaultBitmapName = "BlackBox";

// Reads one number field; a word that is not a number is reported with the place just behind
// it, and ends the reading.
bool ReadField(DWORD& value) {
  // A number beyond 32 bits keeps all of them set rather than its low bits, which could pass for
  // a small one.
  const NumberRead read = ReadNumberUpTo(0xFFFFFFFF, &value);
  if (read == NumberRead::kTooLarge) value = 0xFFFFFFFF;
  const bool isNumber = read != NumberRead::kNotANumber;
  if (!isNumber) {
    ErrorBox(LoadText(kNumberExpectedText), static_cast<unsigned long>(TextLine()),
             static_cast<unsigned long>(TextColumn()));
  }
  return isNumber;
}

// Puts `node` into the list sorted by level, behind every node of the same or a lower level,
// so that figures of equal level keep their order in the file.
void InsertByLevel(std::unique_ptr<FigureNode>& list, std::unique_ptr<FigureNode> node) {
  const std::uint16_t level = node->record.level;
  if (!list || level < list->record.level) {
    node->next = std::move(list);
    list = std::move(node);
    return;
  }
  FigureNode* behind = list.get();
  while (behind->next && behind->next->record.level <= level) behind = behind->next.get();
  node->next = std::move(behind->next);
  behind->next = std::move(node);
}

// The keyword word as read, its letters a to z made upper case.
std::string UpperCaseWord(const char* word) {
  std::string upper(word);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// The game checks of one figure, number `place` in the sorted set; loads its bitmap.
bool CheckFigure(FigureRecord& record, unsigned place) {
  if (record.level < kLowestLevel || record.level > kHighestLevel) {
    ErrorBox(LoadText(kInvalidLevelText), place, static_cast<unsigned>(record.level));
    return false;
  }
  for (const std::uint32_t turn : record.turns) {
    if ((turn & kBoxBits) == 0) {
      ErrorBox(LoadText(kNullFigureText), place);
      return false;
    }
  }
  // The game counts a figure's points in one byte: a larger number would play as its low byte.
  for (unsigned turn = 0; turn < record.points.size(); ++turn) {
    const unsigned points = static_cast<std::uint16_t>(record.points[turn]);
    if (points > kMostPoints) {
      ErrorBox(LoadText(kInvalidPointsText), place, points, turn + 1);
      return false;
    }
  }
  bool fellBack = false;
  record.bitmap = LoadFigureBitmap(record.bitmapName, &fellBack);
  if (fellBack) {
    ErrorBox(LoadText(kNoValidBitmapText), place,
             record.bitmapName ? record.bitmapName->c_str() : "");
  }
  return true;
}

// The game checks of a list sorted by level: the lowest level must be 1 (an empty list has no
// figure for level 1; a lowest level of 0 passes here and fails with its figure's own check),
// then each figure's own checks in order. Loads the bitmaps of the figures checked.
bool CheckSortedFigures(FigureNode* list) {
  if (list == nullptr || list->record.level > kLowestLevel) {
    ErrorBox("%s", LoadText(kNoFirstLevelText));
    return false;
  }
  unsigned place = 1;
  for (FigureNode* node = list; node != nullptr; node = node->next.get(), ++place) {
    if (!CheckFigure(node->record, place)) return false;
  }
  return true;
}

bool WriteText(HFILE file, const std::string& text) {
  return _lwrite(file, text.data(), static_cast<UINT>(text.size())) == text.size();
}

// Opens the figure file for reading: the name as given, else a relative name that names no file
// here among the files shipped with the program (beside it, or in an installed program's shared
// directory). A file that is here but cannot be read is not passed over for another one.
// The full path of the file opened last (OpenedFigureFilePath), kept as a full path since the
// file dialogs change the current directory.
std::string openedPath;

bool OpenFigureText(const char* fileName) {
  openedPath.clear();
  std::string name = fileName;
  if (!OpenText(name.c_str())) {
    if (fileName[0] == '/' || TextOpenError() != ENOENT) return false;
    name = FindInProgramDir(ProgramDirectory(nullptr), fileName);
    if (name == fileName || !OpenText(name.c_str())) return false;
  }
  std::error_code error;
  openedPath = std::filesystem::absolute(name, error).lexically_normal().string();
  return true;
}

}  // namespace

bool ReadFigure(FigureRecord& record) {
  DWORD value = 0;
  if (!ReadField(value)) return false;
  record.level = static_cast<std::uint16_t>(value);
  for (std::uint32_t& turn : record.turns) {
    if (!ReadField(value)) return false;
    turn = value;
  }
  // Points keep 16 bits; a larger number keeps 65535, so that the game's checks refuse it
  // instead of letting its low bits pass.
  for (std::int16_t& points : record.points) {
    if (!ReadField(value)) return false;
    points = static_cast<std::int16_t>(static_cast<std::uint16_t>(std::min<DWORD>(value, 0xFFFF)));
  }
  record.bitmapName = std::string(ReadWord());
  return true;
}

bool ReadFigureList(std::unique_ptr<FigureNode>& list, unsigned& count) {
  count = 1;
  list = std::make_unique<FigureNode>();
  if (!ReadFigure(list->record)) return false;
  while (!AtTextEnd()) {
    const std::string keyword = UpperCaseWord(ReadWord());
    if (keyword == "LAST") return true;
    if (keyword != "NOTLAST") {
      ErrorBox(LoadText(kKeywordExpectedText), count, "LAST", "NOTLAST");
      return false;
    }
    if (count == kMaxFigures) {
      ErrorBox(kTooManyFigures, count + 1, static_cast<unsigned>(kMaxFigures));
      return false;
    }
    ++count;
    auto node = std::make_unique<FigureNode>();
    if (!ReadFigure(node->record)) return false;
    InsertByLevel(list, std::move(node));
  }
  ErrorBox(LoadText(kDescriptionExpectedText), count);
  return false;
}

bool CheckFigureList(std::unique_ptr<FigureNode>& list, unsigned& count) {
  return ReadFigureList(list, count) && CheckSortedFigures(list.get());
}

bool CheckFigureSet(std::span<const FigureRecord> records) {
  // The figures as the game reads them back from a file written from them: sorted by level,
  // equal levels in their order, a figure without a bitmap name under the name written for it.
  std::unique_ptr<FigureNode> list;
  for (const FigureRecord& record : records) {
    auto node = std::make_unique<FigureNode>();
    node->record.level = record.level;
    node->record.turns = record.turns;
    node->record.points = record.points;
    const bool named = record.bitmapName && !record.bitmapName->empty();
    node->record.bitmapName = named ? *record.bitmapName : std::string(kDefaultBitmapName);
    InsertByLevel(list, std::move(node));
  }
  const bool loads = CheckSortedFigures(list.get());
  FreeFigureList(list, true);
  return loads;
}

const std::string& OpenedFigureFilePath() { return openedPath; }

bool LoadFigureFile(const char* fileName, bool gameChecks, FigureSet& set) {
  if (!OpenFigureText(fileName)) return false;
  std::unique_ptr<FigureNode> list;
  unsigned count = 0;
  bool loaded = gameChecks ? CheckFigureList(list, count) : ReadFigureList(list, count);
  if (loaded) loaded = BuildFigureSet(list.get(), static_cast<std::uint8_t>(count), set);
  FreeFigureList(list, !loaded);
  CloseText();
  return loaded;
}

bool WriteFigure(HFILE file, const FigureRecord& record) {
  // Level and points go out unsigned, so that every value the reader accepts reads back the
  // same; the name is escaped, so that blanks, '#' and backslashes in it read back too.
  char numbers[160];
  std::snprintf(numbers, sizeof numbers, "%u\n0x%08lX\n0x%08lX\n0x%08lX\n0x%08lX\n%u\n%u\n%u\n%u\n",
                static_cast<unsigned>(record.level), static_cast<unsigned long>(record.turns[0]),
                static_cast<unsigned long>(record.turns[1]),
                static_cast<unsigned long>(record.turns[2]),
                static_cast<unsigned long>(record.turns[3]),
                static_cast<unsigned>(static_cast<std::uint16_t>(record.points[0])),
                static_cast<unsigned>(static_cast<std::uint16_t>(record.points[1])),
                static_cast<unsigned>(static_cast<std::uint16_t>(record.points[2])),
                static_cast<unsigned>(static_cast<std::uint16_t>(record.points[3])));
  const bool named = record.bitmapName && !record.bitmapName->empty();
  const std::string name = named ? EscapeName(record.bitmapName->c_str()) : kDefaultBitmapName;
  return WriteText(file, numbers + name + "\n");
}

bool WriteFigureFile(std::span<const FigureRecord> records, OFSTRUCT& openFile) {
  const HFILE file = OpenFile("", &openFile, OF_REOPEN | OF_CREATE);
  if (file == HFILE_ERROR) return false;
  bool written = true;
  for (std::size_t i = 0; i < records.size() && written; ++i) {
    written = WriteFigure(file, records[i]) &&
              WriteText(file, i + 1 < records.size() ? "NOTLAST\n" : "LAST\n");
  }
  // A failed write makes the layer discard the new file and keep the old one.
  const bool committed = _lclose(file) != HFILE_ERROR;
  return written && committed;
}

std::string BaseFileName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}

void ReportFigureFileError(const char* fileName) {
  ErrorBox(LoadText(kErrorInFigureFileText), fileName);
}
