// SPDX-License-Identifier: GPL-3.0-or-later
// What the windowing layer (platform/) and the tests use of os/ beyond os/os.h: whole-file
// reads, the program's path, the text helpers the layer shares, the test settings of the file
// services, and the hook through which the layer above learns that a long read is going on.
// The program above the layer never includes this header.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "os/os.h"

namespace os {

// Copies a text into a buffer of `size` bytes with its terminator, cut where it must be but
// never inside a UTF-8 character; gives the number of bytes copied (0 when there is no room).
int CopyToBuffer(std::string_view text, char* buffer, int size);

// The whole content of the regular file `path` (see OpenFile for what is refused, and how, at
// once) when it holds at most `limit` bytes; otherwise nothing, with errno set: EFBIG for a
// larger file, whatever it claimed its size to be.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit);

// The path of the running program as GetModuleFileName gives it, whatever its length.
std::string ModulePath();

// The text without the white space (line ends included) around it.
std::string_view TrimSpace(std::string_view text);

// Case-insensitive comparison of resource, class, settings section and key names; a missing
// name (nullptr) matches nothing.
bool SameName(std::string_view a, std::string_view b);
bool SameName(const char* a, const char* b);

// The one call from these services up into the windowing layer, which installs it at start:
// reading a file may take long enough for the wait cursor that the program set to be due on the
// screen (kReading); while a rewrite waits for another program's lock, which may take seconds,
// the windows must also stay on the screen as they stand, with nothing else of the program run
// meanwhile (kWaiting, between two attempts at the lock). Without a hook (programs and tests
// without windows) nothing happens.
enum class BusyKind { kReading, kWaiting };
using BusyHook = void (*)(BusyKind kind);
void SetBusyHook(BusyHook hook);
// Calls the hook (file_lock.cpp calls it while it waits); a test's step hook sees a wait as
// FileStep::Waiting first.
void Busy(BusyKind kind);

// ---------------------------------------------------------------------------------------------
// For tests (platform/test_hooks/test_hooks_files.cpp and the layer's reset)
// ---------------------------------------------------------------------------------------------

// The steps of a rewrite that a test can make fail once (platform_test::FailFileStep): setting
// the new file's owner and its mode when it is opened; flushing, closing and renaming it.
// Renamed is the moment after the rename, and Waiting each pause of a wait for another
// program's lock; only the step hook sees these two.
enum class FileStep { Owner, Mode, Sync, Close, Rename, Renamed, Waiting };

// What tests change in the file services: how long an exclusive open waits for another
// program's lock, a step of the next rewrite that fails with an errno, and a hook called just
// before each step of _lclose (and after its rename, and at each pause of a wait for a lock),
// where a test plays another program or kills the writer.
struct FileTestSettings {
  int lockWaitMilliseconds = 0;
  int failingStep = -1;  // a FileStep, or -1 for none
  int failingError = 0;
  std::function<void(FileStep)> stepHook;
  bool noRecordLocks = false;  // the file system has no fcntl locks (ENOLCK), as NFS without lockd
};
FileTestSettings& FileTestState();

// GetModuleFileName's answer (empty: the real executable); writes that fail after `bytes` more.
void SetModulePath(const std::string& path);
void FailWritesAfter(long bytes);

// Back to the state of a fresh start: no module path, no failing writes, the usual lock wait.
void ResetFiles();

}  // namespace os
