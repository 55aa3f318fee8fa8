// SPDX-License-Identifier: GPL-3.0-or-later
#include "highscore/replay_file.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <set>

#include "base/settings.h"
#include "base/texts.h"

std::optional<Replay> endingGame;
std::optional<Replay> replayToWatch;
std::string replayToWatchPath;

namespace {

constexpr std::string_view kMagic = "tumbix replay ";
constexpr int kEventsPerLine = 16;
// The replay files beside the highscore file: "tumbix-replay-" and either "last" or 16 hex
// digits of an entry's hash, then ".rpl".
constexpr std::string_view kReplayPrefix = "tumbix-replay-";
constexpr std::string_view kReplaySuffix = ".rpl";
constexpr std::size_t kHashDigits = 16;

constexpr std::uint64_t kFnvBasis = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

std::uint64_t AddToHash(std::uint64_t hash, std::string_view bytes) {
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * kFnvPrime;
  return hash;
}

std::string Hex(std::uint64_t value) {
  char text[kHashDigits + 1];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// A name holds no control characters (they would break the line) and no byte 127.
std::string PrintableName(const std::string& name) {
  std::string printable = name;
  for (char& c : printable) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return printable;
}

// A set's name is one word: blanks and control characters become '_', and an empty one "-".
std::string SetWord(const std::string& name) {
  if (name.empty()) return "-";
  std::string word = name;
  for (char& c : word) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) c = '_';
  }
  return word;
}

// The line reader: one line at a time, each ending in a line feed, the line number counted for
// the reason of a refusal.
class ReplayLines {
 public:
  explicit ReplayLines(std::string_view text) : text_(text) {}

  // The next line without its line feed; false at the end or when the last has none.
  bool Next(std::string_view& line) {
    if (rest_ >= text_.size()) return false;
    const std::size_t end = text_.find('\n', rest_);
    if (end == std::string_view::npos) return false;
    line = text_.substr(rest_, end - rest_);
    rest_ = end + 1;
    ++number_;
    return true;
  }
  bool AtEnd() const { return rest_ == text_.size(); }
  unsigned Number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t rest_ = 0;
  unsigned number_ = 0;
};

// A decimal number without sign or leading zeros from `low` to `high`, the whole text.
template <typename Number>
bool ReadNumber(std::string_view text, Number low, Number high, Number& value) {
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return false;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && stop == text.data() + text.size() && value >= low && value <= high;
}

// The text behind "KEY " on the line; false when the line does not begin so.
bool Behind(std::string_view line, std::string_view key, std::string_view& rest) {
  if (line.size() < key.size() + 1 || line.substr(0, key.size()) != key ||
      line[key.size()] != ' ') {
    return false;
  }
  rest = line.substr(key.size() + 1);
  return true;
}

// Splits at the first blank; false when there is none.
bool SplitAt(std::string_view text, char separator, std::string_view& first,
             std::string_view& second) {
  const std::size_t at = text.find(separator);
  if (at == std::string_view::npos) return false;
  first = text.substr(0, at);
  second = text.substr(at + 1);
  return true;
}

bool IsAction(char letter) {
  return letter == 'T' || letter == 'L' || letter == 'R' || letter == 'A' || letter == 'C' ||
         letter == 'D';
}

constexpr std::uint32_t kLongestGap = 0xFFFFFFFFu;

