// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/translation.h"

#include <libintl.h>
#include <sys/stat.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kTextDomain = "tumbix";

// The first of the locale variables that is set, as the C library reads them for messages.
const char* MessagesLocaleName() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return nullptr;
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

void StartTranslations(const std::string& localeFolder) {
  const bool known = std::setlocale(LC_MESSAGES, "") != nullptr;
  std::setlocale(LC_CTYPE, "");
  if (!known) {
    // The locale is named but not generated: the C library would fall back to "C", which
    // ignores LANGUAGE and shows no translation. C.UTF-8 keeps the language choice working,
    // through LANGUAGE, taken from the locale's name when the player set none.
    const char* name = MessagesLocaleName();
    const char* language = std::getenv("LANGUAGE");
    if (name != nullptr && (language == nullptr || *language == '\0')) {
      const std::string code(name, std::strcspn(name, ".@"));
      ::setenv("LANGUAGE", code.c_str(), 1);
    }
    std::setlocale(LC_MESSAGES, "C.UTF-8");
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  ::bindtextdomain(kTextDomain, localeFolder.c_str());
  // The program's texts are UTF-8 whatever the terminal's characters are.
  ::bind_textdomain_codeset(kTextDomain, "UTF-8");
  ::textdomain(kTextDomain);
}

const char* Translate(const char* english) {
  if (english == nullptr || *english == '\0') return english;
  return ::dgettext(kTextDomain, english);
}

const char* TranslatePlural(const char* one, const char* many, unsigned long count) {
  return ::dngettext(kTextDomain, one, many, count);
}

std::string LocaleFolderOf(const std::string& programFolder) {
  const std::string folder =
      programFolder.empty() || programFolder.back() == '/' ? programFolder : programFolder + '/';
  if (IsFolder(folder + "locale")) return folder + "locale";
  return folder + "../share/locale";
}
