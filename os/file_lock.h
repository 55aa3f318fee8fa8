// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file locks for the rewrites that several programs make of one file, on one machine or
// on several that share it over a network file system, and the clean-up of the temporary files
// that a writer killed in the middle of a rewrite leaves behind.
//
// The locks are fcntl() record locks over the whole file, which NFS and SMB clients pass on to
// the server: open-file-description locks where the kernel has them (they belong to the open
// file, so that closing another descriptor of the same file does not drop them), else POSIX
// record locks. They are advisory: they keep out every program that takes them too.
#pragma once

#include <string>

namespace os {

// Takes an exclusive lock on the whole file open as `fd` (open for writing), trying again every
// few milliseconds until `waitMilliseconds` have passed; between two attempts the busy hook
// (os/services.h) keeps the windows on the screen. False with errno set: OF_ERR_LOCKED
// when another program held it all that time, else the system's reason (ENOLCK where the file
// system has no lock service).
bool LockWholeFile(int fd, int waitMilliseconds);

// Where the file system has no fcntl locks (ENOLCK: NFS without its lock service), the
// exclusive rewrite falls back to a lock file beside the file: LockFileName(leaf), made with
// O_EXCL and removed when the rewrite ends. A lock file older than kStaleLockFileSeconds is one
// that a killed writer left, and is removed (the help says so); a rewrite takes well under a
// second.
inline constexpr int kStaleLockFileSeconds = 60;

// ".<leaf>.lock": the name of the lock file of `leaf`.
std::string LockFileName(const std::string& leaf);

// Makes the lock file of `leaf` in the directory open as `directory`, trying again every few
// milliseconds until `waitMilliseconds` have passed; a stale one is removed first. False with
// errno set: OF_ERR_LOCKED when another writer held it all that time.
bool TakeLockFile(int directory, const std::string& leaf, int waitMilliseconds);

// True when another program holds a lock on any part of the file open as `fd` (open in any
// mode), and also when that cannot be asked.
bool LockedByOther(int fd);

// The name of a writer's temporary file for the file `leaf`: '.', the leaf (cut to 200 bytes),
// '.', 16 hexadecimal digits. True for such a name.
bool IsTemporaryName(const std::string& name, const std::string& leaf);

// Removes from the directory open as `directory` (open for reading) the temporary files of
// `leaf` that no live writer holds locked. Called while the caller holds the lock on `leaf`, so
// that no writer that keeps to the lock is between creating its temporary file and renaming it.
void RemoveStaleTemporaries(int directory, const std::string& leaf);

}  // namespace os
