// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/playtest_dialog.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/resource_ids.h"
#include "base/texts.h"
#include "base/window_helpers.h"
#include "engine/levels.h"
#include "engine/playfield.h"
#include "os/translation.h"

namespace {

// The dialog looks at the games' progress ten times a second.
constexpr UINT kPollTimer = 1;
constexpr UINT kPollPeriod = 100;
constexpr int kHistogramBins = 20;

// Window word 0 of a painted part says which part it is.
enum ViewKind : WORD { kProgressView, kTableView, kHistogramView };

// One choice of the dialog: its field, the values it allows, the string-table text that the
// error box shows otherwise (its two numbers the lowest and the highest: %d when the highest
// fits an int, %lu otherwise), the most characters it takes, and where its value goes.
struct ChoiceField {
  int control;
  unsigned long lowest;
  unsigned long highest;
  UINT rangeText;
  int characters;
  void (*store)(PlaytestOptions& options, unsigned long value);
  unsigned long (*shown)(const PlaytestOptions& options);
};

// The choices in tab order, each checked in turn when the player starts the run.
const ChoiceField kChoices[] = {
    {kPlaytestGamesField, 1, kMostPlaytestGames, kGamesRangeText, 7,
     [](PlaytestOptions& o, unsigned long v) { o.games = static_cast<int>(v); },
     [](const PlaytestOptions& o) { return static_cast<unsigned long>(o.games); }},
    {kPlaytestLevelField, 0, kLevelCount - 1, kLevelRangeText, 2,
     [](PlaytestOptions& o, unsigned long v) { o.level = static_cast<int>(v); },
     [](const PlaytestOptions& o) { return static_cast<unsigned long>(o.level); }},
    {kPlaytestSeedField, 0, 4294967295UL, kSeedRangeText, 10,
     [](PlaytestOptions& o, unsigned long v) { o.seed = static_cast<std::uint32_t>(v); },
     [](const PlaytestOptions& o) { return static_cast<unsigned long>(o.seed); }},
    {kPlaytestWidthField, kMinFieldWidth, kMaxFieldWidth, kWidthRangeText, 2,
     [](PlaytestOptions& o, unsigned long v) { o.width = static_cast<int>(v); },
     [](const PlaytestOptions& o) { return static_cast<unsigned long>(o.width); }},
    {kPlaytestHeightField, kMinFieldHeight, kMaxFieldHeight, kHeightRangeText, 2,
     [](PlaytestOptions& o, unsigned long v) { o.height = static_cast<int>(v); },
     [](const PlaytestOptions& o) { return static_cast<unsigned long>(o.height); }},
};

constexpr COLORREF kBarColour = RGB(0, 0, 160);
constexpr COLORREF kFrameColour = RGB(0, 0, 0);

// One playtest, shared by the dialog and the thread that plays it. The thread writes `done`
// after each game and `report` before it sets `finished`; the dialog sets `stop` and reads the
// report only once `finished` is set or the thread has been joined.
struct PlaytestRun {
  std::vector<FigureRecord> figures;  // copies without bitmaps: the thread touches no window
  PlaytestOptions options;
  std::atomic<int> done{0};
  std::atomic<bool> stop{false};
  std::atomic<bool> finished{false};
  PlaytestReport report;
  std::thread worker;
};

// The open dialog: its painted parts, the run, and what it shows once the run is over.
//   bins       games by lines, kHistogramBins equal ranges from fewestLines to mostLines
struct PlaytestDialogState {
  HWND dialog = nullptr;
  HWND views[3] = {};
  std::unique_ptr<PlaytestRun> run;
  std::vector<std::string> table;
  std::vector<int> bins;
  std::uint64_t fewestLines = 0;
  std::uint64_t mostLines = 0;
  std::string note;      // shown instead of the bars (HistogramNote)
  bool started = false;  // Start was pressed with good choices
};

PlaytestDialogState state;
PlaytestReport lastReport;

void Play(PlaytestRun& run) {
  run.report = RunPlaytest(run.figures, run.options, [&run](int done, int) {
    run.done.store(done);
    return !run.stop.load();
  });
  run.finished.store(true);
}

// Stops the games (after the one being played) and waits for the thread; keeps the report.
void StopRun() {
  if (!state.run) return;
  state.run->stop.store(true);
  if (state.run->worker.joinable()) state.run->worker.join();
  lastReport = state.run->report;
}

// Replaces the placeholder static by a painted part of the same place and size.
HWND MakeView(HWND dialog, int placeholder, ViewKind kind) {
  const RECT place = TakePlaceholder(dialog, placeholder);
  HWND view = CreateWindow("PlaytestView", "", WS_CHILD | WS_VISIBLE, place.left, place.top,
                           place.right - place.left, place.bottom - place.top, dialog, 0,
                           ProgramInstance(), nullptr);
  SetWindowWord(view, 0, kind);
  return view;
}

void MakeHistogram(const PlaytestReport& report) {
  state.bins.assign(kHistogramBins, 0);
  state.note = HistogramNote(report);
  if (report.gamesByLines.empty()) return;
  state.fewestLines = report.gamesByLines.begin()->first;
  state.mostLines = report.gamesByLines.rbegin()->first;
  const std::uint64_t span = state.mostLines - state.fewestLines + 1;
  for (const auto& [lines, count] : report.gamesByLines) {
    state.bins[static_cast<std::size_t>((lines - state.fewestLines) * kHistogramBins / span)] +=
        static_cast<int>(count);
  }
}

void OnInitDialog(HWND dialog) {
  state.dialog = dialog;
  state.views[kProgressView] = MakeView(dialog, kPlaytestProgress, kProgressView);
  state.views[kTableView] = MakeView(dialog, kPlaytestTable, kTableView);
  state.views[kHistogramView] = MakeView(dialog, kPlaytestHistogram, kHistogramView);
  for (const ChoiceField& choice : kChoices) {
    LimitField(dialog, choice.control, choice.characters);
    SetDlgItemText(dialog, choice.control,
                   std::to_string(choice.shown(state.run->options)).c_str());
  }
  SetDlgItemText(dialog, kPlaytestStatus, LoadText(kPlaytestReadyText).c_str());
}

// Reads the choice into `options`. Text that is not a number counts as out of range: the error
// box names the range, the field gets the focus again, and false comes back.
bool ReadChoice(HWND dialog, const ChoiceField& choice, PlaytestOptions& options) {
  const std::string text = DialogItemText(dialog, choice.control);
  unsigned long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
      value < choice.lowest || value > choice.highest) {
    if (choice.highest <= INT_MAX) {
      ErrorBox(LoadText(choice.rangeText), static_cast<int>(choice.lowest),
               static_cast<int>(choice.highest));
    } else {
      ErrorBox(LoadText(choice.rangeText), choice.lowest, choice.highest);
    }
    SetFocus(GetDlgItem(dialog, choice.control));
    return false;
  }
  choice.store(options, value);
  return true;
}

