// SPDX-License-Identifier: GPL-3.0-or-later
// Rewrites that several programs make of one file: the exclusive open locks the file against
// the others (waiting for them within a time limit), reads what the last writer left, and
// clears away the temporary files of writers that were killed; and every rewrite keeps the
// file's owner (where the writer may give it), group and mode, or fails.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/platform.h"
#include "platform/test_hooks/test_hooks.h"
#include "platform/tests/scratch_folder.h"
#include "tests/support/lock_holder.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT kExclusiveRewrite = OF_READWRITE | OF_SHARE_EXCLUSIVE;

class FileLockTest : public core_test::ScratchFolderTest {
 protected:
  FileLockTest() : ScratchFolderTest("core_file_locks") {}

  // Reads the whole file through a handle.
  static std::string ReadAll(HFILE file) {
    std::string text;
    char chunk[256];
    for (UINT got; (got = _lread(file, chunk, sizeof chunk)) != 0 && got != UINT(HFILE_ERROR);)
      text.append(chunk, got);
    return text;
  }
  // Replaces the whole content of a file opened for a rewrite.
  static bool Replace(HFILE file, const std::string& text) {
    return _llseek(file, 0, 0) == 0 &&
           _lwrite(file, text.data(), UINT(text.size())) == text.size() &&
           _lwrite(file, "", 0) == 0;
  }
};

TEST_F(FileLockTest, ExclusiveRewriteReadsTheFileAndReplacesItOnClose) {
  Write("tumbix.hsc", "the old table, rather long\n");
  OFSTRUCT of;
  const HFILE file = OpenFile(PathOf("tumbix.hsc").c_str(), &of, kExclusiveRewrite);
  ASSERT_NE(file, HFILE_ERROR) << OpenFileErrorText(of.nErrCode);
  EXPECT_EQ(ReadAll(file), "the old table, rather long\n");
  ASSERT_TRUE(Replace(file, "new\n"));
  EXPECT_EQ(Read("tumbix.hsc"), "the old table, rather long\n");
  EXPECT_FALSE(LockFreeForOthers(PathOf("tumbix.hsc")));
  ASSERT_EQ(_lclose(file), 0);
  EXPECT_EQ(Read("tumbix.hsc"), "new\n");
  EXPECT_TRUE(LockFreeForOthers(PathOf("tumbix.hsc")));
  EXPECT_EQ(Names(), std::set<std::string>{"tumbix.hsc"});
}

// Another game holds the file all the time: the open gives up after the wait, says why, and
// the file stays as it was.
TEST_F(FileLockTest, LockHeldByAnotherProgramFailsTheOpenAfterTheWait) {
  Write("tumbix.hsc", "theirs");
  LockHolder other(PathOf("tumbix.hsc"));
  ASSERT_TRUE(other.Held());
  platform_test::SetLockWait(200);
  const auto start = std::chrono::steady_clock::now();
  OFSTRUCT of;
  EXPECT_EQ(OpenFile(PathOf("tumbix.hsc").c_str(), &of, kExclusiveRewrite), HFILE_ERROR);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
  EXPECT_EQ(of.nErrCode, OF_ERR_LOCKED);
  EXPECT_STREQ(OpenFileErrorText(of.nErrCode), "In use by another program");
  EXPECT_EQ(Read("tumbix.hsc"), "theirs");
  EXPECT_EQ(Names(), std::set<std::string>{"tumbix.hsc"});
}

TEST_F(FileLockTest, OpenWaitsForTheOtherProgramAndThenReadsWhatItLeft) {
  Write("tumbix.hsc", "before");
  LockHolder other(PathOf("tumbix.hsc"));
  ASSERT_TRUE(other.Held());
  // The other program writes its table in place and lets go, while this one waits.
  std::thread letGo([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    Write("tumbix.hsc", "after the other game");
    other.Release();
  });
  OFSTRUCT of;
  const HFILE file = OpenFile(PathOf("tumbix.hsc").c_str(), &of, kExclusiveRewrite);
  letGo.join();
  ASSERT_NE(file, HFILE_ERROR) << OpenFileErrorText(of.nErrCode);
  EXPECT_EQ(ReadAll(file), "after the other game");
  EXPECT_EQ(DiscardFile(file), 0);
  EXPECT_EQ(Read("tumbix.hsc"), "after the other game");
  EXPECT_EQ(Names(), std::set<std::string>{"tumbix.hsc"});
}

TEST_F(FileLockTest, DiscardedRewriteLeavesTheFileAndNoTemporary) {
  Write("tumbix.hsc", "kept");
  OFSTRUCT of;
  const HFILE file = OpenFile(PathOf("tumbix.hsc").c_str(), &of, kExclusiveRewrite);
  ASSERT_NE(file, HFILE_ERROR);
  ASSERT_TRUE(Replace(file, "never"));
  EXPECT_EQ(DiscardFile(file), 0);
  EXPECT_EQ(Read("tumbix.hsc"), "kept");
  EXPECT_EQ(Names(), std::set<std::string>{"tumbix.hsc"});
  EXPECT_TRUE(LockFreeForOthers(PathOf("tumbix.hsc")));
}

