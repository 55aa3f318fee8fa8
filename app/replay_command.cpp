// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/replay_command.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/figure_check.h"
#include "base/resource_ids.h"
#include "base/settings.h"
#include "base/texts.h"
#include "base/window_handles.h"
#include "engine/playtest.h"
#include "engine/random.h"
#include "figures/figure_file.h"
#include "highscore/replay_file.h"
#include "os/translation.h"

namespace {

// The whole text must be one decimal number that fits 32 bits. from_chars stops at the first
// character it can't use, so "12x" leaves `stop` short of `end` and is refused; "4294967296" comes
// back with a range error, and "-1" or a leading blank is no match for an unsigned value.
std::optional<std::uint32_t> SeedOf(const std::string& text) {
  std::uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

void SayRefused(const std::string& path, const std::string& reason) {
  std::fprintf(stderr, "tumbix: %s\n",
               FormatText(LoadText(kReplayRefusedText), path, reason).c_str());
}

// The figure files a replay may have been played with, in the order they are tried.
std::vector<std::string> SetCandidates(const std::string& replayPath, const Replay& replay) {
  // For a bare file name parent_path() is empty, so the set is then looked for in the current
  // directory.
  const std::filesystem::path beside =
      std::filesystem::path(replayPath).parent_path() / replay.setName;
  std::vector<std::string> candidates{beside.string()};
  const char* directory = ProgramDirectory(nullptr);
  candidates.push_back(FindInProgramDir(directory, ReadSetting("figures", "tumbix.fig")));
  const std::string shipped = ShippedSetsDirectory(directory);
  // Plain string joining adds no separator, so `shipped` has to end with its own.
  if (!shipped.empty()) candidates.push_back(shipped + replay.setName);
  return candidates;
}

}  // namespace

// A seed passed in wins and the setting isn't even read. An empty setting counts as not set and
// brings no message.
void ChooseGameSeed(std::optional<std::uint32_t> seed) {
  if (!seed) {
    const std::string setting = ReadSetting("seed", "");
    seed = SeedOf(setting);
    if (!setting.empty() && !seed) {
      std::fprintf(stderr,
                   Translate("tumbix: setting seed \"%s\" is not a number from 0 to 4294967295; "
                             "every game gets a seed of its own\n"),
                   setting.c_str());
    }
  }
  // Stored even when empty: no value here is what leaves each game to its own seed.
  fixedGameSeed = seed;
}

// A failed read leaves `replayToWatch` empty, which also keeps StartWatchAtStart from posting
// anything.
bool PrepareWatch(const std::string& path) {
  if (path.empty()) return true;
  std::string reason;
  replayToWatch = ReadReplayFile(path, reason);
  replayToWatchPath = path;
  if (!replayToWatch) SayRefused(path, reason);
  return replayToWatch.has_value();
}

// The command is posted, not sent, so it waits in the queue until the message loop that
// StartProgram enters next takes it out.
void StartWatchAtStart() {
  if (replayToWatch) PostMessage(mainWindow, WM_COMMAND, kWatchCommand, 0);
}

int VerifyReplayCommand(const char* path) {
  std::string reason;
  const std::optional<Replay> replay = ReadReplayFile(path, reason);
  if (!replay) {
    SayRefused(path, reason);
    return 1;
  }
  // Must come before SetCandidates, which reads the `figures` setting.
  settingsPath = FindInProgramDir(ProgramDirectory(nullptr), "tumbix.ini");
  std::string setPath;
  for (const std::string& candidate : SetCandidates(path, *replay)) {
    // The hash decides, not the name: a file of the right name with other figures is passed over
    // and the next candidate tried.
    if (FigureFileHash(candidate) == replay->setHash) {
      setPath = candidate;
      break;
    }
  }
  if (setPath.empty()) {
    SayRefused(path, FormatText(Translate("no figure file named %s holds the figures it was "
                                          "played with"),
                                replay->setName));
    return 1;
  }
  FigureSet set;
  if (!LoadFigureFileForCommand(setPath.c_str(), set)) return 1;
  const PlaytestGame game = ReplayRecordedGame(set.records, *replay);
  FreeFigureSet(set);
  std::printf(Translate("%s: %llu lines, score %llu, %llu pieces\n"), BaseFileName(path).c_str(),
              static_cast<unsigned long long>(game.lines),
              static_cast<unsigned long long>(game.score),
              static_cast<unsigned long long>(game.pieces));
  // All three counts must agree; equal lines and score with one piece more or less still gives 1,
  // after the recorded counts are printed for comparison.
  if (game.lines == replay->lines && game.score == replay->score && game.pieces == replay->pieces) {
    return 0;
  }
  std::printf(Translate("The file says: %llu lines, score %llu, %llu pieces\n"),
              static_cast<unsigned long long>(replay->lines),
              static_cast<unsigned long long>(replay->score),
              static_cast<unsigned long long>(replay->pieces));
  return 1;
}
