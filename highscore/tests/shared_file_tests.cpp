// SPDX-License-Identifier: GPL-3.0-or-later
// Several games that share one highscore file, on one desktop or over a network drive: each
// game's entry is placed into the file as it stands when the entry is written, under a lock
// that the other games keep to, so that no entry that belongs in the top twenty is lost; and
// what cannot be saved, or read, is told with the file and the reason.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "base/settings.h"
#include "highscore/hall_of_fame.h"
#include "highscore/highscore_table.h"
#include "highscore/tests/highscore_fixture.h"
#include "tests/support/lock_holder.h"

namespace highscore_test {
namespace {

namespace fs = std::filesystem;

// The longest that all the games of one test may take together.
constexpr auto kGamesLimit = std::chrono::seconds(60);

// Twenty entries with the scores 20 down to 1: every new score above 20 enters.
std::vector<unsigned> LowScores() {
  std::vector<unsigned> scores;
  for (unsigned score = kHighscoreCount; score >= 1; --score) scores.push_back(score);
  return scores;
}

// The names of the files in a directory.
std::set<std::string> Names(const fs::path& directory) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory))
    names.insert(entry.path().filename());
  return names;
}

struct Crowd {
  int processes;
  int entries;  // each
};

class CrowdTest : public HighscoreTest, public testing::WithParamInterface<Crowd> {};