// Temporary files of writers killed before they renamed go; those of a live writer (locked),
// and files of other names, stay.
TEST_F(FileLockTest, StaleTemporariesAreRemovedUnderTheLock) {
  Write("tumbix.hsc", "table");
  Write(".tumbix.hsc.0123456789abcdef", "left by a killed game");
  Write(".tumbix.hsc.fedcba9876543210", "being written by a live game");
  Write(".tumbix.hsc.0123", "not ours: too short");
  Write(".tumbix.hsc.backup", "not ours");
  Write(".other.hsc.0123456789abcdef", "another file's");
  LockHolder live(PathOf(".tumbix.hsc.fedcba9876543210"));
  ASSERT_TRUE(live.Held());
  OFSTRUCT of;
  const HFILE file = OpenFile(PathOf("tumbix.hsc").c_str(), &of, kExclusiveRewrite);
  ASSERT_NE(file, HFILE_ERROR);
  ASSERT_EQ(_lclose(file), 0);
  EXPECT_EQ(Names(),
            (std::set<std::string>{"tumbix.hsc", ".tumbix.hsc.fedcba9876543210", ".tumbix.hsc.0123",
                                   ".tumbix.hsc.backup", ".other.hsc.0123456789abcdef"}));
}

TEST_F(FileLockTest, MissingFileIsCreatedWithoutALockOnlyWhenAskedTo) {
  OFSTRUCT of;
  EXPECT_EQ(OpenFile(PathOf("tumbix.hsc").c_str(), &of, kExclusiveRewrite), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, ENOENT);
  const HFILE file = OpenFile(PathOf("tumbix.hsc").c_str(), &of, OF_CREATE | OF_SHARE_EXCLUSIVE);
  ASSERT_NE(file, HFILE_ERROR);
  ASSERT_EQ(_lwrite(file, "new", 3), 3u);
  ASSERT_EQ(_lclose(file), 0);
  EXPECT_EQ(Read("tumbix.hsc"), "new");
}

// A shared file: owner 1001, group 2000, mode 0664 (writable by the group).
class OwnershipTest : public FileLockTest {
 protected:
  void SetUp() override {
    FileLockTest::SetUp();
    if (geteuid() != 0) GTEST_SKIP() << "giving files to other users needs root";
    fs::permissions(dir_, fs::perms::all);  // the other user writes beside the file too
    Write("tumbix.hsc", "shared table");
    ASSERT_EQ(chown(PathOf("tumbix.hsc").c_str(), 1001, 2000), 0);
    ASSERT_EQ(chmod(PathOf("tumbix.hsc").c_str(), 0664), 0);
  }

  struct stat Stat() const {
    struct stat info;
    EXPECT_EQ(stat(PathOf("tumbix.hsc").c_str(), &info), 0);
    return info;
  }

  // Rewrites the file; gives 0 on success, else the errno of the failure.
  int Rewrite(UINT mode) {
    OFSTRUCT of;
    const HFILE file = OpenFile(PathOf("tumbix.hsc").c_str(), &of, mode);
    if (file == HFILE_ERROR) return of.nErrCode;
    if (!Replace(file, "rewritten table")) return errno;
    return _lclose(file) == 0 ? 0 : errno;
  }
};

TEST_F(OwnershipTest, RewriteKeepsOwnerGroupAndMode) {
  for (UINT mode : {UINT(OF_CREATE | OF_WRITE), kExclusiveRewrite}) {
    ASSERT_EQ(Rewrite(mode), 0) << mode;
    const struct stat info = Stat();
    EXPECT_EQ(info.st_uid, 1001u) << mode;
    EXPECT_EQ(info.st_gid, 2000u) << mode;
    EXPECT_EQ(info.st_mode & 07777, 0664u) << mode;
  }
  EXPECT_EQ(Read("tumbix.hsc"), "rewritten table");
}

// User 1002 of group 2000 may not give the file to user 1001; it keeps group and mode, so the
// group may still write it.
TEST_F(OwnershipTest, AnotherUserOfTheGroupKeepsGroupAndMode) {
  const auto result = ExitCodeWithin(kHangLimit, [this] {
    const gid_t groups[] = {2000};
    if (setgroups(1, groups) != 0 || setgid(1002) != 0 || setuid(1002) != 0) return 100;
    return Rewrite(kExclusiveRewrite);
  });
  ASSERT_TRUE(result.has_value()) << "the other user's game did not end";
  ASSERT_EQ(*result, 0) << std::strerror(*result);
  const struct stat info = Stat();
  EXPECT_EQ(info.st_gid, 2000u);
  EXPECT_EQ(info.st_mode & 07777, 0664u);
  EXPECT_EQ(Read("tumbix.hsc"), "rewritten table");
}

// A step that fails fails the rewrite with its reason, and leaves the old file and nothing else.
struct StepCase {
  platform_test::FileStep step;
  int error;
  const char* what;
};

class FailedStepTest : public OwnershipTest, public testing::WithParamInterface<StepCase> {};

TEST_P(FailedStepTest, FailsTheRewriteAndKeepsTheOldFile) {
  for (UINT mode : {UINT(OF_CREATE | OF_WRITE), kExclusiveRewrite}) {
    platform_test::FailFileStep(GetParam().step, GetParam().error);
    EXPECT_EQ(Rewrite(mode), GetParam().error) << mode;
    EXPECT_EQ(Read("tumbix.hsc"), "shared table");
    EXPECT_EQ(Names(), std::set<std::string>{"tumbix.hsc"});
    EXPECT_EQ(Stat().st_uid, 1001u);
    EXPECT_TRUE(LockFreeForOthers(PathOf("tumbix.hsc")));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FailedStepTest,
    testing::Values(StepCase{platform_test::FileStep::Owner, EPERM, "owner"},
                    StepCase{platform_test::FileStep::Mode, EPERM, "mode"},
                    StepCase{platform_test::FileStep::Sync, EIO, "sync"},
                    StepCase{platform_test::FileStep::Close, EDQUOT, "close"},
                    StepCase{platform_test::FileStep::Rename, EXDEV, "rename"}),
    [](const testing::TestParamInfo<StepCase>& test) { return std::string(test.param.what); });

}  // namespace
