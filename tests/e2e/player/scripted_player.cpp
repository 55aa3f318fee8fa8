// SPDX-License-Identifier: GPL-3.0-or-later
// A test program: the game as it starts for a player, with a player of its own that plays
// through the layer's test hooks. It is for displays that no input tool reaches, such as the
// headless Wayland compositor of the Wayland end-to-end test.
//
// Usage: tumbix_scripted_player DIRECTORY
// The game runs as if its program lay in DIRECTORY (its settings, figure file and Hall of Fame
// are those there). The player starts a game with F2 and drops every piece with the space bar,
// both as key messages posted to the game's own loop, which takes them as it takes the
// keyboard's (F2 through its accelerator table); it answers "That's it!" with OK, enters a name
// and a motto in the player dialog, waits for the Hall of Fame window and quits the game. Each
// step is one line on standard output. With TUMBIX_PLAYER_SHOTS set to a directory, it takes a
// screenshot with weston-screenshooter (weston started with --debug) of each window as it is
// shown: main.png, box.png, player.png and hall.png there.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/resource_ids.h"
#include "base/window_handles.h"
#include "engine/game_state.h"
#include "platform/platform.h"
#include "platform/test_hooks/test_hooks.h"

namespace {

namespace fs = std::filesystem;

// How long each window stays before the player goes on, so that the compositor shows it.
constexpr int kShowMilliseconds = 600;
constexpr UINT kPlayerTimer = 1;
constexpr UINT kPlayerPeriod = 100;

enum class Step { WaitForGame, Playing, Over, HallShown, Quitting };
Step step = Step::WaitForGame;
int ticksInStep = 0;

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void GoTo(Step next) {
  step = next;
  ticksInStep = 0;
}

// A screenshot of the whole compositor output as NAME.png in TUMBIX_PLAYER_SHOTS.
void Shoot(const char* name) {
  const char* directory = std::getenv("TUMBIX_PLAYER_SHOTS");
  if (directory == nullptr || *directory == '\0') return;
  const fs::path shots(directory);
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(shots, error)) {
    if (entry.path().filename().string().starts_with("wayland-screenshot"))
      fs::remove(entry.path(), error);
  }
  const std::string command =
      "cd '" + shots.string() + "' && timeout 10 weston-screenshooter >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    Say("screenshot " + std::string(name) + " failed");
    return;
  }
  for (const auto& entry : fs::directory_iterator(shots, error)) {
    if (entry.path().filename().string().starts_with("wayland-screenshot")) {
      fs::rename(entry.path(), shots / (std::string(name) + ".png"), error);
      Say("screenshot " + std::string(name));
      return;
    }
  }
}

// A key press and release for the main window, posted as the keyboard's are queued.
void PostKey(UINT key) {
  PostMessage(mainWindow, WM_KEYDOWN, key, 1);
  PostMessage(mainWindow, WM_KEYUP, key, 1 | (LPARAM(3) << 30));
}

void OnTick() {
  ++ticksInStep;
  switch (step) {
    case Step::WaitForGame:
      // The main window is up and the field prepared: the game's loop runs.
      if (mainWindow != nullptr && IsWindowVisible(mainWindow) &&
          ticksInStep * kPlayerPeriod >= kShowMilliseconds) {
        Say("main window shown");
        Shoot("main");
        PostKey(VK_F2);
        GoTo(Step::Playing);
      }
      break;
    case Step::Playing:
      if (running) {
        PostKey(VK_SPACE);
      } else if (ticksInStep > 50) {
        Say("F2 started no game");
        PostMessage(mainWindow, WM_CLOSE, 0, 0);
        GoTo(Step::Quitting);
      }
      break;
    case Step::Over:
      if (!platform_test::WindowsOfClass("Highscore").empty()) {
        Say("hall of fame shown");
        GoTo(Step::HallShown);
      }
      break;
    case Step::HallShown:
      if (ticksInStep * kPlayerPeriod >= kShowMilliseconds) {
        Shoot("hall");
        Say("quit");
        PostMessage(mainWindow, WM_CLOSE, 0, 0);
        GoTo(Step::Quitting);
      }
      break;
    case Step::Quitting: break;
  }
}

LRESULT PLAYERWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER: OnTick(); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}

// The game's end: "That's it!" and then the player dialog, both answered after they showed.
void QueueAnswers() {
  platform_test::QueueBoxScript([](const platform_test::ShownBox& box) {
    GoTo(Step::Over);
    Say("box shown: " + box.caption + ": " + box.text);
    platform_test::RunFor(kShowMilliseconds);
    Shoot("box");
    return IDOK;
  });
  platform_test::QueueDialogScript([](HWND dialog) {
    char caption[64] = {};
    GetWindowText(dialog, caption, sizeof caption);
    Say(std::string("dialog shown: ") + caption);
    platform_test::RunFor(kShowMilliseconds);
    Shoot("player");
    platform_test::SetControlText(dialog, kPlayerNameField, "Wayland Player");
    platform_test::SetControlText(dialog, kPlayerMottoField, "Dropped by the script");
    platform_test::PressButton(dialog, IDOK);
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tumbix_scripted_player DIRECTORY\n");
    return 2;
  }
  const fs::path directory = fs::absolute(argv[1]);
  int layerArgc = 1;  // the game sees no arguments of its own
  platform_test::InitForTests(layerArgc, argv);
  platform_test::SetModulePath((directory / "tumbix").string());
  fs::current_path(directory);

  WNDCLASS wc{};
  wc.lpfnWndProc = PLAYERWNDPROC;
  wc.hInstance = ProgramInstance();
  wc.lpszClassName = "ScriptedPlayer";
  RegisterClass(&wc);
  HWND player = CreateWindow("ScriptedPlayer", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, 0,
                             ProgramInstance(), nullptr);
  SetTimer(player, kPlayerTimer, kPlayerPeriod, nullptr);
  QueueAnswers();

  const int exitCode = WinMain(ProgramInstance(), nullptr, "", SW_SHOWNORMAL);
  Say("exit " + std::to_string(exitCode));
  return exitCode;
}