// One event word: its letter, gap and count; adds the events to the replay.
bool ReadEventWord(std::string_view word, std::uint32_t& clock, std::uint32_t promised,
                   Replay& replay) {
  if (word.size() < 2 || !IsAction(word[0])) return false;
  std::string_view gapText = word.substr(1), countText;
  std::uint32_t count = 1;
  if (const std::size_t star = gapText.find('*'); star != std::string_view::npos) {
    countText = gapText.substr(star + 1);
    gapText = gapText.substr(0, star);
    if (!ReadNumber<std::uint32_t>(countText, 2, kMostReplayEvents, count)) return false;
  }
  std::uint32_t gap = 0;
  if (gapText.empty() || (gapText.size() > 1 && gapText[0] == '0')) return false;
  if (!ReadNumber<std::uint32_t>(gapText, 0, kLongestGap, gap)) return false;
  if (count > promised - replay.events.size()) return false;
  for (std::uint32_t k = 0; k < count; ++k) {
    if (gap > kLongestGap - clock) return false;  // the clock would overflow
    clock += gap;
    replay.events.push_back(ReplayEvent{static_cast<ReplayAction>(word[0]), clock});
  }
  return true;
}

bool ReadEventLine(std::string_view line, std::uint32_t& clock, std::uint32_t promised,
                   Replay& replay) {
  int words = 0;
  for (;;) {
    std::string_view word, rest;
    const bool more = SplitAt(line, ' ', word, rest);
    if (!more) word = line;
    if (++words > kEventsPerLine || !ReadEventWord(word, clock, promised, replay)) return false;
    if (!more) return true;
    line = rest;
  }
}

bool ReadSetLine(std::string_view rest, Replay& replay) {
  std::string_view name, hash;
  if (!SplitAt(rest, ' ', name, hash) || name.empty() || hash.size() != kHashDigits) return false;
  for (const char c : name) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  }
  for (const char c : hash) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  std::from_chars(hash.data(), hash.data() + hash.size(), replay.setHash, 16);
  replay.setName = std::string(name);
  return true;
}

bool ReadSizeLine(std::string_view rest, Replay& replay) {
  std::string_view width, height;
  return SplitAt(rest, 'x', width, height) && ReadNumber(width, 6, 29, replay.width) &&
         ReadNumber(height, 6, 22, replay.height);
}

bool ReadEndLine(std::string_view rest, Replay& replay) {
  std::string_view lines, score, pieces, after;
  constexpr std::uint64_t kMost = ~std::uint64_t{0};
  return SplitAt(rest, ' ', lines, after) && SplitAt(after, ' ', score, pieces) &&
         ReadNumber<std::uint64_t>(lines, 0, kMost, replay.lines) &&
         ReadNumber<std::uint64_t>(score, 0, kMost, replay.score) &&
         ReadNumber<std::uint64_t>(pieces, 0, kMost, replay.pieces);
}

// The header's lines after the first, in their order: each line's key and its reader.
using HeaderReader = bool (*)(std::string_view rest, Replay& replay);
struct HeaderLine {
  std::string_view key;
  HeaderReader read;
};
const HeaderLine kHeaderLines[] = {
    {"seed",
     [](std::string_view rest, Replay& replay) {
       return ReadNumber<std::uint32_t>(rest, 0, 0xFFFFFFFFu, replay.seed);
     }},
    {"set", ReadSetLine},
    {"level",
     [](std::string_view rest, Replay& replay) { return ReadNumber(rest, 0, 10, replay.level); }},
    {"size", ReadSizeLine},
    {"mode",
     [](std::string_view rest, Replay& replay) {
       replay.demo = rest == "demo";
       return rest == "game" || rest == "demo";
     }},
};

// Refuses with string-table text `number` and its arguments as the reason.
template <typename... Arguments>
std::optional<Replay> Refuse(std::string& reason, UINT number, const Arguments&... arguments) {
  reason = FormatText(LoadText(number), arguments...);
  return std::nullopt;
}

}  // namespace

std::uint64_t FigureSetHash(std::string_view bytes) { return AddToHash(kFnvBasis, bytes); }