// Games in as many processes enter their scores at the same moment, each entry read, placed
// and written as a game's end does it. Every score is above the file's twenty, so the file must
// end with exactly the new ones.
TEST_P(CrowdTest, EveryEntryOfEveryGameReachesTheFile) {
  const Crowd crowd = GetParam();
  ASSERT_EQ(crowd.processes * crowd.entries, kHighscoreCount);
  WriteHighscoreFile(FileWithScores(LowScores()));

  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  std::vector<pid_t> games;
  for (int game = 0; game < crowd.processes; ++game) {
    const pid_t child = fork();
    if (child == 0) {
      close(gate[1]);
      alarm(static_cast<unsigned>(kGamesLimit.count()));
      char ignored;
      while (read(gate[0], &ignored, 1) > 0) {
      }
      for (int entry = 0; entry < crowd.entries; ++entry) {
        const int number = game * crowd.entries + entry;
        if (!ReadHighscores()) _exit(1);
        const HighscoreEntry made{"G" + std::to_string(game) + "E" + std::to_string(entry),
                                  "m",
                                  1,
                                  2,
                                  126,
                                  3,
                                  static_cast<std::uint16_t>(1000 + number)};
        if (!SaveHighscore(made)) _exit(2);
      }
      _exit(0);
    }
    ASSERT_GT(child, 0);
    games.push_back(child);
  }
  close(gate[0]);
  close(gate[1]);  // all games start now

  const auto deadline = std::chrono::steady_clock::now() + kGamesLimit;
  std::vector<int> results;
  for (pid_t game : games) {
    int status = 0;
    while (waitpid(game, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        for (pid_t other : games) kill(other, SIGKILL);
        waitpid(game, &status, 0);
        ADD_FAILURE() << "the games did not end within " << kGamesLimit.count() << " seconds";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    results.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  EXPECT_EQ(results, std::vector<int>(games.size(), 0)) << "1: a read failed, 2: a save failed";

  highscores = {};
  ASSERT_TRUE(ReadHighscores()) << "the file no longer reads";
  std::vector<unsigned> expected;
  for (int number = kHighscoreCount - 1; number >= 0; --number)
    expected.push_back(1000 + unsigned(number));
  EXPECT_EQ(Scores(), expected);
  for (int i = 0; i < kHighscoreCount; ++i) {
    const int number = int(highscores[i].score) - 1000;
    EXPECT_EQ(highscores[i].name, "G" + std::to_string(number / crowd.entries) + "E" +
                                      std::to_string(number % crowd.entries));
  }
  EXPECT_EQ(Names(scratch_.path()), std::set<std::string>{"tumbix.hsc"})
      << "a temporary file was left";
}

INSTANTIATE_TEST_SUITE_P(Games, CrowdTest,
                         testing::Values(Crowd{2, 10}, Crowd{4, 5}, Crowd{10, 2}, Crowd{20, 1}),
                         [](const testing::TestParamInfo<Crowd>& test) {
                           return std::to_string(test.param.processes) + "x" +
                                  std::to_string(test.param.entries);
                         });

// Another game writes its entry while this one's player types: this one's entry goes into
// the file as the other game left it, and both stay.
TEST_F(HighscoreTest, EntryGoesIntoTheFileAsAnotherGameLeftIt) {
  WriteHighscoreFile(FileWithScores(LowScores()));
  platform_test::QueueDialogScript([this](HWND dialog) {
    WriteHighscoreFile(FileOf({Line("Other", 2, 3, 126, 500, 4, "meanwhile")}));
    platform_test::SetControlText(dialog, kPlayerNameField, "Mine");
    platform_test::PressButton(dialog, IDOK);
  });
  EnterHighscore(2, 300);
  highscores = {};
  ASSERT_TRUE(ReadHighscores());
  EXPECT_EQ(highscores[0].name, "Other");
  EXPECT_EQ(highscores[1].name, "Mine");
  EXPECT_EQ(highscores[1].score, 300);
  EXPECT_TRUE(ShownTexts().empty());
}

// The player may take all the time in the world: no lock is held while the dialog is open.
TEST_F(HighscoreTest, PlayerDialogRunsWhileTheFileIsFreeForOtherGames) {
  WriteHighscoreFile(FileWithScores(LowScores()));
  bool freeDuringDialog = false;
  platform_test::QueueDialogScript([this, &freeDuringDialog](HWND dialog) {
    freeDuringDialog = LockFreeForOthers(path_);
    platform_test::PressButton(dialog, IDOK);
  });
  EnterHighscore(2, 300);
  EXPECT_EQ(platform_test::ShownDialogs(), std::vector<std::string>{"PlayerBox"});
  EXPECT_TRUE(freeDuringDialog);
  EXPECT_TRUE(LockFreeForOthers(path_));
}

TEST_F(HighscoreTest, FileThatAnotherGameKeepsLockedIsToldAndKeptWhole) {
  const std::string old = FileWithScores(LowScores());
  WriteHighscoreFile(old);
  LockHolder otherGame(path_);
  ASSERT_TRUE(otherGame.Held());
  platform_test::SetLockWait(200);
  platform_test::QueueDialogScript([](HWND dialog) {
    platform_test::SetControlText(dialog, kPlayerNameField, "Waiting");
    platform_test::PressButton(dialog, IDOK);
  });
  EnterHighscore(2, 300);
  EXPECT_EQ(ShownTexts(),
            std::vector<std::string>{"Highscore (" + path_ +
                                     ") could not be saved: In use by another program."});
  EXPECT_EQ(HighscoreFileBytes(), old);
  // The entry is shown all the same.
  EXPECT_EQ(HallWindows().size(), 1u);
  EXPECT_EQ(highscores[0].name, "Waiting");
}

// What a window of the game sees while a save waits: its paints, its clock's ticks and the
// messages posted to it (a command that would start another save).
struct Seen {
  int paints = 0;
  int ticks = 0;
  int posted = 0;
};
Seen seen;

LRESULT WatcherProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      ++seen.paints;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      RECT all{0, 0, 40, 40};
      FillRect(dc, &all, GetStockObject(BLACK_BRUSH));
      EndPaint(window, &ps);
      return 0;
    }
    case WM_TIMER: ++seen.ticks; return 0;
    case WM_USER: ++seen.posted; return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}

// While the save waits for the lock that another game holds, the windows get their paints and
// go to the screen, and the wait cursor shows; the game's clock does not tick and nothing posted
// runs, so neither the game nor another save goes on. Once the other game lets go, the save
// completes.
TEST_F(HighscoreTest, SaveThatWaitsForTheLockKeepsTheWindowsPaintedUnderTheWaitCursor) {
  WriteHighscoreFile(FileWithScores(LowScores()));
  static const bool registered = [] {
    WNDCLASS wc;
    wc.lpfnWndProc = WatcherProc;
    wc.hInstance = ProgramInstance();
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "LockWaitWatcher";
    return RegisterClass(&wc) != 0;
  }();
  ASSERT_TRUE(registered);
  HWND watcher = CreateWindow("LockWaitWatcher", "Watcher", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40,
                              40, 200, 100, nullptr, 0, ProgramInstance(), nullptr);
  ASSERT_NE(watcher, nullptr);
  platform_test::ProcessPending();
  seen = Seen{};
  LockHolder otherGame(path_);
  ASSERT_TRUE(otherGame.Held());
  // As a game's end meets it: the field asks for its paint, its clock runs, a command waits.
  InvalidateRect(watcher, nullptr, TRUE);
  ASSERT_NE(SetTimer(watcher, 1, 10, nullptr), 0u);
  PostMessage(watcher, WM_USER, 0, 0);
  platform_test::ResetCounts();

  const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  const auto start = std::chrono::steady_clock::now();
  int pauses = 0;
  bool cursorShown = false, updateEmpty = false;
  long screenPaints = 0;
  Seen during;
  platform_test::OnFileStep([&](platform_test::FileStep step) {
    if (step != platform_test::FileStep::Waiting || !otherGame.Held()) return;
    ++pauses;
    if (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(600)) return;
    cursorShown = platform_test::CursorShown(wait);
    const RECT update = platform_test::UpdateRect(watcher);
    updateEmpty = update.right <= update.left || update.bottom <= update.top;
    screenPaints = platform_test::Counts().screenPaints;
    during = seen;
    otherGame.Release();
  });
  EXPECT_TRUE(SaveHighscore(HighscoreEntry{"Patient", "waited", 15, 2, 126, 3, 700}));
  platform_test::OnFileStep(nullptr);

  EXPECT_GT(pauses, 5) << "the save did not wait for the lock";
  EXPECT_TRUE(cursorShown) << "no wait cursor while the save waited";
  EXPECT_EQ(during.paints, 1) << "the window did not get its paint while the save waited";
  EXPECT_TRUE(updateEmpty);
  EXPECT_GT(screenPaints, 0) << "nothing went to the screen while the save waited";
  EXPECT_EQ(during.ticks, 0) << "the game's clock ticked while the save waited";
  EXPECT_EQ(during.posted, 0) << "a posted message ran while the save waited";
  highscores = {};
  ASSERT_TRUE(ReadHighscores());
  EXPECT_EQ(highscores[0].name, "Patient");
  EXPECT_TRUE(ShownTexts().empty());
  // What waited runs in the loop afterwards.
  platform_test::ProcessPending();
  EXPECT_EQ(seen.posted, 1);
  DestroyWindow(watcher);
}

// Writes the file and gives it and its folder these modes.
void MakeShared(const fs::path& file, const std::string& bytes, mode_t folderMode,
                mode_t fileMode) {
  std::ofstream(file) << bytes;
  ASSERT_EQ(chmod(file.parent_path().c_str(), folderMode), 0);
  ASSERT_EQ(chmod(file.c_str(), fileMode), 0);
}

const std::string kEmptyWhereOthersWrite =
    "the file holds no entry, and other users may write it or its folder, so it may be no Hall "
    "of Fame";

// The player's own empty file, where nobody else could have put it, is an empty Hall of Fame:
// the first game's entry goes into it.
TEST_F(HighscoreTest, EmptyFileWhereOnlyThePlayerWritesIsAnEmptyHallOfFame) {
  MakeShared(path_, "", 0700, 0600);
  platform_test::QueueDialogScript([](HWND dialog) {
    platform_test::SetControlText(dialog, kPlayerNameField, "First");
    platform_test::PressButton(dialog, IDOK);
  });
  EnterHighscore(2, 300);
  EXPECT_TRUE(ShownTexts().empty());
  highscores = {};
  ASSERT_TRUE(ReadHighscores());
  EXPECT_EQ(highscores[0].name, "First");
}

// A file that another program empties in a shared folder between the game's read and its save
// is refused at the save too, and stays as it is.
TEST_F(HighscoreTest, SaveRefusesAFileEmptiedWhereOthersWrite) {
  MakeShared(path_, "", 0777, 0644);
  EXPECT_FALSE(SaveHighscore(HighscoreEntry{"Late", "m", 15, 2, 126, 3, 700}));
  EXPECT_EQ(HighscoreProblem(), kEmptyWhereOthersWrite);
  EXPECT_EQ(HighscoreFileBytes(), "");
  EXPECT_EQ(highscores[0].name, "Late") << "the entry is still shown";
}

// A file that cannot be read is told with its reason, at the game's end and by the Highscore
// command, and left as it is.
struct UnreadableCase {
  const char* what;
  std::function<void(const fs::path& file)> make;
  std::string reason;
};

class UnreadableFileTest : public HighscoreTest,
                           public testing::WithParamInterface<std::tuple<UnreadableCase, bool>> {};

TEST_P(UnreadableFileTest, IsToldWithTheFileAndTheReasonAndLeftAlone) {
  const auto& [c, gameEnd] = GetParam();
  c.make(path_);
  const auto before = fs::symlink_status(path_).type();
  const std::string bytes = fs::is_regular_file(path_) ? HighscoreFileBytes() : "";
  if (gameEnd) {
    EnterHighscore(1, 9000);
  } else {
    ShowHighscores();
  }
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Highscore (" + path_ +
                                                   ") cannot be read: " + c.reason + "."});
  EXPECT_TRUE(HallWindows().empty());
  EXPECT_TRUE(platform_test::ShownDialogs().empty());
  EXPECT_TRUE(HighscoreCommandEnabled());
  EXPECT_EQ(fs::symlink_status(path_).type(), before);
  if (fs::is_regular_file(path_)) {
    EXPECT_EQ(HighscoreFileBytes(), bytes);
  }
}

