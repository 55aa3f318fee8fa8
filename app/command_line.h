// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the program and the desktop settings that must be in force before the
// first window: `--help`, `--version`, `--check-figures FILE`, `--playtest FILE` with its
// options and `--zoom N`, and the settings
// "zoom", "repeatdelay" and "repeatrate".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/playtest.h"

// The program's name and version as `--version` prints them.
extern const char* const kVersionText;

// What the command line asks for.
struct CommandLine {
  enum class Action { Run, Help, Version, CheckFigures, Playtest, Verify, Usage };
  Action action = Action::Run;
  std::string figureFile;             // CheckFigures, Playtest: the figure file
  PlaytestOptions playtest;           // Playtest: games, level, size and seed
  std::optional<std::uint32_t> seed;  // --seed: the seed of every game (Run)
  std::string replayFile;             // --replay: the replay to watch (Run) or to verify (Verify)
  std::string zoom;                   // the text given with --zoom; empty: none given
  std::string error;                  // Usage: what was wrong
};

// Reads the arguments (argv[1] onward). Anything it does not know asks for the usage.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The first thing WinMain does. Options that do their work without a window (--help,
// --version, --check-figures, --playtest) and a command line that is not understood end the
// program: the result is then its exit code (0 done, 1 a figure file that fails, 2 a wrong command
// line, with the usage on standard error). Otherwise the result is empty: the settings file is
// located, and zoom, the desktop id and key repeat (option or settings) are handed to the
// windowing layer.
std::optional<int> RunCommandLine(const std::vector<std::string>& arguments);

// The zoom factor that a text (from --zoom or the "zoom" setting) names: a whole number 1 to
// 4, or kAutoZoom for "auto" (the largest factor at which the main window fits the screen).
// Anything else gives 1, with a message on standard error that names `origin`.
inline constexpr int kAutoZoom = 0;
int ZoomFactor(const std::string& text, const char* origin);

// A key repeat setting in milliseconds ("repeatdelay", "repeatrate"): a whole number 1 to
// 10000; empty or anything else gives 0 (the desktop's own repeat), with a message on standard
// error for a text that is not empty.
int RepeatMilliseconds(const std::string& text, const char* key);
