// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/resource_ids.h"
#include "resources/resources.h"

// The player dialog, which asks a player whose score enters the Hall of Fame for name and
// motto. Its edit fields are 551 (name) and 552 (motto); Cancel leaves both empty.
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
  return tables;
}
