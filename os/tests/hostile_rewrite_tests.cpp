// SPDX-License-Identifier: GPL-3.0-or-later
// Rewrites attacked by other users and other programs: a symbolic link planted where the file
// should be, a file replaced by another program (copied and renamed) while games save it, and a
// writer killed around the rename. A rewrite writes only where the player meant it to, never
// fails because another writer cleaned up, and always leaves the old file or the new one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "os/file_lock.h"
#include "platform/platform.h"
#include "platform/test_hooks/test_hooks.h"
#include "platform/tests/scratch_folder.h"
#include "tests/support/time_limit.h"

namespace {

namespace fs = std::filesystem;

using platform_test::FileStep;

constexpr UINT kExclusiveRewrite = OF_READWRITE | OF_SHARE_EXCLUSIVE;
constexpr uid_t kNobody = 65534;

// Rewrites `path` with `text` through the file services; 0 on success, else the error code.
int Rewrite(const std::string& path, UINT mode, const std::string& text) {
  OFSTRUCT of;
  const HFILE file = OpenFile(path.c_str(), &of, mode);
  if (file == HFILE_ERROR) return of.nErrCode;
  const bool written = _llseek(file, 0, 0) == 0 &&
                       _lwrite(file, text.data(), UINT(text.size())) == text.size() &&
                       _lwrite(file, "", 0) == 0;
  if (!written) {
    DiscardFile(file);
    return errno;
  }
  return _lclose(file) == 0 ? 0 : errno;
}

// --- A planted link ----------------------------------------------------------------------------

// The game's folder holds tumbix.hsc as a symbolic link to a file of the player's own in the
// folder "home" (a stand-in for ~/.ssh/authorized_keys or, for root, a file of the system).
struct LinkCase {
  const char* what;
  mode_t folderMode;  // the game's folder
  uid_t folderOwner;  // kNobody for another user; 0 stands for the player (the tests run as root)
  uid_t linkOwner;    // likewise
  bool chain;         // the link leads through a second link in a folder everyone may write
  bool followed;      // whether the rewrite may go through
};

const LinkCase kLinks[] = {
    {"PlayersOwnPrivateFolder", 0755, 0, 0, false, true},
    {"OtherUsersLinkInAFolderEveryoneWrites", 0777, 0, kNobody, false, false},
    {"OtherUsersLinkInAStickyFolder", 01777, 0, kNobody, false, false},
    {"PlayersLinkInAFolderEveryoneWrites", 0777, 0, 0, false, false},
    {"PlayersLinkInAStickyFolder", 01777, 0, 0, false, false},
    {"PlayersLinkInAFolderTheGroupWrites", 02775, 0, 0, false, false},
    {"OtherUsersLinkInAPrivateFolder", 0755, 0, kNobody, false, false},
    {"PlayersLinkInAnotherUsersFolder", 0755, kNobody, 0, false, false},
    {"TrustedLinkToAPlantedOne", 0755, 0, 0, true, false},
};

class PlantedLinkTest : public core_test::ScratchFolderTest,
                        public testing::WithParamInterface<LinkCase> {
 protected:
  PlantedLinkTest() : ScratchFolderTest("planted_links") {}

  void SetUp() override {
    ScratchFolderTest::SetUp();
    if (geteuid() != 0) GTEST_SKIP() << "links and folders of other users need root";
    const LinkCase& c = GetParam();
    fs::create_directories(dir_ / "home");
    fs::create_directories(dir_ / "game");
    fs::create_directories(dir_ / "public");
    ASSERT_EQ(chmod(PathOf("public").c_str(), 0777), 0);
    Write("home/keys", kKeys);
    const fs::path link = dir_ / "game" / "tumbix.hsc";
    if (c.chain) {
      fs::create_symlink(dir_ / "home" / "keys", dir_ / "public" / "planted");
      ASSERT_EQ(lchown(PathOf("public/planted").c_str(), kNobody, kNobody), 0);
      fs::create_symlink(dir_ / "public" / "planted", link);
    } else {
      fs::create_symlink(dir_ / "home" / "keys", link);
    }
    ASSERT_EQ(lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
    ASSERT_EQ(chown(PathOf("game").c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(chmod(PathOf("game").c_str(), c.folderMode), 0);
  }

  static constexpr const char* kKeys = "ssh-ed25519 AAAAC3NzaC1lZDI1NTE5 player@desk\n";
};

TEST_P(PlantedLinkTest, IsFollowedOnlyWhereNobodyElseCouldHavePlantedIt) {
  const LinkCase& c = GetParam();
  const std::string link = PathOf("game/tumbix.hsc");
  for (UINT mode : {kExclusiveRewrite, UINT(OF_CREATE | OF_WRITE)}) {
    SCOPED_TRACE(mode);
    const int result = Rewrite(link, mode, "a new table\n");
    EXPECT_TRUE(fs::is_symlink(link)) << "the link itself was replaced";
    if (c.followed) {
      EXPECT_EQ(result, 0) << OpenFileErrorText(result);
      EXPECT_EQ(Read("home/keys"), "a new table\n");
      Write("home/keys", kKeys);
    } else {
      EXPECT_EQ(result, OF_ERR_UNSAFELINK) << OpenFileErrorText(result);
      EXPECT_EQ(Read("home/keys"), kKeys);
    }
    for (const char* folder : {"game", "home"}) {
      EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / folder), fs::directory_iterator()), 1)
          << "a temporary file was left in " << folder;
    }
  }
  // A probe whether the file may be written or made says the same.
  OFSTRUCT of;
  EXPECT_EQ(OpenFile(link.c_str(), &of, OF_EXIST | OF_WRITE) != HFILE_ERROR, c.followed);
  EXPECT_EQ(Read("home/keys"), kKeys);
}

INSTANTIATE_TEST_SUITE_P(Links, PlantedLinkTest, testing::ValuesIn(kLinks),
                         [](const auto& test) { return std::string(test.param.what); });

TEST(PlantedLinkText, SaysWhyTheLinkIsNotFollowed) {
  EXPECT_STREQ(OpenFileErrorText(OF_ERR_UNSAFELINK),
               "A symbolic link that another user could have put there");
}

// --- Another program replaces the file -----------------------------------------------------------

class RewriteRaceTest : public core_test::ScratchFolderTest {
 protected:
  RewriteRaceTest() : ScratchFolderTest("rewrite_races") {}

