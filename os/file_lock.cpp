// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file locks and the clean-up of stale temporary files (file_lock.h).
#include "os/file_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "os/os.h"
#include "os/services.h"

namespace os {
namespace {

// How often a lock that another program holds is asked for again.
constexpr auto kLockPoll = std::chrono::milliseconds(20);

// The length of the hexadecimal part of a temporary file's name.
constexpr std::size_t kTemporaryDigits = 16;
// The most bytes of the file's name that a temporary file's name repeats.
constexpr std::size_t kTemporaryStem = 200;

struct flock WholeFile(short type) {
  struct flock lock;
  std::memset(&lock, 0, sizeof lock);
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // to the end of the file, however it grows
  lock.l_pid = 0;  // must be 0 for open-file-description locks
  return lock;
}

// One attempt at the lock, without waiting: the open-file-description kind where the kernel
// has it, else the POSIX kind.
int TryLock(int fd, struct flock* lock) {
#ifdef F_OFD_SETLK
  if (fcntl(fd, F_OFD_SETLK, lock) == 0) return 0;
  if (errno != EINVAL) return -1;
#endif
  return fcntl(fd, F_SETLK, lock);
}

int AskLock(int fd, struct flock* lock) {
#ifdef F_OFD_GETLK
  if (fcntl(fd, F_OFD_GETLK, lock) == 0) return 0;
  if (errno != EINVAL) return -1;
  lock->l_pid = 0;
#endif
  return fcntl(fd, F_GETLK, lock);
}

// One pause between two attempts at a lock that another program holds: the layer above keeps
// the windows on the screen meanwhile, and the wait cursor comes once the wait has lasted.
void PauseForLock() {
  Busy(BusyKind::kWaiting);
  std::this_thread::sleep_for(kLockPoll);
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

bool LockWholeFile(int fd, int waitMilliseconds) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
  for (;;) {
    if (FileTestState().noRecordLocks) {
      errno = ENOLCK;
      return false;
    }
    struct flock lock = WholeFile(F_WRLCK);
    if (TryLock(fd, &lock) == 0) return true;
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) {
      errno = OF_ERR_LOCKED;
      return false;
    }
    PauseForLock();
  }
}

std::string LockFileName(const std::string& leaf) { return "." + leaf + ".lock"; }

bool TakeLockFile(int directory, const std::string& leaf, int waitMilliseconds) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
  const std::string name = LockFileName(leaf);
  for (;;) {
    const int fd = openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      // Who holds it, for a person who finds it.
      const std::string holder = std::to_string(getpid()) + "\n";
      [[maybe_unused]] const ssize_t written = write(fd, holder.data(), holder.size());
      close(fd);
      return true;
    }
    if (errno != EEXIST) return false;
    struct stat info;
    if (fstatat(directory, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        time(nullptr) - info.st_mtime > kStaleLockFileSeconds) {
      unlinkat(directory, name.c_str(), 0);  // left by a killed writer
      continue;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      errno = OF_ERR_LOCKED;
      return false;
    }
    PauseForLock();
  }
}

bool LockedByOther(int fd) {
  struct flock lock = WholeFile(F_WRLCK);
  return AskLock(fd, &lock) != 0 || lock.l_type != F_UNLCK;
}

bool IsTemporaryName(const std::string& name, const std::string& leaf) {
  const std::string stem = "." + leaf.substr(0, kTemporaryStem) + ".";
  if (name.size() != stem.size() + kTemporaryDigits || !name.starts_with(stem)) return false;
  for (std::size_t i = stem.size(); i < name.size(); ++i) {
    if (!IsHexDigit(name[i])) return false;
  }
  return true;
}

void RemoveStaleTemporaries(int directory, const std::string& leaf) {
  const int listed = dup(directory);
  if (listed < 0) return;
  DIR* entries = fdopendir(listed);
  if (entries == nullptr) {
    close(listed);
    return;
  }
  std::vector<std::string> stale;
  while (const dirent* entry = readdir(entries)) {
    const std::string name = entry->d_name;
    if (!IsTemporaryName(name, leaf)) continue;
    // A temporary file that cannot be opened to ask is left alone: it may be a live one.
    const int fd =
        openat(directory, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) continue;
    struct stat info;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && !LockedByOther(fd)) stale.push_back(name);
    close(fd);
  }
  closedir(entries);
  for (const std::string& name : stale) unlinkat(directory, name.c_str(), 0);
}

}  // namespace os
