// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/texts.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "base/resource_ids.h"

std::string LoadText(UINT number) {
  // The table's texts are short; a longer one is read again into a larger buffer, since
  // LoadString cuts at a whole character, up to three bytes before the buffer's end.
  std::string text(256, '\0');
  int length = LoadString(ProgramInstance(), number, text.data(), int(text.size()) + 1);
  while (length + 4 > int(text.size())) {
    text.resize(text.size() * 2);
    length = LoadString(ProgramInstance(), number, text.data(), int(text.size()) + 1);
  }
  text.resize(std::size_t(length));
  return text;
}

std::string texts_detail::Format(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::va_list again;
  va_copy(again, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, arguments);
  std::string text;
  if (length > 0) {
    text.resize(std::size_t(length));
    std::vsnprintf(text.data(), text.size() + 1, format, again);
  }
  va_end(again);
  va_end(arguments);
  return text;
}

// Shows the box's text without owner; the caption is loaded after the text was formatted.
int texts_detail::ShowBox(Box box, const std::string& text) {
  struct Kind {
    UINT caption;
    UINT flags;
  };
  // Caption and buttons with icon of each box, in the order of Box.
  static constexpr Kind kKinds[] = {
      {kErrorCaption, MB_OK | MB_ICONEXCLAMATION},
      {kInformationCaption, MB_OK | MB_ICONASTERISK},
      {kInformationCaption, MB_YESNOCANCEL | MB_ICONHAND},
  };
  const Kind& kind = kKinds[static_cast<int>(box)];
  return MessageBox(nullptr, text.c_str(), LoadText(kind.caption).c_str(),
                    kind.flags | MB_TASKMODAL);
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
