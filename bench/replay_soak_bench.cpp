// SPDX-License-Identifier: GPL-3.0-or-later
// A soak of replays: 1,000 games played in the real field window (headless), by keys and clock
// ticks from a generator of their own, each at the next of the levels and with a seed of its
// own, are played again without windows from their recordings. Every one must reach the same
// pieces, lines and score (a game still running after 20000 steps is stopped: the same score and
// lines where its recording runs out), and its file must read back and write the same bytes.
// Reports the games that differ (0), those stopped, games per second, and the mean size of a
// replay file in bytes and per event.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "base/game_messages.h"
#include "base/resource_ids.h"
#include "base/settings.h"
#include "bench/bench_program.h"
#include "engine/game_state.h"
#include "engine/landing.h"
#include "engine/playtest.h"
#include "figures/figure_set.h"
#include "highscore/replay_file.h"
#include "views/field_window.h"

namespace {

constexpr int kSoakGames = 1000;
constexpr int kMostSteps = 20000;  // a game still running then is stopped and compared so

// What the window shows of a game stopped before its end: its score and lines.
struct StoppedGame {
  bool stopped = false;
  std::uint64_t score = 0;
  std::uint64_t lines = 0;
};

// Keys and ticks, more keys than ticks, as a player who moves every piece before it falls.
StoppedGame PlayOneGame(std::uint32_t seed) {
  static constexpr UINT kKeys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_SPACE};
  RandomSequence hands(seed);
  for (int step = 0; step < kMostSteps && running; ++step) {
    const int choice = hands.Below(12);
    if (choice < 5) {
      platform_test::PressKey(mainWindow, kKeys[choice]);
    } else {
      platform_test::FireTimer(fieldWindow, 1);
      platform_test::ProcessPending();
    }
  }
  StoppedGame stop;
  if (running) stop = StoppedGame{true, ValueOf(scoreWindow), rowsRemoved};
  if (running) SendMessage(mainWindow, WM_COMMAND, kStopCommand, 0);
  platform_test::ProcessPending();
  // The Hall of Fame window that the game's end opened.
  for (HWND window : platform_test::WindowsOfClass("Highscore")) DestroyWindow(window);
  return stop;
}

// Whether the recorded game plays again to the window's end, and its file reads back the same.
bool SameAgain(const Replay& recorded, const StoppedGame& stop, std::size_t& bytes) {
  const PlaytestGame again = ReplayRecordedGame(gameFigures.records, recorded);
  if (stop.stopped &&
      (!again.reachedLimit || again.score != stop.score || again.lines != stop.lines)) {
    return false;
  }
  Replay ended = recorded;
  ended.lines = again.lines;
  ended.score = again.score;
  ended.pieces = again.pieces;
  const std::string text = ReplayText(ended);
  bytes += text.size();
  std::string reason;
  const std::optional<Replay> read = ParseReplay(text, reason);
  return read && ReplayText(*read) == text &&
         (stop.stopped || (again.lines == recorded.lines && again.score == recorded.score &&
                           again.pieces == recorded.pieces && !again.reachedLimit));
}

void BM_ReplaySoakThousandGames(benchmark::State& state) {
  BringUpProgramForBench();
  // The games' Hall of Fame lies in a folder of its own, never the build's.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tumbix-replay-soak-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string table = (folder / "tumbix.hsc").string();
  _lclose(OpenFile(table.c_str(), &highscoreFile, OF_CREATE | OF_WRITE));
  int different = 0, stopped = 0;
  std::size_t bytes = 0, events = 0;
  for (auto _ : state) {
    for (int game = 0; game < kSoakGames; ++game) {
      fixedGameSeed = static_cast<std::uint32_t>(1000 + game);
      SendMessage(fieldWindow, GM_SETLEVEL, static_cast<WPARAM>(game % 11), 0);
      SendMessage(mainWindow, WM_COMMAND, kStartCommand, 0);
      const StoppedGame stop = PlayOneGame(static_cast<std::uint32_t>(game));
      const Replay& recorded = GameRecording();
      events += recorded.events.size();
      stopped += stop.stopped ? 1 : 0;
      if (!SameAgain(recorded, stop, bytes)) ++different;
    }
  }
  fixedGameSeed.reset();
  StopProgramForBench();
  std::filesystem::remove_all(folder);
  state.SetItemsProcessed(state.iterations() * kSoakGames);
  state.counters["different"] = different;
  state.counters["stopped"] = stopped;
  state.counters["mean_bytes"] = static_cast<double>(bytes) / kSoakGames;
  state.counters["bytes_per_event"] = static_cast<double>(bytes) / static_cast<double>(events);
  if (different != 0) state.SkipWithError("replayed games differ from the window's");
}
BENCHMARK(BM_ReplaySoakThousandGames)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
