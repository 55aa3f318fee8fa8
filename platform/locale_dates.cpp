// SPDX-License-Identifier: GPL-3.0-or-later
// The user's date format, taken from the short date format of the locale.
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

}  // namespace

DateSettings DateSettingsOfLocale(const std::string& localeName) {
  QLocale locale =
      localeName.empty() ? QLocale::system() : QLocale(QString::fromStdString(localeName));
  if (locale.language() == QLocale::C) return DateSettings{0, "/"};
  return FromPattern(locale.dateFormat(QLocale::ShortFormat));
}
