// The program's settings file, the program's directory and the companion files in it, and the
// highscore file's path and the date fixed at start-up.
//
// The settings file is section "tumbix" of "tumbix.ini": the one in the program's directory,
// else the one in the user's configuration directory ($XDG_CONFIG_HOME/tumbix/, by default
// ~/.config/tumbix/). It is only read, never written.
#pragma once

#include <cstdint>
#include <string>

#include "shell/platform/platform.h"

// Size of the settings buffer, terminating zero included.
inline constexpr int kSettingsBufferSize = 256;

// The settings file and the help file: a full path when the file lies in the program's
// directory, else the bare name. The main window sets both when it is created; until then they
// hold the bare names.
extern std::string settingsPath;
extern std::string helpPath;

// The open-file record of the highscore file, fixed to a full path at start-up, so that later
// changes of the current directory (the file dialogs make them) do not move the file.
extern OFSTRUCT highscoreFile;

// The local date when the program started; new Hall of Fame entries are stamped with it.
struct StartDate {
  std::int16_t day = 0;    // day of the month, 1 to 31
  std::int16_t month = 0;  // counted from 0: January is 0
  std::int16_t year = 0;   // years since 1900
};
extern StartDate startDate;

// Reads `key` of section "tumbix" of the settings file into the settings buffer and returns
// that buffer; a missing file or key gives `defaultValue`. Every read overwrites the buffer.
const char* ReadSetting(const char* key, const char* defaultValue);

// 1 when the setting `key` (default "on") is "on" in any case of letters, else 0.
int SettingIsOn(const char* key);

// The directory of the running program's file, ending in '/'. `window` is a window of the
// program; the program has one instance.
const char* ProgramDirectory(HWND window);

// `directory` joined with `name` when that file exists, else the bare `name`.
std::string FindInProgramDir(const char* directory, const char* name);

// Fixes the highscore file's path ("tumbix.hsc" in `directory`) in highscoreFile and takes
// today's date into startDate. A path that cannot be fixed is reported once with an error box.
void PrepareHighscoreFile(const char* directory);
