// Files opened through open-file records, and the path of the running program.
//
// A file opened for writing is never written in place: the writes go to a temporary file
// beside it (a copy of the old file for OF_WRITE, empty for OF_CREATE), which _lclose flushes
// and renames over the old one. A write that failed, or a flush or rename that failed, leaves
// the old file as it was, byte for byte, and _lclose reports HFILE_ERROR.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "shell/platform/internal.h"
#include "shell/platform/test_hooks.h"

namespace platform {
namespace {

// An open file of the program. For a file being rewritten, `target` is the file that the
// temporary file `temporary` replaces on close.
struct OpenRecord {
  bool rewriting = false;
  std::string target;
  std::string temporary;
  bool failed = false;
};

struct FileState {
  std::map<int, OpenRecord> open;  // by descriptor, which is the HFILE
  std::string modulePath;          // empty: the real executable
  long failAfter = -1;             // bytes that writes may still write before failing
};

FileState& Files() {
  static FileState state;
  return state;
}

std::string FullPath(const std::string& name) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(name, error);
  if (error) return name;
  return path.lexically_normal().string();
}

// The file that a rename must replace: the end of a chain of symbolic links, so that the link
// stays a link.
std::string RenameTarget(const std::string& path) {
  char resolved[PATH_MAX];
  struct stat info;
  if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && realpath(path.c_str(), resolved)) return resolved;
  return path;
}

bool CopyContents(int from, int to) {
  char buffer[65536];
  for (;;) {
    ssize_t n = read(from, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    for (ssize_t done = 0; done < n;) {
      ssize_t w = write(to, buffer + done, std::size_t(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      done += w;
    }
  }
}

mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Opens the temporary file for a rewrite of `path`; gives -1 with errno set on failure.
int OpenRewrite(const std::string& path, bool keepContents, OpenRecord* record) {
  std::string target = RenameTarget(path);
  struct stat info;
  bool exists = stat(target.c_str(), &info) == 0;
  if (keepContents && !exists) return -1;  // errno from stat
  if (exists && access(target.c_str(), W_OK) != 0) return -1;
  std::filesystem::path p(target);
  std::string pattern = (p.parent_path() / ("." + p.filename().string() + ".XXXXXX")).string();
  int fd = mkstemp(pattern.data());
  if (fd < 0) return -1;
  fchmod(fd, exists ? (info.st_mode & 07777) : NewFileMode());
  if (keepContents) {
    int old = open(target.c_str(), O_RDONLY | O_CLOEXEC);
    bool copied = old >= 0 && CopyContents(old, fd);
    int saved = errno;
    if (old >= 0) close(old);
    if (!copied || lseek(fd, 0, SEEK_SET) != 0) {
      close(fd);
      unlink(pattern.c_str());
      errno = saved ? saved : EIO;
      return -1;
    }
  }
  record->rewriting = true;
  record->target = target;
  record->temporary = pattern;
  return fd;
}

HFILE Fail(OFSTRUCT* record) {
  if (record) record->nErrCode = WORD(errno);
  return HFILE_ERROR;
}

// OF_EXIST: opens the file as the mode asks and closes it again at once. With OF_WRITE or
// OF_READWRITE the file must be writable; with OF_CREATE a missing file is created empty, while
// an existing one is never emptied (the rewrite that follows replaces it whole). A directory
// is no file.
HFILE ProbeFile(const std::string& path, UINT mode, OFSTRUCT* record) {
  int flags = O_CLOEXEC;
  if (mode & OF_CREATE) flags |= O_WRONLY | O_CREAT;
  else if ((mode & 0x3) == OF_WRITE) flags |= O_WRONLY;
  else if ((mode & 0x3) == OF_READWRITE) flags |= O_RDWR;
  else flags |= O_RDONLY;
  int fd = open(path.c_str(), flags, 0666);
  if (fd < 0) return Fail(record);
  struct stat info;
  const bool directory = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
  close(fd);
  if (directory) {
    errno = EISDIR;
    return Fail(record);
  }
  return fd;
}

}  // namespace

void ResetFiles() {
  Files().modulePath.clear();
  Files().failAfter = -1;
}

}  // namespace platform

using namespace platform;

HFILE OpenFile(const char* fileName, OFSTRUCT* record, UINT mode) {
  OFSTRUCT scratch;
  if (!record) record = &scratch;
  std::string name = (mode & OF_REOPEN) ? std::string(record->szPathName) : std::string(fileName ? fileName : "");
  record->nErrCode = 0;
  if (name.empty()) {
    errno = ENOENT;
    return Fail(record);
  }
  std::string path = FullPath(name);
  if (path.size() >= std::size_t(OFS_MAXPATHNAME)) {
    errno = ENAMETOOLONG;
    return Fail(record);
  }
  std::memcpy(record->szPathName, path.c_str(), path.size() + 1);
  if (mode & OF_PARSE) return 0;

  if (mode & OF_EXIST) return ProbeFile(path, mode, record);
  UINT access = mode & 0x3;
  if (access == OF_READ && !(mode & OF_CREATE)) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(record);
    Files().open[fd] = OpenRecord{};
    return fd;
  }
  OpenRecord open;
  int fd = OpenRewrite(path, (mode & OF_CREATE) == 0, &open);
  if (fd < 0) return Fail(record);
  Files().open[fd] = std::move(open);
  return fd;
}

