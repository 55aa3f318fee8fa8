// SPDX-License-Identifier: GPL-3.0-or-later
// The help in other languages (resources/tumbix.<language>.hlp): each file is read by the help
// reader as the program reads it, has the English help's topics with the same context numbers,
// in the same order, with the same links, headings, tables and examples, and lies beside the
// built program; and each catalogue's name for the help file names one that exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "os/help_file.h"

namespace {

namespace fs = std::filesystem;

const fs::path kResources = fs::path(TUMBIX_SOURCE_DIR) / "resources";

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The help files of resources/ other than the English one, by name (tumbix.es.hlp, ...).
std::vector<fs::path> TranslatedHelpFiles() {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(kResources)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("tumbix.") && name.ends_with(".hlp") && name != "tumbix.hlp") {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// What a translation keeps of a topic: its place (the context number, or the index and the topic
// on using help), the targets of its links in their order, and how many headings, table rows and
// lines of examples' fences it has. Everything else is the translator's words.
std::string Skeleton(const HelpTopic& topic) {
  std::string skeleton;
  switch (topic.role) {
    case HelpRole::Index: skeleton = "@index"; break;
    case HelpRole::HelpOnHelp: skeleton = "@helponhelp"; break;
    case HelpRole::Topic: skeleton = "@" + std::to_string(topic.context); break;
  }
  static const std::regex link(R"(\]\(#([^)\s]*)\))");
  for (auto it = std::sregex_iterator(topic.body.begin(), topic.body.end(), link);
       it != std::sregex_iterator(); ++it) {
    skeleton += " #" + (*it)[1].str();
  }
  int headings = 0, tableRows = 0, fences = 0;
  std::istringstream lines(topic.body);
  for (std::string line; std::getline(lines, line);) {
    headings += line.starts_with("## ") ? 1 : 0;
    tableRows += line.starts_with("|") ? 1 : 0;
    fences += line.starts_with("```") ? 1 : 0;
  }
  skeleton += " headings " + std::to_string(headings) + " rows " + std::to_string(tableRows) +
              " fences " + std::to_string(fences);
  if (topic.title.empty()) skeleton += " without a title";
  return skeleton;
}

// The differences between the English help and a translation, one line each; none when the
// translation has the English help's topics.
std::vector<std::string> Differences(const HelpFile& english, const HelpFile& translation) {
  std::vector<std::string> differences;
  const std::size_t topics = std::max(english.topics.size(), translation.topics.size());
  for (std::size_t t = 0; t < topics; ++t) {
    const std::string expected =
        t < english.topics.size() ? Skeleton(english.topics[t]) : "no topic";
    const std::string found =
        t < translation.topics.size() ? Skeleton(translation.topics[t]) : "no topic";
    if (expected != found) {
      differences.push_back("topic " + std::to_string(t + 1) + ": English \"" + expected +
                            "\", translated \"" + found + "\"");
    }
  }
  return differences;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(TranslatedHelp, EveryTranslationHasTheTopicsOfTheEnglishHelp) {
  const std::optional<HelpFile> english = ReadHelpFile((kResources / "tumbix.hlp").string());
  ASSERT_TRUE(english.has_value());
  ASSERT_GT(english->topics.size(), 10u);
  const std::vector<fs::path> translations = TranslatedHelpFiles();
  ASSERT_FALSE(translations.empty()) << "no translated help file in " << kResources;
  for (const fs::path& path : translations) {
    SCOPED_TRACE(path.filename().string());
    const std::optional<HelpFile> translation = ReadHelpFile(path.string());
    ASSERT_TRUE(translation.has_value()) << "the help reader cannot read " << path;
    EXPECT_EQ(Lines(Differences(*english, *translation)), "");
    // The build puts it beside the program, as it does tumbix.hlp.
    const fs::path built = fs::path(TUMBIX_PROGRAM).parent_path() / path.filename();
    EXPECT_TRUE(ReadText(built) == ReadText(path)) << built << " is not the file of resources/";
  }
}

// The comparison finds each way a translation can lose the English help's structure.
TEST(TranslatedHelp, TheComparisonFindsEveryLostPart) {
  const std::string english =
      "@index Help\nSee [play](#288).\n@288 How to Play\n## The screen\n| a | b |\n|---|---|\n"
      "```\nx\n```\nBack to [the index](#index).\n@helponhelp Using Help\nText.\n";
  struct Case {
    const char* what;
    const char* translation;
    bool differs;
  };
  const Case cases[] = {
      {"the same structure in other words",
       "@index Ayuda\nVéase [jugar](#288).\n@288 Cómo se juega\n## La pantalla\n| a | b |\n"
       "|---|---|\n```\nx\n```\nVolver al [índice](#index).\n@helponhelp Uso\nTexto.\n",
       false},
      {"a topic missing",
       "@index Ayuda\nVéase [jugar](#288).\n@288 Cómo se juega\n## La pantalla\n| a | b |\n"
       "|---|---|\n```\nx\n```\nVolver al [índice](#index).\n",
       true},
      {"another context number",
       "@index Ayuda\nVéase [jugar](#288).\n@289 Cómo se juega\n## La pantalla\n| a | b |\n"
       "|---|---|\n```\nx\n```\nVolver al [índice](#index).\n@helponhelp Uso\nTexto.\n",
       true},
      {"a link to another topic",
       "@index Ayuda\nVéase [jugar](#304).\n@288 Cómo se juega\n## La pantalla\n| a | b |\n"
       "|---|---|\n```\nx\n```\nVolver al [índice](#index).\n@helponhelp Uso\nTexto.\n",
       true},
      {"a link lost",
       "@index Ayuda\nVéase jugar.\n@288 Cómo se juega\n## La pantalla\n| a | b |\n"
       "|---|---|\n```\nx\n```\nVolver al [índice](#index).\n@helponhelp Uso\nTexto.\n",
       true},
      {"a heading lost",
       "@index Ayuda\nVéase [jugar](#288).\n@288 Cómo se juega\nLa pantalla\n| a | b |\n"
       "|---|---|\n```\nx\n```\nVolver al [índice](#index).\n@helponhelp Uso\nTexto.\n",
       true},
      {"a table row lost",
       "@index Ayuda\nVéase [jugar](#288).\n@288 Cómo se juega\n## La pantalla\n| a | b |\n"
       "```\nx\n```\nVolver al [índice](#index).\n@helponhelp Uso\nTexto.\n",
       true},
      {"an example's fence lost",
       "@index Ayuda\nVéase [jugar](#288).\n@288 Cómo se juega\n## La pantalla\n| a | b |\n"
       "|---|---|\nx\n```\nVolver al [índice](#index).\n@helponhelp Uso\nTexto.\n",
       true},
      {"topics in another order",
       "@index Ayuda\nVéase [jugar](#288).\n@helponhelp Uso\nTexto.\n@288 Cómo se juega\n"
       "## La pantalla\n| a | b |\n|---|---|\n```\nx\n```\nVolver al [índice](#index).\n",
       true},
  };
  const HelpFile original = ParseHelpText(english);
  for (const Case& c : cases) {
    EXPECT_EQ(Differences(original, ParseHelpText(c.translation)).empty(), !c.differs) << c.what;
  }
}

// The translation of msgid "tumbix.hlp" in a catalogue: the catalogue's msgstr, or "tumbix.hlp"
// itself when the entry is untranslated or fuzzy (msgfmt leaves such entries out).
std::string HelpFileNamedBy(const fs::path& catalogue) {
  std::istringstream lines(ReadText(catalogue));
  bool fuzzy = false;
  std::string translation;
  enum { kBefore, kInMsgid, kInMsgstr, kDone } state = kBefore;
  static const std::regex quoted(R"re(^(?:msgstr )?"(.*)"$)re");
  for (std::string line; state != kDone && std::getline(lines, line);) {
    std::smatch match;
    if (state == kBefore) {
      if (line.starts_with("#,")) fuzzy = line.find("fuzzy") != std::string::npos;
      if (line == "msgid \"tumbix.hlp\"") state = kInMsgid;
      if (line.empty()) fuzzy = false;
    } else if (line.starts_with("msgstr ") || (state == kInMsgstr && line.starts_with("\""))) {
      state = kInMsgstr;
      if (std::regex_match(line, match, quoted)) translation += match[1].str();
    } else {
      state = kDone;
    }
  }
  EXPECT_NE(state, kBefore) << catalogue << " has no entry for \"tumbix.hlp\"";
  return fuzzy || translation.empty() ? "tumbix.hlp" : translation;
}

TEST(TranslatedHelp, EveryCatalogueNamesAHelpFileThatExists) {
  std::vector<fs::path> catalogues;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(fs::path(TUMBIX_SOURCE_DIR) / "po")) {
    if (entry.path().extension() == ".po") catalogues.push_back(entry.path());
  }
  ASSERT_FALSE(catalogues.empty());
  for (const fs::path& catalogue : catalogues) {
    const std::string named = HelpFileNamedBy(catalogue);
    EXPECT_TRUE(named.find('/') == std::string::npos && fs::is_regular_file(kResources / named))
        << catalogue.filename() << " names the help file \"" << named
        << "\", which is not in resources/";
  }
  // A help file written for a language is the one that language's catalogue names.
  for (const fs::path& help : TranslatedHelpFiles()) {
    const std::string language = help.stem().extension().string().substr(1);
    const fs::path catalogue = fs::path(TUMBIX_SOURCE_DIR) / "po" / (language + ".po");
    ASSERT_TRUE(fs::exists(catalogue)) << help.filename() << " has no catalogue " << catalogue;
    EXPECT_EQ(HelpFileNamedBy(catalogue), help.filename().string())
        << catalogue.filename() << " does not name the help file written for its language";
  }
}

}  // namespace
