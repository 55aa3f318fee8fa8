// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's seeds and replays: the seed of every game (--seed or the `seed` setting),
// the replay that a Watch plays once the main window stands (--replay FILE), and the replay
// played without windows to see that it ends as its file says (--replay FILE --verify).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Fixes the seed of every game: --seed when given, else the `seed` setting when it is a number
// from 0 to 4294967295 (another is reported on standard error and left out); without either
// each game gets a fresh seed.
void ChooseGameSeed(std::optional<std::uint32_t> seed);

// Reads the replay to watch at start (nothing to do for an empty path); false, with the reason
// on standard error, when it cannot be read.
bool PrepareWatch(const std::string& path);

// Plays the replay without windows with the figures it was played with and prints the lines,
// score and pieces it reaches. The figures are looked for under the set's name beside the
// replay, as the game's set (the `figures` setting) and among the shipped sets: the first with
// the replay's hash is taken. Gives 0 when the end is the file's, 1 when it is not, when the
// file cannot be read or when no such figures are found.
int VerifyReplayCommand(const char* path);

// Starts the Watch that PrepareWatch read, once the main window stands.
void StartWatchAtStart();
