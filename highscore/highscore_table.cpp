// SPDX-License-Identifier: GPL-3.0-or-later
#include "highscore/highscore_table.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/resource_ids.h"
#include "base/settings.h"
#include "base/text_scanner.h"
#include "base/texts.h"
#include "base/window_handles.h"
#include "base/window_helpers.h"
#include "highscore/replay_file.h"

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
std::string nameBuffer;
std::string mottoBuffer;

// Why the last read or save failed (HighscoreProblem).
std::string problem;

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
  return ReadWord();
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The motto's field without its last character, the ';' that ends it, as the scanner steps
// characters: one byte, or a lead byte with the continuation bytes behind it. Whatever else the
// field holds stays as it is, bytes that are no UTF-8 included.
std::string ReadMotto() {
  const std::string field = ReadWord();
  if (field.empty()) return field;
  std::size_t last = field.size() - 1;
  std::size_t lead = last;
  while (lead > 0 && IsContinuation(field[lead])) --lead;
  if (IsContinuation(field[last]) && static_cast<unsigned char>(field[lead]) >= 0xC0) last = lead;
  return field.substr(0, last);
}

// The longest beginning of `text` that the writer writes whole (EscapeWord keeps at most 255
// bytes): what a hand-edited file holds beyond it could not be written back the same. Escapes
// stand before single ASCII characters, so dropping them gives the text back.
std::string WrittenWhole(const std::string& text) {
  const char* escaped = EscapeWord(text.c_str(), kAddedSeparators, kRemovedSeparators);
  std::string kept;
  for (const char* p = escaped; *p != '\0'; ++p) {
    if (*p == '\\' && *++p == '\0') break;
    kept += *p;
  }
  return kept;
}

// Formats a string-table text with its arguments.
template <typename... Arguments>
std::string Formatted(UINT number, Arguments... arguments) {
  return FormatText(LoadText(number), arguments...);
}

// The largest number a field of an entry holds: all five are written as 16 bits.
constexpr DWORD kLargestField = 0xFFFF;

// Reads the five numbers of the entry that began in line `line`; false, with the reason in
// `problem`, when one of them is no number, is larger than its 16 bits take, or is missing
// because the file ends inside the entry (a one-line file of any other kind reads so).
bool ReadNumbers(HighscoreEntry& entry, DWORD line) {
  DWORD values[5];  // month, day, year, score, level, in the file's order
  for (DWORD& value : values) {
    SkipBlanks();
    if (AtTextEnd()) {
      problem = Formatted(kHighscoreCutShortText, static_cast<unsigned long>(line));
      return false;
    }
    const NumberRead read = ReadNumberUpTo(kLargestField, &value);
    if (read != NumberRead::kFits) {
      problem =
          Formatted(read == NumberRead::kTooLarge ? kHighscoreTooLargeText : kHighscoreNumberText,
                    static_cast<unsigned long>(TextLine()));
      return false;
    }
  }
  entry.month = static_cast<std::int16_t>(values[0]);
  entry.day = static_cast<std::int16_t>(values[1]);
  entry.year = static_cast<std::int16_t>(values[2]);
  entry.score = static_cast<std::uint16_t>(values[3]);
  entry.level = static_cast<std::uint16_t>(values[4]);
  return true;
}

// A file without a single entry is taken for an empty Hall of Fame only where nobody but the
// player could have put it: where others may write, it may be any empty file or one of comments
// only, planted under the name, that a save would replace. True, with the reason in `problem`,
// for such a file there.
bool EmptyWhereOthersWrite(int entries) {
  if (entries > 0 || !OthersMayWrite(highscoreFile.path.c_str())) return false;
  problem = LoadText(kHighscoreEmptySharedText);
  return true;
}

// True when no further entry begins: only blanks and comments are left.
bool NoEntryLeft() {
  RemoveSeparator(kFieldSeparator);
  SkipBlanks();
  const bool left = !AtTextEnd();
  AddSeparator(kFieldSeparator);
  return !left;
}

// Reads the entries of the open text into `table` and closes the text; false, with the reason
// in `problem`, when the text holds a NUL byte (which would end it before the entries behind
// it), an entry that does not read whole, or no entry at all in a place that others may write
// (EmptyWhereOthersWrite). Entries missing at the end of the file stay empty.
// The entries are placed by score, highest first, where a hand-edited file has them out of
// order (equal scores keep the file's order), so that a new entry never pushes out a better one.
bool ReadEntries(std::array<HighscoreEntry, kHighscoreCount>& table) {
  if (const DWORD line = NulByteLine(); line != 0) {
    problem = Formatted(kHighscoreNulText, static_cast<unsigned long>(line));
    CloseText();
    return false;
  }
  AddSeparator(kFieldSeparator);
  RemoveSeparator(' ');
  int entries = 0;
  for (HighscoreEntry& entry : table) {
    if (NoEntryLeft()) break;
    ++entries;
    const DWORD line = TextLine();
    entry.name = ReadName();
    if (!ReadNumbers(entry, line)) {
      CloseText();
      return false;
    }
    entry.motto = ReadMotto();
  }
  CloseText();
  if (EmptyWhereOthersWrite(entries)) return false;
  // EscapeWord works on the scanner's separators, so only once the text is closed.
  for (HighscoreEntry& entry : table) {
    entry.name = WrittenWhole(entry.name);
    entry.motto = WrittenWhole(entry.motto);
  }
  std::stable_sort(
      table.begin(), table.end(),
      [](const HighscoreEntry& a, const HighscoreEntry& b) { return a.score > b.score; });
  return true;
}

