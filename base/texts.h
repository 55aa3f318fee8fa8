// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the string table and the three message boxes through which every message reaches
// the user.
//
// Texts are formatted printf-style into a std::string as long as the result: nothing is ever
// cut, however long a name taken from a file. Formats and text arguments may be std::string or
// C strings; numbers are passed as printf takes them. A text taken from a file must be passed
// as an argument to "%s", never as the format.
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

#include "os/translation.h"
#include "platform/platform.h"

// String-table text `number`; an unknown number gives the empty text.
std::string LoadText(UINT number);

namespace texts_detail {

// What printf receives for an argument: a std::string's characters, anything else as it is.
inline const char* PrintfArgument(const std::string& text) { return text.c_str(); }
template <typename Value>
Value PrintfArgument(Value value) {
  static_assert(std::is_arithmetic_v<Value> || std::is_enum_v<Value> || std::is_pointer_v<Value>,
                "printf takes numbers, C strings and std::string");
  return value;
}

// printf into a string of the result's length.
std::string Format(const char* format, ...);

enum class Box { Error, Information, Question };
int ShowBox(Box box, const std::string& text);

}  // namespace texts_detail

// Formats printf-style.
template <typename... Arguments>
std::string FormatText(const std::string& format, const Arguments&... arguments) {
  return texts_detail::Format(format.c_str(), texts_detail::PrintfArgument(arguments)...);
}

// Formats printf-style and makes the result the window's text.
template <typename... Arguments>
void FormatWindowText(HWND window, const std::string& format, const Arguments&... arguments) {
  SetWindowText(window, FormatText(format, arguments...).c_str());
}

// Error box: the caller's format (in the player's language) with its arguments, caption "Error",
// OK and the exclamation icon.
template <typename... Arguments>
void ErrorBox(const std::string& format, const Arguments&... arguments) {
  texts_detail::ShowBox(texts_detail::Box::Error,
                        FormatText(Translate(format.c_str()), arguments...));
}

// Information box: string-table text `number` as the format, caption "Information", OK and
// the information icon.
template <typename... Arguments>
void InfoBox(UINT number, const Arguments&... arguments) {
  texts_detail::ShowBox(texts_detail::Box::Information, FormatText(LoadText(number), arguments...));
}

// Question box: string-table text `number` as the format, caption "Information", Yes, No and
// Cancel with the stop icon. Gives IDYES, IDNO or IDCANCEL.
template <typename... Arguments>
int QuestionBox(UINT number, const Arguments&... arguments) {
  return texts_detail::ShowBox(texts_detail::Box::Question,
                               FormatText(LoadText(number), arguments...));
}

// A path for a box: the whole path when it has at most `most` bytes, else its beginning and its
// end (the file's name) joined by "...", cut at whole characters, `most` bytes in all, so that
// the reason that follows it in the box is never cut away.
std::string PathForBox(const std::string& path, std::size_t most);
