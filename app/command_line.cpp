// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "app/figure_check.h"
#include "app/main_window.h"
#include "app/playtest_command.h"
#include "app/replay_command.h"
#include "base/resource_ids.h"
#include "base/settings.h"
#include "base/texts.h"
#include "os/translation.h"
#include "platform/platform.h"

#ifndef TUMBIX_VERSION
// Stands in only when the build defines no version; it must stay a string literal, since
// kVersionText joins it to the name at compile time.
#define TUMBIX_VERSION "1.00"
#endif
#ifndef TUMBIX_APP_ID
#define TUMBIX_APP_ID "org.tumbix.Tumbix"
#endif

// Reads the program's arguments into one CommandLine record and then acts on it. RunCommandLine
// has ParseCommandLine fill the record, ends the program with an exit code for the actions that
// need no window, and for Run alone goes on to the settings, the seed, the replay, the zoom and
// the key repeat. Options and settings share the same small text readers but treat a bad text
// differently: a bad --zoom ends in the usage, while a bad setting is reported and replaced by a
// default.
const char* const kVersionText = "Tumbix " TUMBIX_VERSION;

namespace {

// The highest zoom that ZoomNamed accepts and the messages name; kUsage spells the same limit out
// by hand, so the two change together.
constexpr int kMaxZoom = 4;
constexpr int kMaxRepeatMilliseconds = 10000;

// The options and what they do, one line each, as --help prints them.
constexpr const char* kUsage =
    N_("usage: tumbix [option]\n"
       "  --help                show this help and exit\n"
       "  --version             show the version and exit\n"
       "  --check-figures FILE  check a figure file and exit: 0 when it passes, 1 when it fails\n"
       "  --playtest FILE       let the computer play a figure set and show how it plays\n"
       "  --games N             with --playtest: the number of games, 1 to 1000000 (100)\n"
       "  --level L             with --playtest: the level, 0 (traditional, the default) to 10\n"
       "  --size WxH            with --playtest: the field, 6x6 to 29x22 (12x20)\n"
       "  --seed S              the seed of every game (with --playtest: of the first, 1)\n"
       "  --no-lookahead        with --playtest: only the piece in play, not the next (faster)\n"
       "  --replay FILE         watch a game's replay\n"
       "  --verify              with --replay: replay it without a window, print its end, exit\n"
       "  --zoom N|auto         show the game N times as large (1 to 4), or as large as fits\n");

constexpr std::string_view kZoomOption = "--zoom";

// The whole text as a number, or nothing when it is not one.
std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that is no digit, so "12x" gives 12 with `stop` at the
  // x and is refused here. A number too large for an int comes back as an error.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// The whole text as a number from `low` to `high`, or nothing.
std::optional<long long> NumberIn(const std::string& text, long long low, long long high) {
  // A long long, because the highest seed, 4294967295, does not fit an int.
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

// The zoom that a text names (kAutoZoom for "auto"), or nothing.
std::optional<int> ZoomNamed(const std::string& text) {
  if (text == "auto") return kAutoZoom;
  const std::optional<int> factor = WholeNumber(text);
  // A typed "0" is refused, so kAutoZoom, which is 0, can only come from the word "auto".
  if (factor && *factor >= 1 && *factor <= kMaxZoom) return factor;
  return std::nullopt;
}

// The key repeat that a setting names (0 for none, the desktop's own), or nothing.
std::optional<int> RepeatNamed(const std::string& text) {
  // An empty setting is valid and means 0, but a written "0" fails the range below and is
  // reported.
  if (text.empty()) return 0;
  const std::optional<int> milliseconds = WholeNumber(text);
  if (milliseconds && *milliseconds >= 1 && *milliseconds <= kMaxRepeatMilliseconds)
    return milliseconds;
  return std::nullopt;
}

// A setting read before the first window that is not understood is told on standard error at
// once (ZoomFactor, RepeatMilliseconds) and in a box once the main window is made: a desktop
// launcher shows no standard error.
void TellZoomSetting(const std::string& value) {
  if (ZoomNamed(value)) return;
  // The box is shown later, so the lambda keeps its own copy of the text.
  TellOnceWindowsExist([value] { ErrorBox(LoadText(kZoomSettingText), value.c_str(), kMaxZoom); });
}

void TellRepeatSetting(const char* key, const std::string& value) {
  if (RepeatNamed(value)) return;
  // `value` is copied but `key` is kept as a bare pointer: it must outlive the call, as the string
  // literals passed by RunCommandLine do.
  TellOnceWindowsExist([key, value] {
    ErrorBox(LoadText(kRepeatSettingText), key, value.c_str(), kMaxRepeatMilliseconds);
  });
}

// Starts from a fresh record, so nothing parsed before the mistake reaches the caller.
CommandLine Usage(std::string error) {
  CommandLine line;
  line.action = CommandLine::Action::Usage;
  line.error = std::move(error);
  return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  // These two flags are only gathered in the loop and judged after it, so "--games 5 --playtest
  // FILE" works as well as the other order.
  bool playtestOptionGiven = false;
  bool verify = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool last = i + 1 == arguments.size();
    if (argument == "--help" || argument == "--version") {
      if (arguments.size() != 1) return Usage(FormatText(Translate("%s stands alone"), argument));
      line.action = argument == "--help" ? CommandLine::Action::Help : CommandLine::Action::Version;
    } else if (argument == kCheckFiguresOption) {
      if (arguments.size() != 2)
        return Usage(FormatText(Translate("%s takes one file and stands alone"), argument));
      line.action = CommandLine::Action::CheckFigures;
      line.figureFile = arguments[++i];
    } else if (argument == kPlaytestOption) {
      if (last) return Usage(FormatText(Translate("%s needs a figure file"), argument));
      line.action = CommandLine::Action::Playtest;
      line.figureFile = arguments[++i];
    } else if (argument == "--games" || argument == "--level" || argument == "--size" ||
               argument == "--seed") {
      if (last) return Usage(FormatText(Translate("%s needs a value"), argument));
      // Stepping `i` keeps the loop from reading the value as an option. Whatever follows is
      // taken: in "--games --seed" the value is "--seed", which NumberIn refuses.
      const std::string& value = arguments[++i];
      PlaytestOptions& playtest = line.playtest;
      if (argument == "--games") {
        const auto games = NumberIn(value, 1, kMostPlaytestGames);
        if (!games)
          return Usage(
              FormatText(Translate("--games takes a number from 1 to 1000000, not %s"), value));
        playtest.games = static_cast<int>(*games);
      } else if (argument == "--level") {
        const auto level = NumberIn(value, 0, 10);
        if (!level)
          return Usage(FormatText(Translate("--level takes a level from 0 to 10, not %s"), value));
        playtest.level = static_cast<int>(*level);
      } else if (argument == "--seed") {
        // The range is exactly that of std::uint32_t, so the cast below loses nothing.
        const auto seed = NumberIn(value, 0, 4294967295LL);
        if (!seed)
          return Usage(
              FormatText(Translate("--seed takes a number from 0 to 4294967295, not %s"), value));
        playtest.seed = static_cast<std::uint32_t>(*seed);
        // Kept a second time as an optional, which stays empty without --seed, so that an ordinary
        // game can tell a given seed from none.
        line.seed = playtest.seed;
      } else {
        // "12x20" splits at index 2 into "12" and "20". Without an x, `by` is npos and the width
        // reads the whole text; the height needs its own test, because npos + 1 wraps to 0 and
        // "12" would pass as 12x12.
        const std::size_t by = value.find('x');
        const auto width = NumberIn(value.substr(0, by), 6, 29);
        const auto height =
            by == std::string::npos ? std::nullopt : NumberIn(value.substr(by + 1), 6, 22);
        if (!width || !height) {
          return Usage(FormatText(
              Translate("--size takes WxH, W from 6 to 29 and H from 6 to 22, not %s"), value));
        }
        playtest.width = static_cast<int>(*width);
        playtest.height = static_cast<int>(*height);
      }
      // --seed does not count as a playtest option, since it is also valid for an ordinary game.
      playtestOptionGiven = playtestOptionGiven || argument != "--seed";
    } else if (argument == "--replay") {
      if (last) return Usage(FormatText(Translate("%s needs a replay file"), argument));
      line.replayFile = arguments[++i];
    } else if (argument == "--verify") {
      verify = true;
    } else if (argument == "--no-lookahead") {
      line.playtest.lookahead = false;
      playtestOptionGiven = true;
    } else if (argument == kZoomOption ||
               (argument.starts_with(kZoomOption) && argument[kZoomOption.size()] == '=')) {
      if (argument == kZoomOption && last)
        return Usage(FormatText(Translate("%s needs a number"), argument));
      // "--zoom=3" is cut after the equals sign, at index 7, which leaves "3". An empty value is
      // refused below, so an empty line.zoom after the loop means that no --zoom was given.
      line.zoom =
          argument == kZoomOption ? arguments[++i] : argument.substr(kZoomOption.size() + 1);
      // As every other option's value, a bad one stops the program with the usage (exit 2).
      if (!ZoomNamed(line.zoom)) {
        return Usage(
            FormatText(Translate("--zoom takes auto or a whole number from 1 to %d, not \"%s\""),
                       kMaxZoom, line.zoom));
      }
    } else {
      return Usage(FormatText(Translate("unknown option %s"), argument));
    }
  }
  if (playtestOptionGiven && line.action != CommandLine::Action::Playtest) {
    return Usage(Translate("--games, --level, --size and --no-lookahead go with --playtest"));
  }
  // Must come before the action becomes Verify below, or every --verify would be refused here.
  if (!line.replayFile.empty() && line.action != CommandLine::Action::Run) {
    return Usage(Translate("--replay goes with no other command"));
  }
  if (verify && line.replayFile.empty()) return Usage(Translate("--verify goes with --replay"));
  if (verify) {
    if (!line.zoom.empty()) return Usage(Translate("--verify opens no window and takes no --zoom"));
    line.action = CommandLine::Action::Verify;
  }
  if (line.action == CommandLine::Action::Playtest && !line.zoom.empty()) {
    return Usage(Translate("--playtest opens no window and takes no --zoom"));
  }
  return line;
}

int ZoomFactor(const std::string& text, const char* origin) {
  // A text from --zoom has already passed this test in the parser, so the message below is for the
  // setting.
  if (const std::optional<int> zoom = ZoomNamed(text)) return *zoom;
  std::fprintf(stderr,
               Translate("tumbix: %s \"%s\" is neither auto nor a whole number from 1 to %d; "
                         "zoom 1 is used\n"),
               origin, text.c_str(), kMaxZoom);
  return 1;
}

int RepeatMilliseconds(const std::string& text, const char* key) {
  if (const std::optional<int> milliseconds = RepeatNamed(text)) return *milliseconds;
  std::fprintf(stderr,
               Translate("tumbix: setting %s \"%s\" is not a number of milliseconds from 1 to "
                         "%d; the desktop's own key repeat is used\n"),
               key, text.c_str(), kMaxRepeatMilliseconds);
  return 0;
}

std::optional<int> RunCommandLine(const std::vector<std::string>& arguments) {
  const CommandLine line = ParseCommandLine(arguments);
  switch (line.action) {
    // kUsage is only marked for translation where it is defined; the lookup happens here, when the
    // text is printed.
    case CommandLine::Action::Help: std::fputs(Translate(kUsage), stdout); return 0;
    case CommandLine::Action::Version: std::printf("%s\n", kVersionText); return 0;
    case CommandLine::Action::CheckFigures: return CheckFigureFileCommand(line.figureFile.c_str());
    case CommandLine::Action::Playtest:
      return PlaytestCommand(line.figureFile.c_str(), line.playtest);
    case CommandLine::Action::Verify: return VerifyReplayCommand(line.replayFile.c_str());
    case CommandLine::Action::Usage:
      std::fprintf(stderr, "tumbix: %s\n%s", line.error.c_str(), Translate(kUsage));
      return 2;
    case CommandLine::Action::Run: break;
  }
  // The zoom, the desktop's name for the windows and the key repeat must be known before the
  // first window is made.
  settingsPath = FindInProgramDir(ProgramDirectory(nullptr), "tumbix.ini");
  ChooseGameSeed(line.seed);
  if (!PrepareWatch(line.replayFile)) return 1;
  const std::string zoomSetting = ReadSetting("zoom", "1");
  // With --zoom given the setting is not used, so a bad one is not reported either.
  if (line.zoom.empty()) TellZoomSetting(zoomSetting);
  const int zoom = line.zoom.empty() ? ZoomFactor(zoomSetting, Translate("setting zoom"))
                                     : ZoomFactor(line.zoom, "--zoom");
  if (zoom == kAutoZoom) {
    // "auto" is no factor in itself: it is worked out from the main window's starting size, whose
    // field height depends on the shadow setting.
    const WindowSize start = MainWindowStartSize(SettingIsOn("shadow"));
    SetDisplayZoomToFit(start.width, start.height);
  } else {
    SetDisplayZoom(zoom);
  }
  SetDesktopId(TUMBIX_APP_ID);
  // With "" as the default, a missing setting counts as an empty one and leaves the repeat to the
  // desktop without a message.
  const std::string delaySetting = ReadSetting("repeatdelay", "");
  const std::string rateSetting = ReadSetting("repeatrate", "");
  TellRepeatSetting("repeatdelay", delaySetting);
  TellRepeatSetting("repeatrate", rateSetting);
  const int delay = RepeatMilliseconds(delaySetting, "repeatdelay");
  const int rate = RepeatMilliseconds(rateSetting, "repeatrate");
  // The two are independent: a delay of "200" with no rate passes 200 and 0.
  SetHeldKeyRepeat(delay, rate);
  // Empty tells WinMain to go on to StartProgram.
  return std::nullopt;
}
