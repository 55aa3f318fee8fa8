// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/player_keys.h"

#include <cctype>
#include <string>

#include "base/resource_ids.h"
#include "base/settings.h"
#include "base/texts.h"

// Translates key names from the settings into virtual keys and back, and holds the keys in force.
// ReadPlayerKeys builds a candidate set from the defaults and the settings; a set without
// duplicates goes through UsePlayerKeys into playerKeys, which ActionOfKey searches. RefusalOfKey
// and WritePlayerKeys work on the set the caller passes, so a choice can be tested and saved while
// playerKeys stays as it is.
PlayerKeys playerKeys = kDefaultPlayerKeys;

namespace {

// The setting of each action, in PlayerAction order.
constexpr const char* kKeySettings[kPlayerActionCount] = {"keyleft", "keyright", "keyturnleft",
                                                          "keyturnright", "keydrop"};

// The keys with names of more than one character. Columns: the name, the virtual key. A key
// with two names is written with the first.
struct NamedKey {
  std::string_view name;
  UINT key;
};
// KeyName takes the first entry with a matching key, so "Enter" must stay ahead of "Return".
constexpr NamedKey kNamedKeys[] = {
    {"Left", VK_LEFT},      {"Right", VK_RIGHT},   {"Up", VK_UP},         {"Down", VK_DOWN},
    {"Space", VK_SPACE},    {"Enter", VK_RETURN},  {"Return", VK_RETURN}, {"Tab", VK_TAB},
    {"Backspace", VK_BACK}, {"Insert", VK_INSERT}, {"Delete", VK_DELETE}, {"Home", VK_HOME},
    {"End", VK_END},        {"PageUp", VK_PRIOR},  {"PageDown", VK_NEXT},
};

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // The result is a view into the caller's text. For " Up " first is 1 and the last non-blank is
  // 2, which gives a length of 2.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

UINT KeyOfName(std::string_view name) {
  name = Trimmed(name);
  if (name.size() == 1) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    // The virtual key of a letter or digit equals its upper-case ASCII code, so "a" gives 65.
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<UINT>(c);
    return 0;
  }
  for (const NamedKey& named : kNamedKeys) {
    if (SameLetters(name, named.name)) return named.key;
  }
  return 0;
}

std::string KeyName(UINT key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
    return std::string(1, static_cast<char>(key));
  for (const NamedKey& named : kNamedKeys) {
    if (named.key == key) return std::string(named.name);
  }
  return {};
}

PlayerAction ActionOfKey(UINT key) {
  for (int action = 0; action < kPlayerActionCount; ++action) {
    if (playerKeys[action] == key) return static_cast<PlayerAction>(action);
  }
  return kPlayerActionCount;
}

void ReadPlayerKeys() {
  PlayerKeys keys = kDefaultPlayerKeys;
  for (int action = 0; action < kPlayerActionCount; ++action) {
    // Copied into a string because ReadSetting returns a shared buffer that the next read
    // overwrites.
    const std::string value = ReadSetting(kKeySettings[action], "");
    if (Trimmed(value).empty()) continue;
    if (const UINT key = KeyOfName(value); key != 0) {
      keys[action] = key;
    } else {
      ErrorBox(LoadText(kKeyNotKnownText), kKeySettings[action], value.c_str(),
               KeyName(kDefaultPlayerKeys[action]).c_str());
    }
  }
  // Duplicates are sought only after all five are read, since a chosen key can clash with a
  // default: "keyleft" set to Right clashes with an unset "keyright".
  for (int first = 0; first < kPlayerActionCount; ++first) {
    for (int second = first + 1; second < kPlayerActionCount; ++second) {
      if (keys[first] != keys[second]) continue;
      ErrorBox(LoadText(kKeyBoundTwiceText), KeyName(keys[first]).c_str(), kKeySettings[first],
               kKeySettings[second]);
      UsePlayerKeys(kDefaultPlayerKeys);
      return;
    }
  }
  UsePlayerKeys(keys);
}

void UsePlayerKeys(const PlayerKeys& keys) {
  playerKeys = keys;
  for (int action = 0; action < kPlayerActionCount; ++action)
    SetHelpValue(kKeySettings[action], KeyName(keys[action]).c_str());
}

const char* KeySetting(PlayerAction action) { return kKeySettings[action]; }

KeyRefusal RefusalOfKey(UINT key, PlayerAction action, const PlayerKeys& keys) {
  if (key == VK_ESCAPE) return KeyRefusal::kEscape;
  if (key >= VK_F1 && key <= VK_F12) return KeyRefusal::kFunctionKey;
  // Escape and F1 to F12 have no name in the table either, so the two tests above must come first
  // to give their own reasons.
  if (KeyName(key).empty()) return KeyRefusal::kNotChoosable;
  for (int other = 0; other < kPlayerActionCount; ++other) {
    if (other != action && keys[other] == key) return KeyRefusal::kInUse;
  }
  return KeyRefusal::kAccepted;
}

bool WritePlayerKeys(const PlayerKeys& keys) {
  for (int action = 0; action < kPlayerActionCount; ++action) {
    // Settings written before a failure stay in the file.
    if (!WriteSetting(kKeySettings[action], KeyName(keys[action]).c_str())) return false;
  }
  return true;
}
