// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the help-file reader as a help file on disk.
//
// Every input must end in topics or in no file, never in a crash, a leak or undefined
// behaviour, and the topics must hold what the help viewer relies on: the file read from disk
// is the text parsed in memory, every topic's body is whole lines, and every numbered topic is
// found by its context (the first of that number).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "os/help_file.h"

namespace {

std::string inputPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  inputPath = (StartFuzzTarget("fuzz_help_reader") / "input.hlp").string();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteInput(inputPath, data, size);
  const std::optional<HelpFile> file = ReadHelpFile(inputPath);
  Require(file.has_value(), "a small regular help file is read");
  const HelpFile parsed =
      ParseHelpText(std::string_view(reinterpret_cast<const char*>(data), size));
  Require(file->topics.size() == parsed.topics.size(),
          "the file read holds the topics of its text");
  for (std::size_t i = 0; i < parsed.topics.size(); ++i) {
    const HelpTopic& topic = file->topics[i];
    Require(topic.title == parsed.topics[i].title && topic.body == parsed.topics[i].body,
            "the file read holds the titles and bodies of its text");
    Require(topic.body.empty() || topic.body.back() == '\n', "a body is whole lines");
    if (topic.role != HelpRole::Topic) continue;
    const HelpTopic* found = file->FindContext(topic.context);
    Require(found != nullptr && found->context == topic.context,
            "a numbered topic is found by its context");
  }
  return 0;
}
