// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the layer's path parsing: OpenFile with OF_PARSE, which makes a name a full
// path, and DlgDirList, which splits a path into a directory to move to and a pattern, lists
// what matches, and writes the pattern back into the caller's buffer; DlgDirSelect then reads
// each entry back. The first byte chooses DlgDirList's attributes, the rest is the path.
//
// Every input must end in a result or a refusal, never in a crash, a write past a buffer, a
// leak or undefined behaviour; a parsed path parses again to itself, and the record keeps the
// whole path.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/platform.h"

namespace {

constexpr int kList = 1, kDirectory = 2;
// The size of the file dialogs' buffers, which DlgDirSelect writes into.
constexpr std::size_t kSelectBuffer = 128;

// Where each input starts: a directory with a few files and subdirectories to list, and where
// libFuzzer stands, which must be restored after each input since DlgDirList moves.
std::filesystem::path sandbox;
std::filesystem::path start;
HWND dialog = nullptr;

LRESULT DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

void CheckParse(const std::string& name) {
  OFSTRUCT record;
  if (OpenFile(name.c_str(), &record, OF_PARSE) == HFILE_ERROR) return;
  Require(std::strlen(record.szPathName) < std::size_t(OFS_MAXPATHNAME),
          "the record's buffer is terminated");
  Require(record.path.starts_with(record.szPathName),
          "the record's buffer holds the beginning of the path");
  OFSTRUCT again;
  Require(OpenFile(record.path.c_str(), &again, OF_PARSE) != HFILE_ERROR,
          "a parsed path parses again");
  Require(again.path == record.path, "a parsed path parses to itself");
}

void CheckDirList(const std::string& spec, UINT attributes) {
  // A buffer of exactly the text's size, so that AddressSanitizer sees a write past it.
  std::vector<char> buffer(spec.begin(), spec.end());
  buffer.push_back('\0');
  if (DlgDirList(dialog, buffer.data(), kList, kDirectory, attributes) == 0) return;
  Require(std::memchr(buffer.data(), '\0', buffer.size()) != nullptr,
          "the pattern written back is terminated");
  const LRESULT count = SendDlgItemMessage(dialog, kList, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count && i < 64; ++i) {
    SendDlgItemMessage(dialog, kList, LB_SETCURSEL, WPARAM(i), 0);
    std::vector<char> selected(kSelectBuffer, '\xAA');
    DlgDirSelect(dialog, selected.data(), kList);
    Require(std::memchr(selected.data(), '\0', selected.size()) != nullptr,
            "the selection is terminated");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::filesystem::path directory = StartFuzzTarget("fuzz_path_parse");
  start = std::filesystem::current_path();
  sandbox = directory / "files";
  std::filesystem::create_directories(sandbox / "sub" / "deeper");
  std::filesystem::create_directories(sandbox / ".hidden");
  for (const char* name : {"a.fig", "B.FIG", "c.txt", ".dot.fig", "[x].fig", "sub/d.fig"})
    std::ofstream(sandbox / name) << "x";
  platform_test::RegisterControlClasses();
  WNDCLASS dialogClass;
  dialogClass.lpfnWndProc = DialogProc;
  dialogClass.lpszClassName = "FuzzDirBox";
  RegisterClass(&dialogClass);
  dialog = CreateWindow("FuzzDirBox", "Files", WS_POPUP | WS_CAPTION, 0, 0, 300, 200, nullptr, 0,
                        ProgramInstance(), nullptr);
  CreateWindow("STATIC", "", WS_CHILD | SS_LEFT, 4, 4, 290, 16, dialog, kDirectory,
               ProgramInstance(), nullptr);
  CreateWindow("LISTBOX", "", WS_CHILD | LBS_STANDARD, 4, 24, 290, 170, dialog, kList,
               ProgramInstance(), nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The path as a caller's string holds it: up to its first NUL.
  const std::string path(reinterpret_cast<const char*>(data) + 1,
                         strnlen(reinterpret_cast<const char*>(data) + 1, size - 1));
  const UINT attributes = (data[0] & 1 ? DDL_DIRECTORY : 0) | (data[0] & 2 ? DDL_DRIVES : 0) |
                          (data[0] & 4 ? DDL_EXCLUSIVE : 0);
  std::filesystem::current_path(sandbox);
  CheckParse(path);
  CheckDirList(path, attributes);
  std::filesystem::current_path(start);
  return 0;
}
