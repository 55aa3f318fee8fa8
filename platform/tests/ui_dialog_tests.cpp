// SPDX-License-Identifier: GPL-3.0-or-later
// Dialogs built from templates: layout, tab order, the dialog manager's keys, the text and
// number services, notifications, statics that a program paints into, and the modal loop.
#include <gtest/gtest.h>

#include <QWidget>

#include <string>
#include <utility>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/test_hooks/test_hooks.h"

namespace {

// Shows modal dialogs built from registered templates and checks how they behave from the inside,
// while their loop is running. The fixture registers the templates and window classes once. A test
// then queues a script and calls DialogBox through Run, and the script acts on the open dialog.
// TestDialogProc notes each command that is not a focus notice in the shared recorder, which
// scripts read while the dialog is up and tests read after it has closed. The recorder also steers
// the procedure, so a test sets its fields before Run. SetUp puts the recorder and the counters
// back before each test.
constexpr int kWidth = 501, kHeight = 502, kList = 503, kPreview = 504, kIcon = 506, kTitle = 507;

// What the test dialog's procedure saw.
struct Recorder {
  std::vector<std::pair<int, int>> commands;  // id and notification code
  // The procedure's answer to WM_INITDIALOG: TRUE lets the dialog manager focus the first tab
  // stop, FALSE keeps the focus where the procedure put it.
  BOOL initAnswer = TRUE;
  int focusOnInit = 0;  // a control that WM_INITDIALOG gives the focus to, or 0
  // When false, IDOK and IDCANCEL are recorded but do not end the dialog, so one script can press
  // several buttons in turn.
  bool endOnButtons = true;
  int changesDuringSet = -1;  // EN_CHANGE count seen right after SetDlgItemText returned
};
Recorder recorder;

// Control notifications and menu choices both arrive as WM_COMMAND, with the id in wParam and the
// notification code in the high word of lParam. A menu choice carries code 0, so item 231 is
// recorded as {231, 0}.
BOOL TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      if (recorder.focusOnInit != 0) SetFocus(GetDlgItem(dialog, recorder.focusOnInit));
      return recorder.initAnswer;
    case WM_COMMAND:
      // Moving the focus raises these two codes on the edit fields. They are dropped before
      // recording, because tests that compare the whole command list would otherwise depend on
      // every focus change.
      if (HIWORD(lParam) == EN_SETFOCUS || HIWORD(lParam) == EN_KILLFOCUS) return TRUE;
      recorder.commands.emplace_back(int(wParam), int(HIWORD(lParam)));
      // The command is recorded before the dialog ends, so the list still holds the closing
      // command when Run returns. The id becomes DialogBox's result.
      if (recorder.endOnButtons && (wParam == IDOK || wParam == IDCANCEL))
        EndDialog(dialog, int(wParam));
      return TRUE;
    default: return FALSE;
  }
}

// A class of the program's own, as the editor's cells are.
int cellClicks = 0;
// Counts only the clicks that reach this window itself, which tells a test whether the layer
// passed a click on the dialog down to the child.
LRESULT CellProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) {
    ++cellClicks;
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// A main window that counts its timer ticks and posted messages.
int ticks = 0, posted = 0;
// Message numbers from WM_USER up are free for a program's own use, so this one cannot be taken
// for a system message such as WM_TIMER.
constexpr UINT kPing = WM_USER + 7;
LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) ++ticks;
  if (message == kPing) ++posted;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Tests change the recorder first and then call Run, which returns only once the dialog has
