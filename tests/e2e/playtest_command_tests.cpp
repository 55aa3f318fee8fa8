// SPDX-License-Identifier: GPL-3.0-or-later
// `tumbix --playtest FILE`, run as a figure set's author runs it: the built program in a shell
// without a display.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>

#include "figures/tests/scratch_files.h"
#include "tests/support/program_run.h"

namespace {

const char* const kSquareAndBar =
    "1 0x06060000 0x06060000 0x06060000 0x06060000 6 6 6 6 YELLOWBLOCK NOTLAST\n"
    "1 0x000F0000 0x02020202 0x00000F00 0x04040404 8 8 8 8 REDBLOCK LAST\n";

TEST(PlaytestCommand, ABadFileFailsWithTheMessagesOfTheCheck) {
  ScratchDirectory scratch;
  const std::string path = scratch.Write("bad.fig", "2 0x1 0x1 0x1 0x1 5 5 5 5 REDBLOCK LAST\n");
  const ProgramRun check = RunProgram(scratch, "--check-figures " + Quoted(path));
  const ProgramRun run = RunProgram(scratch, "--playtest " + Quoted(path) + " --games 3");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, check.err);
  EXPECT_EQ(run.err,
            "Error: At least one figure must start at level 1.\nError: Error in figure "
            "file \"" +
                path + "\".\n");

  const ProgramRun missing =
      RunProgram(scratch, "--playtest " + Quoted((scratch.path() / "none.fig").string()));
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("No such file or directory"), std::string::npos) << missing.err;
}

TEST(PlaytestCommand, PrintsTheTableAndTheLastLine) {
  ScratchDirectory scratch;
  const std::string path = scratch.Write("set.fig", kSquareAndBar);
  const ProgramRun run =
      RunProgram(scratch, "--playtest " + Quoted(path) + " --games 2 --size 8x10 --seed 5");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::regex expected(
      "Playtest of set\\.fig: 2 games in the traditional mode on 8 by 10, seed 5\n"
      "figure  level   pieces   share  mean holes  mean height\n"
      "     1      1 +[0-9]+ +[0-9.]+% +[0-9.]+ +[0-9.]+\n"
      "     2      1 +[0-9]+ +[0-9.]+% +[0-9.]+ +[0-9.]+\n"
      "2 games: mean lines [0-9.]+, median lines [0-9.]+, mean score [0-9.]+, [0-2] reached "
      "10000 pieces\n");
  EXPECT_TRUE(std::regex_match(run.out, expected)) << run.out;

  const ProgramRun again =
      RunProgram(scratch, "--playtest " + Quoted(path) + " --games 2 --size 8x10 --seed 5");
  EXPECT_EQ(again.out, run.out) << "the same seed plays the same games";
}

// A player whose desktop speaks Spanish reads the whole report in Spanish: the first line, the
// heads of the columns (each ending where its column of numbers ends) and the last line; the
// numbers are those of the English report.
TEST(PlaytestCommand, PrintsTheReportInThePlayersLanguage) {
  ScratchDirectory scratch;
  const std::string path = scratch.Write("set.fig", kSquareAndBar);
  const std::string arguments = "--playtest " + Quoted(path) + " --games 2 --size 8x10 --seed 5";
  const ProgramRun english = RunProgram(scratch, arguments);
  setenv("LANGUAGE", "es", 1);
  const ProgramRun spanish = RunProgram(scratch, arguments);
  unsetenv("LANGUAGE");
  EXPECT_EQ(spanish.exitCode, 0) << spanish.err;
  EXPECT_EQ(spanish.err, "");
  const std::regex expected(
      "Partida de prueba de set\\.fig: 2 partidas en el modo tradicional en 8 por 10, "
      "semilla 5\n"
      "figura  nivel   piezas   parte  huec\\. med\\.  altura med\\.\n"
      "     1      1 +[0-9]+ +[0-9.]+% +[0-9.]+ +[0-9.]+\n"
      "     2      1 +[0-9]+ +[0-9.]+% +[0-9.]+ +[0-9.]+\n"
      "2 partidas: media de líneas [0-9.]+, mediana de líneas [0-9.]+, media de puntos [0-9.]+, "
      "[0-2] llegaron a 10000 piezas\n");
  EXPECT_TRUE(std::regex_match(spanish.out, expected)) << spanish.out;

  // The rows of figures, between the heads and the last line, are the English ones.
  const auto rows = [](const std::string& report) {
    const std::size_t first = report.find('\n', report.find('\n') + 1) + 1;
    return report.substr(first, report.rfind('\n', report.size() - 2) + 1 - first);
  };
  EXPECT_EQ(rows(spanish.out), rows(english.out));
  EXPECT_NE(rows(english.out), "");
}

