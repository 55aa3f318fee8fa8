// SPDX-License-Identifier: GPL-3.0-or-later
// Lists the texts of the program's resources that a player reads, for the template of
// translations (xgettext cannot read the resource tables): the string table, the menus and the
// dialog templates, as the layer translates them when it shows them.
//
//   tumbix_resource_texts pot [FILE]     the texts as a PO template (no header), each once, with
//   the
//                                  places it is used as comments
//   tumbix_resource_texts groups [FILE]  one line per menu popup and per dialog: its name, then
//   each
//                                  text with a mnemonic, tab-separated, C-escaped; within a
//                                  group no two mnemonics may be the same letter
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "resources/resources.h"

namespace {

// The text as a C string literal's contents, as PO files write them.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out;
}

// A menu text as the layer translates it: without the backspace that places a popup at the
// right end of the bar.
std::string MenuText(const char* text) { return text[0] == '\b' ? text + 1 : text; }

// Texts in the order first met, with the places that use each.
struct Texts {
  std::vector<std::string> order;
  std::map<std::string, std::vector<std::string>> places;
  void Add(const std::string& text, const std::string& place) {
    if (text.empty()) return;
    auto [it, added] = places.try_emplace(text);
    if (added) order.push_back(text);
    it->second.push_back(place);
  }
};

// A group of texts among which mnemonics must differ.
struct Group {
  std::string name;
  std::vector<std::string> texts;
};

void AddMenu(const std::string& place, const std::vector<MenuTemplate>& items, Texts& texts,
             std::vector<Group>& groups) {
  Group group{place, {}};
  for (const MenuTemplate& item : items) {
    if (item.text == nullptr) continue;
    const std::string text = MenuText(item.text);
    texts.Add(text, place);
    group.texts.push_back(text);
    if (!item.items.empty()) AddMenu(place + " > " + text, item.items, texts, groups);
  }
  groups.push_back(std::move(group));
}

// The titles of a menu bar, whose mnemonics share the window with a dialog's.
std::vector<std::string> BarTitles(const std::vector<ResourceTables>& all, const char* menu) {
  std::vector<std::string> titles;
  for (const ResourceTables& tables : all) {
    for (const MenuResource& resource : tables.menus) {
      if (std::strcmp(resource.name, menu) != 0) continue;
      for (const MenuTemplate& item : resource.bar)
        if (item.text != nullptr) titles.push_back(MenuText(item.text));
    }
  }
  return titles;
}

void Collect(const std::vector<ResourceTables>& all, const ResourceTables& tables, Texts& texts,
             std::vector<Group>& groups) {
  for (const StringResource& string : tables.strings) {
    if (string.text != nullptr) texts.Add(string.text, "string " + std::to_string(string.id));
  }
  for (const MenuResource& menu : tables.menus) {
    AddMenu(std::string("menu ") + menu.name, menu.bar, texts, groups);
  }
  for (const DialogResource& dialog : tables.dialogs) {
    const std::string place = std::string("dialog ") + dialog.name;
    if (dialog.caption != nullptr) texts.Add(dialog.caption, place);
    Group group{place,
                dialog.menu != nullptr ? BarTitles(all, dialog.menu) : std::vector<std::string>{}};
    for (const DialogItemTemplate& item : dialog.items) {
      if (!ShowsTranslatedText(item)) continue;
      texts.Add(item.text, place);
      group.texts.push_back(item.text);
    }
    groups.push_back(std::move(group));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool pot = (argc == 2 || argc == 3) && std::strcmp(argv[1], "pot") == 0;
  const bool listGroups = (argc == 2 || argc == 3) && std::strcmp(argv[1], "groups") == 0;
  if (!pot && !listGroups) {
    std::fputs("usage: tumbix_resource_texts pot|groups [FILE]\n", stderr);
    return 2;
  }
  if (argc == 3 && std::freopen(argv[2], "w", stdout) == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  Texts texts;
  std::vector<Group> groups;
  const std::vector<ResourceTables> all = {StringTable(), MenuResources(), HighscoreResources(),
                                           OptionResources(), EditorResources()};
  for (const ResourceTables& tables : all) Collect(all, tables, texts, groups);
  if (listGroups) {
    for (const Group& group : groups) {
      std::string line = Escaped(group.name);
      for (const std::string& text : group.texts) line += '\t' + Escaped(text);
      std::printf("%s\n", line.c_str());
    }
    return 0;
  }
  std::printf("msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n");
  for (const std::string& text : texts.order) {
    std::string places;
    for (const std::string& place : texts.places[text])
      places += (places.empty() ? "" : ", ") + place;
    std::printf("#. %s\n", places.c_str());
    if (text.find('%') != std::string::npos) std::printf("#, c-format\n");
    std::printf("msgid \"%s\"\nmsgstr \"\"\n\n", Escaped(text).c_str());
  }
  return 0;
}