// closed. The recorder is not cleared between two Runs of one test, so commands and settings carry
// over from the first to the second.
class Dialogs : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ResourceTables tables;
    // The order of the controls matters. The tab stops run kWidth, kHeight, kList, IDOK, IDCANCEL,
    // and each label stands right before the edit field that its mnemonic leads to. Moving an
    // entry changes what the tab and mnemonic tests expect. Places and sizes are in dialog units,
    // not pixels.
    tables.dialogs.push_back(DialogResource{
        "TestBox",
        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
        20,
        10,
        160,
        100,
        "Test Box",
        nullptr,
        {
            {"STATIC", "&Width:", -1, 4, 10, 30, 8, SS_RIGHT},
            {"EDIT", "", kWidth, 38, 8, 24, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
            {"STATIC", "&Height:", -1, 4, 26, 30, 8, SS_RIGHT},
            {"EDIT", "", kHeight, 38, 24, 24, 12, WS_BORDER | WS_TABSTOP},
            {"LISTBOX", "", kList, 70, 8, 80, 40, LBS_STANDARD | WS_TABSTOP},
            {"BUTTON", "OK", IDOK, 10, 80, 40, 12, BS_DEFPUSHBUTTON | WS_TABSTOP},
            {"BUTTON", "&Cancel", IDCANCEL, 60, 80, 40, 12, BS_PUSHBUTTON | WS_TABSTOP},
            {"STATIC", "", kPreview, 110, 60, 24, 24, SS_CENTER},
            {"BUTTON", "Sizes", -1, 1, 1, 66, 50, BS_GROUPBOX},
        }});
    tables.menus.push_back(
        MenuResource{"UiDialogMenu", {{"&File", 0, MF_POPUP, {{"&Quit Editor", 231, 0, {}}}}}});
    tables.dialogs.push_back(
        DialogResource{"MenuBox",
                       WS_POPUP | WS_CAPTION | WS_SYSMENU,
                       3,
                       12,
                       120,
                       60,
                       "With Menu",
                       "UiDialogMenu",
                       {{"EDIT", "", kWidth, 4, 4, 40, 12, WS_BORDER | WS_TABSTOP}}});
    // The icon covers units 25 to 41 across and 4 to 20 down, the title 0 to 170 across and 4 to
    // 12 down, so they overlap in 25 to 41 by 4 to 12. The icon comes first in the template.
    tables.dialogs.push_back(
        DialogResource{"OverlapBox",
                       WS_POPUP | WS_CAPTION,
                       0,
                       0,
                       171,
                       40,
                       "Overlap",
                       nullptr,
                       {{"STATIC", "TUMBIX", kIcon, 25, 4, 16, 16, SS_ICON},
                        {"STATIC", "Tumbix", kTitle, 0, 4, 170, 8, SS_CENTER},
                        {"BUTTON", "OK", IDOK, 60, 24, 50, 12, BS_DEFPUSHBUTTON | WS_TABSTOP}}});
    // It has no push button at all, so Enter finds neither a default button nor a focused one.
    tables.dialogs.push_back(
        DialogResource{"NoButtonBox",
                       WS_POPUP | WS_CAPTION,
                       0,
                       0,
                       100,
                       40,
                       "No Buttons",
                       nullptr,
                       {{"EDIT", "", kWidth, 4, 4, 40, 12, WS_BORDER | WS_TABSTOP}}});
    RegisterResources(tables);
    WNDCLASS cell;
    cell.lpfnWndProc = CellProc;
    cell.hbrBackground = GetStockObject(WHITE_BRUSH);
    cell.lpszClassName = "UiTestCell";
    RegisterClass(&cell);
    WNDCLASS main;
    main.lpfnWndProc = MainProc;
    main.hbrBackground = GetStockObject(BLACK_BRUSH);
    main.lpszClassName = "UiTestMain";
    RegisterClass(&main);
  }
  void SetUp() override {
    platform_test::Reset();
    // A fresh Recorder restores the defaults as well as emptying the list, so a test that sets
    // endOnButtons or initAnswer does not affect the next one.
    recorder = Recorder();
    ticks = posted = cellClicks = 0;
  }
  void TearDown() override { platform_test::Reset(); }

  // Runs "TestBox" with the script; gives DialogBox's result.
  int Run(platform_test::DialogScript script, HWND owner = nullptr, const char* name = "TestBox") {
    // The script has to be queued first, since DialogBox does not return until the dialog is over.
    platform_test::QueueDialogScript(std::move(script));
    return DialogBox(ProgramInstance(), name, owner, TestDialogProc);
  }
};

// Gives a control's rectangle in the dialog's client coordinates. Only the top left corner is
// converted; the size is added to it. With the client area at (80, 40) on the screen, a control at
// {100, 50, 124, 62} gives {20, 10, 44, 22}.
RECT ControlPlace(HWND dialog, int id) {
  RECT r;
  GetWindowRect(GetDlgItem(dialog, id), &r);
  POINT topLeft{r.left, r.top};
  ScreenToClient(dialog, &topLeft);
  return RECT{topLeft.x, topLeft.y, topLeft.x + r.right - r.left, topLeft.y + r.bottom - r.top};
}

