// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/text_scanner.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// The default separators, in this order: NUL, line feed, carriage return, tab and space.
// NUL is a separator so that the end of the text ends every word.
const std::string kDefaultSeparators("\0\n\r\t ", 5);

// The set holds at most 255 characters: its count was one byte.
constexpr std::size_t kMaxSeparators = 255;

// The one scanner of the program.
struct Scanner {
  bool open = false;
  // The file's bytes followed by one NUL; the text ends at its first NUL.
  std::vector<char> text;
  const char* position = nullptr;  // the current character, inside `text`
  DWORD line = 1;
  DWORD column = 1;
  DWORD nulLine = 0;  // the line of the file's first NUL byte, 0 for none
  // None until OpenText or EscapeWord makes one; CloseText discards it.
  std::optional<std::string> separators;
  char word[kMaxWordLength + 1] = {};     // the last word read
  char escaped[kMaxWordLength + 1] = {};  // the last result of EscapeWord
};

Scanner scanner;

// Why the last OpenText failed (TextOpenError).
int openError = 0;

bool IsEnd(const char* position) { return position == nullptr || *position == '\0'; }

bool IsSeparatorIn(const std::string& set, char c) { return set.find(c) != std::string::npos; }

bool IsSeparator(char c) {
  return c == '\0' || (scanner.separators && IsSeparatorIn(*scanner.separators, c));
}

// The character after the one at `p`: a whole UTF-8 sequence as the layer steps it, but never
// past a byte that does not continue the sequence (a NUL included), so that broken text cannot
// carry the scanner beyond the end of the text or swallow a separator. An ASCII character is
// one byte even when stray continuation bytes follow it: they are characters of their own, so
// that a separator or an escape never takes the byte behind it along.
const char* NextCharacter(const char* p) {
  if (static_cast<unsigned char>(*p) < 0x80) return p + 1;
  const char* next = AnsiNext(p);
  const char* q = p + 1;
  while (q < next && (static_cast<unsigned char>(*q) & 0xC0) == 0x80) ++q;
  return q;
}

// Reads the whole file open as `file`, from its start, into `text` with a NUL behind it; false
// when it is too large or cannot be read in full, with the reason in `openError`. The size is
// checked before a byte is read.
bool ReadOpenFile(HFILE file, std::vector<char>& text) {
  const LONG size = _llseek(file, 0, 2);
  if (size == HFILE_ERROR || static_cast<std::size_t>(size) > kMaxTextSize) {
    openError = EFBIG;  // _llseek refuses sizes beyond what LONG holds
  } else if (_llseek(file, 0, 0) != 0) {
    openError = EIO;
  } else {
    std::vector<char> block(static_cast<std::size_t>(size) + 1, '\0');
    const UINT wanted = static_cast<UINT>(size);
    if (wanted == 0 || _lread(file, block.data(), wanted) == wanted) {
      text = std::move(block);
      openError = 0;
    } else {
      openError = EIO;
    }
  }
  return openError == 0;
}

// Reads the named file whole (see ReadOpenFile); false also when it cannot be opened.
bool ReadWholeFile(const char* fileName, std::vector<char>& text) {
  OFSTRUCT record;
  const HFILE file = OpenFile(fileName, &record, OF_READ);
  if (file == HFILE_ERROR) {
    openError = record.nErrCode;
    return false;
  }
  const bool read = ReadOpenFile(file, text);
  _lclose(file);
  return read;
}

// Escapes `text` with the separator set `set`, stopping before a character that would begin at
// place limit - 1 or later, or that with its backslash would not fit in `limit` bytes.
std::string Escape(const char* text, const std::string& set, std::size_t limit) {
  std::string result;
  for (const char* p = text; *p != '\0';) {
    const char* next = NextCharacter(p);
    const bool needsEscape = IsSeparatorIn(set, *p) || *p == '#' || *p == '\\';
    const std::size_t length = static_cast<std::size_t>(next - p) + (needsEscape ? 1 : 0);
    if (result.size() + 1 >= limit || result.size() + length > limit) break;
    if (needsEscape) result += '\\';
    result.append(p, next);
    p = next;
  }
  return result;
}

// The UTF-8 byte-order mark that some editors put before a text.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// The line of the first NUL byte of `text` before its closing NUL, 0 for none.
DWORD LineOfFirstNul(const std::vector<char>& text) {
  const char* nul = static_cast<const char*>(std::memchr(text.data(), '\0', text.size() - 1));
  if (nul == nullptr) return 0;
  return 1 + static_cast<DWORD>(std::count(text.data(), nul, '\n'));
}

// Opens `text` for scanning at line 1, column 1, with the default separators.
void StartText(std::vector<char> text) {
  scanner.text = std::move(text);
  scanner.nulLine = LineOfFirstNul(scanner.text);
  scanner.position = scanner.text.data();
  if (std::strncmp(scanner.position, kByteOrderMark, 3) == 0) scanner.position += 3;
  ResetSeparators();
  scanner.line = 1;
  scanner.column = 1;
  scanner.open = true;
}

}  // namespace

