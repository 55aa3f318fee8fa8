// SPDX-License-Identifier: GPL-3.0-or-later
// Runs what might hang or run away (a reader given a FIFO, a device, a huge file) in a child
// process with a time limit, so that a test of it fails with a clear message instead of hanging.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

// gcc says __SANITIZE_ADDRESS__, clang __has_feature(address_sanitizer).
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// The time limit of such a test: far more than any answer needs, which comes at once.
inline constexpr std::chrono::seconds kHangLimit{10};

// Runs `body` in a child process and gives what it returned (0 to 255), or nothing when it had
// not ended within `limit`; the child is killed then. A child that dies gives -1. The child
// may use at most 1 GiB of memory (except under AddressSanitizer, which reserves its shadow
// memory up front), so that a reader that grows without bound dies instead of starving the
// machine.
inline std::optional<int> ExitCodeWithin(std::chrono::milliseconds limit,
                                         const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    if (!kAddressSanitizer) {
      const rlimit memory{1L << 30, 1L << 30};
      setrlimit(RLIMIT_AS, &memory);
    }
    _exit(body() & 0xFF);
  }
  if (child < 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