TEST_F(Dialogs, ControlsSitWhereTheTemplatePutsThemInDialogUnits) {
  const POINT base = platform::DialogBaseUnits();
  // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
  // height. The product is formed before the division, which drops the remainder: with a base
  // width of 7, 38 units are 266 / 4 = 66 pixels.
  auto x = [&](int units) { return units * base.x / 4; };
  auto y = [&](int units) { return units * base.y / 8; };
  Run([&](HWND dialog) {
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, x(160));
    EXPECT_EQ(client.bottom, y(100));
    struct Place {
      int id, left, top, width, height;
    };
    for (Place p : {Place{kWidth, 38, 8, 24, 12}, Place{kList, 70, 8, 80, 40},
                    Place{IDCANCEL, 60, 80, 40, 12}}) {
      RECT r = ControlPlace(dialog, p.id);
      EXPECT_EQ(r.left, x(p.left)) << p.id;
      EXPECT_EQ(r.top, y(p.top)) << p.id;
      EXPECT_EQ(r.right - r.left, x(p.width)) << p.id;
      EXPECT_EQ(r.bottom - r.top, y(p.height)) << p.id;
    }
    char caption[32];
    GetWindowText(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Test Box");
  });
  EXPECT_EQ(platform_test::ShownDialogs(), std::vector<std::string>{"TestBox"});
}

TEST_F(Dialogs, AnEarlierControlLiesAboveALaterOneWhereTheyOverlap) {
  Run(
      [](HWND dialog) {
        QWidget* icon = platform::FrameWidget(GetDlgItem(dialog, kIcon));
        QWidget* title = platform::FrameWidget(GetDlgItem(dialog, kTitle));
        // A failed ASSERT inside a script leaves only the script's lambda; Run and the rest of the
        // test still go on.
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(title, nullptr);
        // The two positions compared below mean something only within one parent's list of
        // children.
        ASSERT_EQ(icon->parentWidget(), title->parentWidget());
        // Qt stacks siblings in the order of their parent's children, the last on top.
        const QObjectList& stack = icon->parentWidget()->children();
        EXPECT_GT(stack.indexOf(icon), stack.indexOf(title));
        // The tab order stays the template's.
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
      },
      nullptr, "OverlapBox");
}

TEST_F(Dialogs, TabAndShiftTabFollowTheTemplateOrderOfTabStops) {
  Run([](HWND dialog) {
    // WM_INITDIALOG answered TRUE: the first tab stop has the focus.
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kWidth));
    std::vector<int> order;
    // Four presses visit the other tab stops and the fifth wraps round to kWidth. The labels, the
    // preview and the group box have no WS_TABSTOP and are passed over.
    for (int i = 0; i < 5; ++i) {
      platform_test::PressKey(nullptr, VK_TAB);
      order.push_back(GetDlgCtrlID(GetFocus()));
    }
    EXPECT_EQ(order, (std::vector<int>{kHeight, kList, IDOK, IDCANCEL, kWidth}));
    platform_test::PressKey(nullptr, VK_TAB, /*shift=*/true);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDCANCEL);
    // A disabled control is passed over.
    EnableWindow(GetDlgItem(dialog, kWidth), FALSE);
    // The focus is on Cancel, so the next stop would be kWidth; as that is disabled, Tab goes on
    // to kHeight.
    platform_test::PressKey(nullptr, VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), kHeight);
  });
}

TEST_F(Dialogs, InitDialogAnsweringFalseKeepsTheFocusTheProcedureGave) {
  // Both fields must be set before Run, because WM_INITDIALOG arrives inside DialogBox, ahead of
  // the script.
  recorder.initAnswer = FALSE;
  recorder.focusOnInit = kHeight;
  Run([](HWND dialog) { EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kHeight)); });
}