// Start: checks the choices and plays them; the choices and Start stay greyed from then on.
void OnStart(HWND dialog) {
  PlaytestOptions& options = state.run->options;
  PlaytestOptions chosen = options;
  for (const ChoiceField& choice : kChoices) {
    if (!ReadChoice(dialog, choice, chosen)) return;
  }
  options = chosen;
  state.started = true;
  for (const ChoiceField& choice : kChoices)
    EnableWindow(GetDlgItem(dialog, choice.control), FALSE);
  EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
  SetFocus(GetDlgItem(dialog, IDCANCEL));
  if (options.level == 0) {
    FormatWindowText(GetDlgItem(dialog, kPlaytestStatus), LoadText(kPlaytestRunningText),
                     options.games, options.width, options.height);
  } else {
    FormatWindowText(GetDlgItem(dialog, kPlaytestStatus), LoadText(kPlaytestLevelRunningText),
                     options.games, options.level, options.width, options.height);
  }
  state.run->worker = std::thread(Play, std::ref(*state.run));
  SetTimer(dialog, kPollTimer, kPollPeriod, nullptr);
}

void OnTimer(HWND dialog) {
  InvalidateRect(state.views[kProgressView], nullptr, TRUE);
  if (!state.run->finished.load()) return;
  KillTimer(dialog, kPollTimer);
  StopRun();
  state.table = PlaytestTable(lastReport, state.run->figures);
  MakeHistogram(lastReport);
  SetDlgItemText(dialog, kPlaytestStatus, PlaytestSummary(lastReport).c_str());
  SetDlgItemText(dialog, IDCANCEL, Translate("Close"));
  for (HWND view : state.views) InvalidateRect(view, nullptr, TRUE);
}

