// SPDX-License-Identifier: GPL-3.0-or-later
// Another program sharing a file, as a test needs it: a child process that holds a lock on the
// file, as a game would while it rewrites it, until the test lets it go; and a one-off question
// whether another program could have the lock now. Locks are whole-file POSIX record locks,
// which every kind of fcntl() lock of another process respects.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include "tests/support/time_limit.h"

// Takes a write lock on the whole file open as `fd`, without waiting; true when it was had.
inline bool TakeWholeFileLock(int fd) {
  struct flock lock;
  std::memset(&lock, 0, sizeof lock);
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  return fcntl(fd, F_SETLK, &lock) == 0;
}

// Whether a program other than this one could lock `path` at this moment: asked from a child
// process, within the time limit.
inline bool LockFreeForOthers(const std::string& path) {
  const auto answer = ExitCodeWithin(kHangLimit, [&path] {
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    return fd >= 0 && TakeWholeFileLock(fd) ? 0 : 1;
  });
  return answer == 0;
}

class LockHolder {
 public:
  // Starts a child that opens `path` for writing, locks it whole and holds the lock until
  // Release, the holder's end, or the time limit (the child then ends by itself).
  explicit LockHolder(const std::string& path) {
    int ready[2];
    int release[2];
    if (pipe(ready) != 0) return;
    if (pipe(release) != 0) {
      close(ready[0]);
      close(ready[1]);
      return;
    }
    child_ = fork();
    if (child_ == 0) {
      close(ready[0]);
      close(release[1]);
      alarm(static_cast<unsigned>(kHangLimit.count()));
      const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
      const char got = fd >= 0 && TakeWholeFileLock(fd) ? 'y' : 'n';
      if (write(ready[1], &got, 1) != 1) _exit(2);
      char ignored;
      while (read(release[0], &ignored, 1) > 0) {
      }
      _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    release_ = release[1];
    pollfd wait{ready[0], POLLIN, 0};
    char got = 'n';
    if (child_ > 0 && poll(&wait, 1, static_cast<int>(kHangLimit.count() * 1000)) == 1 &&
        read(ready[0], &got, 1) == 1) {
      held_ = got == 'y';
    }
    close(ready[0]);
  }
  ~LockHolder() { Release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  // True when the child has the lock.
  bool Held() const { return held_; }

  // Lets the lock go and waits for the child to end (killing it after the time limit).
  void Release() {
    if (release_ >= 0) close(release_);
    release_ = -1;
    if (child_ <= 0) return;
    const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
    int status = 0;
    while (waitpid(child_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        kill(child_, SIGKILL);
        waitpid(child_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    child_ = -1;
    held_ = false;
  }

 private:
  pid_t child_ = -1;
  int release_ = -1;
  bool held_ = false;
};
