// SPDX-License-Identifier: GPL-3.0-or-later
#include "highscore/hall_of_fame.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/resource_ids.h"
#include "base/settings.h"
#include "base/texts.h"
#include "base/window_handles.h"
#include "base/window_helpers.h"
#include "highscore/highscore_table.h"
#include "highscore/replay_file.h"
#include "highscore/statistics.h"
#include "platform/desktop.h"

namespace {

constexpr int kVirtualLines = 22;  // line 0 empty, lines 1 to 20 the entries, line 21 empty
constexpr int kTextColumns = 256;  // the virtual text's width in characters
// The narrowest first size of the window, frame and scroll bar included, in characters.
constexpr int kWindowColumns = 52;
constexpr int kPageColumns = 8;  // a horizontal page step

// Columns of a line, in character widths: the margin before the name, the score's right edge
// behind the widest name, the level's right edge behind the score's, the date after the
// level, and the gap between date and motto.
constexpr int kNameColumn = 2;
constexpr int kScoreEdge = 7;
constexpr int kLevelEdge = 7;
constexpr int kDateGap = 2;
constexpr int kMottoGap = 2;

constexpr DWORD kHallStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                             WS_MAXIMIZEBOX | WS_VSCROLL | WS_HSCROLL;

// What every window shares: the fixed font's measures and the user's date format, read when a
// window is created (the date format again when the system's settings change).
struct HallMetrics {
  int charWidth = 1;                // average character width of the fixed font
  int lineHeight = 1;               // its height plus external leading
  int textWidth = kTextColumns;     // the virtual text's width in pixels
  int dateOrder = 0;                // 0 month-day-year, 1 day-month-year, 2 year-month-day
  std::string dateSeparator = "/";  // one character
};
HallMetrics metrics;

// One window's view of the text: its client size from the last WM_SIZE, the first visible line
// and column, and their largest values. Each window keeps its own, so that scrolling one of two
// open windows leaves the other's picture and bars alone.
struct HallView {
  int clientWidth = 0;
  int clientHeight = 0;
  int line = 0;
  int lineMaximum = 0;
  int column = 0;
  int columnMaximum = 0;
  int marked = -1;  // the entry that the game which opened the window entered, or -1
};
std::map<HWND, HallView> views;

// The view of a Hall of Fame window, or nullptr for a window that is not (or no longer) one.
HallView* ViewOf(HWND window) {
  const auto found = views.find(window);
  return found != views.end() ? &found->second : nullptr;
}

// The entry that the game ending now entered, marked in the window that opens for it; -1
// while no game's entry is being shown.
int enteredEntry = -1;

// The marked entry's line: the selection's colours of the classic desktop.
constexpr COLORREF kMarkGround = RGB(0, 0, 128);
constexpr COLORREF kMarkText = RGB(255, 255, 255);

// Between the main window's frame and the window opened beside it, room for the window
// manager's frames.
constexpr int kBesideGap = 12;

// The table's texts stay while a window shows them or while a game's entry is being made: the
// player dialog is modal only to the main window, so the last window may close meanwhile, and
// the entries must still be written.
bool entering = false;

void ReleaseUnusedTable() {
  if (views.empty() && !entering) ReleaseHighscores();
}

void EnableHighscoreCommand(bool enable) {
  EnableMenuItem(GetMenu(mainWindow), kHighscoreCommand, enable ? MF_ENABLED : MF_GRAYED);
}

int CharacterCount(const std::string& text) {
  int count = 0;
  for (const char* p = text.c_str(); *p != '\0'; p = AnsiNext(p)) ++count;
  return count;
}

// The separator is one character, however many bytes it takes.
void ReadDateFormat() {
  char buffer[8] = {};
  metrics.dateOrder = static_cast<int>(GetProfileInt("intl", "iDate", 0));
  GetProfileString("intl", "sDate", "/", buffer, sizeof buffer);
  const char* separator = buffer;
  metrics.dateSeparator = std::string(separator, AnsiNext(separator));
}

// Gives what `use` makes of a device context of the window with the fixed font selected.
template <typename Use>
auto WithFixedFont(HWND window, Use use) {
  HDC dc = GetDC(window);
  HGDIOBJ previous = SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
  const auto result = use(dc);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return result;
}

void ReadFontMetrics(HWND window) {
  const TEXTMETRIC tm = WithFixedFont(window, [](HDC dc) {
    TEXTMETRIC measures;
    GetTextMetrics(dc, &measures);
    return measures;
  });
  metrics.charWidth = std::max(1, tm.tmAveCharWidth);
  metrics.lineHeight = std::max(1, tm.tmHeight + tm.tmExternalLeading);
  metrics.textWidth = kTextColumns * metrics.charWidth;
}

int WidestName(HDC dc) {
  int widest = 0;
  for (const HighscoreEntry& entry : highscores) {
    widest = std::max<int>(
        widest, LOWORD(GetTextExtent(dc, entry.name.c_str(), static_cast<int>(entry.name.size()))));
  }
  return widest;
}

// Where the dates begin, in pixels from the text's left edge, behind names `nameWidth` wide:
// the name's margin and the name, the score's and the level's right edges, the gap.
int DateStart(int nameWidth) {
  return (kNameColumn + kScoreEdge + kLevelEdge + kDateGap) * metrics.charWidth + nameWidth;
}

// Where each entry's line ends, in pixels from the text's left edge: the right end of the
// widest line, and a margin as wide as the one before the names.
int TableWidth(HDC dc) {
  const int cw = metrics.charWidth;
  const int dateStart = DateStart(WidestName(dc));
  int widest = 0;
  for (int i = 0; i < kHighscoreCount; ++i) {
    const HighscoreEntry& entry = highscores[i];
    const std::string date = FormatEntryDate(i, metrics.dateOrder, metrics.dateSeparator.c_str());
    const int motto =
        LOWORD(GetTextExtent(dc, entry.motto.c_str(), static_cast<int>(entry.motto.size())));
    widest = std::max(widest, dateStart + (CharacterCount(date) + kMottoGap) * cw + motto);
  }
  return widest + kNameColumn * cw;
}

// The window's first size shows the whole table, every line at its full width and every line
// of it, but never narrower than kWindowColumns; it stands beside the owner (right of it, else
// left of it) where the work area leaves room, so that it covers no game, else centred over the
// owner's client area; always wholly on the work area, smaller where the work area is. The frame
// and the scroll bars are measured on the window itself: a first size, then the second one that
// gives the client area it needs.
void PlaceWindow(HWND window) {
  const int clientWidth = WithFixedFont(window, TableWidth);
  const int clientHeight = kVirtualLines * metrics.lineHeight;
  int width = kWindowColumns * metrics.charWidth, height = clientHeight;
  for (int pass = 0; pass < 2; ++pass) {
    MoveWindow(window, 0, 0, width, height, FALSE);
    RECT outer, client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    width = std::max(kWindowColumns * metrics.charWidth,
                     clientWidth + (outer.right - outer.left) - client.right);
    height = clientHeight + (outer.bottom - outer.top) - client.bottom;
  }
  HWND owner = GetParent(window);
  RECT client, frame, area;
  GetClientRect(owner, &client);
  GetWindowRect(owner, &frame);
  GetWorkArea(&area);
  POINT place{(client.right - width) / 2, (client.bottom - height) / 2};
  ClientToScreen(owner, &place);
  if (frame.right + kBesideGap + width <= area.right) {
    place = POINT{frame.right + kBesideGap, frame.top};
  } else if (frame.left - kBesideGap - width >= area.left) {
    place = POINT{frame.left - kBesideGap - width, frame.top};
  }
  MoveWindow(window, place.x, place.y, width, height, FALSE);
  KeepOnWorkArea(window);
}

// A screen reader reads the window as a table: a row for each entry, in the columns that its
// line shows.
void DescribeTable(HWND window) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < kHighscoreCount; ++i) {
    const HighscoreEntry& entry = highscores[i];
    rows.push_back({entry.name, std::to_string(entry.score), std::to_string(entry.level),
                    FormatEntryDate(i, metrics.dateOrder, metrics.dateSeparator.c_str()),
                    entry.motto});
  }
  SetAccessibleTable(window,
                     {LoadText(kNameColumnTitle), LoadText(kScoreCaption), LoadText(kLevelCaption),
                      LoadText(kDateColumnTitle), LoadText(kMottoColumnTitle)},
                     rows);
}

