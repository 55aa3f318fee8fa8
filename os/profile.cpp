// SPDX-License-Identifier: GPL-3.0-or-later
// Settings files: the program's own INI file. (The system's international settings, which come
// from the user's locale, are the windowing layer's: platform/locale_dates.cpp.)
//
// INI files are read afresh at every call: the program reads a handful of keys at start-up
// and writes one only when the player changes it in a dialog, so there is nothing worth
// caching and a file changed by hand is seen at once. The format is the usual one: "[section]"
// lines, "key=value" lines, comment lines beginning with ';' or '#'. Sections and keys are compared
// without regard to case; the first section and the first key of a name win, as later duplicates
// are most likely leftovers of hand editing. Whitespace around names and values is dropped, and a
// value wholly enclosed in one pair of double quotes loses the quotes. Only a regular file of at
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
#include <vector>

#include "os/os.h"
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

// `file` with `key` of `section` set to `value`, changed as a player changes it by hand: the
// first line of that key in the first section of that name gets the new value; without one, the
// key is added after the section's last setting (or under its header); without the section, the
// section and the key are added at the end. Every other line, comments included, stays.
std::string WithSetting(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view value) {
  std::vector<std::string> lines;
  while (!file.empty()) {
    const std::size_t newline = file.find('\n');
    lines.emplace_back(file.substr(0, newline));
    file.remove_prefix(newline == std::string_view::npos ? file.size() : newline + 1);
  }
  // A file written with carriage returns gets them on the new lines too.
  const bool returns = !lines.empty() && lines.front().ends_with('\r');
  const std::string setting = std::string(key) + "=" + std::string(value) + (returns ? "\r" : "");
  // Where the section's header stands, and the line after its last setting.
  std::optional<std::size_t> header;
  std::size_t after = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view text = os::TrimSpace(lines[i]);
    if (text.empty() || text.front() == ';' || text.front() == '#') continue;
    if (text.front() == '[' && text.find(']') != std::string_view::npos) {
      if (header) break;  // the first section of the name is over
      if (os::SameName(os::TrimSpace(text.substr(1, text.find(']') - 1)), section)) {
        header = i;
        after = i + 1;
      }
      continue;
    }
    if (!header) continue;
    after = i + 1;
    const std::size_t equals = text.find('=');
    if (equals != std::string_view::npos &&
        os::SameName(os::TrimSpace(text.substr(0, equals)), key)) {
      lines[i] = setting;
      after = std::string::npos;
      break;
    }
  }
  if (!header) {
    lines.push_back("[" + std::string(section) + "]" + (returns ? "\r" : ""));
    lines.push_back(setting);
  } else if (after != std::string::npos) {
    lines.insert(lines.begin() + std::ptrdiff_t(after), setting);
  }
  std::string result;
  for (const std::string& line : lines) result += line + "\n";
  return result;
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

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName) {
  if (section == nullptr || key == nullptr || value == nullptr || fileName == nullptr ||
      *fileName == '\0')
    return FALSE;
  const std::string path = ResolveSettingsPath(fileName);
  const std::string old = os::ReadRegularFile(path, kLargestSettingsFile).value_or(std::string());
  const std::string changed = WithSetting(old, section, key, value);
  OFSTRUCT record;
  const HFILE file = OpenFile(path.c_str(), &record, OF_CREATE | OF_WRITE);
  if (file == HFILE_ERROR) {
    errno = record.nErrCode;
    return FALSE;
  }
  if (_lwrite(file, changed.data(), UINT(changed.size())) != changed.size()) {
    const int error = errno;
    DiscardFile(file);
    errno = error;
    return FALSE;
  }
  return _lclose(file) == 0 ? TRUE : FALSE;
}