// On a terminal, standard error shows how many games are played, line over line, and the last
// count on a line of its own; a run whose standard error is no terminal shows nothing there
// (PrintsTheTableAndTheLastLine).
TEST(PlaytestCommand, ShowsItsProgressOnATerminal) {
  ScratchDirectory scratch;
  const std::string path = scratch.Write("set.fig", kSquareAndBar);
  const std::string out = (scratch.path() / "out").string();
  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child == 0) {
    const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, STDOUT_FILENO);
    execl(TUMBIX_PROGRAM, "tumbix", "--playtest", path.c_str(), "--games", "40", "--size", "6x6",
          nullptr);
    _exit(127);
  }
  ASSERT_GT(child, 0);
  std::string shown;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    pollfd wait{terminal, POLLIN, 0};
    if (std::chrono::steady_clock::now() > deadline) break;
    if (poll(&wait, 1, 200) != 1) continue;
    char buffer[256];
    const ssize_t got = read(terminal, buffer, sizeof buffer);
    if (got <= 0) break;  // the child is gone: the terminal has hung up
    shown.append(buffer, std::size_t(got));
  }
  close(terminal);
  int status = 0;
  if (waitpid(child, &status, WNOHANG) != child) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    FAIL() << "the playtest of 40 games did not end within 60 seconds";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_NE(shown.find("\r40 of 40 games played\r\n"), std::string::npos) << shown;
  EXPECT_NE(ReadFileBytes(out).find("40 games: mean lines"), std::string::npos);
}

TEST(PlaytestCommand, AWrongOptionShowsTheUsage) {
  ScratchDirectory scratch;
  const std::string path = scratch.Write("set.fig", kSquareAndBar);
  const ProgramRun run = RunProgram(scratch, "--playtest " + Quoted(path) + " --size 30x20");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("--size takes WxH"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("usage: tumbix"), std::string::npos) << run.err;
}

// A run far too long to wait for, stopped with Ctrl-C: it prints the report of the games
// finished so far and exits 130, as a shell reports an interrupted program.
TEST(PlaytestCommand, CtrlCPrintsTheReportOfTheGamesFinishedAndExits130) {
  ScratchDirectory scratch;
  const std::string path = scratch.Write("set.fig", kSquareAndBar);
  const std::string out = (scratch.path() / "out").string();
  const pid_t child = fork();
  if (child == 0) {
    const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, STDOUT_FILENO);
    execl(TUMBIX_PROGRAM, "tumbix", "--playtest", path.c_str(), "--games", "1000000", "--size",
          "6x6", nullptr);
    _exit(127);
  }
  ASSERT_GT(child, 0);
  // Once the first lines are out, the games run.
  for (int wait = 0; wait < 300 && ReadFileBytes(out).find("seed") == std::string::npos; ++wait)
    usleep(100000);
  usleep(300000);
  kill(child, SIGINT);
  int status = 0;
  bool ended = false;
  for (int wait = 0; wait < 300 && !ended; ++wait) {
    ended = waitpid(child, &status, WNOHANG) == child;
    if (!ended) usleep(100000);
  }
  if (!ended) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    FAIL() << "the playtest did not stop within 30 seconds of Ctrl-C";
  }
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 130);
  const std::string said = ReadFileBytes(out);
  const std::regex stopped("Stopped after ([0-9]+) of 1000000 games; the report of those:\n");
  std::smatch found;
  ASSERT_TRUE(std::regex_search(said, found, stopped)) << said;
  EXPECT_TRUE(std::regex_search(said, std::regex("\n" + found[1].str() + " games?: mean lines")))
      << said;
}

}  // namespace
