// SPDX-License-Identifier: GPL-3.0-or-later
// Files made to hurt the readers: a FIFO that no one writes, a directory, devices, files far
// larger than any reader takes (sparse, so they take no disk), and paths longer than any fixed
// buffer. Every reader must answer at once with its failure; each case runs in a child process
// with a time limit, so a reader that hangs or grows without bound fails the test clearly.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "os/help_file.h"
#include "platform/platform.h"
#include "platform/test_hooks/test_hooks.h"
#include "tests/support/time_limit.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kGiB = std::uint64_t(1) << 30;

// Writes `contents` to `path` and then makes the file `size` bytes long: the rest is a hole.
void WriteSparse(const std::string& path, const std::string& contents, std::uint64_t size) {
  std::ofstream(path, std::ios::binary) << contents;
  ASSERT_EQ(truncate(path.c_str(), off_t(size)), 0) << std::strerror(errno);
}

class HostileFiles : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) / ("hostile_files_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "directory");
    ASSERT_EQ(mkfifo(PathOf("fifo").c_str(), 0600), 0) << std::strerror(errno);
    fs::create_symlink(PathOf("fifo"), PathOf("link-to-fifo"));
    platform_test::Reset();
  }
  void TearDown() override {
    platform_test::Reset();
    fs::remove_all(dir_);
  }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  // The files in the directory, to see that no temporary file is left behind.
  int FileCount() const {
    return int(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }

  fs::path dir_;
};

// What no reader may open, and the error code OpenFile gives for it. A name beginning with '/'
// is a path of the system, any other one lies in the test's directory.
struct NotAFile {
  const char* name;
  int error;
};

const NotAFile kNotFiles[] = {
    {"fifo", OF_ERR_NOTREGULAR},      {"link-to-fifo", OF_ERR_NOTREGULAR}, {"directory", EISDIR},
    {"/dev/zero", OF_ERR_NOTREGULAR}, {"/dev/null", OF_ERR_NOTREGULAR},
};

// Every way of opening fails at once with the reason, and a rewrite leaves nothing behind.
TEST_F(HostileFiles, OpenFileOpensOnlyRegularFiles) {
  const UINT modes[] = {OF_READ, OF_EXIST, OF_READWRITE, OF_CREATE | OF_WRITE};
  for (const NotAFile& file : kNotFiles) {
    const std::string path = file.name[0] == '/' ? file.name : PathOf(file.name);
    for (UINT mode : modes) {
      SCOPED_TRACE(path + " with mode " + std::to_string(mode));
      auto code = ExitCodeWithin(kHangLimit, [&] {
        OFSTRUCT record;
        if (OpenFile(path.c_str(), &record, mode) != HFILE_ERROR) return 255;
        return record.nErrCode == file.error ? 0 : 254;
      });
      ASSERT_TRUE(code.has_value()) << "OpenFile hangs";
      EXPECT_EQ(*code, 0) << "255: it opened; 254: another error code";
    }
  }
  EXPECT_EQ(FileCount(), 3);
  EXPECT_TRUE(fs::is_fifo(PathOf("fifo")));
  EXPECT_STREQ(OpenFileErrorText(OF_ERR_NOTREGULAR), "Not a regular file");
  EXPECT_STREQ(OpenFileErrorText(EISDIR), std::strerror(EISDIR));
}

