// SPDX-License-Identifier: GPL-3.0-or-later
// The Statistics window: the modal dialog "StatisticsBox" over the statistics read from the
// player's file, and the chart of the last scores painted in the place of its placeholder.
#include <algorithm>
#include <string>

#include "base/resource_ids.h"
#include "base/texts.h"
#include "base/window_helpers.h"
#include "highscore/hall_of_fame.h"
#include "highscore/statistics.h"
#include "os/translation.h"

namespace {

// The statistics the open window shows, read when it opened.
PlayerStatistics shown;

// The labels before the numbers, as the template has them: a screen reader is told each number
// with its label. Columns: the static that shows the number, its label.
struct NumberRow {
  int id;
  const char* label;
};
const NumberRow kNumberRows[] = {
    {kStatisticsGames, N_("Games:")},        {kStatisticsPieces, N_("Pieces:")},
    {kStatisticsLines, N_("Lines:")},        {kStatisticsTime, N_("Time played:")},
    {kFirstBestScore, N_("Traditional:")},   {kFirstBestScore + 1, N_("Level 1:")},
    {kFirstBestScore + 2, N_("Level 2:")},   {kFirstBestScore + 3, N_("Level 3:")},
    {kFirstBestScore + 4, N_("Level 4:")},   {kFirstBestScore + 5, N_("Level 5:")},
    {kFirstBestScore + 6, N_("Level 6:")},   {kFirstBestScore + 7, N_("Level 7:")},
    {kFirstBestScore + 8, N_("Level 8:")},   {kFirstBestScore + 9, N_("Level 9:")},
    {kFirstBestScore + 10, N_("Level 10:")},
};

// The chart's colours: the bars of the earlier games, the bar of the last game, the baseline.
constexpr COLORREF kBarColour = RGB(0, 0, 160);
constexpr COLORREF kLastBarColour = RGB(192, 0, 0);
constexpr COLORREF kAxisColour = RGB(0, 0, 0);
// Between two bars, and around the plot.
constexpr int kBarGap = 2;
constexpr int kChartMargin = 2;

// A number as it stands in the window and is told to a screen reader, behind its label.
void ShowNumber(HWND dialog, int id, const std::string& number) {
  SetDlgItemText(dialog, id, number.c_str());
  for (const NumberRow& row : kNumberRows) {
    if (row.id != id) continue;
    const std::string name = std::string(Translate(row.label)) + " " + number;
    SetAccessibleName(GetDlgItem(dialog, id), name.c_str());
  }
}

// The figures' numbers are padded with figure spaces, which are as wide as digits, so that the
// texts after them line up in the proportional font.
std::string Padded(DWORD number, std::size_t digits) {
  static const std::string kFigureSpace = "\u2007";
  std::string text = std::to_string(number);
  std::string padding;
  for (std::size_t i = text.size(); i < digits; ++i) padding += kFigureSpace;
  return padding + text;
}

// Each count follows a tab, after which the list (LBS_RIGHTTAB) shows it right-aligned at the
// entry's right end: the counts stand in a column of their own whatever their digits.
void FillFigureList(HWND dialog) {
  const std::vector<DWORD>& pieces = shown.figurePieces;
  const std::size_t figureDigits = std::to_string(pieces.size()).size();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::string line =
        FormatText(LoadText(kFigurePiecesText), Padded(DWORD(i + 1), figureDigits),
                   "\t" + std::to_string(pieces[i]));
    SendDlgItemMessage(dialog, kFigurePiecesList, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(line.c_str()));
  }
  if (!pieces.empty()) SendDlgItemMessage(dialog, kFigurePiecesList, LB_SETCURSEL, 0, 0);
}

// What a screen reader is told of the chart: the scores it shows, oldest first.
std::string ChartName() {
  if (shown.lastScores.empty()) return LoadText(kNoGamesText);
  std::string scores;
  for (WORD score : shown.lastScores)
    scores += (scores.empty() ? "" : ", ") + std::to_string(score);
  return FormatText(LoadText(kScoreChartName), scores);
}