bool OpenText(const char* fileName) {
  CloseText();
  std::vector<char> text;
  if (!ReadWholeFile(fileName, text)) return false;
  StartText(std::move(text));
  return true;
}

bool OpenTextOf(HFILE file) {
  CloseText();
  std::vector<char> text;
  if (!ReadOpenFile(file, text)) return false;
  StartText(std::move(text));
  return true;
}

int TextOpenError() { return openError; }

void CloseText() {
  if (!scanner.open) return;
  scanner.separators.reset();
  std::vector<char>().swap(scanner.text);
  scanner.position = nullptr;
  scanner.open = false;
}

bool AtTextEnd() { return IsEnd(scanner.position); }

void Advance() {
  if (AtTextEnd()) return;
  const char current = *scanner.position;
  scanner.position = NextCharacter(scanner.position);
  ++scanner.column;
  // A line feed that is the last character of the text does not start a new line.
  if (current == '\n' && !AtTextEnd()) {
    ++scanner.line;
    scanner.column = 1;
  }
}

void SkipBlanks() {
  while (!AtTextEnd() && (IsSeparator(*scanner.position) || *scanner.position == '#')) {
    if (*scanner.position == '#') {
      do {
        Advance();
      } while (!AtTextEnd() && *scanner.position != '\n' && *scanner.position != '\r');
    }
    while (!AtTextEnd() && IsSeparator(*scanner.position)) Advance();
  }
}

const char* ReadWord() {
  SkipBlanks();
  std::size_t n = 0;
  bool full = false;
  while (!AtTextEnd() && !IsSeparator(*scanner.position)) {
    if (*scanner.position == '\\') {
      Advance();
      if (AtTextEnd()) break;
    }
    const char* next = NextCharacter(scanner.position);
    const std::size_t length = static_cast<std::size_t>(next - scanner.position);
    if (n + length > kMaxWordLength) {
      full = true;
      break;
    }
    std::memcpy(scanner.word + n, scanner.position, length);
    n += length;
    Advance();
    if (n == kMaxWordLength) {
      full = true;
      break;
    }
  }
  scanner.word[n] = '\0';
  // The rest of an over-long word is dropped.
  if (full) {
    while (!AtTextEnd() && !IsSeparator(*scanner.position)) Advance();
  }
  return scanner.word;
}

namespace {

// The next word as an unsigned number (see ReadNumber): its low 32 bits in *value, and in
// *fits whether it has no more than that.
bool ParseNumber(DWORD* value, bool* fits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const char* word = ReadWord();
  DWORD base = 10;
  if ((word[0] == '0') && (word[1] == 'x' || word[1] == 'X')) {
    base = 16;
    word += 2;
  }
  *value = 0;
  *fits = true;
  for (const char* p = word; *p != '\0'; ++p) {
    char c = *p;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const char* digit = std::strchr(kDigits, c);
    if (digit == nullptr || static_cast<DWORD>(digit - kDigits) >= base) {
      *value = 0;
      return false;
    }
    const std::uint64_t next = std::uint64_t(*value) * base + static_cast<DWORD>(digit - kDigits);
    if (next > 0xFFFFFFFFu) *fits = false;
    *value = static_cast<DWORD>(next);
  }
  return true;
}

}  // namespace

DWORD ReadNumber(bool* success) {
  DWORD value = 0;
  bool fits = true;
  *success = ParseNumber(&value, &fits);
  return value;
}

NumberRead ReadNumberUpTo(DWORD maximum, DWORD* value) {
  bool fits = true;
  if (!ParseNumber(value, &fits)) return NumberRead::kNotANumber;
  if (fits && *value <= maximum) return NumberRead::kFits;
  *value = 0;
  return NumberRead::kTooLarge;
}

DWORD NulByteLine() { return scanner.open ? scanner.nulLine : 0; }

DWORD TextLine() { return scanner.line; }

DWORD TextColumn() { return scanner.column; }

void ResetSeparators() { scanner.separators = kDefaultSeparators; }

void AddSeparator(char separator) {
  if (!scanner.separators || separator == '#' || separator == '\\') return;
  if (IsSeparatorIn(*scanner.separators, separator)) return;
  if (scanner.separators->size() >= kMaxSeparators) return;
  *scanner.separators += separator;
}

void RemoveSeparator(char separator) {
  if (!scanner.separators) return;
  const std::size_t place = scanner.separators->find(separator);
  if (place != std::string::npos) scanner.separators->erase(place, 1);
}

const char* EscapeWord(const char* text, const char* add, const char* remove) {
  ResetSeparators();
  for (const char* p = add; p != nullptr && *p != '\0'; ++p) AddSeparator(*p);
  for (const char* p = remove; p != nullptr && *p != '\0'; ++p) RemoveSeparator(*p);
  const std::string result =
      Escape(text != nullptr ? text : "", *scanner.separators, kMaxWordLength);
  std::memcpy(scanner.escaped, result.c_str(), result.size() + 1);
  return scanner.escaped;
}

std::string EscapeName(const char* text) {
  return Escape(text, kDefaultSeparators, std::string::npos);
}