// A size is never cut to the low 32 bits: a file of 4 GiB + 2937 bytes is no file of 2937.
TEST_F(HostileFiles, SizesBeyondLongAreErrorsNotTheirLowBits) {
  struct Case {
    std::uint64_t size;
    LONG end;  // what _llseek to the end gives
  };
  const Case cases[] = {
      {4 * kGiB + 2937, HFILE_ERROR},
      {2 * kGiB, HFILE_ERROR},
      {2 * kGiB - 1, LONG(2 * kGiB - 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    WriteSparse(PathOf("huge.fig"), "1 0x1 0x1 0x1 0x1 5 5 5 5 REDBLOCK LAST\n", c.size);
    OFSTRUCT record;
    HFILE file = OpenFile(PathOf("huge.fig").c_str(), &record, OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    errno = 0;
    EXPECT_EQ(_llseek(file, 0, 2), c.end);
    if (c.end == HFILE_ERROR) {
      EXPECT_EQ(errno, EFBIG);
    }
    EXPECT_EQ(_lclose(file), 0);
  }
}

// The settings reader gives the default for what is no settings file, a FIFO and /dev/zero
// included, and for a file larger than any settings file, though it begins with the key.
TEST_F(HostileFiles, SettingsReaderGivesTheDefaultForWhatIsNoSettingsFile) {
  const std::string settings = "[tumbix]\nfigures=found.fig\n";
  std::ofstream(PathOf("tumbix.ini"), std::ios::binary) << settings;
  WriteSparse(PathOf("huge.ini"), settings, 4 * kGiB + 2937);
  struct Case {
    std::string path;
    const char* value;
  };
  const Case cases[] = {
      {PathOf("tumbix.ini"), "found.fig"},  // the same text in a file of its size is read
      {PathOf("huge.ini"), "default.fig"},  {PathOf("fifo"), "default.fig"},
      {PathOf("directory"), "default.fig"}, {"/dev/zero", "default.fig"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto code = ExitCodeWithin(kHangLimit, [&] {
      char value[64];
      GetPrivateProfileString("tumbix", "figures", "default.fig", value, sizeof value,
                              c.path.c_str());
      return std::strcmp(value, c.value) == 0 ? 0 : 1;
    });
    ASSERT_TRUE(code.has_value()) << "the settings reader hangs";
    EXPECT_EQ(*code, 0);
  }
}

// The help reader refuses what is no help file and a file larger than it takes, at once.
TEST_F(HostileFiles, HelpReaderRefusesWhatIsNoHelpFile) {
  const std::string help = "@256 Playing\nThe game.\n";
  std::ofstream(PathOf("tumbix.hlp"), std::ios::binary) << help;
  WriteSparse(PathOf("big.hlp"), help, 4 * 1024 * 1024 + 1);
  WriteSparse(PathOf("huge.hlp"), help, 4 * kGiB + 2937);
  struct Case {
    std::string path;
    bool read;
  };
  const Case cases[] = {
      {PathOf("tumbix.hlp"), true}, {PathOf("big.hlp"), false},   {PathOf("huge.hlp"), false},
      {PathOf("fifo"), false},      {PathOf("directory"), false}, {"/dev/zero", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto code = ExitCodeWithin(kHangLimit, [&] {
      std::optional<HelpFile> file = ReadHelpFile(c.path);
      if (!file) return 0;
      return file->FindContext(256) != nullptr ? 1 : 2;
    });
    ASSERT_TRUE(code.has_value()) << "the help reader hangs";
    EXPECT_EQ(*code, c.read ? 1 : 0);
  }
}

// Directories nested under `base` until the path is at least `length` bytes long; gives the
// path of the deepest. Made a step at a time, as no single call takes such a path.
std::string MakeDeepDirectory(const fs::path& base, std::size_t length) {
  const fs::path start = fs::current_path();
  fs::current_path(base);
  std::string path = base.string();
  const std::string step(200, 'd');
  while (path.size() < length) {
    if (mkdir(step.c_str(), 0700) != 0 || chdir(step.c_str()) != 0) break;
    path += "/" + step;
  }
  fs::current_path(start);
  return path;
}

// Paths have no length limit: beyond the record's buffer and beyond what the system takes in
// one call, a file is read, rewritten and reopened by its whole path, and by a relative name
// from a current directory that deep.
TEST_F(HostileFiles, LongPathsWork) {
  for (std::size_t length : {std::size_t(1500), std::size_t(PATH_MAX + 500)}) {
    SCOPED_TRACE(length);
    const std::string deep = MakeDeepDirectory(dir_, length);
    ASSERT_GE(deep.size(), length);
    const std::string path = deep + "/tumbix.fig";

    OFSTRUCT record;
    ASSERT_EQ(OpenFile(path.c_str(), &record, OF_PARSE), 0);
    EXPECT_EQ(record.path, path);
    EXPECT_EQ(std::strlen(record.szPathName), std::size_t(OFS_MAXPATHNAME - 1));
    HFILE file = OpenFile(nullptr, &record, OF_REOPEN | OF_CREATE);
    ASSERT_NE(file, HFILE_ERROR) << std::strerror(record.nErrCode);
    EXPECT_EQ(_lwrite(file, "figures", 7), 7u);
    EXPECT_EQ(_lclose(file), 0);

    EXPECT_NE(OpenFile(path.c_str(), &record, OF_EXIST), HFILE_ERROR);
    file = OpenFile(nullptr, &record, OF_REOPEN | OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    char buffer[8] = {};
    EXPECT_EQ(_lread(file, buffer, 7), 7u);
    EXPECT_STREQ(buffer, "figures");
    EXPECT_EQ(_lclose(file), 0);

    // A relative name from a current directory that deep.
    const fs::path start = fs::current_path();
    std::string step = deep.substr(dir_.string().size() + 1);
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    for (std::size_t begin = 0; begin < step.size();) {
      std::size_t end = std::min(step.find('/', begin), step.size());
      ASSERT_EQ(chdir(step.substr(begin, end - begin).c_str()), 0);
      begin = end + 1;
    }
    OFSTRUCT relative;
    file = OpenFile("tumbix.fig", &relative, OF_READ);
    fs::current_path(start);
    ASSERT_NE(file, HFILE_ERROR) << std::strerror(relative.nErrCode);
    EXPECT_EQ(_lclose(file), 0);

    // A rewrite through the kept path, from another current directory.
    file = OpenFile(nullptr, &record, OF_REOPEN | OF_READWRITE);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_llseek(file, 0, 2), 7);
    EXPECT_EQ(_lwrite(file, "!", 1), 1u);
    EXPECT_EQ(_lclose(file), 0);
    file = OpenFile(path.c_str(), &record, OF_READ);
    EXPECT_EQ(_llseek(file, 0, 2), 8);
    EXPECT_EQ(_lclose(file), 0);
    ASSERT_EQ(std::system(("rm -rf '" + (dir_ / std::string(200, 'd')).string() + "'").c_str()), 0);
  }
}

// A caller that writes its own path into the record has that path reopened.
TEST_F(HostileFiles, APathWrittenIntoTheRecordIsTheOneReopened) {
  std::ofstream(PathOf("first.fig")) << "1";
  std::ofstream(PathOf("second.fig")) << "22";
  OFSTRUCT record;
  ASSERT_EQ(OpenFile(PathOf("first.fig").c_str(), &record, OF_PARSE), 0);
  std::strcpy(record.szPathName, PathOf("second.fig").c_str());
  HFILE file = OpenFile(nullptr, &record, OF_REOPEN | OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(_llseek(file, 0, 2), 2);
  EXPECT_EQ(_lclose(file), 0);
  EXPECT_EQ(record.path, PathOf("second.fig"));
}

}  // namespace