const UnreadableCase kUnreadable[] = {
    {"garbage",
     [](const fs::path& file) {
       std::ofstream(file) << FileOf({Line("Bad", 2, 3, 92, 10, 1, "m"), "Bad,minus,-1;\n"});
     },
     "no number where one belongs in line 19"},
    {"directory", [](const fs::path& file) { fs::create_directory(file); }, "Is a directory"},
    {"removed", [](const fs::path&) {}, "No such file or directory"},
    {"fifo", [](const fs::path& file) { mkfifo(file.c_str(), 0644); }, "Not a regular file"},
    // Hand-edited files that the reader could not take as they stand without losing entries.
    {"nulByte",
     [](const fs::path& file) {
       std::ofstream(file) << FileOf({Line("Kept", 2, 3, 92, 50, 1, "m"),
                                      Line(std::string("Cut\0short", 9), 2, 3, 92, 40, 1, "m"),
                                      Line("Lost", 2, 3, 92, 30, 1, "m")});
     },
     "a NUL byte, which cannot stand in the text, in line 19"},
    {"scoreTooLarge",
     [](const fs::path& file) {
       std::ofstream(file) << FileOf({Line("Big", 2, 3, 92, 70000, 1, "m")});
     },
     "a number larger than 65535 in line 18"},
    {"numberBeyond32Bits",
     [](const fs::path& file) {
       std::ofstream(file) << FileOf(
           {Line("Ok", 2, 3, 92, 10, 1, "m"), "Wrap,2,4294967297,92,9,1,m;\n"});
     },
     "a number larger than 65535 in line 19"},
    // A file without a single entry where someone else could have put it.
    {"emptyInAFolderEveryoneWrites",
     [](const fs::path& file) { MakeShared(file, "", 01777, 0644); }, kEmptyWhereOthersWrite},
    {"emptyInAFolderOfAGroup", [](const fs::path& file) { MakeShared(file, "", 0775, 0644); },
     kEmptyWhereOthersWrite},
    {"commentsOnlyInAFolderEveryoneWrites",
     [](const fs::path& file) { MakeShared(file, "# nothing here\n\n", 0777, 0644); },
     kEmptyWhereOthersWrite},
    {"emptyThatOthersMayWrite", [](const fs::path& file) { MakeShared(file, "", 0755, 0666); },
     kEmptyWhereOthersWrite},
    {"emptyOfAnotherUser",
     [](const fs::path& file) {
       MakeShared(file, "", 0755, 0644);
       ASSERT_EQ(chown(file.c_str(), geteuid() + 4242, gid_t(-1)), 0) << std::strerror(errno);
     },
     kEmptyWhereOthersWrite},
};

