// SPDX-License-Identifier: GPL-3.0-or-later
// The program's settings file, the program's directory and the companion files in it, and the
// highscore file's path and the date fixed at start-up.
//
// The files shipped with the program lie beside it (as in the build tree) or, for an installed
// program, in "../share/tumbix/" from its directory. The installed ones are never written.
//
// The settings file is section "tumbix" of "tumbix.ini": the one in the program's directory,
// else the one in the user's configuration directory ($XDG_CONFIG_HOME/tumbix/, by default
// ~/.config/tumbix/). For an installed program the user's file comes first, key by key, and
// the shipped one gives what it does not set. The program writes a setting only when the player
// changes it in a dialog (the keys), and then into the file that the player would edit: the one
// in the program's directory, or the user's own (never the installed one).
//
// The highscore file is the one beside the program when there is one (as in the build tree, or
// any directory the program was unpacked into), whether or not it can be written: a save that
// fails there says so and keeps the file. An installed program (its shipped files in
// ../share/tumbix/) uses a copy for the user in $XDG_DATA_HOME/tumbix/ (by default
// ~/.local/share/tumbix/), made from the installed file the first time; the installed file is
// never written, for any user.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/platform.h"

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

// True when the highscore file is the installed one, read because the user's copy could not be
// made: it is never written.
extern bool highscoreReadOnly;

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

// The settings file that WriteSetting changes, as a full path (or a bare name when no home
// directory is known).
std::string SettingsFileToWrite();

// Sets `key` of section "tumbix" to `value` in SettingsFileToWrite, keeping every other line;
// the file is rewritten whole, and its folder made when it is missing. False, with errno set,
// when it could not be written.
bool WriteSetting(const char* key, const char* value);

// 1 when the setting `key` is "on" in any case of letters, else 0; a missing key counts as
// `byDefault`.
int SettingIsOn(const char* key, bool byDefault = true);

// Keeps the telling of a problem with the settings that was found before any window could show
// a box (the zoom and the key repeat are read before the first window is made, and before the
// string table is there), to be run by TellSettingsProblems.
void TellOnceWindowsExist(std::function<void()> tell);

// Tells each settings file that is there but cannot be read (larger than any settings file,
// not a regular file, not readable) and each problem kept by TellOnceWindowsExist, in an error
// box each, and forgets the kept ones. The main window calls it as it is made, where the
// settings of the player's keys are told too.
void TellSettingsProblems();

// The directory of the running program's file, ending in '/'. `window` is a window of the
// program; the program has one instance.
const char* ProgramDirectory(HWND window);

// `directory` joined with `name` when that file exists, else the file of that name in the
// installed program's shared directory (SharedDataDirectory) when it exists there, else the
// bare `name`.
std::string FindInProgramDir(const char* directory, const char* name);

// The folder of the shipped figure sets: "sets/" in the program's `directory` when it is there,
// else in the installed program's shared directory; a full path ending in '/', or empty when
// neither exists.
std::string ShippedSetsDirectory(const char* directory);

// Where an installed program's shipped files lie: "../share/tumbix/" from the program's
// `directory`, as a full path ending in '/'.
std::string SharedDataDirectory(const char* directory);

// The user's copy of the highscore file: $XDG_DATA_HOME/tumbix/tumbix.hsc, by default
// ~/.local/share/tumbix/tumbix.hsc; empty when neither variable names a full path.
std::string UserHighscorePath();

// The player's own file `name` beside the settings: in the directory of the settings file when
// the program keeps its settings beside itself (as in the build tree, or any directory it was
// unpacked into), else (an installed program, or one without a settings file) in the user's
// configuration directory, $XDG_CONFIG_HOME/tumbix/ (by default ~/.config/tumbix/). Empty when
// neither variable names a full path.
std::string BesideSettings(const char* name);

// Fixes the highscore file's path in highscoreFile and takes today's date into startDate. The
// path is "tumbix.hsc" in `directory` when that file exists there or in no shared directory
// either; else (an installed program) the user's copy (UserHighscorePath), made from the
// installed file when nothing stands at its place yet (a copy that is there but cannot be read
// stays as it is, and its reads report why). A path that cannot be fixed, and a copy that cannot
// be made, are reported once with an error box; then the installed file is only read
// (highscoreReadOnly).
void PrepareHighscoreFile(const char* directory);
