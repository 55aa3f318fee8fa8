// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the settings reader as a settings file on disk, and asks it for keys of
// several sections into buffers of every small size and a large one.
//
// Every input must end in a value or the default, never in a crash, a leak or undefined
// behaviour, and the answers must hold what callers rely on: the count given is the length of
// the text in the buffer, never more than the buffer holds, and a small buffer holds the
// beginning of what a large one holds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"

namespace {

std::string inputPath;

// The section and key asked for: those of the program, in other cases, and names that a
// broken file may come close to.
const char* const kQuestions[][2] = {
    {"tumbix", "figures"}, {"TUMBIX", "Levels"}, {"tumbix", "shadow"}, {"", ""}, {"a", "b"},
    {"[x]", "="},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  inputPath = (StartFuzzTarget("fuzz_settings_reader") / "input.ini").string();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteInput(inputPath, data, size);
  for (const auto& question : kQuestions) {
    char whole[1024];
    const int length = GetPrivateProfileString(question[0], question[1], "default", whole,
                                               sizeof whole, inputPath.c_str());
    Require(length >= 0 && length < int(sizeof whole) && std::strlen(whole) == std::size_t(length),
            "the count is the length of the value in the buffer");
    for (int bufferSize = 1; bufferSize <= 8; ++bufferSize) {
      // A buffer of exactly that size, so that AddressSanitizer sees a write past it.
      std::string buffer(std::size_t(bufferSize), '\xAA');
      const int cut = GetPrivateProfileString(question[0], question[1], "default", buffer.data(),
                                              bufferSize, inputPath.c_str());
      Require(cut >= 0 && cut < bufferSize && buffer[std::size_t(cut)] == '\0',
              "a small buffer gets a terminated value that fits");
      Require(std::strncmp(buffer.data(), whole, std::size_t(cut)) == 0,
              "a small buffer holds the beginning of the value");
    }
  }
  return 0;
}