// Places the entry, when there is one, and rewrites the file open as `file` for a rewrite with
// the table; false with the reason in `problem`.
bool WriteTable(HFILE file, const std::optional<HighscoreEntry>& entry) {
  if (entry) PlaceHighscore(*entry);
  // The replays follow the table while its lock is held (highscore/replay_file.h).
  const int error = ReplaceFileText(file, HighscoreFileText(), [&] { StoreReplays(entry); });
  if (error == 0) return true;
  problem = OpenFileErrorText(error);
  return false;
}

// The file may be rewritten: not the installed one, which is only read.
bool MayWrite(const std::optional<HighscoreEntry>& entry) {
  if (!highscoreReadOnly) return true;
  if (entry) PlaceHighscore(*entry);
  problem = LoadText(kHighscoreInstalledText);
  return false;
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
  nameBuffer.clear();
  mottoBuffer.clear();
  RunDialog("PlayerBox", mainWindow, PLAYERDLGPROC);
}

void OnInitPlayerDialog(HWND dialog) {
  SetDlgItemText(dialog, kPlayerNameField, "");
  SetDlgItemText(dialog, kPlayerMottoField, "");
  LimitField(dialog, kPlayerNameField, kNameLength);
  LimitField(dialog, kPlayerMottoField, kMottoLength);
  SetFocus(GetDlgItem(dialog, kPlayerNameField));
}

// The fields took no more than their limits: what they show is kept whole.
void OnPlayerOk(HWND dialog) {
  nameBuffer = DialogItemText(dialog, kPlayerNameField);
  mottoBuffer = DialogItemText(dialog, kPlayerMottoField);
  EndDialog(dialog, 1);
}

void OnPlayerCancel(HWND dialog) {
  nameBuffer.clear();
  mottoBuffer.clear();
  EndDialog(dialog, 1);
}

}  // namespace

int ReplaceFileText(HFILE file, const std::string& text, const std::function<void()>& beforeClose) {
  // From the start, then cut behind the text: the handle of an exclusive rewrite holds the old
  // content. After a failed write the layer discards the new file and keeps the old one.
  const bool written = _llseek(file, 0, 0) == 0 &&
                       _lwrite(file, text.data(), static_cast<UINT>(text.size())) == text.size() &&
                       _lwrite(file, text.data(), 0) == 0;
  const int writeError = errno;
  if (written && beforeClose) beforeClose();
  if (_lclose(file) != HFILE_ERROR && written) return 0;
  return written ? errno : writeError;
}

BOOL ReadHighscores() {
  if (!OpenText(highscoreFile.path.c_str())) {
    problem = OpenFileErrorText(TextOpenError());
    return FALSE;
  }
  std::array<HighscoreEntry, kHighscoreCount> table;
  if (!ReadEntries(table)) return FALSE;
  highscores = std::move(table);
  problem.clear();
  return TRUE;
}

std::string HighscoreFileText() {
  std::string text = kHeader;
  for (const HighscoreEntry& entry : highscores) text += EntryLine(entry);
  return text;
}

BOOL WriteHighscores() {
  if (!MayWrite(std::nullopt)) return FALSE;
  const HFILE file = OpenFile("", &highscoreFile, OF_REOPEN | OF_CREATE | OF_SHARE_EXCLUSIVE);
  if (file == HFILE_ERROR) {
    problem = OpenFileErrorText(highscoreFile.nErrCode);
    return FALSE;
  }
  return WriteTable(file, std::nullopt) ? TRUE : FALSE;
}

std::optional<HighscoreEntry> AskForEntry(WORD level, WORD score) {
  const bool enters =
      std::any_of(highscores.begin(), highscores.end(),
                  [score](const HighscoreEntry& entry) { return entry.score < score; });
  if (!enters) return std::nullopt;
  AskPlayer();
  return HighscoreEntry{nameBuffer,     mottoBuffer, startDate.day, startDate.month,
                        startDate.year, level,       score};
}

bool PlaceHighscore(const HighscoreEntry& entry) {
  const auto place =
      std::find_if(highscores.begin(), highscores.end(),
                   [&entry](const HighscoreEntry& other) { return other.score < entry.score; });
  if (place == highscores.end()) return false;
  // The last entry drops out; the ones from the new place down move one place.
  std::move_backward(place, highscores.end() - 1, highscores.end());
  *place = entry;
  return true;
}

void InsertHighscore(WORD level, WORD score) {
  if (const std::optional<HighscoreEntry> entry = AskForEntry(level, score)) PlaceHighscore(*entry);
}

BOOL SaveHighscore(const std::optional<HighscoreEntry>& entry) {
  if (!MayWrite(entry)) return FALSE;
  // Another game may hold the lock for seconds: the wait shows the wait cursor, and the layer
  // keeps the windows painted meanwhile.
  const HCURSOR kept = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const HFILE file = OpenFile("", &highscoreFile, OF_REOPEN | OF_READWRITE | OF_SHARE_EXCLUSIVE);
  SetCursor(kept);
  if (file == HFILE_ERROR) {
    problem = OpenFileErrorText(highscoreFile.nErrCode);
    if (entry) PlaceHighscore(*entry);
    return FALSE;
  }
  // What other games wrote since this one read the file is the table now.
  std::array<HighscoreEntry, kHighscoreCount> table;
  if (!OpenTextOf(file)) {
    problem = OpenFileErrorText(TextOpenError());
  } else if (ReadEntries(table)) {
    highscores = std::move(table);
    return WriteTable(file, entry) ? TRUE : FALSE;
  }
  DiscardFile(file);
  if (entry) PlaceHighscore(*entry);
  return FALSE;
}

const std::string& HighscoreProblem() { return problem; }

const std::string& HighscorePath() { return highscoreFile.path; }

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