void OnCreate(HWND window) {
  SetAccessibleRole(window, AccessibleRole::kTable);
  ReadFontMetrics(window);
  ReadDateFormat();
  DescribeTable(window);
  // A window opens at the start of the names, at the top or at the entry a game just made.
  views[window] = HallView{0, 0, std::max(0, enteredEntry), 0, 0, 0, enteredEntry};
  PlaceWindow(window);
}

// Showing or hiding a bar changes the client area, and the layer reports that with a WM_SIZE
// inside SetScrollRange; the view is read anew after each call for that reason.
void OnSize(HWND window, int width, int height) {
  HallView* found = ViewOf(window);
  if (found == nullptr) return;
  HallView& view = *found;
  view.clientWidth = width;
  view.clientHeight = height;
  view.lineMaximum = std::max(0, kVirtualLines - view.clientHeight / metrics.lineHeight);
  view.line = std::min(view.line, view.lineMaximum);
  SetScrollRange(window, SB_VERT, 0, view.lineMaximum, FALSE);
  SetScrollPos(window, SB_VERT, view.line, TRUE);
  view.columnMaximum = std::max(0, (metrics.textWidth - view.clientWidth) / metrics.charWidth + 2);
  view.column = std::min(view.column, view.columnMaximum);
  SetScrollRange(window, SB_HORZ, 0, view.columnMaximum, FALSE);
  SetScrollPos(window, SB_HORZ, view.column, TRUE);
}

