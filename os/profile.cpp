// SPDX-License-Identifier: GPL-3.0-or-later
// Settings files: the program's own INI file. (The system's international settings, which come
// from the user's locale, are the windowing layer's: platform/locale_dates.cpp.)
//
// INI files are read afresh at every call: the program reads a handful of keys at start-up
// and never writes them, so there is nothing worth caching and a file changed by hand is
// seen at once. The format is the usual one: "[section]" lines, "key=value" lines, comment
// lines beginning with ';' or '#'. Sections and keys are compared without regard to case;
// the first section and the first key of a name win, as later duplicates are most likely
// leftovers of hand editing. Whitespace around names and values is dropped, and a value
// wholly enclosed in one pair of double quotes loses the quotes. Only a regular file of at
// most kLargestSettingsFile bytes is read; any other counts as missing.
//
// A bare file name (without '/') is looked up in the user's configuration directory,
// $XDG_CONFIG_HOME or else ~/.config: that is this system's default place for settings,
// as the program keeps a copy beside itself and passes its full path when there is one.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "os/services.h"

namespace {

std::string ResolveSettingsPath(const char* fileName) {
  if (std::strchr(fileName, '/') != nullptr) return fileName;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0')
    return std::string(config) + "/" + fileName;
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return std::string(home) + "/.config/" + fileName;
  return fileName;
}

// The value of `key` in `section` of the file, or nothing when the file, the section or the
// key is missing.
std::optional<std::string> ReadIniValue(const std::string& path, std::string_view section,
                                        std::string_view key) {
  std::optional<std::string> file = os::ReadRegularFile(path, kLargestSettingsFile);
  if (!file) return std::nullopt;
  std::string_view rest = *file;
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);  // UTF-8 mark
  bool inSection = false;
  while (!rest.empty()) {
    auto newline = rest.find('\n');
    std::string_view text = os::TrimSpace(rest.substr(0, newline));
    rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
    if (text.empty() || text.front() == ';' || text.front() == '#') continue;
    if (text.front() == '[') {
      auto close = text.find(']');
      if (close == std::string_view::npos) continue;  // a broken header opens nothing
      if (inSection) return std::nullopt;             // the first section of the name is over
      inSection = os::SameName(os::TrimSpace(text.substr(1, close - 1)), section);
      continue;
    }
    if (!inSection) continue;
    auto equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    if (!os::SameName(os::TrimSpace(text.substr(0, equals)), key)) continue;
    std::string_view value = os::TrimSpace(text.substr(equals + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // A value ends at a NUL byte, as the caller's text does: the count given must be its length.
    return std::string(value.substr(0, value.find('\0')));
  }
  return std::nullopt;
}

}  // namespace

int SettingsFileProblem(const char* fileName, std::string* path) {
  *path = ResolveSettingsPath(fileName != nullptr ? fileName : "");
  if (path->empty() || os::ReadRegularFile(*path, kLargestSettingsFile)) return 0;
  return errno == ENOENT || errno == ENOTDIR ? 0 : errno;
}

int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, int bufferSize, const char* fileName) {
  std::optional<std::string> value;
  if (section != nullptr && key != nullptr && fileName != nullptr && *fileName != '\0')
    value = ReadIniValue(ResolveSettingsPath(fileName), section, key);
  return os::CopyToBuffer(value ? *value : (defaultValue ? defaultValue : ""), buffer, bufferSize);
}
