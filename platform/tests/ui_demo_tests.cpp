// SPDX-License-Identifier: GPL-3.0-or-later
// A look at the user-interface services on a real X server: a main window with its menu bar,
// an owned pop-up with scroll bars, a dialog, a file dialog's directory list, a message box and
// the help viewer, each saved as a screenshot of the whole screen for a person to look at.
// Runs only when TUMBIX_UI_DEMO_DIR names the folder for the pictures (scripts/screenshots.sh
// ui-demo).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "platform/test_hooks/test_hooks.h"
#include "resources/resources.h"

namespace {

std::string demoDir;

// The whole screen as a PNG, as a person would see it.
void Screenshot(const std::string& name) {
  platform_test::RunFor(400);
  const std::string path = demoDir + "/" + name + ".png";
  ASSERT_TRUE(platform_test::SaveScreenImage(path)) << path;
  EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
}

int mainTicks = 0;

LRESULT DemoMainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) ++mainTicks;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Types a key from the X server after a while, in the background, so that the call that runs
// next waits for it as for a person.
void TypeLater(const char* key) {
  const std::string command = std::string("(sleep 1; xdotool key ") + key + ") &";
  ASSERT_EQ(std::system(command.c_str()), 0);
}

// A list in the fixed font, like the Hall of Fame.
LRESULT DemoListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
    const char* lines[] = {"Ada         1520   4  03/15/91  Go, go!",
                           "Grace       1210   3  04/02/91  Never stop",
                           "Linus        980   2  05/20/91  Just for fun",
                           "Ken          640   1  06/01/91  Keep it simple"};
    int y = 16;
    for (const char* line : lines) {
      TextOut(dc, 16, y, line, lstrlen(line));
      y += 18;
    }
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

BOOL DemoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    SetDlgItemInt(dialog, 501, 12, FALSE);
    SetDlgItemInt(dialog, 502, 20, FALSE);
    SetFocus(GetDlgItem(dialog, 501));
    return FALSE;
  }
  if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
    EndDialog(dialog, int(wParam));
    return TRUE;
  }
  return FALSE;
}

