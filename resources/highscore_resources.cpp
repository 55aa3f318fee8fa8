// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/resource_ids.h"
#include "resources/resources.h"

// The player dialog, which asks a player whose score enters the Hall of Fame for name and
// motto. Its edit fields are 551 (name) and 552 (motto); Cancel leaves both empty. The
// Statistics window's template follows it. Columns of a control: class, text, id, x, y, width,
// height (dialog units), style.
ResourceTables HighscoreResources() {
  ResourceTables tables;
  tables.dialogs.push_back(DialogResource{
      "PlayerBox",
      WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
      55,
      33,
      148,
      81,
      "Player Details",
      nullptr,
      {
          {"STATIC", "Name:", -1, 18, 11, 21, 9, SS_RIGHT},
          {"STATIC", "Motto:", -1, 6, 30, 33, 9, SS_RIGHT},
          {"EDIT", "", kPlayerNameField, 46, 9, 89, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
          {"EDIT", "", kPlayerMottoField, 46, 29, 89, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
          {"BUTTON", "OK", IDOK, 29, 56, 24, 12, BS_DEFPUSHBUTTON | WS_TABSTOP},
          {"BUTTON", "Cancel", IDCANCEL, 66, 56, 52, 12, BS_PUSHBUTTON | WS_TABSTOP},
      }});
  // "StatisticsBox": at the left the totals and, below them, the list of the pieces of each
  // figure; at the right the best scores, the traditional mode's first; under both the chart of
  // the last scores, then Close. Every number is right-aligned behind its label; the labels of
  // a frame start at one column, the numbers end at another.
  constexpr DWORD kLabel = SS_LEFT;
  constexpr DWORD kNumber = SS_RIGHT;
  tables.dialogs.push_back(DialogResource{
      "StatisticsBox",
      WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
      30,
      20,
      250,
      226,
      "Statistics",
      nullptr,
      {
          {"BUTTON", "Totals", -1, 6, 4, 116, 58, BS_GROUPBOX},
          {"STATIC", "Games:", -1, 12, 16, 56, 8, kLabel},
          {"STATIC", "", kStatisticsGames, 68, 16, 48, 8, kNumber},
          {"STATIC", "Pieces:", -1, 12, 26, 56, 8, kLabel},
          {"STATIC", "", kStatisticsPieces, 68, 26, 48, 8, kNumber},
          {"STATIC", "Lines:", -1, 12, 36, 56, 8, kLabel},
          {"STATIC", "", kStatisticsLines, 68, 36, 48, 8, kNumber},
          {"STATIC", "Time played:", -1, 12, 46, 56, 8, kLabel},
          {"STATIC", "", kStatisticsTime, 68, 46, 48, 8, kNumber},
          {"BUTTON", "Pieces of each figure", -1, 6, 66, 116, 84, BS_GROUPBOX},
          {"LISTBOX", "", kFigurePiecesList, 12, 78, 104, 66,
           WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_RIGHTTAB},
          {"BUTTON", "Best scores", -1, 128, 4, 116, 146, BS_GROUPBOX},
          {"STATIC", "Traditional:", -1, 134, 16, 56, 8, kLabel},
          {"STATIC", "", kFirstBestScore, 190, 16, 48, 8, kNumber},
          {"STATIC", "Level 1:", -1, 134, 28, 56, 8, kLabel},
          {"STATIC", "", kFirstBestScore + 1, 190, 28, 48, 8, kNumber},
          {"STATIC", "Level 2:", -1, 134, 40, 56, 8, kLabel},
          {"STATIC", "", kFirstBestScore + 2, 190, 40, 48, 8, kNumber},
          {"STATIC", "Level 3:", -1, 134, 52, 56, 8, kLabel},
          {"STATIC", "", kFirstBestScore + 3, 190, 52, 48, 8, kNumber},
          {"STATIC", "Level 4:", -1, 134, 64, 56, 8, kLabel},
          {"STATIC", "", kFirstBestScore + 4, 190, 64, 48, 8, kNumber},
          {"STATIC", "Level 5:", -1, 134, 76, 56, 8, kLabel},
          {"STATIC", "", kFirstBestScore + 5, 190, 76, 48, 8, kNumber},
          {"STATIC", "Level 6:", -1, 134, 88, 56, 8, kLabel},
          {"STATIC", "", kFirstBestScore + 6, 190, 88, 48, 8, kNumber},
          {"STATIC", "Level 7:", -1, 134, 100, 56, 8, kLabel},
          {"STATIC", "", kFirstBestScore + 7, 190, 100, 48, 8, kNumber},
          {"STATIC", "Level 8:", -1, 134, 112, 56, 8, kLabel},
          {"STATIC", "", kFirstBestScore + 8, 190, 112, 48, 8, kNumber},
          {"STATIC", "Level 9:", -1, 134, 124, 56, 8, kLabel},
          {"STATIC", "", kFirstBestScore + 9, 190, 124, 48, 8, kNumber},
          {"STATIC", "Level 10:", -1, 134, 136, 56, 8, kLabel},
          {"STATIC", "", kFirstBestScore + 10, 190, 136, 48, 8, kNumber},
          {"BUTTON", "Scores of the last games", -1, 6, 154, 238, 48, BS_GROUPBOX},
          {"STATIC", "", kScoreChart, 12, 165, 226, 32, kLabel},
          {"BUTTON", "Close", IDCANCEL, 192, 206, 52, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
      }});
  return tables;
}
