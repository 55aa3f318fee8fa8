// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the string table and the three message boxes through which every message reaches
// the user.
//
// Every formatted text is cut to at most 255 characters: results longer than that (possible
// only with long names taken from a file) are shortened at a whole character, never written
// past their buffer. A text taken from a file must be passed as an argument to "%s", never as
// the format.
#pragma once

#include <cstddef>
#include <string>

#include "platform/platform.h"

// Size of a text slot and of every formatting buffer, terminating zero included.
inline constexpr int kTextBufferSize = 256;

// Loads string-table text `number` into slot 0 or slot 1 and returns that slot. A text stays
// valid until the next load into the same slot; an unknown number gives the empty text.
// InfoBox and QuestionBox load their own format into slot 0, so a text that is passed to them
// as an argument must lie in slot 1.
const char* LoadText(UINT number, int slot = 0);

// Formats printf-style and makes the result the window's text.
void FormatWindowText(HWND window, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Error box: the caller's format with its arguments, caption "Error", OK and the exclamation
// icon.
void ErrorBox(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Information box: string-table text `number` as the format, caption "Information", OK and
// the information icon.
void InfoBox(UINT number, ...);

// Question box: string-table text `number` as the format, caption "Information", Yes, No and
// Cancel with the stop icon. Gives IDYES, IDNO or IDCANCEL.
int QuestionBox(UINT number, ...);

// A path for a box: the whole path when it has at most `most` bytes, else its beginning and its
// end (the file's name) joined by "...", cut at whole characters, `most` bytes in all, so that
// the reason that follows it in the box is never cut away.
std::string PathForBox(const std::string& path, std::size_t most);
