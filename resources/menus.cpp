#include "resources/resources.h"

namespace {

MenuTemplate Item(const char* text, UINT id, UINT flags = 0) { return {text, id, flags, {}}; }
MenuTemplate Separator() { return {nullptr, 0, MF_SEPARATOR, {}}; }
MenuTemplate Popup(const char* title, std::vector<MenuTemplate> items) {
  return {title, 0, MF_POPUP, std::move(items)};
}

}  // namespace

// The main menu and its accelerator table, both named "TUMBIX" after the main window's class.
// Command numbers: 101-105 Game, 126-127 View, 151 Edit, 176-179 Options, 201-205 Help. The
// Help popup's title begins with a backspace, which places it at the right end of the bar.
// Traditional and Shadowing carry a check mark here; start-up sets both from the settings.
ResourceTables MenuResources() {
  ResourceTables tables;
  tables.menus = {
      {"TUMBIX",
       {
           Popup("&Game",
                 {
                     Item("&Start\tF2", 101),
                     Item("S&top\tShift-F2", 102),
                     Item("&Pause\tCtrl-F2", 103),
                     Separator(),
                     Item("&Change Figures ...", 104),
                     Separator(),
                     Item("&Quit", 105),
                 }),
           Popup("&View",
                 {
                     Item("&Highscore", 126),
                     Item("&Figures", 127),
                 }),
           Popup("&Edit",
                 {
                     Item("&Figures ...", 151),
                 }),
           Popup("&Options",
                 {
                     Item("&Traditional\tF3", 176, MF_CHECKED),
                     Item("&Shadowing\tAlt-F3", 179, MF_CHECKED),
                     Item("&Fieldmetrics ...\tShift-F3", 177),
                     Item("&Level ...\tCtrl-F3", 178),
                 }),
           Popup("\bF1=&Help",
                 {
                     Item("&Index", 201),
                     Item("&Keyboard", 202),
                     Item("&Commands", 203),
                     Item("&Help On Help", 204),
                     Separator(),
                     Item("&About Tumbix ...\tAlt-F8", 205),
                 }),
       }},
  };
  // Columns: flags, virtual key, command.
  tables.accelerators = {
      {"TUMBIX",
       {
           {FVIRTKEY, VK_F2, 101},
           {FVIRTKEY | FSHIFT, VK_F2, 102},
           {FVIRTKEY | FCONTROL, VK_F2, 103},
           {FVIRTKEY, VK_F3, 176},
           {FVIRTKEY | FALT, VK_F3, 179},
           {FVIRTKEY | FSHIFT, VK_F3, 177},
           {FVIRTKEY | FCONTROL, VK_F3, 178},
           {FVIRTKEY | FALT, VK_F8, 205},
       }},
  };
  return tables;
}