TEST_F(Dialogs, EnterPressesTheDefaultButtonOrTheFocusedOneAndEscapeCancels) {
  recorder.endOnButtons = false;
  Run([](HWND dialog) {
    platform_test::PressKey(nullptr, VK_RETURN);  // focus in an edit field
    SetFocus(GetDlgItem(dialog, IDCANCEL));
    platform_test::PressKey(nullptr, VK_RETURN);  // focus on the Cancel button
    SetFocus(GetDlgItem(dialog, kList));
    platform_test::PressKey(nullptr, VK_ESCAPE);
    // A disabled default button: Enter only beeps.
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
    // From an edit field Enter goes to the default button. With OK disabled there is one beep and
    // no command, which is why only three commands are expected for the four key presses.
    SetFocus(GetDlgItem(dialog, kWidth));
    platform_test::PressKey(nullptr, VK_RETURN);
    EXPECT_EQ(platform_test::BeepCount(), 1);
  });
  const std::vector<std::pair<int, int>> expected{
      {IDOK, BN_CLICKED}, {IDCANCEL, BN_CLICKED}, {IDCANCEL, BN_CLICKED}};
  std::vector<std::pair<int, int>> buttons;
  // Other controls may notify while the focus moves about, so only the commands of the two buttons
  // are compared.
  for (auto command : recorder.commands)
    if (command.first == IDOK || command.first == IDCANCEL) buttons.push_back(command);
  EXPECT_EQ(buttons, expected);
}

TEST_F(Dialogs, EnterWithoutAnyPushButtonSendsCommandOne) {
  recorder.endOnButtons = false;
  Run([](HWND) { platform_test::PressKey(nullptr, VK_RETURN); }, nullptr, "NoButtonBox");
  ASSERT_FALSE(recorder.commands.empty());
  EXPECT_EQ(recorder.commands.back().first, IDOK);
}

TEST_F(Dialogs, EnterEndsTheDialogWithTheDefaultButtonsCommand) {
  EXPECT_EQ(Run([](HWND) { platform_test::PressKey(nullptr, VK_RETURN); }), IDOK);
  // This second Run adds to the same recorder; only the returned id tells the two runs apart.
  EXPECT_EQ(Run([](HWND) { platform_test::PressKey(nullptr, VK_ESCAPE); }), IDCANCEL);
  // A dialog that its script leaves open is cancelled.
  recorder.endOnButtons = false;
  EXPECT_EQ(Run([](HWND) {}), IDCANCEL);
}

TEST_F(Dialogs, AltWithAMnemonicFocusesTheFieldAfterItsLabelOrPressesTheButton) {
  recorder.endOnButtons = false;
  Run([](HWND dialog) {
    // The focus starts in kWidth, so H is tried first; W then has to move it back, which shows
    // that both mnemonics work.
    platform_test::PressKey(nullptr, 'H', false, false, /*alt=*/true);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kHeight));
    platform_test::PressKey(nullptr, 'W', false, false, true);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kWidth));
    // The C of "&Cancel" belongs to a button, so it raises the click at once instead of only
    // moving the focus.
    platform_test::PressKey(nullptr, 'C', false, false, true);
  });
  ASSERT_FALSE(recorder.commands.empty());
  EXPECT_EQ(recorder.commands.back(), std::make_pair(IDCANCEL, int(BN_CLICKED)));
}

TEST_F(Dialogs, TheSystemMenusCloseBecomesCancel) {
  EXPECT_EQ(Run([](HWND dialog) {
              SendMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
              platform_test::ProcessPending();
            }),
            IDCANCEL);
}

struct IntCase {
  const char* text;
  BOOL isSigned;
  UINT value;
  BOOL translated;
};