void TextAt(HDC dc, int x, int y, const std::string& text) {
  TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// The entry a game just made stands on the selection's colours across the whole window; gives
// the text and ground colours it replaced.
std::pair<COLORREF, COLORREF> MarkEntry(HDC dc, int y, const HallView& view) {
  const RECT line{0, y, std::max(view.clientWidth, metrics.textWidth), y + metrics.lineHeight};
  HBRUSH ground = CreateSolidBrush(kMarkGround);
  FillRect(dc, &line, ground);
  DeleteObject(ground);
  return {SetTextColor(dc, kMarkText), SetBkColor(dc, kMarkGround)};
}

void PaintEntry(HDC dc, int index, int y, int nameWidth, const HallView& view) {
  const HighscoreEntry& entry = highscores[index];
  const int cw = metrics.charWidth;
  const bool marked = index == view.marked;
  const auto [text, ground] = marked ? MarkEntry(dc, y, view) : std::pair<COLORREF, COLORREF>{};
  int x = (kNameColumn - view.column) * cw;
  TextAt(dc, x, y, entry.name);
  x += nameWidth + kScoreEdge * cw;
  SetTextAlign(dc, TA_RIGHT);
  TextAt(dc, x, y, std::to_string(entry.score));
  x += kLevelEdge * cw;
  TextAt(dc, x, y, std::to_string(entry.level));
  SetTextAlign(dc, TA_LEFT);
  x = DateStart(nameWidth) - view.column * cw;
  const std::string date = FormatEntryDate(index, metrics.dateOrder, metrics.dateSeparator.c_str());
  TextAt(dc, x, y, date);
  TextAt(dc, x + (CharacterCount(date) + kMottoGap) * cw, y, entry.motto);
  if (marked) {
    SetTextColor(dc, text);
    SetBkColor(dc, ground);
  }
}

// Paints the entries whose lines meet the update rectangle.
void OnPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  const HallView* found = ViewOf(window);
  if (found == nullptr) {
    EndPaint(window, &paint);
    return;
  }
  const HallView& view = *found;
  const int lh = metrics.lineHeight;
  const int first = std::max(0, paint.rcPaint.top / lh + view.line - 1);
  const int end = std::min(kHighscoreCount, paint.rcPaint.bottom / lh + view.line);
  HGDIOBJ previous = SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
  const int nameWidth = WidestName(dc);
  for (int i = first; i < end; ++i) PaintEntry(dc, i, (i - view.line + 1) * lh, nameWidth, view);
  SelectObject(dc, previous);
  EndPaint(window, &paint);
}

// Moves a position by `step`, kept within 0 to `maximum`, and the window's pixels with it by
// `unit` pixels a step; gives false when nothing moved.
bool ScrollBy(HWND window, int bar, int step, int& position, int maximum, int unit) {
  step = std::clamp(step, -position, maximum - position);
  if (step == 0) return false;
  position += step;
  if (bar == SB_VERT) {
    ScrollWindow(window, 0, -step * unit, nullptr, nullptr);
  } else {
    ScrollWindow(window, -step * unit, 0, nullptr, nullptr);
  }
  SetScrollPos(window, bar, position, TRUE);
  return true;
}

// Steps in lines; the list follows the thumb while it is dragged.
int LineStep(UINT code, int thumb, const HallView& view) {
  const int page = std::max(1, view.clientHeight / metrics.lineHeight);
  switch (code) {
    case SB_LINEUP: return -1;
    case SB_LINEDOWN: return 1;
    case SB_PAGEUP: return -page;
    case SB_PAGEDOWN: return page;
    case SB_THUMBTRACK: return thumb - view.line;
    case SB_TOP: return -view.line;
    case SB_BOTTOM: return view.lineMaximum - view.line;
    default: return 0;
  }
}

