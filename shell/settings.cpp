#include "shell/settings.h"

#include <strings.h>

#include <cstdlib>
#include <ctime>

#include "shell/texts.h"

std::string settingsPath = "tumbix.ini";
std::string helpPath = "tumbix.hlp";
OFSTRUCT highscoreFile;
StartDate startDate;

namespace {

constexpr const char* kSection = "tumbix";
constexpr const char* kHighscoreName = "tumbix.hsc";
constexpr UINT kHighscoreNotFound = 20;  // string-table number of the error text

// Holds the result of the last settings read; every read overwrites it.
char settingsBuffer[kSettingsBufferSize];

// Filled by ProgramDirectory; paths are not cut, since a shortened one names another file.
std::string programDirectory;

// A bare settings file name stands for the file in the user's configuration directory, so that
// a settings file in whatever directory is current is never picked up by accident.
std::string SettingsFileLocation() {
  if (settingsPath.find('/') != std::string::npos) return settingsPath;
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  if (configHome != nullptr && configHome[0] == '/') {
    return std::string(configHome) + "/tumbix/" + settingsPath;
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return std::string(home) + "/.config/tumbix/" + settingsPath;
  }
  return settingsPath;
}

}  // namespace

const char* ReadSetting(const char* key, const char* defaultValue) {
  GetPrivateProfileString(kSection, key, defaultValue, settingsBuffer, kSettingsBufferSize,
                          SettingsFileLocation().c_str());
  return settingsBuffer;
}

int SettingIsOn(const char* key) {
  return strcasecmp(ReadSetting(key, "on"), "on") == 0 ? 1 : 0;
}

const char* ProgramDirectory(HWND) {
  char fileName[4096] = {};
  GetModuleFileName(ProgramInstance(), fileName, sizeof fileName);
  programDirectory = fileName;
  // Keep the drive and directory part, with its trailing '/', and drop the name.
  programDirectory.erase(programDirectory.rfind('/') + 1);
  return programDirectory.c_str();
}

std::string FindInProgramDir(const char* directory, const char* name) {
  const std::string joined = std::string(directory) + name;
  OFSTRUCT record;
  if (OpenFile(joined.c_str(), &record, OF_PARSE) == HFILE_ERROR) return name;
  if (OpenFile(joined.c_str(), &record, OF_EXIST) == HFILE_ERROR) return name;
  return joined;
}

void PrepareHighscoreFile(const char* directory) {
  const std::string path = std::string(directory) + kHighscoreName;
  if (OpenFile(path.c_str(), &highscoreFile, OF_PARSE) == HFILE_ERROR) {
    ErrorBox("%s", LoadText(kHighscoreNotFound));
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  startDate.day = static_cast<std::int16_t>(local.tm_mday);
  startDate.month = static_cast<std::int16_t>(local.tm_mon);
  startDate.year = static_cast<std::int16_t>(local.tm_year);
}
