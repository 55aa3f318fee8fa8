// SPDX-License-Identifier: GPL-3.0-or-later
// The user's date format, taken from the short date format of the locale, and the system's
// international settings that give it to the program (GetProfileInt, GetProfileString): the
// settings are not a file here, section "intl" answers "iDate" and "sDate" from the user's
// locale and every other section and key gives the default.
//
// The locale's short format (Qt's copy of the common locale data, so the result does not
// depend on which C library locales happen to be installed) is a pattern such as "dd.MM.yy"
// or "M/d/yy". The order of its first day, month and year fields gives the order; the first
// visible character between two fields gives the separator. Some formats join their fields
// with a dot and a space ("yyyy. MM. dd."): the dot is the separator. The plain C and POSIX
// locales write dates as "%m/%d/%y", so they give month-day-year with '/'.
#include "platform/locale_dates.h"

#include <QLocale>
#include <QString>

#include <cstdlib>
#include <optional>

#include "platform/internal.h"

namespace {

DateSettings FromPattern(const QString& pattern) {
  DateSettings result;
  QString fields;  // 'd', 'M' and 'y' in the order they first appear
  QString separator;
  bool inQuote = false;  // text in single quotes is a literal, never a field
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    QChar c = pattern[i];
    if (c == '\'') {
      inQuote = !inQuote;
      continue;
    }
    if (inQuote) continue;
    if (c == 'd' || c == 'M' || c == 'y') {
      if (!fields.contains(c)) fields += c;
    } else if (separator.isEmpty() && !fields.isEmpty() && fields.size() < 3 && !c.isSpace()) {
      separator = c;
    }
  }
  if (fields.startsWith('d'))
    result.order = 1;
  else if (fields.startsWith('y'))
    result.order = 2;
  else
    result.order = 0;
  if (!separator.isEmpty())
    result.separator = separator.toStdString();
  else if (pattern.contains(' '))
    result.separator.assign(1, ' ');  // assign(" ") trips a false -Wrestrict in GCC 12
  return result;
}

std::optional<std::string> SystemSetting(const char* section, const char* key) {
  if (section == nullptr || key == nullptr || !platform::SameName(section, "intl"))
    return std::nullopt;
  DateSettings date = DateSettingsOfLocale("");
  if (platform::SameName(key, "iDate")) return std::to_string(date.order);
  if (platform::SameName(key, "sDate")) return date.separator;
  return std::nullopt;
}

}  // namespace

DateSettings DateSettingsOfLocale(const std::string& localeName) {
  QLocale locale =
      localeName.empty() ? QLocale::system() : QLocale(QString::fromStdString(localeName));
  if (locale.language() == QLocale::C) return DateSettings{0, "/"};
  return FromPattern(locale.dateFormat(QLocale::ShortFormat));
}

int GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                     int bufferSize) {
  std::optional<std::string> value = SystemSetting(section, key);
  return platform::CopyToBuffer(value ? *value : (defaultValue ? defaultValue : ""), buffer,
                                bufferSize);
}

// A value that is present but not a number gives 0, as the leading digits are all that count.
UINT GetProfileInt(const char* section, const char* key, int defaultValue) {
  std::optional<std::string> value = SystemSetting(section, key);
  if (!value) return static_cast<UINT>(defaultValue);
  return static_cast<UINT>(std::strtol(value->c_str(), nullptr, 10));
}