// Steps in columns; the list moves only when the thumb is let go.
int ColumnStep(UINT code, int thumb, const HallView& view) {
  switch (code) {
    case SB_LINEUP: return -1;
    case SB_LINEDOWN: return 1;
    case SB_PAGEUP: return -kPageColumns;
    case SB_PAGEDOWN: return kPageColumns;
    case SB_THUMBPOSITION: return thumb - view.column;
    default: return 0;
  }
}

void OnVScroll(HWND window, UINT code, int thumb) {
  HallView* view = ViewOf(window);
  if (view != nullptr && ScrollBy(window, SB_VERT, LineStep(code, thumb, *view), view->line,
                                  view->lineMaximum, metrics.lineHeight)) {
    UpdateWindow(window);
  }
}

// The uncovered strip is painted with the next paint from the message loop.
void OnHScroll(HWND window, UINT code, int thumb) {
  HallView* view = ViewOf(window);
  if (view != nullptr) {
    ScrollBy(window, SB_HORZ, ColumnStep(code, thumb, *view), view->column, view->columnMaximum,
             metrics.charWidth);
  }
}

// Choosing an entry: a click or the arrow keys mark it, a double click or Enter watches its
// replay. The window closes for the Watch, which the main window starts in front.
void MarkEntry(HWND window, int index) {
  HallView* view = ViewOf(window);
  if (view == nullptr || index < 0 || index >= kHighscoreCount) return;
  view->marked = index;
  InvalidateRect(window, nullptr, TRUE);
}

int EntryAt(HWND window, int y) {
  const HallView* view = ViewOf(window);
  if (view == nullptr) return -1;
  const int line = y / metrics.lineHeight + view->line;
  return line >= 1 && line <= kHighscoreCount ? line - 1 : -1;
}

void WatchEntry(HWND window) {
  const HallView* view = ViewOf(window);
  if (view == nullptr || view->marked < 0) return;
  const std::string path = EntryReplayPath(highscores[view->marked]);
  std::string reason;
  if (CanCreateFile(path.c_str())) {
    InfoBox(kNoReplayText);
    return;
  }
  std::optional<Replay> replay = ReadReplayFile(path, reason);
  if (!replay) {
    ErrorBox(LoadText(kReplayRefusedText), path, reason);
    return;
  }
  replayToWatch = std::move(replay);
  replayToWatchPath = path;
  PostMessage(mainWindow, WM_COMMAND, kWatchCommand, 0);
  DestroyWindow(window);
}

// Gives false for a key the window leaves to the layer.
bool OnKey(HWND window, WPARAM key) {
  const HallView* view = ViewOf(window);
  const int marked = view != nullptr ? view->marked : -1;
  switch (key) {
    case VK_ESCAPE: DestroyWindow(window); return true;  // as it closes a dialog
    case VK_RETURN: WatchEntry(window); return true;
    case VK_UP: MarkEntry(window, std::max(0, marked - 1)); return true;
    case VK_DOWN: MarkEntry(window, marked + 1); return true;
    default: return false;
  }
}

void OnSettingsChange(HWND window) {
  ReadDateFormat();
  DescribeTable(window);
  InvalidateRect(window, nullptr, TRUE);
}

// The last window to close gives the Highscore command back and lets the table go.
void OnDestroy(HWND window) {
  views.erase(window);
  if (views.empty()) EnableHighscoreCommand(true);
  ReleaseUnusedTable();
}

// The fewest bytes of the file's path a box shows, and the most bytes of a box's text with a
// path in it: a longer path (deep folders) would fill the screen and push the reason away.
constexpr std::size_t kShortestPath = 40;
constexpr std::size_t kLongestBoxText = 255;

// Tells why the file could not be read or saved in the error box of string-table text
// `number`, which names the file and the reason: a path too long for the box is shortened in
// its middle, so that the reason is always seen whole.
void SayHighscoreProblem(UINT number) {
  SayFileProblem(number, HighscorePath(), HighscoreProblem());
}

// Where the table holds `entry` now, or -1 (another game's entries may have pushed it out).
int EntryIndex(const HighscoreEntry& wanted) {
  for (int i = 0; i < kHighscoreCount; ++i) {
    const HighscoreEntry& e = highscores[i];
    if (e.name == wanted.name && e.motto == wanted.motto && e.score == wanted.score &&
        e.level == wanted.level && e.day == wanted.day && e.month == wanted.month &&
        e.year == wanted.year) {
      return i;
    }
  }
  return -1;
}

