// SPDX-License-Identifier: GPL-3.0-or-later
// Folder os/, the ground floor: the operating system's services that need no window. Files
// opened through open-file records (files.cpp, with the lock of file_lock.cpp), settings files
// (profile.cpp), the path of the running program (files.cpp) and text helpers (text.cpp). Nothing
// here includes Qt or the windowing layer; the layer above installs the one hook that reaches
// back up (os/services.h: the wait cursor that long reads settle). The program sees these
// declarations through platform/platform.h, which includes this header.
//
// Threading: as the whole program, one thread; nothing here is locked against another thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// ---------------------------------------------------------------------------------------------
// Basic types
// ---------------------------------------------------------------------------------------------

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// The program's instance (platform/platform.h gives it out); here only GetModuleFileName takes it.
struct ModuleObject;
using HINSTANCE = ModuleObject*;

using HFILE = int;
inline constexpr HFILE HFILE_ERROR = -1;

// ---------------------------------------------------------------------------------------------
// Files (files.cpp)
// ---------------------------------------------------------------------------------------------

inline constexpr UINT OF_READ = 0x0000;
inline constexpr UINT OF_WRITE = 0x0001;
inline constexpr UINT OF_READWRITE = 0x0002;
inline constexpr UINT OF_PARSE = 0x0100;   // only fill the record with the full path
inline constexpr UINT OF_CREATE = 0x1000;  // create or truncate; the old file stays until _lclose
// Open and close at once: does the file exist (and, with OF_WRITE, can it be written)? With
// OF_CREATE a missing file is created empty; an existing file is left as it is.
inline constexpr UINT OF_EXIST = 0x4000;
inline constexpr UINT OF_REOPEN = 0x8000;  // open the path kept in the record
// With write access: the file is locked against every program that opens it with this flag
// too, on this machine or on others that share it over a network file system, from the open
// until _lclose or DiscardFile. OpenFile waits up to 10 seconds for another program's lock and
// then fails with OF_ERR_LOCKED. With OF_READWRITE the handle first reads the file as it is
// under the lock; what is written replaces it at _lclose. A missing file (OF_CREATE) is created
// without a lock. Under the lock, the temporary files of rewrites that never finished (their
// writer was killed) are removed.
inline constexpr UINT OF_SHARE_EXCLUSIVE = 0x0010;

inline constexpr int OFS_MAXPATHNAME = 1024;

// The largest file that OF_READWRITE copies into its rewrite: a larger one fails the open with
// EFBIG before a byte is copied, so that a file grown beyond what any reader of the program
// takes never fills the disk with its copy.
inline constexpr std::size_t kLargestRewrittenFile = 16 * 1024 * 1024;

// nErrCode (and errno) when a path names neither a regular file nor a directory but a FIFO, a
// device or a socket, which OpenFile never opens: reading one could wait for ever or never end.
// Not an errno value of the system.
inline constexpr WORD OF_ERR_NOTREGULAR = 0x1000;
// nErrCode (and errno) when OF_SHARE_EXCLUSIVE could not have the lock in time.
inline constexpr WORD OF_ERR_LOCKED = 0x1001;
// nErrCode (and errno) when a rewrite refuses to follow a symbolic link that someone other than
// the player could have put there (see OpenFile).
inline constexpr WORD OF_ERR_UNSAFELINK = 0x1002;

// Open-file record: keeps the full path of the file for reopening. Paths have no length limit:
// `path` holds the whole path, szPathName as much of it as fits. OF_REOPEN opens `path`, unless
// the caller has written another path into szPathName since.
struct OFSTRUCT {
  BYTE cBytes = sizeof(OFSTRUCT) > 255 ? 255 : BYTE(sizeof(OFSTRUCT));
  BYTE fFixedDisk = 1;
  WORD nErrCode = 0;  // errno of a failed open, or OF_ERR_NOTREGULAR
  char szPathName[OFS_MAXPATHNAME] = {};
  std::string path;
};

// The reason for an nErrCode in words: the system's text (strerror), or the words for the codes
// above ("Not a regular file", ...).
const char* OpenFileErrorText(int code);

