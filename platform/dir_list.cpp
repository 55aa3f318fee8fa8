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
//   [~/ home]   the user's home folder   } the places, always the first two entries; each
//   [/ root]    the root of the file system } name holds a '/', which no file's name can
// DlgDirSelect gives each place as a directory path ending in '/', so that a caller that
// appends its pattern lists that place. Mount points are not listed: a medium's folder is
// reached through the root or by typing its path.
//
// Paths are POSIX paths; a backslash in DlgDirList's path is taken as a '/' as well, since
// the file dialogs build paths as "directory\pattern". A leading "~/" means the home
// directory.
#include "platform/dir_list.h"

#include <fnmatch.h>
#include <strings.h>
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

// The places a user goes to instead of changing drives, in the order the list shows them.
// Columns: the entry, the directory it stands for ("~": the home folder).
struct Place {
  const char* entry;
  const char* directory;
};
constexpr Place kPlaces[] = {
    {"[~/ home]", "~"},
    {"[/ root]", "/"},
};

const Place* PlaceOf(std::string_view entry) {
  for (const Place& place : kPlaces)
    if (entry == place.entry) return &place;
  return nullptr;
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
    for (const Place& place : kPlaces) add(place.entry);
}

}  // namespace

int DirEntryRank(std::string_view entry) {
  for (std::size_t i = 0; i < std::size(kPlaces); ++i)
    if (entry == kPlaces[i].entry) return int(i) - int(std::size(kPlaces));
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
  if (const Place* place = PlaceOf(entry)) {
    result = ExpandHome(place->directory);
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

std::string FindExtensionInAnyCase(const std::string& path) {
  const fs::path wanted(path);
  const std::string name = wanted.filename().string();
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return {};
  const std::string stem = name.substr(0, dot);
  const std::string extension = name.substr(dot);
  const fs::path directory = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
  std::vector<std::string> found;
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    const std::string candidate = it->path().filename().string();
    std::error_code kindError;
    if (it->is_regular_file(kindError) && candidate.size() == name.size() &&
        candidate.starts_with(stem) && candidate[dot] == '.' &&
        strcasecmp(candidate.c_str() + dot, extension.c_str()) == 0) {
      found.push_back(candidate);
    }
  }
  if (found.empty()) return {};
  if (std::find(found.begin(), found.end(), name) != found.end()) return path;
  return (directory / *std::min_element(found.begin(), found.end())).string();
}