  // Replaces tumbix.hsc as an editor or a backup tool does: a copy under another name, renamed
  // over it.
  void ReplaceAsAnotherProgram(const std::string& text) const {
    Write("tumbix.hsc.edit", text);
    fs::rename(PathOf("tumbix.hsc.edit"), PathOf("tumbix.hsc"));
  }
};

// The file is replaced while this game's rewrite is about to be renamed into place, and a second
// game saves the replaced file at that moment (and clears away stale temporary files as it
// does): this game's temporary file is still locked, so it is left alone, and both saves hold.
TEST_F(RewriteRaceTest, SecondGameNeverTakesALiveWritersTemporaryFile) {
  for (const FileStep step : {FileStep::Sync, FileStep::Close, FileStep::Rename}) {
    SCOPED_TRACE(int(step));
    Write("tumbix.hsc", "old table\n");
    bool played = false;
    platform_test::OnFileStep([&](FileStep now) {
      if (now != step || played) return;
      played = true;
      ReplaceAsAnotherProgram("replaced table\n");
      const auto other = ExitCodeWithin(kHangLimit, [this] {
        platform_test::OnFileStep(nullptr);
        return Rewrite(PathOf("tumbix.hsc"), kExclusiveRewrite, "second game's table\n");
      });
      ASSERT_EQ(other, 0) << "the second game's save failed";
    });
    EXPECT_EQ(Rewrite(PathOf("tumbix.hsc"), kExclusiveRewrite, "first game's table\n"), 0)
        << "the first game's temporary file was taken away";
    platform_test::OnFileStep(nullptr);
    EXPECT_TRUE(played);
    EXPECT_EQ(Read("tumbix.hsc"), "first game's table\n");
    EXPECT_EQ(Names(), std::set<std::string>{"tumbix.hsc"});
  }
}

// Two games save again and again while another program keeps replacing the file: every save
// succeeds, the file is always one whole table, and no temporary file is left.
TEST_F(RewriteRaceTest, SavesHoldWhileAnotherProgramKeepsReplacingTheFile) {
  const std::string table(4000, 'x');
  Write("tumbix.hsc", table);
  constexpr int kSaves = 25;
  const pid_t replacer = fork();
  if (replacer == 0) {
    alarm(static_cast<unsigned>(kHangLimit.count()));
    for (;;) {
      const std::string copy = PathOf(".replacer.tmp");
      const int fd = open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0 || write(fd, table.data(), table.size()) != ssize_t(table.size())) _exit(1);
      close(fd);
      rename(copy.c_str(), PathOf("tumbix.hsc").c_str());
      usleep(200);
    }
  }
  ASSERT_GT(replacer, 0);
  std::vector<pid_t> games;
  for (int game = 0; game < 2; ++game) {
    const pid_t child = fork();
    if (child == 0) {
      alarm(static_cast<unsigned>(kHangLimit.count()));
      for (int save = 0; save < kSaves; ++save) {
        const int result = Rewrite(PathOf("tumbix.hsc"), kExclusiveRewrite, table);
        if (result != 0) _exit(10 + save % 100);
      }
      _exit(0);
    }
    ASSERT_GT(child, 0);
    games.push_back(child);
  }
  for (pid_t game : games) {
    int status = 0;
    waitpid(game, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "a game was killed (time limit)";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a save failed";
  }
  kill(replacer, SIGKILL);
  waitpid(replacer, nullptr, 0);
  EXPECT_EQ(Read("tumbix.hsc"), table);
  fs::remove(PathOf(".replacer.tmp"));
  // A save after the storm clears whatever temporary files the killed replacer left.
  EXPECT_EQ(Rewrite(PathOf("tumbix.hsc"), kExclusiveRewrite, table), 0);
  EXPECT_EQ(Names(), std::set<std::string>{"tumbix.hsc"});
}

// A file grown beyond what any reader takes (sparse here, so it takes no disk) is refused
// before its copy is made: the copy could fill the disk.
TEST_F(RewriteRaceTest, FileBeyondTheLimitIsRefusedBeforeItIsCopied) {
  Write("tumbix.hsc", "a table\n");
  for (const std::uintmax_t size :
       {std::uintmax_t(kLargestRewrittenFile) + 1, std::uintmax_t(64) << 20}) {
    SCOPED_TRACE(size);
    fs::resize_file(PathOf("tumbix.hsc"), size);
    for (UINT mode : {kExclusiveRewrite, UINT(OF_READWRITE)}) {
      OFSTRUCT of;
      EXPECT_EQ(OpenFile(PathOf("tumbix.hsc").c_str(), &of, mode), HFILE_ERROR);
      EXPECT_EQ(of.nErrCode, EFBIG);
      EXPECT_EQ(Names(), std::set<std::string>{"tumbix.hsc"});
    }
  }
  fs::resize_file(PathOf("tumbix.hsc"), kLargestRewrittenFile);
  EXPECT_EQ(Rewrite(PathOf("tumbix.hsc"), kExclusiveRewrite, "small again\n"), 0);
}

// --- What a rewrite keeps ------------------------------------------------------------------------

// The value of an extended attribute of `path`, or nothing.
std::optional<std::string> Attribute(const std::string& path, const char* name) {
  std::string value(4096, '\0');
  const ssize_t size = getxattr(path.c_str(), name, value.data(), value.size());
  if (size < 0) return std::nullopt;
  value.resize(std::size_t(size));
  return value;
}

// A file shared with user 1001 through an ACL, with an attribute of its user: both survive
// every kind of rewrite, so the users of the ACL are not locked out.
TEST_F(RewriteRaceTest, RewriteKeepsTheAclAndTheUsersAttributes) {
  Write("tumbix.hsc", "shared table\n");
  // The access ACL as the kernel keeps it: version 2, then (tag, permissions, id) entries:
  // owner rw, user 1001 rw, group r, mask rw, others r.
  struct Entry {
    std::uint16_t tag, permissions;
    std::uint32_t id;
  };
  const std::uint32_t version = 2;
  const Entry entries[] = {
      {0x01, 6, ~0u}, {0x02, 6, 1001}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 4, ~0u}};
  std::string acl(reinterpret_cast<const char*>(&version), sizeof version);
  for (const Entry& entry : entries)
    acl.append(reinterpret_cast<const char*>(&entry), sizeof entry);
  const std::string path = PathOf("tumbix.hsc");
  if (setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
    GTEST_SKIP() << "the test folder's file system keeps no ACLs: " << std::strerror(errno);
  ASSERT_EQ(setxattr(path.c_str(), "user.tumbix.note", "shared by hand", 14, 0), 0);
  const auto keptAcl = Attribute(path, "system.posix_acl_access");
  ASSERT_TRUE(keptAcl.has_value());
  for (UINT mode :
       {kExclusiveRewrite, UINT(OF_CREATE | OF_WRITE), UINT(OF_CREATE | OF_SHARE_EXCLUSIVE)}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(Rewrite(path, mode, "rewritten\n"), 0);
    EXPECT_EQ(Attribute(path, "system.posix_acl_access"), keptAcl);
    EXPECT_EQ(Attribute(path, "user.tumbix.note"), "shared by hand");
  }
  EXPECT_EQ(Read("tumbix.hsc"), "rewritten\n");
}

// --- A file system without locks --------------------------------------------------------------

class LockFileTest : public RewriteRaceTest {
 protected:
  void SetUp() override {
    RewriteRaceTest::SetUp();
    platform_test::SetRecordLocksMissing(true);
  }
  // Adds one to the number the file holds, read and written under the exclusive rewrite.
  int Increment() const {
    OFSTRUCT of;
    const HFILE file = OpenFile(PathOf("count").c_str(), &of, kExclusiveRewrite);
    if (file == HFILE_ERROR) return of.nErrCode;
    char text[32] = {};
    const UINT got = _lread(file, text, sizeof text - 1);
    if (got == UINT(HFILE_ERROR)) return EIO;
    const std::string next = std::to_string(std::atoi(text) + 1);
    if (_llseek(file, 0, 0) != 0 || _lwrite(file, next.data(), UINT(next.size())) != next.size() ||
        _lwrite(file, "", 0) != 0)
      return EIO;
    return _lclose(file) == 0 ? 0 : errno;
  }
};

// Games in several processes count up one file at once: the lock file beside it keeps them
// apart as the record lock would, so no count is lost, and it is gone after each rewrite.
TEST_F(LockFileTest, KeepsWritersApartWhereTheFileSystemHasNoLocks) {
  Write("count", "0");
  bool held = false;
  platform_test::OnFileStep([&](FileStep step) {
    if (step == FileStep::Rename) held = fs::exists(PathOf(".count.lock"));
  });
  ASSERT_EQ(Increment(), 0);
  EXPECT_TRUE(held) << "no lock file while the rewrite went on";
  platform_test::OnFileStep(nullptr);
  constexpr int kGames = 4, kEach = 10;
  std::vector<pid_t> games;
  for (int game = 0; game < kGames; ++game) {
    const pid_t child = fork();
    if (child == 0) {
      alarm(static_cast<unsigned>(kHangLimit.count()));
      for (int i = 0; i < kEach; ++i) {
        if (Increment() != 0) _exit(1);
      }
      _exit(0);
    }
    ASSERT_GT(child, 0);
    games.push_back(child);
  }
  for (pid_t game : games) {
    int status = 0;
    waitpid(game, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a game's count failed";
  }
  EXPECT_EQ(Read("count"), std::to_string(1 + kGames * kEach));
  EXPECT_EQ(Names(), std::set<std::string>{"count"});
}

// A lock file another writer holds keeps this one out for the wait; one older than the stated
// time was left by a killed writer and is removed.
TEST_F(LockFileTest, HeldLockFileWaitsAndAStaleOneIsRemoved) {
  Write("count", "5");
  Write(".count.lock", "4242\n");
  platform_test::SetLockWait(200);
  EXPECT_EQ(Increment(), OF_ERR_LOCKED);
  EXPECT_EQ(Read("count"), "5");
  EXPECT_TRUE(fs::exists(PathOf(".count.lock")));
  fs::last_write_time(
      PathOf(".count.lock"),
      fs::file_time_type::clock::now() - std::chrono::seconds(os::kStaleLockFileSeconds + 5));
  EXPECT_EQ(Increment(), 0);
  EXPECT_EQ(Read("count"), "6");
  EXPECT_EQ(Names(), std::set<std::string>{"count"});
}

// --- A writer killed around the rename
// ------------------------------------------------------------

std::string StepName(FileStep step) {
  const char* const names[] = {"Owner", "Mode", "Sync", "Close", "Rename", "Renamed"};
  return names[int(step)];
}

class KilledWriterTest : public core_test::ScratchFolderTest,
                         public testing::WithParamInterface<FileStep> {
 protected:
  KilledWriterTest() : ScratchFolderTest("killed_writers") {}
};

// The writer dies at the step; the file is then the old one or the new one, whole, and the next
// game's save succeeds and clears the temporary file the dead writer left.
TEST_P(KilledWriterTest, LeavesTheOldFileOrTheNewAndTheNextSaveHolds) {
  Write("tumbix.hsc", "old table\n");
  const FileStep step = GetParam();
  const auto killed = ExitCodeWithin(kHangLimit, [this, step] {
    platform_test::OnFileStep([step](FileStep now) {
      if (now == step) kill(getpid(), SIGKILL);
    });
    Rewrite(PathOf("tumbix.hsc"), kExclusiveRewrite, "new table\n");
    return 0;
  });
  ASSERT_EQ(killed, -1) << "the writer was not killed at the step";
  const std::string left = Read("tumbix.hsc");
  EXPECT_TRUE(left == "old table\n" || left == "new table\n") << left;
  EXPECT_EQ(left, step == FileStep::Renamed ? "new table\n" : "old table\n");
  EXPECT_EQ(Rewrite(PathOf("tumbix.hsc"), kExclusiveRewrite, "next table\n"), 0);
  EXPECT_EQ(Read("tumbix.hsc"), "next table\n");
  EXPECT_EQ(Names(), std::set<std::string>{"tumbix.hsc"});
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledWriterTest,
                         testing::Values(FileStep::Sync, FileStep::Close, FileStep::Rename,
                                         FileStep::Renamed),
                         [](const auto& test) { return StepName(test.param); });

}  // namespace