TEST_F(Dialogs, GetDlgItemIntTellsWhetherTheTextWasANumber) {
  // Unsigned numbers are held to 16 bits: 65535 is taken and 65536 refused. Spaces around a number
  // are allowed but letters after it are not. "-3" is a number only when read as signed, and comes
  // back as the UINT with the same bits. Each refusal gives the value 0.
  const IntCase cases[] = {
      {"12", FALSE, 12, TRUE},         {"", FALSE, 0, FALSE},      {"abc", FALSE, 0, FALSE},
      {" 7 ", FALSE, 7, TRUE},         {"12abc", FALSE, 0, FALSE}, {"65535", FALSE, 65535, TRUE},
      {"65536", FALSE, 0, FALSE},      {"-3", FALSE, 0, FALSE},    {"-3", TRUE, UINT(-3), TRUE},
      {"99999999999", TRUE, 0, FALSE},
  };
  Run([&](HWND dialog) {
    for (const IntCase& c : cases) {
      SetDlgItemText(dialog, kWidth, c.text);
      // 2 is neither TRUE nor FALSE, so a call that never wrote its answer would fail the
      // comparison below.
      BOOL translated = 2;
      EXPECT_EQ(GetDlgItemInt(dialog, kWidth, &translated, c.isSigned), c.value)
          << '"' << c.text << '"';
      EXPECT_EQ(translated, c.translated) << '"' << c.text << '"';
    }
    // 40000 does not fit a signed 16-bit number, where it would read as -25536; FALSE asks for the
    // unsigned text.
    EXPECT_TRUE(SetDlgItemInt(dialog, kHeight, 40000, FALSE));
    char text[16];
    EXPECT_EQ(GetDlgItemText(dialog, kHeight, text, sizeof text), 5u);
    EXPECT_STREQ(text, "40000");
  });
}

TEST_F(Dialogs, TextServicesCutToTheCountAndReportLengths) {
  Run([](HWND dialog) {
    SetDlgItemText(dialog, kWidth, "abcdefgh");
    // Room for three characters and the closing null. The returned count leaves the null out,
    // hence 3 for "abc".
    char small[4];
    EXPECT_EQ(GetDlgItemText(dialog, kWidth, small, sizeof small), 3u);
    EXPECT_STREQ(small, "abc");
    EXPECT_EQ(SendDlgItemMessage(dialog, kWidth, WM_GETTEXTLENGTH, 0, 0), 8);
    // A limit stops typing beyond it.
    SendDlgItemMessage(dialog, kHeight, EM_LIMITTEXT, 3, 0);
    platform_test::SetControlText(dialog, kHeight, "123456");
    EXPECT_EQ(SendDlgItemMessage(dialog, kHeight, WM_GETTEXTLENGTH, 0, 0), 3);
  });
}

TEST_F(Dialogs, EnChangeComesInsideTheProgramsOwnSetDlgItemText) {
  Run([](HWND dialog) {
    recorder.commands.clear();
    SetDlgItemText(dialog, kWidth, "5");
    // No messages are processed between the call and this check, so the notification must have
    // been sent within SetDlgItemText, not posted for later.
    ASSERT_EQ(recorder.commands.size(), 1u);  // before anything else ran
    EXPECT_EQ(recorder.commands[0], std::make_pair(kWidth, int(EN_CHANGE)));
    recorder.commands.clear();
    platform_test::SetControlText(dialog, kHeight, "7");
    EXPECT_EQ(recorder.commands, (std::vector<std::pair<int, int>>{{kHeight, EN_CHANGE}}));
    // Typing through key messages changes the text and notifies too.
    recorder.commands.clear();
    SetFocus(GetDlgItem(dialog, kHeight));
    // The field holds "7" and the new character goes after it, so taking the focus this way
    // neither selects the old text nor moves the caret to its start.
    platform_test::TypeChar(nullptr, '3');
    char text[8];
    GetDlgItemText(dialog, kHeight, text, sizeof text);
    EXPECT_STREQ(text, "73");
    EXPECT_EQ(recorder.commands, (std::vector<std::pair<int, int>>{{kHeight, EN_CHANGE}}));
  });
}

