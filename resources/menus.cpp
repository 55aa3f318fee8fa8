// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/resource_ids.h"
#include "resources/resources.h"

namespace {

MenuTemplate Item(const char* text, UINT id, UINT flags = 0) { return {text, id, flags, {}}; }
MenuTemplate Separator() { return {nullptr, 0, MF_SEPARATOR, {}}; }
MenuTemplate Popup(const char* title, std::vector<MenuTemplate> items) {
  return {title, 0, MF_POPUP, std::move(items)};
}

}  // namespace

// The main menu and its accelerator table, both named "TUMBIX" after the main window's class.
// The command numbers and their ranges are those of base/resource_ids.h. The Help popup's title
// begins with a backspace, which places it at the right end of the bar.
// Traditional and Shadowing carry a check mark here; start-up sets both from the settings.
ResourceTables MenuResources() {
  ResourceTables tables;
  tables.menus = {
      {"TUMBIX",
       {
           Popup("&Game",
                 {
                     Item("&Start\tF2", kStartCommand),
                     Item("S&top\tShift-F2", kStopCommand),
                     Item("&Pause\tCtrl-F2", kPauseCommand),
                     Item("&Demo\tF4", kDemoCommand),
                     Separator(),
                     Item("&Change Figures ...", kChangeFiguresCommand),
                     Separator(),
                     Item("&Quit", kQuitCommand),
                 }),
           Popup("&View",
                 {
                     Item("&Highscore", kHighscoreCommand),
                     Item("&Figures", kViewFiguresCommand),
                     Item("&Statistics ...", kStatisticsCommand),
                 }),
           Popup("&Edit",
                 {
                     Item("&Figures ...", kEditFiguresCommand),
                 }),
           Popup("&Options",
                 {
                     Item("&Traditional\tF3", kTraditionalCommand, MF_CHECKED),
                     Item("&Shadowing\tAlt-F3", kShadowingCommand, MF_CHECKED),
                     Item("&Fieldmetrics ...\tShift-F3", kFieldmetricsCommand),
                     Item("&Level ...\tCtrl-F3", kLevelCommand),
                     Item("&Block Marks", kBlockMarksCommand),
                     Item("&Keys ...", kKeysCommand),
                 }),
           Popup("\bF1=&Help",
                 {
                     Item("&Index", kHelpIndexCommand),
                     Item("&Keyboard", kHelpKeyboardCommand),
                     Item("&Commands", kHelpCommandsCommand),
                     Item("&Help On Help", kHelpOnHelpCommand),
                     Separator(),
                     Item("&About Tumbix ...\tAlt-F8", kAboutCommand),
                 }),
       }},
  };
  // Columns: flags, virtual key, command.
  tables.accelerators = {
      {"TUMBIX",
       {
           {FVIRTKEY, VK_F2, kStartCommand},
           {FVIRTKEY | FSHIFT, VK_F2, kStopCommand},
           {FVIRTKEY | FCONTROL, VK_F2, kPauseCommand},
           {FVIRTKEY, VK_F4, kDemoCommand},
           {FVIRTKEY, VK_F3, kTraditionalCommand},
           {FVIRTKEY | FALT, VK_F3, kShadowingCommand},
           {FVIRTKEY | FSHIFT, VK_F3, kFieldmetricsCommand},
           {FVIRTKEY | FCONTROL, VK_F3, kLevelCommand},
           {FVIRTKEY | FALT, VK_F8, kAboutCommand},
       }},
  };
  return tables;
}