void RegisterDemoResources() {
  ResourceTables tables;
  tables.menus.push_back(MenuResource{
      "DEMOMENU",
      {
          {"&Game",
           0,
           MF_POPUP,
           {{"&Start\tF2", 101, 0, {}},
            {"S&top\tShift-F2", 102, MF_GRAYED, {}},
            {"&Pause\tCtrl-F2", 103, MF_GRAYED, {}},
            {nullptr, 0, MF_SEPARATOR, {}},
            {"&Change Figures ...", 104, 0, {}},
            {nullptr, 0, MF_SEPARATOR, {}},
            {"&Quit", 105, 0, {}}}},
          {"&View", 0, MF_POPUP, {{"&Highscore", 126, 0, {}}, {"&Figures", 127, 0, {}}}},
          {"&Edit", 0, MF_POPUP, {{"&Figures ...", 151, 0, {}}}},
          {"&Options",
           0,
           MF_POPUP,
           {{"&Traditional\tF3", 176, MF_CHECKED, {}},
            {"&Shadowing\tAlt-F3", 179, MF_CHECKED, {}},
            {"&Fieldmetrics ...\tShift-F3", 177, MF_GRAYED, {}},
            {"&Level ...\tCtrl-F3", 178, MF_GRAYED, {}}}},
          {"\bF1=&Help",
           0,
           MF_POPUP,
           {{"&Index", 201, 0, {}},
            {"&Keyboard", 202, 0, {}},
            {nullptr, 0, MF_SEPARATOR, {}},
            {"&About Tumbix ...\tAlt-F8", 205, 0, {}}}},
      }});
  tables.dialogs.push_back(
      DialogResource{"DemoMetricsBox",
                     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                     66,
                     30,
                     142,
                     100,
                     "Fieldmetrics",
                     nullptr,
                     {{"STATIC", "&Width:", -1, 52, 19, 21, 8, SS_RIGHT},
                      {"STATIC", "&Height:", -1, 49, 43, 24, 8, SS_RIGHT},
                      {"EDIT", "", 501, 78, 16, 12, 12, WS_BORDER | WS_TABSTOP},
                      {"EDIT", "", 502, 78, 40, 12, 12, WS_BORDER | WS_TABSTOP},
                      {"BUTTON", "OK", IDOK, 11, 76, 52, 12, BS_DEFPUSHBUTTON | WS_TABSTOP},
                      {"BUTTON", "Cancel", IDCANCEL, 78, 76, 52, 12, BS_PUSHBUTTON | WS_TABSTOP}}});
  tables.dialogs.push_back(DialogResource{
      "DemoFileOpenBox",
      WS_POPUP | DS_MODALFRAME,
      40,
      20,
      180,
      140,
      "",
      nullptr,
      {{"STATIC", "Open File &Name:", -1, 6, 6, 70, 10, SS_LEFT},
       {"EDIT", "*.fig", 601, 6, 18, 110, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
       {"STATIC", "&Files in", -1, 6, 36, 40, 10, SS_LEFT},
       {"STATIC", "", 603, 46, 36, 128, 10, SS_LEFT},
       {"LISTBOX", "", 602, 6, 50, 110, 84, LBS_STANDARD | WS_TABSTOP},
       {"BUTTON", "&Open", IDOK, 124, 50, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
       {"BUTTON", "Cancel", IDCANCEL, 124, 70, 50, 14, BS_PUSHBUTTON | WS_TABSTOP}}});
  tables.dialogs.push_back(
      DialogResource{"DemoAboutBox",
                     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                     56,
                     21,
                     171,
                     123,
                     "Info",
                     nullptr,
                     {{"BUTTON", "OK", IDOK, 61, 99, 52, 11, BS_DEFPUSHBUTTON | WS_TABSTOP},
                      {"STATIC", "TUMBIX", -1, 25, 4, 16, 16, SS_ICON},
                      {"STATIC", "Tumbix", -1, 0, 4, 170, 8, SS_CENTER},
                      {"STATIC", "Version 1.00", -1, 0, 21, 170, 8, SS_CENTER},
                      {"BUTTON", "Figure", -1, 8, 64, 155, 30, BS_GROUPBOX},
                      {"STATIC", "--------------------", -1, 0, 40, 170, 8, SS_CENTER}}});
  RegisterResources(tables);
  WNDCLASS main;
  main.lpfnWndProc = DemoMainProc;
  main.hbrBackground = GetStockObject(BLACK_BRUSH);
  main.lpszMenuName = "DEMOMENU";
  main.lpszClassName = "UiDemoMain";
  RegisterClass(&main);
  WNDCLASS list;
  list.lpfnWndProc = DemoListProc;
  list.hbrBackground = GetStockObject(WHITE_BRUSH);
  list.lpszClassName = "UiDemoList";
  RegisterClass(&list);
}

TEST(UiDemo, ScreenshotsOfTheServices) {
  const char* dir = std::getenv("TUMBIX_UI_DEMO_DIR");
  if (dir == nullptr || *dir == '\0')
    GTEST_SKIP() << "set TUMBIX_UI_DEMO_DIR (scripts/screenshots.sh ui-demo)";
  demoDir = dir;
  std::filesystem::create_directories(demoDir);
  platform_test::Reset();
  RegisterProgramResources();  // the program's icon for the About box
  RegisterDemoResources();

  HWND main =
      CreateWindow("UiDemoMain", "Tumbix", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 20,
                   20, 640, 440, nullptr, 0, ProgramInstance(), nullptr);
  ASSERT_NE(main, nullptr);
  HWND popup = CreateWindow("UiDemoList", "Hall Of Fame",
                            WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                                WS_MAXIMIZEBOX | WS_VSCROLL | WS_HSCROLL,
                            300, 220, 360, 180, main, 0, ProgramInstance(), nullptr);
  ASSERT_NE(popup, nullptr);
  SetScrollRange(popup, SB_VERT, 0, 12, FALSE);
  SetScrollPos(popup, SB_VERT, 3, TRUE);
  SetScrollRange(popup, SB_HORZ, 0, 218, FALSE);
  Screenshot("ui-main");

  // The Game menu opened with its mnemonic, as a person opens it.
  SetFocus(main);
  std::system("xdotool key alt+g");
  Screenshot("ui-menu");
  std::system("xdotool key Escape");
  platform_test::RunFor(200);

  // Real keys from the X server: Tab moves on to the height field, Enter presses OK.
  platform_test::QueueDialogScript([](HWND dialog) {
    Screenshot("ui-dialog");
    std::system("xdotool key Tab");
    platform_test::RunFor(300);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 502));
    std::system("xdotool key Return");
    platform_test::RunFor(300);
  });
  EXPECT_EQ(DialogBox(ProgramInstance(), "DemoMetricsBox", main, DemoDialogProc), IDOK);

  platform_test::QueueDialogScript([](HWND dialog) {
    char spec[] = "*";
    DlgDirList(dialog, spec, 602, 603, DDL_DIRECTORY | DDL_DRIVES);
    Screenshot("ui-files");
  });
  DialogBox(ProgramInstance(), "DemoFileOpenBox", main, DemoDialogProc);

  platform_test::QueueDialogScript([](HWND) { Screenshot("ui-about"); });
  DialogBox(ProgramInstance(), "DemoAboutBox", main, DemoDialogProc);

  platform_test::QueueBoxScript([](const platform_test::ShownBox&) {
    Screenshot("ui-box");
    return IDCANCEL;
  });
  EXPECT_EQ(MessageBox(nullptr, "SHAPES.FIG not saved. Save?", "Information",
                       MB_YESNOCANCEL | MB_ICONHAND | MB_TASKMODAL),
            IDCANCEL);

  // The program's own loops: a box and a dialog wait for real keys, and the main window's
  // timer keeps ticking meanwhile.
  platform_test::WaitForRealInput(true);
  ASSERT_NE(SetTimer(main, 5, 50, nullptr), 0u);
  mainTicks = 0;
  TypeLater("n");  // the mnemonic of No
  EXPECT_EQ(MessageBox(nullptr, "Do you really want to wipe this figure?", "Information",
                       MB_YESNOCANCEL | MB_ICONHAND | MB_TASKMODAL),
            IDNO);
  EXPECT_GT(mainTicks, 5);
  mainTicks = 0;
  TypeLater("Escape");
  EXPECT_EQ(DialogBox(ProgramInstance(), "DemoMetricsBox", main, DemoDialogProc), IDCANCEL);
  EXPECT_GT(mainTicks, 5);
  TypeLater("Return");
  EXPECT_EQ(DialogBox(ProgramInstance(), "DemoMetricsBox", main, DemoDialogProc), IDOK);
  KillTimer(main, 5);
  platform_test::WaitForRealInput(false);

  const std::string help = std::string(TUMBIX_SOURCE_DIR) + "/resources/tumbix.hlp";
  WinHelp(main, help.c_str(), HELP_CONTEXT, 256);
  Screenshot("ui-help");
  WinHelp(main, help.c_str(), HELP_QUIT, 0);
  platform_test::Reset();
}

}  // namespace