// Only regular files are opened: a directory fails with EISDIR, anything else with
// OF_ERR_NOTREGULAR, at once. A file opened with OF_CREATE or OF_WRITE is written to a temporary
// file beside it; _lclose flushes it and renames it over the old one. When a write failed, _lclose
// discards the temporary file, keeps the old one whole and gives HFILE_ERROR. A file to be
// written that is a symbolic link is replaced at the end of its chain of links, each link
// followed only where nobody but the player could have put it: the link and its folder belong
// to the player or to root, and no group or other user may write the folder. Otherwise the open
// fails with OF_ERR_UNSAFELINK and nothing is touched, so that a link planted in a shared
// folder cannot make the player's game overwrite the player's own files.
HFILE OpenFile(const char* fileName, OFSTRUCT* record, UINT mode);
// True when someone besides the player may have written the file `path` or put it where it
// stands: it belongs to another user, a group or other users may write it, or its folder belongs
// to another user (root aside) or may be written by a group or other users (an ACL that lets
// others write shows in the group bits). A symbolic link counts as such a place unless a rewrite
// would follow it (see OpenFile); then the file at its end is judged. Also true when it cannot
// be told.
bool OthersMayWrite(const char* path);
// True when a file named `path` could be made: nothing of that name stands there yet, and the
// program may write its folder. Otherwise false with errno set (EEXIST when something is
// there). Nothing is made: a name is only checked before the file is written.
bool CanCreateFile(const char* path);
UINT _lread(HFILE file, void* buffer, UINT count);         // gives the count read, or UINT(-1)
UINT _lwrite(HFILE file, const void* buffer, UINT count);  // gives the count written, or UINT(-1)
// Origin 0 start, 1 current, 2 end. A position beyond what LONG holds (2 GiB and more) gives
// HFILE_ERROR with errno EFBIG, never a position cut short.
LONG _llseek(HFILE file, LONG offset, int origin);
HFILE _lclose(HFILE file);  // 0 on success, HFILE_ERROR when the file could not be committed
// After a failed _lwrite or _lclose, errno holds the reason (OpenFileErrorText words it).
// Closes a file opened for writing without replacing the old one, which stays as it was.
HFILE DiscardFile(HFILE file);

// The path of the file in the directory of `path` whose name is the name of `path` but for the
// case of its extension (the part from its last '.'): a pattern such as "*.FIG" lists files
// without regard to case, and a typed name finds them so too. A file of exactly that name wins;
// among several that differ only in case, the first in byte order. Empty when there is none, or
// when `path` has no extension.
std::string FindExtensionInAnyCase(const std::string& path);

// The path of the running executable.
int GetModuleFileName(HINSTANCE instance, char* buffer, int bufferMax);

// ---------------------------------------------------------------------------------------------
// Settings files (profile.cpp)
// ---------------------------------------------------------------------------------------------

// Sections and keys are found without regard to case; a missing file or key gives the default.
// Gives the number of characters copied, at most bufferSize - 1.
int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, int bufferSize, const char* fileName);
// Sets `key` of `section` to `value` as a hand edit would: the key's line gets the new value, or
// the key (and, where it is missing, the section) is added; every other line stays. The file is
// rewritten whole (a missing one is made); FALSE with errno set when it could not be.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName);

// Settings files are a handful of lines written by hand; a larger one is no settings file and
// is not read, and neither is a FIFO or a device such as /dev/zero (all count as missing).
inline constexpr std::size_t kLargestSettingsFile = 1024 * 1024;

// Why the settings file `fileName`, found as GetPrivateProfileString finds it (its path in
// `path`), is not read although something stands there: EFBIG for a file larger than
// kLargestSettingsFile, OF_ERR_NOTREGULAR, or the system's errno; 0 when it is read or is not
// there at all.
int SettingsFileProblem(const char* fileName, std::string* path);

// ---------------------------------------------------------------------------------------------
// Text (text.cpp)
// ---------------------------------------------------------------------------------------------

// Step over one whole UTF-8 character; AnsiNext stays on a NUL, AnsiPrev stays at `start`.
const char* AnsiNext(const char* current);
const char* AnsiPrev(const char* start, const char* current);
char* lstrcpy(char* dest, const char* source);
char* lstrcat(char* dest, const char* source);
int lstrlen(const char* text);
void OemToAnsi(const char* source, char* dest);  // texts are UTF-8 throughout: a plain copy