INSTANTIATE_TEST_SUITE_P(Files, UnreadableFileTest,
                         testing::Combine(testing::ValuesIn(kUnreadable), testing::Bool()),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param).what) +
                                  (std::get<1>(test.param) ? "AtGameEnd" : "ByCommand");
                         });

// A file deep in folders with long names: the box shortens the path in its middle, keeping its
// start and the file's name, so that the reason is seen whole.
TEST_F(HighscoreTest, LongPathIsShortenedInTheBoxAndTheReasonIsWhole) {
  const fs::path deep =
      scratch_.path() / std::string(120, 'a') / std::string(120, 'b') / std::string(120, 'c');
  fs::create_directories(deep);
  const std::string path = (deep / "tumbix.hsc").string();
  ASSERT_NE(OpenFile(path.c_str(), &highscoreFile, OF_PARSE), HFILE_ERROR);
  ShowHighscores();
  const std::vector<std::string> texts = ShownTexts();
  ASSERT_EQ(texts.size(), 1u);
  const std::string& text = texts[0];
  EXPECT_LE(text.size(), 255u);
  EXPECT_EQ(text.rfind("Highscore (" + scratch_.path().string().substr(0, 20), 0), 0u) << text;
  EXPECT_NE(text.find("..."), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("c/tumbix.hsc) cannot be read: No such file or directory.")) << text;
}