void OnClose(HWND dialog) {
  KillTimer(dialog, kPollTimer);
  StopRun();
  EndDialog(dialog, IDCANCEL);
}

// --- The painted parts ----------------------------------------------------------------------

void PaintProgress(HDC dc, const RECT& area) {
  const PlaytestRun& run = *state.run;
  const int total = std::max(1, run.options.games);
  const int done = std::min(run.done.load(), total);
  HBRUSH frame = CreateSolidBrush(kFrameColour);
  HBRUSH bar = CreateSolidBrush(kBarColour);
  const RECT outside = area;
  FillRect(dc, &outside, frame);
  const RECT inside{area.left + 1, area.top + 1, area.right - 1, area.bottom - 1};
  FillRect(dc, &inside, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const RECT filled{inside.left, inside.top,
                    inside.left + (inside.right - inside.left) * done / total, inside.bottom};
  FillRect(dc, &filled, bar);
  DeleteObject(bar);
  DeleteObject(frame);
}

void PaintTable(HDC dc, const RECT& area) {
  HGDIOBJ previous = SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  const int lineHeight = std::max(1, static_cast<int>(tm.tmHeight + tm.tmExternalLeading));
  SetBkMode(dc, TRANSPARENT);
  int y = area.top;
  for (std::size_t i = 0; i < state.table.size(); ++i) {
    std::string line = state.table[i];
    const bool lastRoom = y + 2 * lineHeight > area.bottom;
    if (lastRoom && i + 1 < state.table.size()) {
      const auto more = static_cast<unsigned long>(state.table.size() - i);
      line = FormatText(TranslatePlural("... %lu more figure: tumbix --playtest",
                                        "... %lu more figures: tumbix --playtest", more),
                        more);
    }
    TextOut(dc, area.left, y, line.c_str(), static_cast<int>(line.size()));
    if (lastRoom) break;
    y += lineHeight;
  }
  SelectObject(dc, previous);
}

void TextIn(HDC dc, int x, int y, const std::string& text) {
  TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

int TextWidth(HDC dc, const std::string& text) {
  return LOWORD(GetTextExtent(dc, text.c_str(), static_cast<int>(text.size())));
}

// Axes: the games of the tallest bar at the top left; under the plot the fewest lines of a game
// at the left, the most at the right and the axis's name between them.
void PaintHistogram(HDC dc, const RECT& area) {
  if (state.bins.empty()) return;
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  const int textHeight = static_cast<int>(tm.tmHeight);
  SetBkMode(dc, TRANSPARENT);
  if (!state.note.empty()) {
    TextIn(dc, area.left, area.top + textHeight, state.note);
    return;
  }
  // The plot stands above a line of labels: the fewest lines at the left, the most at the
  // right.
  const RECT plot{area.left, area.top + textHeight, area.right, area.bottom - textHeight - 2};
  const int tallest = std::max(1, *std::max_element(state.bins.begin(), state.bins.end()));
  HBRUSH bar = CreateSolidBrush(kBarColour);
  const int width = plot.right - plot.left;
  for (int b = 0; b < kHistogramBins; ++b) {
    const int left = plot.left + width * b / kHistogramBins;
    const int right = plot.left + width * (b + 1) / kHistogramBins - 1;
    const int top = plot.bottom - (plot.bottom - plot.top) * state.bins[b] / tallest;
    const RECT column{left, top, right, plot.bottom};
    FillRect(dc, &column, bar);
  }
  DeleteObject(bar);
  MoveTo(dc, plot.left, plot.bottom);
  LineTo(dc, plot.right, plot.bottom);
  TextIn(dc, area.left, area.top, FormatText(LoadText(kHistogramGamesText), tallest));
  TextIn(dc, area.left, plot.bottom + 2,
         FormatText(LoadText(kHistogramLinesText), std::to_string(state.fewestLines).c_str()));
  const std::string high =
      FormatText(LoadText(kHistogramLinesText), std::to_string(state.mostLines).c_str());
  TextIn(dc, area.right - TextWidth(dc, high), plot.bottom + 2, high);
  const std::string axis = LoadText(kHistogramAxisText);
  TextIn(dc, (area.left + area.right - TextWidth(dc, axis)) / 2, plot.bottom + 2, axis);
}

void OnPaintView(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT area;
  GetClientRect(window, &area);
  if (state.run) {
    switch (GetWindowWord(window, 0)) {
      case kProgressView: PaintProgress(dc, area); break;
      case kTableView: PaintTable(dc, area); break;
      case kHistogramView: PaintHistogram(dc, area); break;
      default: break;
    }
  }
  EndPaint(window, &ps);
}

// The figures as the game would play them: sorted by level, figures of one level in their
// order; without bitmaps.
std::vector<FigureRecord> GameOrder(std::span<const FigureRecord> figures) {
  std::vector<FigureRecord> sorted;
  for (const FigureRecord& figure : figures) {
    FigureRecord copy;
    copy.level = figure.level;
    copy.turns = figure.turns;
    copy.points = figure.points;
    sorted.push_back(copy);
  }
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const FigureRecord& a, const FigureRecord& b) { return a.level < b.level; });
  return sorted;
}

