// SPDX-License-Identifier: GPL-3.0-or-later
// Directory lists for the file dialogs: DlgDirList fills a list box with the files of the
// current directory that match a pattern, its subdirectories and the drives, and moves the
// current directory; DlgDirSelect reads the chosen entry back.
//
// Entries, as the list box shows them:
//   name        a regular file (or a link to one) whose name matches the pattern, without
//               regard to case; names beginning with '.' are hidden unless the pattern also
//               begins with one
//   [name]      a subdirectory, [..] the parent (absent at the root)
//   [-name-]    a drive
//
// Drives: Linux has none, so the places a user would go to "change drive" stand in for them:
//   [-/-]       the root of the file system
//   [-~-]       the user's home directory
//   [-NAME-]    each medium mounted under /media/$USER, /run/media/$USER or /mnt
// DlgDirSelect gives each of them as a directory path ending in '/', so that a caller that
// appends its pattern lists that place.
//
// Paths are POSIX paths; a backslash in DlgDirList's path is taken as a '/' as well, since
// the file dialogs build paths as "directory\pattern". A leading "~/" means the home
// directory.
#include "platform/dir_list.h"

#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/internal.h"

namespace fs = std::filesystem;

namespace {

// DlgDirSelect's callers pass the buffers of the file dialogs, which hold 128 bytes.
constexpr std::size_t kSelectBufferSize = 128;

std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  return home != nullptr && *home != '\0' ? home : "/";
}

// Directories under which removable media are mounted, one medium per subdirectory.
std::vector<fs::path> MediaRoots() {
  std::vector<fs::path> roots;
  if (const char* user = std::getenv("USER"); user != nullptr && *user != '\0') {
    roots.emplace_back(fs::path("/media") / user);
    roots.emplace_back(fs::path("/run/media") / user);
  }
  roots.emplace_back("/mnt");
  return roots;
}

std::vector<std::string> DriveEntries() {
  std::vector<std::string> drives = {"[-/-]", "[-~-]"};
  std::error_code error;
  for (const fs::path& root : MediaRoots()) {
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
      if (it->is_directory(error)) drives.push_back("[-" + it->path().filename().string() + "-]");
    }
    error.clear();
  }
  return drives;
}

// The directory a drive entry's name stands for, or "" when no such drive is there.
std::string DrivePath(const std::string& name) {
  if (name == "/") return "/";
  if (name == "~") return HomeDirectory();
  std::error_code error;
  for (const fs::path& root : MediaRoots()) {
    fs::path candidate = root / name;
    if (fs::is_directory(candidate, error)) return candidate.string();
  }
  return {};
}

bool HasWildcard(const std::string& text) { return text.find_first_of("*?[") != std::string::npos; }

std::string ExpandHome(std::string path) {
  if (path == "~" || path.starts_with("~/")) path.replace(0, 1, HomeDirectory());
  return path;
}

// Splits the path into the directory to move to ("" for staying) and the pattern.
void SplitPathSpec(const std::string& spec, std::string* directory, std::string* pattern) {
  std::error_code error;
  if (!spec.empty() && !HasWildcard(spec) && fs::is_directory(spec, error)) {
    *directory = spec;
    *pattern = "*";
    return;
  }
  auto slash = spec.rfind('/');
  if (slash == std::string::npos) {
    directory->clear();
    *pattern = spec;
  } else {
    *directory = slash == 0 ? "/" : spec.substr(0, slash);
    *pattern = spec.substr(slash + 1);
  }
  if (pattern->empty()) *pattern = "*";
}

void FillList(HWND dialog, int listBoxId, const std::string& pattern, UINT attributes) {
  SendDlgItemMessage(dialog, listBoxId, LB_RESETCONTENT, 0, 0);
  auto add = [&](const std::string& entry) {
    SendDlgItemMessage(dialog, listBoxId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  };
  const bool filesToo = (attributes & DDL_EXCLUSIVE) == 0;
  const int matchFlags = FNM_CASEFOLD | FNM_PERIOD;
  std::error_code error;
  for (fs::directory_iterator it(".", error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    std::error_code kindError;
    if (it->is_directory(kindError)) {
      if ((attributes & DDL_DIRECTORY) != 0 && !name.starts_with('.')) add("[" + name + "]");
    } else if (filesToo && it->is_regular_file(kindError) &&
               fnmatch(pattern.c_str(), name.c_str(), matchFlags) == 0) {
      add(name);
    }
  }
  if ((attributes & DDL_DIRECTORY) != 0 && fs::current_path(error) != fs::path("/")) add("[..]");
  if ((attributes & DDL_DRIVES) != 0)
    for (const std::string& drive : DriveEntries()) add(drive);
}

}  // namespace

int DirEntryRank(std::string_view entry) {
  if (entry.size() >= 4 && entry.starts_with("[-") && entry.ends_with("-]")) return 2;
  if (entry.size() >= 3 && entry.front() == '[' && entry.back() == ']') return 1;
  return 0;
}

int DlgDirList(HWND dialog, char* pathSpec, int listBoxId, int staticId, UINT attributes) {
  if (pathSpec == nullptr) return 0;
  std::string spec = pathSpec;
  std::replace(spec.begin(), spec.end(), '\\', '/');
  spec = ExpandHome(spec);
  std::string directory, pattern;
  SplitPathSpec(spec, &directory, &pattern);
  if (!directory.empty() && chdir(directory.c_str()) != 0) return 0;

  // The caller's buffer keeps only the pattern; it is never longer than what stood there,
  // except for the "*" of an empty pattern, written only where the old text leaves room.
  if (pattern.size() <= std::strlen(pathSpec))
    std::memcpy(pathSpec, pattern.c_str(), pattern.size() + 1);

  if (listBoxId != 0) FillList(dialog, listBoxId, pattern, attributes);
  if (staticId != 0) {
    std::error_code error;
    SetDlgItemText(dialog, staticId, fs::current_path(error).string().c_str());
  }
  return 1;
}

BOOL DlgDirSelect(HWND dialog, char* path, int listBoxId) {
  if (path == nullptr) return FALSE;
  path[0] = '\0';
  LRESULT index = SendDlgItemMessage(dialog, listBoxId, LB_GETCURSEL, 0, 0);
  if (index == LB_ERR) return FALSE;
  std::vector<char> text(4096, '\0');
  if (SendDlgItemMessage(dialog, listBoxId, LB_GETTEXT, WPARAM(index),
                         reinterpret_cast<LPARAM>(text.data())) == LB_ERR)
    return FALSE;
  std::string entry = text.data();
  std::string result;
  int rank = DirEntryRank(entry);
  if (rank == 2) {
    result = DrivePath(entry.substr(2, entry.size() - 4));
    if (result.empty()) return FALSE;
    if (result.back() != '/') result += '/';
  } else if (rank == 1) {
    result = entry.substr(1, entry.size() - 2) + "/";
  } else {
    result = entry;
  }
  // A long name is cut, never overrunning the caller's buffer.
  platform::CopyToBuffer(result, path, int(kSelectBufferSize));
  return rank != 0 ? TRUE : FALSE;
}