// The highscore rewrite fails at every byte in turn, and in each step after the writes: each
// time the old file stays whole, no temporary file is left, and the game says why.
TEST_F(HighscoreTest, RewriteFailingAtAnyPointKeepsTheOldFile) {
  const std::string old = FileWithScores(LowScores());
  WriteHighscoreFile(old);
  ASSERT_TRUE(ReadHighscores());
  highscores[0].name = "Changed";
  const std::size_t size = HighscoreFileText().size();
  for (std::size_t offset = 0; offset < size; ++offset) {
    platform_test::FailWritesAfter(long(offset));
    ASSERT_FALSE(WriteHighscores()) << "offset " << offset;
    ASSERT_EQ(HighscoreFileBytes(), old) << "offset " << offset;
    ASSERT_EQ(HighscoreProblem(), "No space left on device") << "offset " << offset;
  }
  platform_test::FailWritesAfter(-1);
  using platform_test::FileStep;
  const std::pair<FileStep, int> steps[] = {{FileStep::Mode, EPERM},
                                            {FileStep::Sync, EIO},
                                            {FileStep::Close, EIO},
                                            {FileStep::Rename, EACCES}};
  for (const auto& [step, error] : steps) {
    platform_test::FailFileStep(step, error);
    EXPECT_FALSE(WriteHighscores());
    EXPECT_EQ(HighscoreProblem(), std::strerror(error));
    EXPECT_EQ(HighscoreFileBytes(), old);
  }
  EXPECT_EQ(Names(scratch_.path()), std::set<std::string>{"tumbix.hsc"});
  ASSERT_TRUE(WriteHighscores());
  EXPECT_NE(HighscoreFileBytes().find("Changed,"), std::string::npos);
}

}  // namespace
}  // namespace highscore_test
