// SPDX-License-Identifier: GPL-3.0-or-later
// The text scanner: reads a whole text file (a figure file, the highscore file) into memory and
// hands out its words one by one.
//
// Words are separated by the characters of the separator set (by default NUL, line feed,
// carriage return, tab and space). A '#' where a word could begin starts a comment that runs
// to the end of the line; inside a word it is an ordinary character. A backslash makes the
// character after it part of the word, whatever it is. Words hold at most 255 bytes; the rest
// of a longer word is dropped. The text ends at the end of the file or at its first NUL byte
// (NulByteLine tells a reader that must not lose what follows). A UTF-8 byte-order mark at the
// start of the file is skipped.
//
// There is one scanner with one text open at a time: a reader opens its file, reads what it
// needs and closes it within one call. Texts are UTF-8; the scanner steps over whole
// characters (a column is one character) and never splits one inside a word.
#pragma once

#include <cstddef>
#include <string>

#include "platform/platform.h"

// The largest file OpenText reads; a larger one counts as a file that cannot be read.
inline constexpr std::size_t kMaxTextSize = kLargestRewrittenFile;

// The most bytes of a word and of an EscapeWord result (a buffer of 256 with its NUL).
inline constexpr std::size_t kMaxWordLength = 255;

// Reads the named file whole and opens it for scanning at line 1, column 1, with the default
// separators. Gives false, with the scanner closed, when the file cannot be opened or read or
// is larger than kMaxTextSize.
bool OpenText(const char* fileName);

// As OpenText, for the file open as `file`, read from its start; the file stays open.
bool OpenTextOf(HFILE file);

// Why the last OpenText failed: 0 after one that succeeded, else the open-file record's error
// code (an errno value, or OF_ERR_NOTREGULAR for a FIFO, a device or a socket), EFBIG for a
// file larger than kMaxTextSize, EIO for one that could not be read in full. The words for it:
// OpenFileErrorText.
int TextOpenError();

// Closes the open text, freeing it and its separator set. Does nothing when no text is open.
void CloseText();

// True when the current character is the end of the text (also when no text is open).
bool AtTextEnd();

// Gives the next word, after any separators and comments; the empty word at the end of the
// text. The word stays valid until the next ReadWord or ReadNumber. The position is then at
// the separator that ended the word.
const char* ReadWord();

// Reads the next word as an unsigned number: decimal, or hexadecimal after "0x" or "0X" (digits
// in either case); only the low 32 bits are kept. The empty word and "0x" alone read as 0.
// Sets *success and gives the value, or clears it and gives 0 for a word that is not a number.
DWORD ReadNumber(bool* success);

// How a bounded number read: it fits, it is larger than the field takes (also beyond 32 bits),
// or the word is no number at all.
enum class NumberRead { kFits, kTooLarge, kNotANumber };

// Reads the next word as ReadNumber does, but keeps every digit: a value above `maximum` is
// kTooLarge, never its low bits. Gives the value in *value when it fits, else 0 there.
NumberRead ReadNumberUpTo(DWORD maximum, DWORD* value);

// The line of the open text's first NUL byte, where the text ends early; 0 when the file holds
// none.
DWORD NulByteLine();

// Line and column of the current character, both from 1.
DWORD TextLine();
DWORD TextColumn();

// Makes the separator set the default again.
void ResetSeparators();
// Adds a character to the separator set; '#' and the backslash are refused, and nothing
// happens while there is no set (no text open and no EscapeWord since the last CloseText).
void AddSeparator(char separator);
// Takes a character out of the separator set. Never pass NUL.
void RemoveSeparator(char separator);

// Gives a copy of `text` that ReadWord reads back as one word: a backslash goes before every
// separator, '#' and backslash. The separator set is first made the default, then the
// characters of `add` are added and those of `remove` removed (either may be null), and it
// stays so. The result holds at most 255 bytes (the rest of a longer text is dropped) and
// stays valid until the next call. Call it only while no text is being read.
const char* EscapeWord(const char* text, const char* add, const char* remove);

// As EscapeWord with the default separators, but whole, however long, and without touching
// the scanner's separator set: for names written into files that are read back with the
// default separators.
std::string EscapeName(const char* text);

// The scanner's steps: Advance moves to the next character, counting lines and columns;
// SkipBlanks moves over separators and comments to where the next word begins.
void Advance();
void SkipBlanks();
