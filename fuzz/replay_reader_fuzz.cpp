// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the replay reader, as a replay file's text.
//
// Every input must end in a read replay or in a refusal with a reason, never in a crash, a leak
// or undefined behaviour. A read replay holds no more events than the file promised, its times
// never go back, it is written in a form that reads back the same, and that form writes the
// same bytes again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "highscore/replay_file.h"

// The reasons of a refusal are texts of the string table.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartFuzzRun("fuzz_replay_reader");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string reason;
  const std::optional<Replay> read = ParseReplay(text, reason);
  if (!read) {
    Require(!reason.empty(), "a refusal says why");
    return 0;
  }
  Require(read->events.size() <= kMostReplayEvents, "no more events than a replay holds");
  for (std::size_t i = 1; i < read->events.size(); ++i) {
    Require(read->events[i].time >= read->events[i - 1].time, "times never go back");
  }
  const std::string written = ReplayText(*read);
  const std::optional<Replay> again = ParseReplay(written, reason);
  Require(again.has_value(), "the written replay reads back");
  Require(again->events.size() == read->events.size() && again->seed == read->seed &&
              again->setHash == read->setHash && again->player == read->player &&
              again->score == read->score,
          "the written replay reads back the same");
  Require(ReplayText(*again) == written, "it writes the same bytes again");
  return 0;
}