void MakeChart(HWND dialog) {
  const RECT place = TakePlaceholder(dialog, kScoreChart);
  HWND chart = CreateWindow("ScoreChart", "", WS_CHILD | WS_VISIBLE, place.left, place.top,
                            place.right - place.left, place.bottom - place.top, dialog, 0,
                            ProgramInstance(), nullptr);
  SetAccessibleRole(chart, AccessibleRole::kPicture);
  SetAccessibleName(chart, ChartName().c_str());
}

void OnInitDialog(HWND dialog) {
  ShowNumber(dialog, kStatisticsGames, std::to_string(shown.games));
  ShowNumber(dialog, kStatisticsPieces, std::to_string(shown.pieces));
  ShowNumber(dialog, kStatisticsLines, std::to_string(shown.lines));
  ShowNumber(dialog, kStatisticsTime, PlayedTime(shown.seconds));
  for (int level = 0; level < kStatisticsLevels; ++level)
    ShowNumber(dialog, kFirstBestScore + level, std::to_string(shown.best[level]));
  FillFigureList(dialog);
  MakeChart(dialog);
}

void TextIn(HDC dc, int x, int y, const std::string& text) {
  TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// The bars of the last games from the left, the last game's at the right in its own colour,
// over a baseline; the highest score shown stands at the top left, the bars reach up to just
// below it. Without games, a line that says so.
void PaintChart(HDC dc, const RECT& area) {
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetBkMode(dc, TRANSPARENT);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  const int textHeight = static_cast<int>(tm.tmHeight);
  const std::vector<WORD>& scores = shown.lastScores;
  if (scores.empty()) {
    TextIn(dc, area.left + kChartMargin, (area.top + area.bottom - textHeight) / 2,
           LoadText(kNoGamesText));
    return;
  }
  const int highest = std::max<int>(1, *std::max_element(scores.begin(), scores.end()));
  const std::string top = std::to_string(highest);
  const int labelWidth = LOWORD(GetTextExtent(dc, top.c_str(), static_cast<int>(top.size())));
  TextIn(dc, area.left + kChartMargin, area.top, top);
  const RECT plot{area.left + labelWidth + 3 * kChartMargin, area.top + textHeight / 2,
                  area.right - kChartMargin, area.bottom - kChartMargin};
  const int slot = (plot.right - plot.left) / static_cast<int>(kLastGames);
  HBRUSH bar = CreateSolidBrush(kBarColour);
  HBRUSH lastBar = CreateSolidBrush(kLastBarColour);
  for (std::size_t i = 0; i < scores.size(); ++i) {
    const int left = plot.left + static_cast<int>(i) * slot;
    const int height = (plot.bottom - plot.top) * scores[i] / highest;
    const RECT column{left, plot.bottom - height, left + slot - kBarGap, plot.bottom};
    FillRect(dc, &column, i + 1 == scores.size() ? lastBar : bar);
  }
  DeleteObject(lastBar);
  DeleteObject(bar);
  HBRUSH axis = CreateSolidBrush(kAxisColour);
  const RECT baseline{plot.left, plot.bottom, plot.right, plot.bottom + 1};
  FillRect(dc, &baseline, axis);
  DeleteObject(axis);
}

void OnPaintChart(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT area;
  GetClientRect(window, &area);
  PaintChart(dc, area);
  EndPaint(window, &ps);
}

}  // namespace

void ShowStatistics(HWND owner) {
  const std::string path = StatisticsPath();
  if (!ReadStatistics(path, shown)) {
    SayFileProblem(kStatisticsUnreadableText, path, StatisticsProblem());
    return;
  }
  RunDialog("StatisticsBox", owner, STATISTICSDLGPROC);
}

BOOL STATISTICSDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: OnInitDialog(dialog); return TRUE;
    case WM_COMMAND:
      if (wParam != IDCANCEL && wParam != IDOK) return FALSE;
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    default: return FALSE;
  }
}

LRESULT SCORECHARTPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: OnPaintChart(window); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}
