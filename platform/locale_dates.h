// SPDX-License-Identifier: GPL-3.0-or-later
// The user's date format as the system's international settings express it: the order of
// day, month and year and the separator between them.
#pragma once

#include <string>

struct DateSettings {
  int order = 0;                // 0 month-day-year, 1 day-month-year, 2 year-month-day
  std::string separator = "/";  // one character
};

// The date settings of a locale named like "de_DE"; an empty name means the user's locale.
DateSettings DateSettingsOfLocale(const std::string& localeName);