TEST_F(Dialogs, ListBoxSortsAndNotifiesSelectionAndDoubleClick) {
  Run([](HWND dialog) {
    for (const char* entry : {"zeta", "[sub]", "[/ root]", "Alpha", "beta", "[~/ home]", "[..]"})
      SendDlgItemMessage(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    // The entries were added unsorted. The home and root entries come first, then the plain names
    // without regard to case, then the folders in brackets with "[..]" leading.
    EXPECT_EQ(platform_test::ListEntries(dialog, kList),
              (std::vector<std::string>{"[~/ home]", "[/ root]", "Alpha", "beta", "zeta", "[..]",
                                        "[sub]"}));
    EXPECT_EQ(SendDlgItemMessage(dialog, kList, LB_GETCURSEL, 0, 0), LB_ERR);
    recorder.commands.clear();
    SendDlgItemMessage(dialog, kList, LB_SETCURSEL, 1,
                       0);  // the program's own choice: no notification
    EXPECT_TRUE(recorder.commands.empty());
    platform_test::ChooseListEntry(dialog, kList, 2, false);
    // A double click first selects and then reports itself, so it adds two notifications,
    // LBN_SELCHANGE before LBN_DBLCLK. Together with the single choice above that makes three.
    platform_test::ChooseListEntry(dialog, kList, 0, true);
    EXPECT_EQ(recorder.commands,
              (std::vector<std::pair<int, int>>{
                  {kList, LBN_SELCHANGE}, {kList, LBN_SELCHANGE}, {kList, LBN_DBLCLK}}));
    EXPECT_EQ(SendDlgItemMessage(dialog, kList, LB_GETCURSEL, 0, 0), 0);
    char text[16];
    // Indexes follow the sorted order, not the order of adding: "[..]" was added last but stands
    // at 5. The result is the text's length without its null.
    EXPECT_EQ(SendDlgItemMessage(dialog, kList, LB_GETTEXT, 5, reinterpret_cast<LPARAM>(text)), 4);
    EXPECT_STREQ(text, "[..]");
    EXPECT_EQ(SendDlgItemMessage(dialog, kList, LB_GETCOUNT, 0, 0), 7);
    SendDlgItemMessage(dialog, kList, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, kList, LB_GETCOUNT, 0, 0), 0);
  });
}

TEST_F(Dialogs, PressButtonRaisesTheCommandOnlyForAnEnabledButton) {
  recorder.endOnButtons = false;
  Run([](HWND dialog) {
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
    platform_test::PressButton(dialog, IDOK);
    EXPECT_TRUE(recorder.commands.empty());
    EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
    // The same press as before, now on an enabled button, shows that the empty list above was due
    // to the disabling and not to the hook.
    platform_test::PressButton(dialog, IDOK);
    EXPECT_EQ(recorder.commands, (std::vector<std::pair<int, int>>{{IDOK, BN_CLICKED}}));
  });
}

TEST_F(Dialogs, AProgramPaintsIntoAStaticThroughGetDc) {
  Run([](HWND dialog) {
    HWND preview = GetDlgItem(dialog, kPreview);
    SetWindowText(preview, "");
    // Any pending paint of the static is done now, so that it does not come later and cover what
    // the program draws.
    UpdateWindow(preview);
    HDC dc = GetDC(preview);
    // FillRect leaves out the right and bottom edges, so pixels 2 to 17 turn black: (10, 10) lies
    // inside the block and (20, 20) outside it.
    RECT block{2, 2, 18, 18};
    FillRect(dc, &block, GetStockObject(BLACK_BRUSH));
    ReleaseDC(preview, dc);
    EXPECT_EQ(platform_test::ClientPixel(preview, 10, 10), RGB(0, 0, 0));
    EXPECT_NE(platform_test::ClientPixel(preview, 20, 20), RGB(0, 0, 0));
  });
}

TEST_F(Dialogs, StaticTextIsDrawnIntoItsBackingImage) {
  Run([](HWND dialog) {
    HWND label = GetDlgItem(dialog, kPreview);
    SetWindowText(label, "WWW");
    UpdateWindow(label);
    RECT r;
    GetClientRect(label, &r);
    // The exact shape of the letters depends on the font, so the test counts pixels with a red
    // part below 96 and asks for more than a handful, rather than checking given places.
    int dark = 0;
    for (int y = 0; y < r.bottom; ++y)
      for (int x = 0; x < r.right; ++x)
        if (GetRValue(platform_test::ClientPixel(label, x, y)) < 96) ++dark;
    EXPECT_GT(dark, 10);
  });
}

TEST_F(Dialogs, ChildWindowsOfTheProgramsClassesLiveInsideADialog) {
  Run([](HWND dialog) {
    HWND cell = CreateWindow("UiTestCell", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 300, 10, 20, 20,
                             dialog, 0, ProgramInstance(), nullptr);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(GetParent(cell), dialog);
    // The click is given in the dialog's client pixels. The cell starts at (300, 10), so (305, 15)
    // falls 5 pixels inside it and must reach CellProc.
    platform_test::Click(dialog, 305, 15);
    EXPECT_EQ(cellClicks, 1);
  });
}

