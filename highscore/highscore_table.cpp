// SPDX-License-Identifier: GPL-3.0-or-later
#include "highscore/highscore_table.h"

#include <algorithm>
#include <cstring>

#include "base/resource_ids.h"
#include "base/settings.h"
#include "base/shared_state.h"
#include "base/text_scanner.h"
#include "base/window_helpers.h"

std::array<HighscoreEntry, kHighscoreCount> highscores;

namespace {

// The comment block at the head of the file, written anew with every rewrite. Its first and
// last lines are a '#' and 67 hyphens.
constexpr const char* kHeader =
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

// In the file a comma separates fields and a space is part of them.
constexpr char kFieldSeparator = ',';
constexpr const char* kAddedSeparators = ",";
constexpr const char* kRemovedSeparators = " ";

// What the player dialog leaves behind: name and motto as typed, or both empty after Cancel.
char nameBuffer[kNameBufferSize];
char mottoBuffer[kMottoBufferSize];

// At most `limit` bytes of `text`, cut before the first character that does not fit whole.
std::string WholeCharacters(const char* text, std::size_t limit) {
  const char* end = text;
  while (*end != '\0' && static_cast<std::size_t>(AnsiNext(end) - text) <= limit)
    end = AnsiNext(end);
  return std::string(text, end);
}

// The name field of the entry that begins here: whatever stands before the entry's first
// comma, which may be nothing. The start of the entry is found with the comma taken for an
// ordinary character; when the comma's return as a separator moves the scanner on, the entry
// began with a comma and its name is empty.
std::string ReadName() {
  RemoveSeparator(kFieldSeparator);
  SkipBlanks();
  const DWORD line = TextLine();
  const DWORD column = TextColumn();
  AddSeparator(kFieldSeparator);
  SkipBlanks();
  if (TextLine() != line || TextColumn() != column) return std::string();
  return WholeCharacters(ReadWord(), kNameBufferSize - 1);
}

// The motto's field without its last character, the ';' that ends it; a whole character is
// dropped even when a hand-edited field ends in another one.
std::string ReadMotto() {
  const char* field = ReadWord();
  const std::string motto(field, AnsiPrev(field, field + std::strlen(field)));
  return WholeCharacters(motto.c_str(), kMottoBufferSize - 1);
}

// Reads the five numbers of an entry, each keeping its low 16 bits; false when one of them is
// not a number.
bool ReadNumbers(HighscoreEntry& entry) {
  std::uint16_t values[5];  // month, day, year, score, level, in the file's order
  for (std::uint16_t& value : values) {
    bool success = false;
    value = static_cast<std::uint16_t>(ReadNumber(&success));
    if (!success) return false;
  }
  entry.month = static_cast<std::int16_t>(values[0]);
  entry.day = static_cast<std::int16_t>(values[1]);
  entry.year = static_cast<std::int16_t>(values[2]);
  entry.score = values[3];
  entry.level = values[4];
  return true;
}

bool ReadEntries(std::array<HighscoreEntry, kHighscoreCount>& table) {
  AddSeparator(kFieldSeparator);
  RemoveSeparator(' ');
  for (HighscoreEntry& entry : table) {
    entry.name = ReadName();
    if (!ReadNumbers(entry)) return false;
    entry.motto = ReadMotto();
  }
  return true;
}

// A date field in decimal as its 16 bits stand, so that whatever was read is written in a form
// that reads back (a minus sign would not).
std::string Unsigned(std::int16_t value) {
  return std::to_string(static_cast<std::uint16_t>(value));
}

std::string EntryLine(const HighscoreEntry& entry) {
  std::string line = EscapeWord(entry.name.c_str(), kAddedSeparators, kRemovedSeparators);
  for (const std::string& number :
       {Unsigned(entry.month), Unsigned(entry.day), Unsigned(entry.year),
        std::to_string(entry.score), std::to_string(entry.level)}) {
    line += kFieldSeparator;
    line += number;
  }
  line += kFieldSeparator;
  line += EscapeWord(entry.motto.c_str(), kAddedSeparators, kRemovedSeparators);
  line += ";\n";
  return line;
}

// Runs the player dialog over the main window; it leaves its result in the two buffers.
void AskPlayer() {
  nameBuffer[0] = '\0';
  mottoBuffer[0] = '\0';
  RunDialog("PlayerBox", mainWindow, PLAYERDLGPROC);
}

void OnInitPlayerDialog(HWND dialog) {
  SetDlgItemText(dialog, kPlayerNameField, "");
  SetDlgItemText(dialog, kPlayerMottoField, "");
  SetFocus(GetDlgItem(dialog, kPlayerNameField));
}

// The layer copies whole characters only, so a long name or motto is cut at a character.
void OnPlayerOk(HWND dialog) {
  GetDlgItemText(dialog, kPlayerNameField, nameBuffer, kNameBufferSize);
  GetDlgItemText(dialog, kPlayerMottoField, mottoBuffer, kMottoBufferSize);
  EndDialog(dialog, 1);
}

void OnPlayerCancel(HWND dialog) {
  nameBuffer[0] = '\0';
  mottoBuffer[0] = '\0';
  EndDialog(dialog, 1);
}

}  // namespace

BOOL ReadHighscores() {
  if (!OpenText(highscoreFile.szPathName)) return FALSE;
  std::array<HighscoreEntry, kHighscoreCount> table;
  const bool read = ReadEntries(table);
  CloseText();
  if (!read) return FALSE;
  highscores = std::move(table);
  return TRUE;
}

std::string HighscoreFileText() {
  std::string text = kHeader;
  for (const HighscoreEntry& entry : highscores) text += EntryLine(entry);
  return text;
}

BOOL WriteHighscores() {
  const HFILE file = OpenFile("", &highscoreFile, OF_REOPEN | OF_CREATE);
  if (file == HFILE_ERROR) return FALSE;
  const std::string text = HighscoreFileText();
  const bool written = _lwrite(file, text.data(), static_cast<UINT>(text.size())) == text.size();
  // After a failed write the layer discards the new file and keeps the old one.
  const bool committed = _lclose(file) != HFILE_ERROR;
  return written && committed ? TRUE : FALSE;
}

void InsertHighscore(WORD level, WORD score) {
  const auto place =
      std::find_if(highscores.begin(), highscores.end(),
                   [score](const HighscoreEntry& entry) { return entry.score < score; });
  if (place == highscores.end()) return;
  // The last entry drops out; the ones from the new place down move one place.
  std::move_backward(place, highscores.end() - 1, highscores.end());
  *place = HighscoreEntry{};
  AskPlayer();
  *place = HighscoreEntry{nameBuffer,     mottoBuffer, startDate.day, startDate.month,
                          startDate.year, level,       score};
}

void ReleaseHighscores() {
  for (HighscoreEntry& entry : highscores) {
    entry.name.clear();
    entry.motto.clear();
  }
}

BOOL PLAYERDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: OnInitPlayerDialog(dialog); return FALSE;  // the focus is set
    case WM_COMMAND:
      if (wParam == IDOK) {
        OnPlayerOk(dialog);
        return TRUE;
      }
      if (wParam == IDCANCEL) {
        OnPlayerCancel(dialog);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}
