// SPDX-License-Identifier: GPL-3.0-or-later
// The program on Wayland: a whole game under a headless Wayland compositor (weston), played by
// keys through the program's test hooks (the compositor has no seat for an input tool), with
// the main window, the end-of-game box, the player dialog and the Hall of Fame window seen in
// the Wayland protocol log, and the desktop's app id on the main window.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "figures/tests/scratch_files.h"
#include "tests/e2e/wayland_session.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Squares only: every game ends after about ten drops, whatever the random numbers.
constexpr const char* kSquares =
    "1 0x06060000 0x06060000 0x06060000 0x06060000 6 6 6 6 YELLOWBLOCK LAST\n";

const e2e::ShownToplevel* Find(const std::vector<e2e::ShownToplevel>& toplevels,
                               const std::string& title) {
  for (const e2e::ShownToplevel& toplevel : toplevels) {
    if (toplevel.title == title) return &toplevel;
  }
  return nullptr;
}

TEST(WaylandE2e, AWholeGameEndsInTheHallOfFameWithTheDesktopsAppId) {
  e2e::WaylandSession wayland;
  ASSERT_TRUE(wayland.ok()) << wayland.error();
  ScratchDirectory directory;
  const fs::path built = fs::path(TUMBIX_PROGRAM).parent_path();
  for (const char* shipped : {"tumbix.hsc", "tumbix.hlp"})
    fs::copy_file(built / shipped, directory.path() / shipped);
  directory.Write("squares.fig", kSquares);
  directory.Write("tumbix.ini", "[tumbix]\nfigures=squares.fig\nshadow=on\n");
  const fs::path shots = directory.path() / "shots";
  fs::create_directory(shots);
  setenv("TUMBIX_PLAYER_SHOTS", shots.c_str(), 1);

  const std::string out = (directory.path() / "stdout").string();
  const std::string err = (directory.path() / "protocol.log").string();
  const int exitCode = wayland.Run({TUMBIX_SCRIPTED_PLAYER, directory.path().string()},
                                   directory.path().string(), out, err, 120s);
  unsetenv("TUMBIX_PLAYER_SHOTS");
  const std::string steps = ReadFileBytes(out);
  ASSERT_EQ(exitCode, 0) << "the game did not end within 120 seconds, or failed; its steps:\n"
                         << steps;
  EXPECT_NE(steps.find("box shown: Information: That's it!"), std::string::npos) << steps;
  EXPECT_NE(steps.find("dialog shown: Player Details"), std::string::npos) << steps;
  EXPECT_NE(steps.find("hall of fame shown"), std::string::npos) << steps;

  const std::vector<e2e::ShownToplevel> toplevels = e2e::ToplevelsOfLog(ReadFileBytes(err));
  for (const char* title : {"Tumbix", "Information", "Player Details", "Hall Of Fame"}) {
    const e2e::ShownToplevel* shown = Find(toplevels, title);
    ASSERT_NE(shown, nullptr) << "no window \"" << title << "\" in the protocol log";
    EXPECT_TRUE(shown->committed) << "the window \"" << title << "\" was never drawn";
    EXPECT_EQ(shown->appId, "org.tumbix.Tumbix") << title;
  }
  const std::string table = ReadFileBytes((directory.path() / "tumbix.hsc").string());
  EXPECT_NE(table.find("Wayland Player"), std::string::npos) << table;
  for (const char* shot : {"main.png", "box.png", "player.png", "hall.png"}) {
    EXPECT_TRUE(fs::exists(shots / shot)) << "no screenshot " << shot << "; steps:\n" << steps;
  }
}

}  // namespace
