// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/texts.h"

#include "base/resource_ids.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

namespace {

// String-table numbers of the boxes' captions.

// Slot 0 is the ordinary slot; slot 1 keeps a text that is an argument of a box while the box
// loads its own format and caption into slot 0.
char textSlots[2][kTextBufferSize];

// Bytes of the UTF-8 character that starts with `lead` (1 for a stray continuation byte).
int CharacterLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// A cut at `length` bytes may split a multi-byte UTF-8 character; drop that character's first
// bytes too, so that the shortened text stays valid.
void TrimToWholeCharacter(char* buffer, int length) {
  int start = length - 1;
  while (start > 0 && (static_cast<unsigned char>(buffer[start]) & 0xC0) == 0x80) --start;
  if (start >= 0 && start + CharacterLength(static_cast<unsigned char>(buffer[start])) > length) {
    buffer[start] = '\0';
  }
}

// Formats into a buffer of kTextBufferSize bytes, cutting a longer result at 255 characters.
void FormatText(char (&buffer)[kTextBufferSize], const char* format, std::va_list arguments) {
  const int wanted = std::vsnprintf(buffer, sizeof buffer, format, arguments);
  if (wanted < 0) {
    buffer[0] = '\0';
  } else if (wanted >= kTextBufferSize) {
    TrimToWholeCharacter(buffer, kTextBufferSize - 1);
  }
}

// Formats the box's text, loads its caption into slot 0 (after the format has been used, since
// InfoBox and QuestionBox take their format from there) and shows it without owner.
int ShowFormattedBox(const char* format, std::va_list arguments, UINT caption, UINT flags) {
  char text[kTextBufferSize];
  FormatText(text, format, arguments);
  return MessageBox(nullptr, text, LoadText(caption), flags | MB_TASKMODAL);
}

}  // namespace

const char* LoadText(UINT number, int slot) {
  char* buffer = textSlots[slot == 1 ? 1 : 0];
  buffer[0] = '\0';
  LoadString(ProgramInstance(), number, buffer, kTextBufferSize);
  return buffer;
}

void FormatWindowText(HWND window, const char* format, ...) {
  char text[kTextBufferSize];
  std::va_list arguments;
  va_start(arguments, format);
  FormatText(text, format, arguments);
  va_end(arguments);
  SetWindowText(window, text);
}

void ErrorBox(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  ShowFormattedBox(format, arguments, kErrorCaption, MB_OK | MB_ICONEXCLAMATION);
  va_end(arguments);
}

void InfoBox(UINT number, ...) {
  std::va_list arguments;
  va_start(arguments, number);
  ShowFormattedBox(LoadText(number), arguments, kInformationCaption, MB_OK | MB_ICONASTERISK);
  va_end(arguments);
}

int QuestionBox(UINT number, ...) {
  std::va_list arguments;
  va_start(arguments, number);
  const int answer = ShowFormattedBox(LoadText(number), arguments, kInformationCaption,
                                      MB_YESNOCANCEL | MB_ICONHAND);
  va_end(arguments);
  return answer;
}

std::string PathForBox(const std::string& path, std::size_t most) {
  static constexpr std::string_view kGap = "...";
  if (path.size() <= most) return path;
  if (most <= kGap.size()) return std::string(kGap.substr(0, most));
  // A third before the gap, the rest behind it, where the file's name stands.
  const auto isContinuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
  std::size_t head = (most - kGap.size()) / 3;
  while (head > 0 && isContinuation(path[head])) --head;
  std::size_t tail = path.size() - (most - kGap.size() - head);
  while (tail < path.size() && isContinuation(path[tail])) ++tail;
  return path.substr(0, head) + std::string(kGap) + path.substr(tail);
}
