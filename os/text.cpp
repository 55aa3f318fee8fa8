// SPDX-License-Identifier: GPL-3.0-or-later
// Text helpers. Texts are UTF-8 throughout: stepping moves over whole characters, and the OEM
// conversion has nothing to convert.
#include <cstring>

#include <algorithm>

#include "os/services.h"

namespace {
// UTF-8 bytes after a character's first have the form 10xxxxxx; the cast keeps the test the same
// where char is signed.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

int os::CopyToBuffer(std::string_view text, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // One byte is kept for the terminator. If the cut lands inside a character, n moves back to its
  // first byte: "aé" (3 bytes) with size 3 starts at n = 2 and ends as "a", returning 1.
  std::size_t n = std::min(text.size(), std::size_t(size - 1));
  while (n > 0 && n < text.size() && IsContinuation(text[n])) --n;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return int(n);
}

std::string_view os::TrimSpace(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  // A non-space exists here, so the second search succeeds too: " a b " gives first 1, last 3,
  // length 3.
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

const char* AnsiNext(const char* current) {
  // At the terminator the pointer stays put, so stepping cannot leave the text.
  if (!current || !*current) return current;
  ++current;
  while (*current && IsContinuation(*current)) ++current;
  return current;
}

const char* AnsiPrev(const char* start, const char* current) {
  if (!start || !current || current <= start) return start;
  --current;
  while (current > start && IsContinuation(*current)) --current;
  return current;
}

char* lstrcpy(char* dest, const char* source) {
  if (!dest) return nullptr;
  if (!source) source = "";
  // memmove allows the two to overlap; the added 1 carries the terminator. The caller must provide
  // the room.
  std::memmove(dest, source, std::strlen(source) + 1);
  return dest;
}

char* lstrcat(char* dest, const char* source) {
  if (!dest) return nullptr;
  if (!source) return dest;
  std::memmove(dest + std::strlen(dest), source, std::strlen(source) + 1);
  return dest;
}

int lstrlen(const char* text) { return text ? int(std::strlen(text)) : 0; }

void OemToAnsi(const char* source, char* dest) {
  if (!source || !dest || source == dest) return;
  std::memmove(dest, source, std::strlen(source) + 1);
}

bool os::SameName(std::string_view a, std::string_view b) {
  // Equal sizes must come first, since std::equal takes b's length from a.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

bool os::SameName(const char* a, const char* b) {
  // A null name matches nothing, not even another null.
  return a && b && SameName(std::string_view(a), std::string_view(b));
}
