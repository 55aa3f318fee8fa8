// SPDX-License-Identifier: GPL-3.0-or-later
// Files through open-file records: full paths, existence, reopening, and rewrites that replace
// the old file only when they succeeded.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/platform.h"
#include "platform/test_hooks/test_hooks.h"
#include "platform/tests/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Each test works on files inside the scratch folder, where `Write` and `Read` go to a file by its
// name, past the open-file records. That lets a test compare what a handle has been given with
// what another reader would find at the same moment.
class FileTest : public core_test::ScratchFolderTest {
 protected:
  FileTest() : ScratchFolderTest("core_files") {}
};

TEST_F(FileTest, RewriteReplacesTheFileOnlyWhenClosed) {
  Write("tumbix.hsc", "old contents");
  OFSTRUCT of;
  HFILE f = OpenFile(PathOf("tumbix.hsc").c_str(), &of, OF_CREATE | OF_WRITE);
  ASSERT_NE(f, HFILE_ERROR);
  EXPECT_EQ(_lwrite(f, "new", 3), 3u);
  // Read by name while the handle is still open: the three bytes written so far must not show
  // under the file's own name.
  EXPECT_EQ(Read("tumbix.hsc"), "old contents");
  EXPECT_EQ(_lclose(f), 0);
  EXPECT_EQ(Read("tumbix.hsc"), "new");
  // A count of one shows that the rewrite left no second file beside the target.
  EXPECT_EQ(FileCount(), 1);
}

TEST_F(FileTest, RewriteThatFailsMidwayKeepsTheOldFileByteForByte) {
  std::string old = "line one\r\nline two\r\n";
  Write("tumbix.hsc", old);
  OFSTRUCT of;
  HFILE f = OpenFile(PathOf("tumbix.hsc").c_str(), &of, OF_CREATE | OF_WRITE);
  ASSERT_NE(f, HFILE_ERROR);
  // Five bytes may still be written: "abc" takes three, so the seven of "defghij" exceed the two
  // that remain and the whole call reports failure.
  platform_test::FailWritesAfter(5);
  EXPECT_EQ(_lwrite(f, "abc", 3), 3u);
  EXPECT_EQ(_lwrite(f, "defghij", 7), UINT(HFILE_ERROR));
  EXPECT_EQ(_lwrite(f, "k", 1), UINT(HFILE_ERROR));  // the file stays failed
  // The close must report the earlier failure too, and must not put the partial text in place of
  // the old file.
  EXPECT_EQ(_lclose(f), HFILE_ERROR);
  EXPECT_EQ(Read("tumbix.hsc"), old);
  EXPECT_EQ(FileCount(), 1);
}

TEST_F(FileTest, WriteWithoutCreateChangesACopyOfTheOldContents) {
  Write("a.fig", "0123456789");
  OFSTRUCT of;
  // Without OF_CREATE the rewrite starts from the old contents, so bytes that are not overwritten
  // survive the close.
  HFILE f = OpenFile(PathOf("a.fig").c_str(), &of, OF_READWRITE);
  ASSERT_NE(f, HFILE_ERROR);
  EXPECT_EQ(_llseek(f, 4, 0), 4);
  EXPECT_EQ(_lwrite(f, "xy", 2), 2u);
  char rest[8] = {};
  // Reading and writing share one position: the seek to 4 and two bytes written leave it at 6, so
  // only four of the seven bytes asked for remain. The zeroed buffer supplies the terminator.
  EXPECT_EQ(_lread(f, rest, 7), 4u);
  EXPECT_STREQ(rest, "6789");
  // Origin 2 counts from the end; 10 shows that overwriting in the middle did not change the
  // length.
  EXPECT_EQ(_llseek(f, 0, 2), 10);
  EXPECT_EQ(_lclose(f), 0);
  EXPECT_EQ(Read("a.fig"), "0123xy6789");
}

TEST_F(FileTest, NewFileIsCreatedOnClose) {
  OFSTRUCT of;
  HFILE f = OpenFile(PathOf("new.fig").c_str(), &of, OF_CREATE);
  ASSERT_NE(f, HFILE_ERROR);
  EXPECT_FALSE(fs::exists(PathOf("new.fig")));
  _lwrite(f, "x", 1);
  EXPECT_EQ(_lclose(f), 0);
  EXPECT_EQ(Read("new.fig"), "x");
  // A missing parent folder is reported by the open itself, before the caller has written
  // anything.
  EXPECT_EQ(OpenFile(PathOf("none/new.fig").c_str(), &of, OF_CREATE), HFILE_ERROR);
}

TEST_F(FileTest, ExistParseAndReopenUseTheFullPath) {
  Write("tumbix.fig", "figures");
  std::string cwd = fs::current_path().string();
  // The current directory belongs to the whole process, so it is put back right after the open and
  // before any check.
  fs::current_path(dir_);
  OFSTRUCT of;
  HFILE exists = OpenFile("tumbix.fig", &of, OF_EXIST);
  fs::current_path(cwd);
  EXPECT_NE(exists, HFILE_ERROR);
  EXPECT_EQ(std::string(of.szPathName), PathOf("tumbix.fig"));
  // Reopening from the record works wherever the program now stands.
  HFILE f = OpenFile(nullptr, &of, OF_REOPEN | OF_READ);
  ASSERT_NE(f, HFILE_ERROR);
  char buffer[16] = {};
  EXPECT_EQ(_lread(f, buffer, sizeof buffer - 1), 7u);
  EXPECT_STREQ(buffer, "figures");
  EXPECT_EQ(_lclose(f), 0);
  // Parsing only fills the record; the file need not exist.
  OFSTRUCT parsed;
  // Success here is 0, not a handle to close. The folder "sub" is never made, so "sub/.." has to
  // be resolved from the text of the path alone.
  EXPECT_EQ(OpenFile(PathOf("sub/../other.fig").c_str(), &parsed, OF_PARSE), 0);
  EXPECT_EQ(std::string(parsed.szPathName), PathOf("other.fig"));
  EXPECT_FALSE(fs::exists(PathOf("other.fig")));
}

