// SPDX-License-Identifier: GPL-3.0-or-later
// Files opened through open-file records, and the path of the running program.
//
// A file opened for writing is never written in place: the writes go to a temporary file
// beside it (a copy of the old file for OF_WRITE, empty for OF_CREATE), which _lclose flushes
// and renames over the old one. A write that failed, or a flush or rename that failed, leaves
// the old file as it was, byte for byte, and _lclose reports HFILE_ERROR with the reason in
// errno. The temporary file gets the old file's owner (where the writer may give it), group and
// mode, its access ACL and its user attributes before a byte is written; where that fails, the
// open fails. The temporary file is locked
// from its creation until it has its final name, so that the clean-up of temporary files that
// killed writers left (file_lock.h) never takes a live writer's. A symbolic link is written
// through only where nobody else could have planted it (RenameTarget).
//
// With OF_SHARE_EXCLUSIVE the old file is locked (file_lock.h) from the open until _lclose has
// renamed the new one over it; the lock is taken on a descriptor of the old file that stays
// open all that time, and the copy is read through it, since a POSIX record lock ends when any
// descriptor of the file is closed.
#include <dirent.h>
#include <fcntl.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <utility>

#include "os/file_lock.h"
#include "os/services.h"
#include "os/translation.h"

namespace os {
namespace {

// A descriptor that is closed when it goes.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { Reset(); }
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  void Reset() {
    if (fd_ >= 0) {
      int saved = errno;
      close(fd_);
      errno = saved;
    }
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

// The lock file of an exclusive rewrite where the file system has no record locks
// (file_lock.h): removed when the rewrite ends, however it ends.
class LockFileHold {
 public:
  LockFileHold() = default;
  LockFileHold(std::shared_ptr<Descriptor> directory, std::string name)
      : directory_(std::move(directory)), name_(std::move(name)) {}
  LockFileHold(LockFileHold&& other) noexcept
      : directory_(std::move(other.directory_)), name_(std::exchange(other.name_, {})) {}
  LockFileHold& operator=(LockFileHold&& other) noexcept {
    if (this != &other) {
      Release();
      directory_ = std::move(other.directory_);
      name_ = std::exchange(other.name_, {});
    }
    return *this;
  }
  ~LockFileHold() { Release(); }

 private:
  void Release() {
    if (name_.empty() || !directory_) return;
    const int saved = errno;
    unlinkat(directory_->get(), name_.c_str(), 0);
    errno = saved;
    name_.clear();
  }
  std::shared_ptr<Descriptor> directory_;
  std::string name_;
};

// An open file of the program. A file being rewritten is written to the temporary file
// `temporary` in the directory `directory`, which replaces the file `target` there on close;
// `lock` holds the old file, locked, for an exclusive rewrite. `temporaryLock` is a second
// descriptor of the temporary file's open file description, which holds the temporary file's
// lock until it has its final name, also after the descriptor the program writes through is
// closed: a temporary file found unlocked is taken for a killed writer's and removed.
// `error` is the errno of a failed write.
struct OpenRecord {
  bool rewriting = false;
  std::shared_ptr<Descriptor> directory;
  std::string target;
  std::string temporary;
  Descriptor lock;
  Descriptor temporaryLock;
  LockFileHold lockFile;  // declared after `directory`, so removed before it is closed
  bool failed = false;
  int error = 0;
};

// How long an exclusive open waits for another program's lock.
constexpr int kLockWaitMilliseconds = 10000;

// The test settings of a fresh start: the usual lock wait, nothing failing, no hook.
FileTestSettings DefaultTestSettings() {
  FileTestSettings settings;
  settings.lockWaitMilliseconds = kLockWaitMilliseconds;
  return settings;
}

struct FileState {
  std::map<int, OpenRecord> open;  // by descriptor, which is the HFILE
  std::string modulePath;          // empty: the real executable
  long failAfter = -1;             // bytes that writes may still write before failing
  FileTestSettings tests = DefaultTestSettings();
};

BusyHook busyHook = nullptr;

FileState& Files() {
  static FileState state;
  return state;
}

// True, with errno set, when a test has made this step fail; the step then fails once. A test's
// step hook runs first.
bool StepFails(FileStep step) {
  FileTestSettings& tests = Files().tests;
  if (tests.stepHook) tests.stepHook(step);
  if (tests.failingStep != static_cast<int>(step)) return false;
  tests.failingStep = -1;
  errno = tests.failingError;
  return true;
}

}  // namespace

void Busy(BusyKind kind) {
  const int saved = errno;
  if (kind == BusyKind::kWaiting && Files().tests.stepHook)
    Files().tests.stepHook(FileStep::Waiting);
  if (busyHook) busyHook(kind);
  errno = saved;
}

namespace {

// Runs `cleanup` without letting it change errno.
template <typename Cleanup>
void KeepingErrno(Cleanup cleanup) {
  const int saved = errno;
  cleanup();
  errno = saved;
}

std::string FullPath(const std::string& name) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(name, error);
  if (error) return name;  // the name still works relative to the current directory
  return path.lexically_normal().string();
}

// False when a name in the path is longer than any file system of the system takes: such a path
// can name no file. The path as a whole may be of any length.
bool EveryNameFits(const std::string& path) {
  for (std::size_t begin = 0; begin < path.size();) {
    std::size_t end = std::min(path.find('/', begin), path.size());
    if (end - begin > NAME_MAX) return false;
    begin = end + 1;
  }
  return true;
}

// The directory that holds `path`, opened, and the name of the file in it. A path longer than
// the system takes in one call is walked a directory at a time, so that paths have no length
// limit. The directory is opened for reading when it can be (a rewrite flushes it), else only
// as a place to open names in. Gives -1 with errno set on failure.
Descriptor OpenParent(const std::string& path, std::string* leaf) {
  auto slash = path.rfind('/');
  *leaf = slash == std::string::npos ? path : path.substr(slash + 1);
  if (leaf->empty() || *leaf == "." || *leaf == "..") {
    errno = EISDIR;
    return Descriptor();
  }
  std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  auto openDirectory = [](int at, const char* name, bool last) {
    int flags = O_DIRECTORY | O_CLOEXEC;
    int fd = last ? openat(at, name, flags | O_RDONLY) : -1;
    if (fd < 0) fd = openat(at, name, flags | O_PATH);
    return fd;
  };
  if (parent.size() < PATH_MAX) return Descriptor(openDirectory(AT_FDCWD, parent.c_str(), true));
  Descriptor at(open(parent.front() == '/' ? "/" : ".", O_DIRECTORY | O_PATH | O_CLOEXEC));
  for (std::size_t begin = 0; at.get() >= 0 && begin < parent.size();) {
    std::size_t end = std::min(parent.find('/', begin), parent.size());
    std::string step = parent.substr(begin, end - begin);
    begin = end + 1;
    if (step.empty()) continue;
    at = Descriptor(openDirectory(at.get(), step.c_str(), begin >= parent.size()));
  }
  return at;
}

// True for a regular file; otherwise false with errno set to say what it is.
bool IsRegular(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return true;
  errno = S_ISDIR(info.st_mode) ? EISDIR : OF_ERR_NOTREGULAR;
  return false;
}

// Opens the regular file `name` in the directory `at` for reading, without blocking on a FIFO or
// a device: the type is checked before the open, and again on the open descriptor, since the
// file may have been replaced in between. Gives -1 with errno set on failure.
int OpenRegularAt(int at, const std::string& name, off_t* size) {
  struct stat info;
  if (fstatat(at, name.c_str(), &info, 0) != 0 || !IsRegular(info)) return -1;
  Descriptor fd(openat(at, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0 || fstat(fd.get(), &info) != 0 || !IsRegular(info)) return -1;
  if (size) *size = info.st_size;
  return fd.release();
}

// The most links a chain may hold, as the system's own limit for a path (ELOOP beyond).
constexpr int kMostLinks = 40;

// True when nobody but the player (or root) could have made the link `link` stand in the
// folder `folder`: the link belongs to the player or to root, and so does the folder, which no
// group and no other user may write (an ACL that lets others write shows in the group bits).
// Anyone who may write the folder could have put the link there, or renamed someone's link to
// its name, and so made the player's game write through it into the player's own files.
bool TrustedLink(const struct stat& link, const struct stat& folder) {
  const uid_t player = geteuid();
  return (link.st_uid == player || link.st_uid == 0) &&
         (folder.st_uid == player || folder.st_uid == 0) &&
         (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The file a rewrite of `path` replaces: `path` itself, or, when it is a symbolic link, the end
// of its chain of links, so that the rewrite replaces the file and each link stays a link. Each
// link of the chain is followed only when it is trusted (TrustedLink); otherwise false with
// errno OF_ERR_UNSAFELINK, and nothing is touched. False with errno set also when a link
// cannot be read.
bool RenameTarget(const std::string& path, std::string* target) {
  std::string current = path;
  for (int links = 0;; ++links) {
    std::string leaf;
    Descriptor folder(OpenParent(current, &leaf));
    struct stat info, folderInfo;
    if (folder.get() < 0 || fstatat(folder.get(), leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISLNK(info.st_mode)) {
      *target = current;  // what is not a link, or not there, the rewrite itself judges
      return true;
    }
    if (links == kMostLinks) {
      errno = ELOOP;
      return false;
    }
    if (fstat(folder.get(), &folderInfo) != 0) return false;
    if (!TrustedLink(info, folderInfo)) {
      errno = OF_ERR_UNSAFELINK;
      return false;
    }
    std::string text(std::size_t(info.st_size > 0 ? info.st_size : PATH_MAX) + 1, '\0');
    const ssize_t length = readlinkat(folder.get(), leaf.c_str(), text.data(), text.size());
    if (length < 0) return false;
    if (std::size_t(length) >= text.size()) {  // the link changed meanwhile
      errno = EAGAIN;
      return false;
    }
    text.resize(std::size_t(length));
    if (text.empty()) {
      errno = ENOENT;
      return false;
    }
    const auto slash = current.rfind('/');
    current = text.front() == '/' || slash == std::string::npos
                  ? text
                  : current.substr(0, slash + 1) + text;
  }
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

// Creates a new file of a name no other file has in `directory`, beginning with `stem` (see
// IsTemporaryName).
int CreateTemporary(int directory, const std::string& stem, std::string* name) {
  static std::mt19937_64 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
    // The stem is cut so that a long file name still leaves room for the suffix.
    *name = "." + stem.substr(0, 200) + "." + suffix;
    int fd = openat(directory, name->c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // The writer holds its temporary file locked while it lives, so that no clean-up of stale
    // ones takes it away (where the file system has no locks, nothing is cleaned up either).
    if (fd >= 0) LockWholeFile(fd, 0);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Opens the file `leaf` in `at` and locks it for an exclusive rewrite, leaving its state in
// `info`. A writer that renamed a new file over it while this one waited leaves this one a
// lock on a file that is gone: then the new one is locked, within the same time. False with
// errno set; ENOENT for a file that is not there.
// Where the file system has no record locks, the lock file beside it is made instead
// (`*lockFile` then says so).
bool LockTarget(int at, const std::string& leaf, Descriptor* lock, struct stat* info,
                bool* lockFile) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline =
      Clock::now() + std::chrono::milliseconds(Files().tests.lockWaitMilliseconds);
  *lockFile = false;
  for (;;) {
    if (fstatat(at, leaf.c_str(), info, 0) != 0 || !IsRegular(*info)) return false;
    Descriptor fd(openat(at, leaf.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return false;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    const int wait = int(std::max<long long>(0, left.count()));
    if (!LockWholeFile(fd.get(), wait)) {
      if (errno != ENOLCK || !TakeLockFile(at, leaf, wait)) return false;
      *lockFile = true;
      // The file as it stands now that the lock file is held: another writer may have renamed
      // a new one over it meanwhile.
      fd = Descriptor(openat(at, leaf.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
      if (fd.get() < 0 || fstat(fd.get(), info) != 0 || !IsRegular(*info)) return false;
      *lock = std::move(fd);
      return true;
    }
    struct stat current;
    if (fstat(fd.get(), info) != 0) return false;
    if (fstatat(at, leaf.c_str(), &current, 0) == 0 && current.st_dev == info->st_dev &&
        current.st_ino == info->st_ino) {
      *lock = std::move(fd);
      return true;
    }
    if (Clock::now() >= deadline) {
      errno = OF_ERR_LOCKED;
      return false;
    }
  }
}

// Whether the extended attribute `name` is copied into a rewrite: the access ACL (through
// which a file is shared with users and groups beyond its own) and the user's own attributes.
// The kernel's and security modules' own (security.*, trusted.*) stay as the system sets them.
bool KeptAttribute(const std::string& name) {
  return name == "system.posix_acl_access" || name.starts_with("user.");
}

// Copies the kept extended attributes of the file open as `from` to the file open as `to`.
// False with errno set when one of them cannot be set (a file system without them fails only
// when the old file had some).
bool CopyAttributes(int from, int to) {
  std::string names(1024, '\0');
  ssize_t length;
  while ((length = flistxattr(from, names.data(), names.size())) < 0 && errno == ERANGE)
    names.resize(names.size() * 4);
  if (length < 0) return errno == ENOTSUP;  // the old file's file system keeps none
  names.resize(std::size_t(length));
  for (std::size_t begin = 0; begin < names.size();) {
    const std::string name = names.c_str() + begin;
    begin += name.size() + 1;
    if (!KeptAttribute(name)) continue;
    std::string value(256, '\0');
    ssize_t size;
    while ((size = fgetxattr(from, name.c_str(), value.data(), value.size())) < 0 &&
           errno == ERANGE)
      value.resize(value.size() * 4);
    if (size < 0) {
      if (errno == ENODATA) continue;  // gone meanwhile
      return false;
    }
    if (fsetxattr(to, name.c_str(), value.data(), std::size_t(size), 0) != 0) return false;
  }
  return true;
}

// Gives the temporary file open as `fd` the owner, group and mode of the old file. Only root
// may give a file to another user: anyone else who rewrites another user's file becomes its
// owner, while group and mode stay, and with them everyone who may write it through its group.
// False with errno set when the group or the mode cannot be kept.
bool KeepOwnerAndMode(int fd, const struct stat& old) {
  struct stat info;
  if (fstat(fd, &info) != 0) return false;
  const bool mayGiveAway = geteuid() == 0;
  const uid_t owner = mayGiveAway && info.st_uid != old.st_uid ? old.st_uid : uid_t(-1);
  const gid_t group = info.st_gid != old.st_gid ? old.st_gid : gid_t(-1);
  if ((owner != uid_t(-1) || group != gid_t(-1)) &&
      (StepFails(FileStep::Owner) || fchown(fd, owner, group) != 0)) {
    return false;
  }
  // After fchown, which may clear the set-id bits.
  return !StepFails(FileStep::Mode) && fchmod(fd, old.st_mode & 07777) == 0;
}

// Opens the temporary file for a rewrite of `path`; gives -1 with errno set on failure. A file
// that stands there must be a regular one: a FIFO or a device is never replaced. An exclusive
// rewrite locks the old file first and then clears away the temporary files that writers
// killed before they finished left beside it.
int OpenRewrite(const std::string& path, bool keepContents, bool exclusive, OpenRecord* record) {
  std::string target, leaf;
  if (!RenameTarget(path, &target)) return -1;
  auto directory = std::make_shared<Descriptor>(OpenParent(target, &leaf));
  if (directory->get() < 0) return -1;
  int at = directory->get();
  struct stat info;
  Descriptor lock;
  bool exists = false;
  LockFileHold lockFile;
  if (exclusive) {
    bool madeLockFile = false;
    exists = LockTarget(at, leaf, &lock, &info, &madeLockFile);
    if (madeLockFile) lockFile = LockFileHold(directory, LockFileName(leaf));
    if (!exists && (keepContents || errno != ENOENT)) return -1;
    if (exists) RemoveStaleTemporaries(at, leaf);
  } else {
    exists = fstatat(at, leaf.c_str(), &info, 0) == 0;
    if (!exists && (keepContents || errno != ENOENT)) return -1;  // errno from fstatat
    if (exists && (!IsRegular(info) || faccessat(at, leaf.c_str(), W_OK, 0) != 0)) return -1;
  }
  // The copy of an exclusive rewrite is read through the lock's own descriptor: closing any
  // other descriptor of the file would end a POSIX record lock.
  Descriptor old(keepContents && !exclusive ? OpenRegularAt(at, leaf, nullptr) : -1);
  if (keepContents && !exclusive && old.get() < 0) return -1;
  const int source = exclusive ? lock.get() : old.get();
  struct stat sourceInfo;
  if (keepContents && (fstat(source, &sourceInfo) != 0 ||
                       std::uintmax_t(sourceInfo.st_size) > kLargestRewrittenFile)) {
    errno = EFBIG;
    return -1;
  }
  std::string temporary;
  Descriptor fd(CreateTemporary(at, leaf, &temporary));
  if (fd.get() < 0) return -1;
  // The old file's attributes are read through a descriptor of it: the lock's, the copy's, or
  // one opened for that alone.
  Descriptor attributesOf(exists && source < 0 ? OpenRegularAt(at, leaf, nullptr) : -1);
  const int oldFile = source >= 0 ? source : attributesOf.get();
  const bool kept = exists ? KeepOwnerAndMode(fd.get(), info) &&
                                 (oldFile < 0 || CopyAttributes(oldFile, fd.get()))
                           : !StepFails(FileStep::Mode) && fchmod(fd.get(), NewFileMode()) == 0;
  if (!kept ||
      (keepContents && (!CopyContents(source, fd.get()) || lseek(fd.get(), 0, SEEK_SET) != 0))) {
    if (errno == 0) errno = EIO;
    KeepingErrno([&] {
      fd.Reset();
      unlinkat(at, temporary.c_str(), 0);
    });
    return -1;
  }
  record->temporaryLock = Descriptor(fcntl(fd.get(), F_DUPFD_CLOEXEC, 0));
  if (record->temporaryLock.get() < 0) {
    KeepingErrno([&] {
      fd.Reset();
      unlinkat(at, temporary.c_str(), 0);
    });
    return -1;
  }
  record->rewriting = true;
  record->directory = std::move(directory);
  record->target = leaf;
  record->temporary = temporary;
  record->lock = std::move(lock);
  record->lockFile = std::move(lockFile);
  return fd.release();
}

// Opens `path` for reading when it is a regular file (see OpenRegularAt).
int OpenRegular(const std::string& path, off_t* size) {
  if (path.size() < PATH_MAX) return OpenRegularAt(AT_FDCWD, path, size);
  std::string leaf;
  Descriptor directory = OpenParent(path, &leaf);
  return directory.get() < 0 ? -1 : OpenRegularAt(directory.get(), leaf, size);
}

HFILE Fail(OFSTRUCT* record) {
  if (record) record->nErrCode = WORD(errno);
  return HFILE_ERROR;
}

// The path an open-file record stands for: the whole path that OpenFile kept, unless the
// caller has written a path of its own into szPathName since.
std::string RecordPath(const OFSTRUCT& record) {
  char kept[OFS_MAXPATHNAME];
  CopyToBuffer(record.path, kept, OFS_MAXPATHNAME);
  if (!record.path.empty() && std::strcmp(kept, record.szPathName) == 0) return record.path;
  return std::string(record.szPathName, strnlen(record.szPathName, OFS_MAXPATHNAME));
}

// OF_EXIST: opens the file as the mode asks and closes it again at once. With OF_WRITE or
// OF_READWRITE the file must be writable; with OF_CREATE a missing file is created empty, while
// an existing one is never emptied (the rewrite that follows replaces it whole). Only a regular
// file counts, and nothing blocks: a FIFO or device is refused before and after it is opened.
HFILE ProbeFile(const std::string& path, UINT mode, OFSTRUCT* record) {
  if ((mode & 0x3) == OF_READ && !(mode & OF_CREATE)) {
    const int fd = OpenRegular(path, nullptr);  // paths of any length
    if (fd < 0) return Fail(record);
    close(fd);
    return fd;
  }
  // What a rewrite would refuse to write through, the probe refuses too.
  std::string target;
  if (!RenameTarget(path, &target)) return Fail(record);
  struct stat info;
  if (stat(path.c_str(), &info) == 0 && !IsRegular(info)) return Fail(record);
  int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  if (mode & OF_CREATE)
    flags |= O_WRONLY | O_CREAT;
  else if ((mode & 0x3) == OF_WRITE)
    flags |= O_WRONLY;
  else if ((mode & 0x3) == OF_READWRITE)
    flags |= O_RDWR;
  else
    flags |= O_RDONLY;
  int fd = open(path.c_str(), flags, 0666);
  if (fd < 0) return Fail(record);
  const bool regular = fstat(fd, &info) == 0 && IsRegular(info);
  close(fd);
  if (!regular) return Fail(record);
  return fd;
}

// The whole path of the directory open as `fd`, however long: climbed from the directory to
// the root, each name found in its parent by device and inode. Empty when a step cannot be
// taken (a parent that may not be listed).
std::string DirectoryPath(int fd) {
  std::string path;
  Descriptor here(fcntl(fd, F_DUPFD_CLOEXEC, 0));
  for (int depth = 0; here.get() >= 0 && depth < 4096; ++depth) {
    struct stat self, parentInfo;
    Descriptor parent(openat(here.get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fstat(here.get(), &self) != 0 || parent.get() < 0 || fstat(parent.get(), &parentInfo) != 0)
      return {};
    if (self.st_dev == parentInfo.st_dev && self.st_ino == parentInfo.st_ino)
      return path.empty() ? "/" : path;  // the root
    DIR* entries = fdopendir(fcntl(parent.get(), F_DUPFD_CLOEXEC, 0));
    if (entries == nullptr) return {};
    std::string name;
    while (const dirent* entry = readdir(entries)) {
      struct stat info;
      if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
      if (fstatat(parent.get(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
          info.st_dev == self.st_dev && info.st_ino == self.st_ino) {
        name = entry->d_name;
        break;
      }
    }
    closedir(entries);
    if (name.empty()) return {};
    path = "/" + name + path;
    here = std::move(parent);
  }
  return {};
}

// The program's path as it was started (the name the system was given to run), made whole with
// the working directory when it is relative: for a program whose whole path is longer than the
// system's limit, where /proc/self/exe cannot be read. The start's working directory is the
// current one, since this is asked at start-up.
std::string ExecutedPath() {
  const char* executed = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  if (executed == nullptr || executed[0] == '\0') return {};
  if (executed[0] == '/') return executed;
  const Descriptor current(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const std::string here = current.get() < 0 ? std::string() : DirectoryPath(current.get());
  return here.empty() ? std::string() : (here == "/" ? "" : here) + "/" + executed;
}

}  // namespace

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit) {
  off_t size = 0;
  Descriptor fd(OpenRegular(path, &size));
  if (fd.get() < 0) return std::nullopt;
  if (std::uintmax_t(size) > limit) {
    errno = EFBIG;
    return std::nullopt;
  }
  // The size is only a hint: the file may grow, or be one of the system's that says 0.
  std::string content(std::size_t(size), '\0');
  std::size_t done = 0;
  for (;;) {
    if (done == content.size()) {
      if (content.size() > limit) {
        errno = EFBIG;
        return std::nullopt;
      }
      content.resize(std::min(limit + 1, std::max<std::size_t>(content.size() * 2, 4096)));
    }
    ssize_t n = read(fd.get(), content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    done += std::size_t(n);
  }
  content.resize(done);
  Busy(BusyKind::kReading);
  return content;
}

void ResetFiles() {
  FileState& files = Files();
  files.modulePath.clear();
  files.failAfter = -1;
  files.tests = DefaultTestSettings();
}

void SetBusyHook(BusyHook hook) { busyHook = hook; }

void SetModulePath(const std::string& path) { Files().modulePath = path; }

void FailWritesAfter(long bytes) { Files().failAfter = bytes < 0 ? -1 : bytes; }

}  // namespace os

using namespace os;

const char* OpenFileErrorText(int code) {
  if (code == OF_ERR_NOTREGULAR) return Translate("Not a regular file");
  if (code == OF_ERR_LOCKED) return Translate("In use by another program");
  if (code == OF_ERR_UNSAFELINK)
    return Translate("A symbolic link that another user could have put there");
  return std::strerror(code);
}

HFILE OpenFile(const char* fileName, OFSTRUCT* record, UINT mode) {
  OFSTRUCT scratch;
  if (!record) record = &scratch;
  std::string name =
      (mode & OF_REOPEN) ? RecordPath(*record) : std::string(fileName ? fileName : "");
  record->nErrCode = 0;
  if (name.empty()) {
    errno = ENOENT;
    return Fail(record);
  }
  if (!EveryNameFits(name)) {
    errno = ENAMETOOLONG;
    return Fail(record);
  }
  record->path = FullPath(name);
  CopyToBuffer(record->path, record->szPathName, OFS_MAXPATHNAME);
  if (mode & OF_PARSE) return 0;

  const std::string& path = record->path;
  if (mode & OF_EXIST) return ProbeFile(path, mode, record);
  UINT access = mode & 0x3;
  if ((mode & OF_EXIST) || (access == OF_READ && !(mode & OF_CREATE))) {
    int fd = OpenRegular(path, nullptr);
    if (fd < 0) return Fail(record);
    if (mode & OF_EXIST) {
      close(fd);
      return fd;
    }
    Files().open[fd] = OpenRecord{};
    return fd;
  }
  OpenRecord open;
  int fd = OpenRewrite(path, (mode & OF_CREATE) == 0, (mode & OF_SHARE_EXCLUSIVE) != 0, &open);
  if (fd < 0) return Fail(record);
  Files().open[fd] = std::move(open);
  return fd;
}

bool OthersMayWrite(const char* path) {
  std::string target, leaf;
  if (path == nullptr || !RenameTarget(FullPath(path), &target)) return true;
  Descriptor folder(OpenParent(target, &leaf));
  struct stat file, place;
  if (folder.get() < 0 || fstatat(folder.get(), leaf.c_str(), &file, 0) != 0 ||
      fstat(folder.get(), &place) != 0) {
    return true;
  }
  const uid_t player = geteuid();
  const mode_t othersWrite = S_IWGRP | S_IWOTH;
  return file.st_uid != player || (file.st_mode & othersWrite) != 0 ||
         (place.st_uid != player && place.st_uid != 0) || (place.st_mode & othersWrite) != 0;
}

bool CanCreateFile(const char* path) {
  const std::string name = path != nullptr ? path : "";
  if (name.empty()) {
    errno = ENOENT;
    return false;
  }
  if (!EveryNameFits(name)) {
    errno = ENAMETOOLONG;
    return false;
  }
  std::string leaf;
  Descriptor folder(OpenParent(FullPath(name), &leaf));
  if (folder.get() < 0) return false;
  struct stat info;
  if (fstatat(folder.get(), leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return false;
  }
  if (errno != ENOENT) return false;
  return faccessat(folder.get(), ".", W_OK | X_OK, AT_EACCESS) == 0;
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
  Busy(BusyKind::kReading);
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
    if (done == allowed)
      errno = ENOSPC;  // the planned failure: the disk is full
    else if (errno == 0)
      errno = EIO;
    record.failed = true;
    record.error = errno;
    if (failAfter == 0) failAfter = -1;  // the planned failure happened
    return UINT(HFILE_ERROR);
  }
  return count;
}

// A position that LONG cannot hold (a file of 2 GiB or more) is an error, never a position cut
// to its low bits: a reader that asks for the size must not take a huge file for a small one.
LONG _llseek(HFILE file, LONG offset, int origin) {
  if (!Files().open.contains(file) || origin < 0 || origin > 2) return HFILE_ERROR;
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  off_t position = lseek(file, offset, kWhence[origin]);
  if (position > std::numeric_limits<LONG>::max()) {
    errno = EFBIG;
    return HFILE_ERROR;
  }
  return position < 0 ? HFILE_ERROR : LONG(position);
}

HFILE _lclose(HFILE file) {
  auto it = Files().open.find(file);
  if (it == Files().open.end()) return HFILE_ERROR;
  OpenRecord record = std::move(it->second);
  Files().open.erase(it);
  if (!record.rewriting) return close(file) == 0 ? 0 : HFILE_ERROR;
  int directory = record.directory->get();
  if (record.failed) errno = record.error;
  bool ok = !record.failed && !StepFails(FileStep::Sync) && fsync(file) == 0;
  if (StepFails(FileStep::Close)) {
    KeepingErrno([&] { close(file); });
    ok = false;
  } else if (close(file) != 0) {
    ok = false;
  }
  ok = ok && !StepFails(FileStep::Rename) &&
       renameat(directory, record.temporary.c_str(), directory, record.target.c_str()) == 0;
  if (!ok) {
    KeepingErrno([&] { unlinkat(directory, record.temporary.c_str(), 0); });
    return HFILE_ERROR;
  }
  StepFails(FileStep::Renamed);  // for a test's hook only
  fsync(directory);              // makes the rename itself durable
  return 0;  // the locks of the old and the temporary file end here, with the record
}

HFILE DiscardFile(HFILE file) {
  auto it = Files().open.find(file);
  if (it == Files().open.end()) return HFILE_ERROR;
  OpenRecord record = std::move(it->second);
  Files().open.erase(it);
  close(file);
  if (record.rewriting) unlinkat(record.directory->get(), record.temporary.c_str(), 0);
  return 0;
}

std::string os::ModulePath() {
  if (!Files().modulePath.empty()) return Files().modulePath;
  std::error_code error;
  std::string path = std::filesystem::read_symlink("/proc/self/exe", error).string();
  if (path.empty()) path = ExecutedPath();
  return path;
}

int GetModuleFileName(HINSTANCE, char* buffer, int bufferMax) {
  return CopyToBuffer(ModulePath(), buffer, bufferMax);
}

FileTestSettings& os::FileTestState() { return Files().tests; }