// Reads the table; when the file cannot be read, says so with the reason and lets the table go.
bool ReadTableOrSay() {
  if (ReadHighscores()) return true;
  SayHighscoreProblem(kHighscoreUnreadableText);
  ReleaseUnusedTable();
  return false;
}

// Open windows show the table anew after a game's entry changed it.
void RepaintOpenWindows() {
  for (const auto& [window, view] : views) {
    DescribeTable(window);
    InvalidateRect(window, nullptr, TRUE);
  }
}

}  // namespace

void SayFileProblem(UINT number, const std::string& path, const std::string& reason) {
  const std::string format = LoadText(number);
  const std::size_t around = format.size() - 4 + reason.size();  // all but the two "%s"
  const std::size_t room =
      kLongestBoxText > around + kShortestPath ? kLongestBoxText - around : kShortestPath;
  ErrorBox(format, PathForBox(path, room), reason);
}

BOOL RegisterHighscoreClass(HINSTANCE instance) {
  // The Hall of Fame's class and the Statistics window's chart (columns: base/window_helpers.h).
  static constexpr WindowClass kHighscoreClasses[] = {
      {"Highscore", HIGHSCOREWNDPROC, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, 0, IDC_ARROW,
       WHITE_BRUSH},
      {"ScoreChart", SCORECHARTPROC, CS_HREDRAW | CS_VREDRAW, 0, IDC_ARROW, WHITE_BRUSH},
  };
  return RegisterWindowClassTable(instance, kHighscoreClasses);
}

// The player asks for name and motto before the file is locked, so that a game that waits for
// the player never keeps the other games that share the file from saving theirs.
void EnterHighscore(WORD level, WORD score) {
  if (!ReadTableOrSay()) return;
  entering = true;
  const std::optional<HighscoreEntry> entry = AskForEntry(level, score);
  if (!SaveHighscore(entry)) {
    SayHighscoreProblem(kHighscoreNotSavedText);
  }
  RepaintOpenWindows();
  enteredEntry = entry ? EntryIndex(*entry) : -1;
  OpenHallOfFame();
  enteredEntry = -1;
  entering = false;
  ReleaseUnusedTable();
}

void ShowHighscores() {
  if (ReadTableOrSay()) OpenHallOfFame();
}

void OpenHallOfFame() {
  EnableHighscoreCommand(false);
  HWND window = CreateWindow("Highscore", LoadText(kHallCaption).c_str(), kHallStyle, 0, 0, 0, 0,
                             mainWindow, 0, ProgramInstance(), nullptr);
  if (window == nullptr && views.empty()) {
    EnableHighscoreCommand(true);
    ReleaseUnusedTable();
  }
}

LRESULT HIGHSCOREWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: OnCreate(window); return 0;
    case WM_SIZE: OnSize(window, LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_PAINT: OnPaint(window); return 0;
    case WM_VSCROLL: OnVScroll(window, static_cast<UINT>(wParam), LOWORD(lParam)); return 0;
    case WM_HSCROLL: OnHScroll(window, static_cast<UINT>(wParam), LOWORD(lParam)); return 0;
    case WM_WININICHANGE: OnSettingsChange(window); return 0;
    case WM_KEYDOWN:
      if (OnKey(window, wParam)) return 0;
      return DefWindowProc(window, message, wParam, lParam);
    case WM_LBUTTONDOWN: MarkEntry(window, EntryAt(window, HIWORD(lParam))); return 0;
    case WM_LBUTTONDBLCLK: WatchEntry(window); return 0;
    case WM_DESTROY: OnDestroy(window); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}

std::string FormatEntryDate(int index, int dateOrder, const char* separator) {
  const HighscoreEntry& entry = highscores[index];
  const int day = entry.day;
  const int month = entry.month + 1;
  const int year = (entry.year % 100 + 100) % 100;  // within its century, 2026 as 26
  // The three numbers in the order the date order gives.
  const std::array<int, 3> shown = dateOrder == 1   ? std::array<int, 3>{day, month, year}
                                   : dateOrder == 2 ? std::array<int, 3>{year, month, day}
                                                    : std::array<int, 3>{month, day, year};
  if (separator == nullptr) separator = "";
  char text[64];
  std::snprintf(text, sizeof text, "%02d%s%02d%s%02d", shown[0], separator, shown[1], separator,
                shown[2]);
  return text;
}