UINT _lread(HFILE file, void* buffer, UINT count) {
  if (!Files().open.contains(file) || (!buffer && count)) return UINT(HFILE_ERROR);
  std::size_t done = 0;
  while (done < count) {
    ssize_t n = read(file, static_cast<char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return UINT(HFILE_ERROR);
    if (n == 0) break;
    done += std::size_t(n);
  }
  return UINT(done);
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
  auto it = Files().open.find(file);
  if (it == Files().open.end() || !it->second.rewriting || it->second.failed || (!buffer && count))
    return UINT(HFILE_ERROR);
  OpenRecord& record = it->second;
  if (count == 0) {  // a write of nothing cuts the file at the current position
    off_t here = lseek(file, 0, SEEK_CUR);
    if (here < 0 || ftruncate(file, here) != 0) record.failed = true;
    return record.failed ? UINT(HFILE_ERROR) : 0;
  }
  long& failAfter = Files().failAfter;
  std::size_t allowed = count;
  if (failAfter >= 0) allowed = std::min<std::size_t>(count, std::size_t(failAfter));
  std::size_t done = 0;
  while (done < allowed) {
    ssize_t n = write(file, static_cast<const char*>(buffer) + done, allowed - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += std::size_t(n);
  }
  if (failAfter >= 0) failAfter -= long(done);
  if (done < count) {
    record.failed = true;
    if (failAfter == 0) failAfter = -1;  // the planned failure happened
    return UINT(HFILE_ERROR);
  }
  return count;
}

LONG _llseek(HFILE file, LONG offset, int origin) {
  if (!Files().open.contains(file) || origin < 0 || origin > 2) return HFILE_ERROR;
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  off_t position = lseek(file, offset, kWhence[origin]);
  return position < 0 || position > LONG_MAX ? HFILE_ERROR : LONG(position);
}

HFILE _lclose(HFILE file) {
  auto it = Files().open.find(file);
  if (it == Files().open.end()) return HFILE_ERROR;
  OpenRecord record = std::move(it->second);
  Files().open.erase(it);
  if (!record.rewriting) return close(file) == 0 ? 0 : HFILE_ERROR;
  bool ok = !record.failed && fsync(file) == 0;
  ok = close(file) == 0 && ok;
  ok = ok && rename(record.temporary.c_str(), record.target.c_str()) == 0;
  if (!ok) {
    unlink(record.temporary.c_str());
    return HFILE_ERROR;
  }
  // Make the rename itself durable.
  std::string directory = std::filesystem::path(record.target).parent_path().string();
  int dir = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return 0;
}

int GetModuleFileName(HINSTANCE, char* buffer, int bufferMax) {
  std::string path = Files().modulePath;
  if (path.empty()) {
    std::error_code error;
    path = std::filesystem::read_symlink("/proc/self/exe", error).string();
  }
  return CopyToBuffer(path, buffer, bufferMax);
}

namespace platform_test {

void SetModulePath(const std::string& path) { Files().modulePath = path; }

void FailWritesAfter(long bytes) { Files().failAfter = bytes < 0 ? -1 : bytes; }

}  // namespace platform_test
