// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/settings.h"

#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "base/resource_ids.h"
#include "base/texts.h"
#include "os/translation.h"

std::string settingsPath = "tumbix.ini";
std::string helpPath = "tumbix.hlp";
OFSTRUCT highscoreFile;
bool highscoreReadOnly = false;
StartDate startDate;

namespace {

constexpr const char* kSection = "tumbix";
constexpr const char* kHighscoreName = "tumbix.hsc";
// Stands for "the key is not there" when a read must fall through to the next file.
constexpr const char* kMissing = "\x01";

// The longest path of the program's own file that ProgramDirectory takes (far beyond any that
// the system runs a program from).
constexpr std::size_t kLongestPath = std::size_t(1) << 20;

// Holds the result of the last settings read; every read overwrites it.
char settingsBuffer[kSettingsBufferSize];

// Filled by ProgramDirectory; paths are not cut, since a shortened one names another file.
std::string programDirectory;

// The program's own directory under the user's base directory named by the XDG variable
// `variable` (used when it holds a full path), else under `homeFallback` in the home directory;
// ends in '/'. Empty when neither is known.
std::string UserDirectory(const char* variable, const char* homeFallback) {
  const char* base = std::getenv(variable);
  if (base != nullptr && base[0] == '/') return std::string(base) + "/tumbix/";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/" + homeFallback + "/tumbix/";
  return {};
}

// The settings file of that name in the user's configuration directory. A bare settings file
// name stands for it, so that a settings file in whatever directory is current is never picked
// up by accident.
std::string UserSettingsFile() {
  const std::string name = std::filesystem::path(settingsPath).filename().string();
  const std::string directory = UserDirectory("XDG_CONFIG_HOME", ".config");
  return directory.empty() ? name : directory + name;
}

bool IsInSharedDataDirectory(const std::string& path) {
  return path.starts_with(SharedDataDirectory(ProgramDirectory(nullptr)));
}

// The full path of `path` when that file exists, else empty.
std::string Existing(const std::string& path) {
  OFSTRUCT record;
  if (OpenFile(path.c_str(), &record, OF_PARSE) == HFILE_ERROR) return {};
  if (OpenFile(path.c_str(), &record, OF_EXIST) == HFILE_ERROR) return {};
  return record.path;
}

// Copies `from` to `to` through the layer's files, so that the copy appears whole or not at all.
bool CopyFile(const std::string& from, const std::string& to) {
  OFSTRUCT source;
  const HFILE in = OpenFile(from.c_str(), &source, OF_READ);
  if (in == HFILE_ERROR) return false;
  std::vector<char> bytes;
  char chunk[4096];
  for (UINT got; (got = _lread(in, chunk, sizeof chunk)) != 0 && got != UINT(-1);) {
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  _lclose(in);
  OFSTRUCT target;
  const HFILE out = OpenFile(to.c_str(), &target, OF_CREATE | OF_WRITE);
  if (out == HFILE_ERROR) return false;
  const bool written = _lwrite(out, bytes.data(), UINT(bytes.size())) == bytes.size();
  return _lclose(out) == 0 && written;
}

// True when something stands at `path`, of whatever kind and whether or not it can be read (a
// link counts, where it leads to nothing too); also when that cannot be told.
bool Taken(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_type type = std::filesystem::symlink_status(path, error).type();
  return type != std::filesystem::file_type::not_found;
}

// The user's copy of the installed highscore file `shipped`, made when nothing stands there
// yet. A copy that is there is the user's Hall of Fame whatever it is: one that cannot be read
// is reported as any such file, when it is read, and never replaced. When the copy cannot be
// made (reported), the installed file, which is then only read.
std::string UserHighscoreCopy(const std::string& shipped) {
  const std::string copy = UserHighscorePath();
  if (!copy.empty() && Taken(copy)) return copy;
  std::error_code error;
  if (!copy.empty())
    std::filesystem::create_directories(std::filesystem::path(copy).parent_path(), error);
  if (copy.empty() || error || !CopyFile(shipped, copy)) {
    ErrorBox(N_("Your Hall of Fame cannot be kept in %s."),
             copy.empty() ? Translate("your home directory") : copy.c_str());
    highscoreReadOnly = true;
    return shipped;
  }
  return copy;
}

// The highscore file to read and rewrite (see PrepareHighscoreFile).
std::string HighscoreLocation(const char* directory) {
  const std::string beside = std::string(directory) + kHighscoreName;
  if (!Existing(beside).empty()) return beside;
  const std::string shipped = Existing(SharedDataDirectory(directory) + kHighscoreName);
  return shipped.empty() ? beside
                         : UserHighscoreCopy(shipped);  // the installed tree is never written
}

// Problems found before any window could show them (TellOnceWindowsExist).
std::vector<std::function<void()>> problemsToTell;

// The settings files that ReadSetting reads, the one that wins first.
std::vector<std::string> SettingsFiles() {
  if (settingsPath.find('/') == std::string::npos) return {UserSettingsFile()};
  if (IsInSharedDataDirectory(settingsPath)) return {UserSettingsFile(), settingsPath};
  return {settingsPath};
}

}  // namespace

void TellOnceWindowsExist(std::function<void()> tell) { problemsToTell.push_back(std::move(tell)); }

void TellSettingsProblems() {
  for (const std::string& file : SettingsFiles()) {
    std::string path;
    const int problem = SettingsFileProblem(file.c_str(), &path);
    if (problem == 0) continue;
    const std::string reason = problem == EFBIG
                                   ? FormatText(LoadText(kSettingsTooLargeText),
                                                static_cast<unsigned long>(kLargestSettingsFile))
                                   : std::string(OpenFileErrorText(problem));
    ErrorBox(LoadText(kSettingsUnreadableText), path.c_str(), reason.c_str());
  }
  std::vector<std::function<void()>> kept;
  kept.swap(problemsToTell);
  for (const std::function<void()>& tell : kept) tell();
}

const char* ReadSetting(const char* key, const char* defaultValue) {
  if (settingsPath.find('/') == std::string::npos) {
    GetPrivateProfileString(kSection, key, defaultValue, settingsBuffer, kSettingsBufferSize,
                            UserSettingsFile().c_str());
    return settingsBuffer;
  }
  // The settings shipped with an installed program are defaults that the user's file overrides.
  if (IsInSharedDataDirectory(settingsPath)) {
    GetPrivateProfileString(kSection, key, kMissing, settingsBuffer, kSettingsBufferSize,
                            UserSettingsFile().c_str());
    if (std::string_view(settingsBuffer) != kMissing) return settingsBuffer;
  }
  GetPrivateProfileString(kSection, key, defaultValue, settingsBuffer, kSettingsBufferSize,
                          settingsPath.c_str());
  return settingsBuffer;
}

std::string SettingsFileToWrite() {
  const bool usersFile =
      settingsPath.find('/') == std::string::npos || IsInSharedDataDirectory(settingsPath);
  return usersFile ? UserSettingsFile() : settingsPath;
}

bool WriteSetting(const char* key, const char* value) {
  const std::string path = SettingsFileToWrite();
  std::error_code error;
  if (path.find('/') != std::string::npos)
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  return WritePrivateProfileString(kSection, key, value, path.c_str()) != FALSE;
}

int SettingIsOn(const char* key, bool byDefault) {
  return strcasecmp(ReadSetting(key, byDefault ? "on" : "off"), "on") == 0 ? 1 : 0;
}

const char* ProgramDirectory(HWND) {
  // A name that fills the buffer may have been cut: it is asked for again with more room.
  std::vector<char> fileName(4096);
  while (GetModuleFileName(ProgramInstance(), fileName.data(), static_cast<int>(fileName.size())) >=
             static_cast<int>(fileName.size()) - 1 &&
         fileName.size() < kLongestPath) {
    fileName.resize(fileName.size() * 2);
  }
  programDirectory = fileName.data();
  // Keep the drive and directory part, with its trailing '/', and drop the name.
  programDirectory.erase(programDirectory.rfind('/') + 1);
  return programDirectory.c_str();
}

std::string SharedDataDirectory(const char* directory) {
  std::string shared =
      (std::filesystem::path(directory) / "../share/tumbix/").lexically_normal().string();
  if (!shared.ends_with('/')) shared += '/';
  return shared;
}

std::string FindInProgramDir(const char* directory, const char* name) {
  const std::string joined = std::string(directory) + name;
  if (!Existing(joined).empty()) return joined;
  if (std::string shared = Existing(SharedDataDirectory(directory) + name); !shared.empty())
    return shared;
  return name;
}

std::string ShippedSetsDirectory(const char* directory) {
  for (const std::string& place : {std::string(directory), SharedDataDirectory(directory)}) {
    std::error_code error;
    if (std::filesystem::is_directory(place + "sets", error)) return place + "sets/";
  }
  return {};
}

std::string UserHighscorePath() {
  const std::string directory = UserDirectory("XDG_DATA_HOME", ".local/share");
  return directory.empty() ? std::string() : directory + kHighscoreName;
}

std::string BesideSettings(const char* name) {
  if (settingsPath.find('/') != std::string::npos && !IsInSharedDataDirectory(settingsPath))
    return std::filesystem::path(settingsPath).replace_filename(name).string();
  const std::string directory = UserDirectory("XDG_CONFIG_HOME", ".config");
  return directory.empty() ? std::string() : directory + name;
}

void PrepareHighscoreFile(const char* directory) {
  highscoreReadOnly = false;
  const std::string path = HighscoreLocation(directory);
  if (OpenFile(path.c_str(), &highscoreFile, OF_PARSE) == HFILE_ERROR) {
    ErrorBox("%s", LoadText(kHighscoreNotFoundText));
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  startDate.day = static_cast<std::int16_t>(local.tm_mday);
  startDate.month = static_cast<std::int16_t>(local.tm_mon);
  startDate.year = static_cast<std::int16_t>(local.tm_year);
}