namespace {

// The whole file through the layer's open (regular files only, as every reader of the program),
// up to the largest file it copies; false with errno's words in `reason`.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& reason) {
  OFSTRUCT record;
  const HFILE file = OpenFile(path.c_str(), &record, OF_READ);
  if (file == HFILE_ERROR) {
    reason = OpenFileErrorText(record.nErrCode);
    return false;
  }
  bytes.clear();
  char buffer[8192];
  for (;;) {
    const UINT count = _lread(file, buffer, sizeof buffer);
    if (count == UINT(-1) || bytes.size() + count > kLargestRewrittenFile) {
      reason = OpenFileErrorText(count == UINT(-1) ? errno : EFBIG);
      _lclose(file);
      return false;
    }
    if (count == 0) break;
    bytes.append(buffer, count);
  }
  _lclose(file);
  return true;
}

}  // namespace

std::optional<std::uint64_t> FigureFileHash(const std::string& path) {
  std::string bytes, reason;
  if (!ReadWholeFile(path, bytes, reason)) return std::nullopt;
  return FigureSetHash(bytes);
}

std::string ReplayText(const Replay& replay) {
  std::string text = std::string(kMagic) + std::to_string(kReplayVersion) + "\n";
  text += "seed " + std::to_string(replay.seed) + "\n";
  text += "set " + SetWord(replay.setName) + " " + Hex(replay.setHash) + "\n";
  text += "level " + std::to_string(replay.level) + "\n";
  text += "size " + std::to_string(replay.width) + "x" + std::to_string(replay.height) + "\n";
  text += std::string("mode ") + (replay.demo ? "demo" : "game") + "\n";
  text += "player " + PrintableName(replay.player) + "\n";
  text += "events " + std::to_string(replay.events.size()) + "\n";
  // Runs of the same event at the same gap become one word.
  std::uint32_t clock = 0;
  int words = 0;
  for (std::size_t i = 0; i < replay.events.size();) {
    const ReplayEvent& event = replay.events[i];
    const std::uint32_t gap = event.time - clock;
    std::size_t run = 1;
    while (i + run < replay.events.size() && replay.events[i + run].action == event.action &&
           replay.events[i + run].time - replay.events[i + run - 1].time == gap) {
      ++run;
    }
    text += words == 0 ? "" : " ";
    text += static_cast<char>(event.action) + std::to_string(gap);
    if (run > 1) text += "*" + std::to_string(run);
    clock = replay.events[i + run - 1].time;
    i += run;
    if (++words == kEventsPerLine) {
      text += "\n";
      words = 0;
    }
  }
  if (words != 0) text += "\n";
  text += "end " + std::to_string(replay.lines) + " " + std::to_string(replay.score) + " " +
          std::to_string(replay.pieces) + "\n";
  return text;
}

std::optional<Replay> ParseReplay(std::string_view text, std::string& reason) {
  ReplayLines lines(text);
  std::string_view line, rest;
  if (!lines.Next(line) || line.substr(0, kMagic.size()) != kMagic) {
    return Refuse(reason, kReplayNotReplayReason);
  }
  unsigned version = 0;
  if (!ReadNumber<unsigned>(line.substr(kMagic.size()), 0, 0xFFFFFFFFu, version)) {
    return Refuse(reason, kReplayLineReason, 1u);
  }
  if (version != kReplayVersion) return Refuse(reason, kReplayVersionReason, version);
  Replay replay;
  for (const HeaderLine& header : kHeaderLines) {
    if (!lines.Next(line)) return Refuse(reason, kReplayEndReason);
    if (!Behind(line, header.key, rest) || !header.read(rest, replay)) {
      return Refuse(reason, kReplayLineReason, lines.Number());
    }
  }
  if (!lines.Next(line)) return Refuse(reason, kReplayEndReason);
  if (!Behind(line, "player", rest)) return Refuse(reason, kReplayLineReason, lines.Number());
  for (const char c : rest) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      return Refuse(reason, kReplayLineReason, lines.Number());
    }
  }
  replay.player = std::string(rest);
  std::uint32_t promised = 0;
  if (!lines.Next(line)) return Refuse(reason, kReplayEndReason);
  if (!Behind(line, "events", rest) || !ReadNumber(rest, 0u, kMostReplayEvents, promised)) {
    return Refuse(reason, kReplayLineReason, lines.Number());
  }
  std::uint32_t clock = 0;
  while (replay.events.size() < promised) {
    if (!lines.Next(line)) return Refuse(reason, kReplayEndReason);
    if (!ReadEventLine(line, clock, promised, replay)) {
      return Refuse(reason, kReplayLineReason, lines.Number());
    }
  }
  if (!lines.Next(line)) return Refuse(reason, kReplayEndReason);
  if (!Behind(line, "end", rest) || !ReadEndLine(rest, replay) || !lines.AtEnd()) {
    return Refuse(reason, kReplayLineReason, lines.Number());
  }
  return replay;
}

