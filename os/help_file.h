// SPDX-License-Identifier: GPL-3.0-or-later
// Help files: topics of text, each found by its context number.
//
// The format is plain text with Markdown in the topics; it is described at the top of the
// program's help file (resources/tumbix.hlp). In short: a line "@<number> <title>" begins a
// topic with that context number, "@index <title>" the index topic and "@helponhelp <title>"
// the topic on using help; the lines up to the next such line are the topic's body; lines
// before the first topic are the file's own notes and never shown; a body line that begins
// with "@@" stands for a line beginning with one '@'.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/os.h"

enum class HelpRole { Topic, Index, HelpOnHelp };

struct HelpTopic {
  HelpRole role = HelpRole::Topic;
  DWORD context = 0;  // for HelpRole::Topic
  std::string title;
  std::string body;  // Markdown
};

struct HelpFile {
  std::vector<HelpTopic> topics;  // in the order of the file

  const HelpTopic* FindContext(DWORD context) const;  // 0 when no topic has that number
  const HelpTopic* FindRole(HelpRole role) const;     // 0 when the file has none
};

HelpFile ParseHelpText(std::string_view text);
// Nothing when the file cannot be read, is no regular file or is larger than the help reader
// takes (4 MiB).
std::optional<HelpFile> ReadHelpFile(const std::string& path);