// The game's checks of a figure file on the sorted figures, with its messages.
bool PassesGameChecks(const std::vector<FigureRecord>& figures) {
  if (figures.empty() || figures.front().level != 1) {
    ErrorBox("%s", LoadText(kNoFirstLevelText));
    return false;
  }
  for (std::size_t f = 0; f < figures.size(); ++f) {
    for (const std::uint32_t turn : figures[f].turns) {
      if ((turn & kBoxBits) == 0) {
        ErrorBox(LoadText(kNullFigureText), static_cast<unsigned>(f + 1));
        return false;
      }
    }
  }
  return true;
}

}  // namespace

bool RunPlaytestDialog(HWND owner, std::span<const FigureRecord> figures,
                       const PlaytestOptions& options) {
  std::vector<FigureRecord> sorted = GameOrder(figures);
  if (!PassesGameChecks(sorted)) return false;
  state = PlaytestDialogState{};
  state.run = std::make_unique<PlaytestRun>();
  state.run->figures = std::move(sorted);
  state.run->options = options;
  lastReport = PlaytestReport{};
  RunDialog("PlaytestBox", owner, PLAYTESTDLGPROC);
  // However the dialog ended, the games end with it.
  StopRun();
  state = PlaytestDialogState{};
  return true;
}

std::string HistogramNote(const PlaytestReport& report) {
  if (report.games == 0 || report.atLimit < report.games) return {};
  return FormatText(LoadText(kAllAtLimitText), report.options.pieceLimit);
}

const PlaytestReport& LastPlaytestReport() { return lastReport; }

BOOL PLAYTESTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: OnInitDialog(dialog); return TRUE;
    case WM_TIMER: OnTimer(dialog); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        // Once the games have started, Return presses Cancel or Close, which has the focus.
        case IDOK: state.started ? OnClose(dialog) : OnStart(dialog); return TRUE;
        case IDCANCEL: OnClose(dialog); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

LRESULT PLAYTESTVIEWWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: OnPaintView(window); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}