std::optional<Replay> ReadReplayFile(const std::string& path, std::string& reason) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes, reason)) return std::nullopt;
  return ParseReplay(bytes, reason);
}

namespace {

std::string BesideHighscores(std::string_view name) {
  const std::filesystem::path folder = std::filesystem::path(HighscorePath()).parent_path();
  return (folder / std::string(kReplayPrefix).append(name).append(kReplaySuffix)).string();
}

// The hash of an entry: its numbers and texts, each text ending in a NUL, which no text holds.
std::string EntryKey(const HighscoreEntry& entry) {
  std::uint64_t hash = AddToHash(kFnvBasis, entry.name);
  hash = AddToHash(hash, std::string_view("\0", 1));
  hash = AddToHash(hash, entry.motto);
  hash = AddToHash(hash, std::string_view("\0", 1));
  for (const int number :
       {int(entry.day), int(entry.month), int(entry.year), int(entry.level), int(entry.score)}) {
    hash = AddToHash(hash, std::to_string(number) + ",");
  }
  return Hex(hash);
}

// Written as every file the player keeps: beside it first, then renamed over it, never through
// a link someone else could have planted.
void WriteReplayFile(const std::string& path, const Replay& replay) {
  OFSTRUCT record;
  const HFILE file = OpenFile(path.c_str(), &record, OF_CREATE | OF_WRITE);
  if (file == HFILE_ERROR) return;
  const std::string text = ReplayText(replay);
  if (_lwrite(file, text.data(), static_cast<UINT>(text.size())) != text.size()) {
    DiscardFile(file);
    return;
  }
  _lclose(file);
}

// Removes the entries' replays whose entries have left the table.
void RemoveDroppedReplays() {
  std::set<std::string> kept;
  for (const HighscoreEntry& entry : highscores) kept.insert(EntryKey(entry));
  const std::filesystem::path folder = std::filesystem::path(HighscorePath()).parent_path();
  std::error_code error;
  for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = item.path().filename().string();
    if (name.size() != kReplayPrefix.size() + kHashDigits + kReplaySuffix.size() ||
        !name.starts_with(kReplayPrefix) || !name.ends_with(kReplaySuffix)) {
      continue;
    }
    const std::string key = name.substr(kReplayPrefix.size(), kHashDigits);
    if (key.find_first_not_of("0123456789abcdef") != std::string::npos) continue;
    // A link is removed as the link, never what it points to.
    if (kept.count(key) == 0) std::filesystem::remove(item.path(), error);
  }
}

}  // namespace

std::string LastReplayPath() { return BesideHighscores("last"); }

std::string EntryReplayPath(const HighscoreEntry& entry) {
  return BesideHighscores(EntryKey(entry));
}

void StoreReplays(const std::optional<HighscoreEntry>& entry) {
  if (!endingGame) return;
  Replay replay = std::move(*endingGame);
  endingGame.reset();
  bool entered = false;
  if (entry) {
    for (const HighscoreEntry& e : highscores) {
      entered = entered || EntryKey(e) == EntryKey(*entry);
    }
  }
  if (entered) replay.player = entry->name;
  WriteReplayFile(LastReplayPath(), replay);
  if (entered) WriteReplayFile(EntryReplayPath(*entry), replay);
  RemoveDroppedReplays();
}