// What the save dialog asks before it takes a name: can the file be written, else can it be
// created; neither question changes a file that is there.
TEST_F(FileTest, ExistWithWriteOrCreateProbesWithoutChangingAnything) {
  Write("kept.fig", "figures");
  Write("locked.fig", "locked");
  fs::permissions(PathOf("locked.fig"), fs::perms::owner_read);
  fs::create_directories(PathOf("folder"));
  OFSTRUCT of;
  EXPECT_NE(OpenFile(PathOf("kept.fig").c_str(), &of, OF_EXIST | OF_WRITE), HFILE_ERROR);
  EXPECT_NE(OpenFile(PathOf("kept.fig").c_str(), &of, OF_EXIST | OF_CREATE), HFILE_ERROR);
  EXPECT_EQ(Read("kept.fig"), "figures");
  if (geteuid() != 0) {  // root may write anything
    EXPECT_NE(OpenFile(PathOf("locked.fig").c_str(), &of, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(OpenFile(PathOf("locked.fig").c_str(), &of, OF_EXIST | OF_WRITE), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, EACCES);
  }
  EXPECT_EQ(Read("locked.fig"), "locked");
  EXPECT_EQ(OpenFile(PathOf("new.fig").c_str(), &of, OF_EXIST | OF_WRITE), HFILE_ERROR);
  EXPECT_FALSE(fs::exists(PathOf("new.fig")));
  // Asking with OF_CREATE does leave a trace when the name is free: an empty file stays behind,
  // whereas OF_WRITE just before it created nothing.
  EXPECT_NE(OpenFile(PathOf("new.fig").c_str(), &of, OF_EXIST | OF_CREATE), HFILE_ERROR);
  EXPECT_TRUE(fs::exists(PathOf("new.fig")));
  EXPECT_EQ(Read("new.fig"), "");
  EXPECT_EQ(OpenFile(PathOf("none/new.fig").c_str(), &of, OF_EXIST | OF_CREATE), HFILE_ERROR);
  // A directory is no file, whatever is asked.
  for (UINT mode : {OF_EXIST, OF_EXIST | OF_WRITE, OF_EXIST | OF_CREATE}) {
    EXPECT_EQ(OpenFile(PathOf("folder").c_str(), &of, mode), HFILE_ERROR) << mode;
    EXPECT_EQ(of.nErrCode, EISDIR) << mode;
  }
  fs::permissions(PathOf("locked.fig"), fs::perms::owner_all);
}

TEST_F(FileTest, MissingFileGivesAnErrorWithItsCode) {
  OFSTRUCT of;
  EXPECT_EQ(OpenFile(PathOf("missing.fig").c_str(), &of, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, ENOENT);
  EXPECT_EQ(OpenFile(PathOf("missing.fig").c_str(), &of, OF_READ), HFILE_ERROR);
  // OF_WRITE alone needs an existing file; only OF_CREATE may bring one into being.
  EXPECT_EQ(OpenFile(PathOf("missing.fig").c_str(), &of, OF_WRITE), HFILE_ERROR);
  EXPECT_FALSE(fs::exists(PathOf("missing.fig")));
  EXPECT_EQ(FileCount(), 0);
}

TEST_F(FileTest, HandlesThatWereNeverOpenedAreRefused) {
  EXPECT_EQ(_lclose(0), HFILE_ERROR);  // never the program's standard input
  char c;
  EXPECT_EQ(_lread(12345, &c, 1), UINT(HFILE_ERROR));
  Write("r.txt", "r");
  OFSTRUCT of;
  HFILE f = OpenFile(PathOf("r.txt").c_str(), &of, OF_READ);
  EXPECT_EQ(_lwrite(f, "w", 1), UINT(HFILE_ERROR));  // opened for reading only
  // A write refused because of the open mode does not spoil the handle: its close still succeeds,
  // unlike the close after a write that failed midway.
  EXPECT_EQ(_lclose(f), 0);
  EXPECT_EQ(_lclose(f), HFILE_ERROR);
}

TEST_F(FileTest, RewriteThroughALinkReplacesTheFileAndKeepsTheLink) {
  Write("real.hsc", "old");
  fs::create_symlink(PathOf("real.hsc"), PathOf("link.hsc"));
  OFSTRUCT of;
  HFILE f = OpenFile(PathOf("link.hsc").c_str(), &of, OF_CREATE | OF_WRITE);
  _lwrite(f, "new", 3);
  ASSERT_EQ(_lclose(f), 0);
  // A rename onto the link's own name would turn it into a regular file and leave real.hsc old, so
  // the replacement has to happen at the link's target.
  EXPECT_TRUE(fs::is_symlink(PathOf("link.hsc")));
  EXPECT_EQ(Read("real.hsc"), "new");
}

TEST_F(FileTest, ModuleFileNameIsTheRunningProgramUnlessATestSetsIt) {
  char buffer[4096];
  int n = GetModuleFileName(ProgramInstance(), buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, std::size_t(n)), fs::read_symlink("/proc/self/exe").string());
  platform_test::SetModulePath("/opt/tumbix/tumbix");
  char small[5];
  // Five bytes hold four characters and the terminator, so "/opt/tumbix/tumbix" is cut to "/opt"
  // and the result counts the characters copied, not the full length.
  EXPECT_EQ(GetModuleFileName(nullptr, small, sizeof small), 4);
  EXPECT_STREQ(small, "/opt");
}

}  // namespace
