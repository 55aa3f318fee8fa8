// SPDX-License-Identifier: GPL-3.0-or-later
// The player's language: every text a player reads passes through Translate on its way to the
// screen or the terminal. The English texts are the keys (gettext's msgids); the catalogues
// (po/*.po, compiled to <locale folder>/<language>/LC_MESSAGES/tumbix.mo) give the other
// languages, chosen by the locale as the C library's gettext chooses them: LANGUAGE, then
// LC_ALL, LC_MESSAGES and LANG. Without a catalogue for them, or with LANGUAGE=C, every text
// stays the English one, byte for byte.
#pragma once

#include <string>

// Opens the catalogues of the text domain "tumbix" in `localeFolder` and takes the language
// from the environment. Only the messages' and the characters' categories follow the locale, so
// numbers stay printed as the program prints them. A locale that the system lacks (its name is
// set, but not generated) still chooses the language: the texts are then shown in UTF-8.
void StartTranslations(const std::string& localeFolder);

// The text in the player's language; `english` itself when no catalogue translates it. A null
// or empty text stays as it is (an empty msgid would give the catalogue's header).
const char* Translate(const char* english);

// The text for `count` things in the player's language: `one` or `many` in English, the
// catalogue's plural form for `count` otherwise.
const char* TranslatePlural(const char* one, const char* many, unsigned long count);

// The folder of the catalogues for a program in `programFolder` (with or without a final '/'):
// "locale" beside it (the build tree) when that exists, else "../share/locale" from it (installed,
// also from games/).
std::string LocaleFolderOf(const std::string& programFolder);

// Marks an English text for the template of translations where it is defined, away from the
// place that translates it.
#define N_(english) english