TEST_F(Dialogs, TheModalLoopKeepsDeliveringTimersAndPostedMessagesAndDisablesTheOwner) {
  HWND main = CreateWindow("UiTestMain", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                           nullptr, 0, ProgramInstance(), nullptr);
  ASSERT_NE(main, nullptr);
  // Ticks every 20 ms during a 200 ms run could give about ten, but the test asks only for more
  // than none, since timing varies with the machine.
  ASSERT_NE(SetTimer(main, 1, 20, nullptr), 0u);
  bool ownerDisabled = false;
  Run(
      [&](HWND) {
        // The owner is examined from inside the script, as it is disabled only while the dialog is
        // up; the check after Run sees it enabled again. Being disabled stops the player's input,
        // not timers or posted messages.
        ownerDisabled = !IsWindowEnabled(main);
        PostMessage(main, kPing, 0, 0);
        platform_test::RunFor(200);
      },
      main);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_GT(ticks, 0);
  EXPECT_EQ(posted, 1);
}

TEST_F(Dialogs, ADialogsMenuSitsAboveItsClientAreaAndSendsItsCommandsToTheDialog) {
  recorder.endOnButtons = false;
  Run(
      [](HWND dialog) {
        const POINT base = platform::DialogBaseUnits();
        RECT client;
        GetClientRect(dialog, &client);
        EXPECT_EQ(client.right, 120 * base.x / 4);
        // The template's 60 units are all client area, so the menu bar has to add to the window's
        // height instead of taking from this.
        EXPECT_EQ(client.bottom, 60 * base.y / 8);
        ASSERT_NE(GetMenu(dialog), nullptr);
        EXPECT_TRUE(platform_test::ChooseMenuItem(dialog, 231));
        platform_test::ProcessPending();
      },
      nullptr, "MenuBox");
  // The whole list is compared: the edit field's focus notices are dropped by the procedure, which
  // leaves just the menu's command with code 0.
  EXPECT_EQ(recorder.commands, (std::vector<std::pair<int, int>>{{231, 0}}));
}

TEST_F(Dialogs, StandsAtItsPlaceFromTheOwnerButStaysOnTheScreen) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN),
            screenHeight = GetSystemMetrics(SM_CYSCREEN);
  HWND near = CreateWindow("UiTestMain", "Near", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 300, 200,
                           nullptr, 0, ProgramInstance(), nullptr);
  // Only 60 pixels of the screen remain to the right of and below this owner's corner, too few for
  // a dialog of 160 by 100 units placed from it, so the dialog has to be moved back.
  HWND edge = CreateWindow("UiTestMain", "Edge", WS_OVERLAPPEDWINDOW | WS_VISIBLE, screenWidth - 60,
                           screenHeight - 60, 300, 200, nullptr, 0, ProgramInstance(), nullptr);
  const POINT base = platform::DialogBaseUnits();
  Run(
      [&](HWND dialog) {
        RECT r;
        GetWindowRect(dialog, &r);
        POINT origin{0, 0};
        // The template's place counts from the owner's client area, below its caption and inside
        // its frame, so the client origin is converted rather than the window's corner taken.
        ClientToScreen(near, &origin);
        EXPECT_EQ(r.left, origin.x + 20 * base.x / 4);
        EXPECT_EQ(r.top, origin.y + 10 * base.y / 8);
      },
      near);
  Run(
      [&](HWND dialog) {
        RECT r;
        GetWindowRect(dialog, &r);
        EXPECT_LE(r.right, screenWidth);
        EXPECT_LE(r.bottom, screenHeight);
        EXPECT_GE(r.left, 0);
      },
      edge);
}

TEST_F(Dialogs, AnUnknownTemplateGivesMinusOne) {
  // DialogBox is called directly instead of through Run, because no dialog opens and a queued
  // script would have nothing to run in. -1 cannot be mistaken for the id of a button.
  EXPECT_EQ(DialogBox(ProgramInstance(), "NoSuchBox", nullptr, TestDialogProc), -1);
}

}  // namespace
