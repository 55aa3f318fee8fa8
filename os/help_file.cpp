// SPDX-License-Identifier: GPL-3.0-or-later
// Reading help files into topics (the format is described in help_file.h and in the
// program's help file itself).
//
// A line that begins with '@' but is no valid topic line (an unknown word, a number that
// does not fit) stays in the body as it stands: a slip in the file shows up on the screen,
// where its author sees it, instead of swallowing the text around it.
#include "os/help_file.h"

#include <charconv>

#include "os/services.h"

namespace {

// A help file is a few pages of text; a larger one is refused before it is read.
constexpr std::size_t kMaxHelpFileSize = 4 * 1024 * 1024;

// The topic that a line "@<number> <title>", "@index <title>" or "@helponhelp <title>" begins.
std::optional<HelpTopic> TopicLine(std::string_view line) {
  if (line.size() < 2 || line[0] != '@' || line[1] == '@') return std::nullopt;
  line.remove_prefix(1);
  auto end = line.find_first_of(" \t\r");
  std::string_view word = line.substr(0, end);
  std::string_view title =
      end == std::string_view::npos ? std::string_view{} : os::TrimSpace(line.substr(end));
  HelpTopic topic;
  topic.title = std::string(title);
  if (word == "index") {
    topic.role = HelpRole::Index;
  } else if (word == "helponhelp") {
    topic.role = HelpRole::HelpOnHelp;
  } else {
    DWORD context = 0;
    auto [rest, error] = std::from_chars(word.data(), word.data() + word.size(), context);
    if (error != std::errc{} || rest != word.data() + word.size()) return std::nullopt;
    topic.context = context;
  }
  return topic;
}

}  // namespace

const HelpTopic* HelpFile::FindContext(DWORD context) const {
  for (const HelpTopic& topic : topics)
    if (topic.role == HelpRole::Topic && topic.context == context) return &topic;
  return nullptr;
}

const HelpTopic* HelpFile::FindRole(HelpRole role) const {
  for (const HelpTopic& topic : topics)
    if (topic.role == role) return &topic;
  return nullptr;
}

HelpFile ParseHelpText(std::string_view text) {
  HelpFile file;
  while (!text.empty()) {
    auto newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (auto topic = TopicLine(line)) {
      file.topics.push_back(std::move(*topic));
      continue;
    }
    if (file.topics.empty()) continue;  // the file's own notes
    if (line.starts_with("@@")) line.remove_prefix(1);
    file.topics.back().body.append(line).append("\n");
  }
  return file;
}

std::optional<HelpFile> ReadHelpFile(const std::string& path) {
  std::optional<std::string> content = os::ReadRegularFile(path, kMaxHelpFileSize);
  if (!content) return std::nullopt;
  return ParseHelpText(*content);
}
