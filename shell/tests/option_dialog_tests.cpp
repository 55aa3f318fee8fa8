// The Fieldmetrics and Level dialogs and the About box, driven as a user drives them: what
// they open with, which values they refuse with which message, what reaches the field window,
// and that Cancel sends nothing. The menu commands that open them are tested here as well.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "figures/figure_set.h"
#include "figures/figure_viewer.h"
#include "resources/resources.h"
#include "shell/dialog_commands.h"
#include "shell/game_messages.h"
#include "shell/option_dialogs.h"
#include "shell/platform/test_hooks.h"
#include "tests/support/closing_ways.h"
#include "shell/shell_state.h"
#include "views/view_classes.h"

namespace {

// A message that reached the stand-in field window.
struct Received {
  UINT message;
  // The level for GM_SETLEVEL, 0 for GM_SETMETRICS.
  WPARAM wParam;
  // For GM_SETMETRICS the width in the low word and the height in the high word; 0 for
  // GM_SETLEVEL.
  LPARAM lParam;
};
// Global because a window procedure has no access to the test fixture. SetUp empties it, and the
// tests that loop over cases empty it again for each case.
std::vector<Received> fieldMessages;

// Stands in for the field window: keeps the width and height in words 0 and 2 and records
// the orders that the dialogs send it.
LRESULT StandInFieldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == GM_SETMETRICS || message == GM_SETLEVEL) {
    // The order is only recorded: words 0 and 2 keep their old values, so the window's stored size
    // does not follow an accepted one.
    fieldMessages.push_back({message, wParam, lParam});
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

LRESULT TestMainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// The View menu's Figures item, so that the viewer command has its item to grey.
constexpr UINT kViewFiguresItem = 127;

// Registers the resources and window classes for the whole test run. Every test resets the layer
// first, so this counts on registrations outliving platform_test::Reset.
void RegisterOnce() {
  static bool done = false;
  if (done) return;
  // Set before the checks below, which only leave this function when they fail; a failed
  // registration is therefore not tried a second time by the next test.
  done = true;
  RegisterProgramResources();
  ResourceTables tables;
  tables.menus.push_back(MenuResource{"OptionTestMenu", {{"&View", 0, MF_POPUP, {{"&Figures", kViewFiguresItem, 0, {}}}}}});
  RegisterResources(tables);
  ASSERT_TRUE(RegisterViewClasses(ProgramInstance()));
  WNDCLASS field;
  field.lpfnWndProc = StandInFieldProc;
  // Four extra bytes hold two 16-bit words, the width at offset 0 and the height at offset 2.
  field.cbWndExtra = 4;
  field.hbrBackground = GetStockObject(WHITE_BRUSH);
  field.lpszClassName = "OptionTestField";
  ASSERT_NE(RegisterClass(&field), 0);
  WNDCLASS main;
  main.lpfnWndProc = TestMainProc;
  main.hbrBackground = GetStockObject(BLACK_BRUSH);
  // Every main window gets this menu from its class, which is where the viewer test finds the item
  // to check.
  main.lpszMenuName = "OptionTestMenu";
  main.lpszClassName = "OptionTestMain";
  ASSERT_NE(RegisterClass(&main), 0);
}

class OptionDialogs : public testing::Test {
 protected:
  void SetUp() override {
    // Comes before the windows are made, since it clears the layer's windows, queue and input.
    platform_test::Reset();
    RegisterOnce();
    fieldMessages.clear();
    main_ = CreateWindow("OptionTestMain", "Tumbix", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 400, 300, nullptr,
                         0, ProgramInstance(), nullptr);
    ASSERT_NE(main_, nullptr);
    // The dialogs are started with the main window as owner and no other argument, so the field
    // and level windows reach them through these globals.
    mainWindow = main_;
    fieldWindow = CreateWindow("OptionTestField", "Playground", WS_CHILD | WS_VISIBLE | WS_CAPTION, 84, 2, 226,
                               354, main_, 0, ProgramInstance(), nullptr);
    levelWindow = CreateWindow("Values", "Level", WS_CHILD | WS_VISIBLE | WS_CAPTION, 2, 108, 80, 80, main_, 0,
                               ProgramInstance(), nullptr);
    ASSERT_NE(fieldWindow, nullptr);
    ASSERT_NE(levelWindow, nullptr);
    // The starting size and level; tests of what a dialog opens with set other values first, so
    // that a fixed default could not pass for the real one.
    SetField(12, 20);
    SendMessage(levelWindow, GM_SETVALUE, 1, 0);
  }
  void TearDown() override {
    platform_test::Reset();
    // The reset has cleared the windows, so the globals must not go on pointing at them.
    mainWindow = fieldWindow = levelWindow = nullptr;
  }

  void SetField(WORD width, WORD height) {
    SetWindowWord(fieldWindow, 0, width);
    SetWindowWord(fieldWindow, 2, height);
  }

  // Runs a dialog from its menu command with the script; gives the value it ended with.
  int RunMetrics(platform_test::DialogScript script) {
    return Run(std::move(script), "MetricsBox", METRICSDLGPROC);
  }
  int RunLevels(platform_test::DialogScript script) {
    return Run(std::move(script), "LevelsBox", LEVELSDLGPROC);
  }
  int Run(platform_test::DialogScript script, const char* name, DLGPROC proc) {
    // The script has to be queued first: DialogBox returns only when the dialog has ended, so
    // nothing after it could still drive the dialog.
    platform_test::QueueDialogScript(std::move(script));
    return DialogBox(ProgramInstance(), name, main_, proc);
  }

  HWND main_ = nullptr;
};

// Texts longer than 63 characters would be cut, which is ample for the number fields read here.
std::string ControlText(HWND dialog, int id) {
  char text[64];
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

// --- What the dialogs open with ---------------------------------------------------------------

TEST_F(OptionDialogs, FieldmetricsOpensWithTheFieldsSizeAndTheFocusOnTheWidth) {
  // Differs from the 12 by 20 of SetUp in both numbers, and the two differ from each other, so a
  // swap of width and height would show.
  SetField(17, 9);
  RunMetrics([](HWND dialog) {
    EXPECT_EQ(ControlText(dialog, kWidthField), "17");
    EXPECT_EQ(ControlText(dialog, kHeightField), "9");
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kWidthField));
  });
}

TEST_F(OptionDialogs, LevelOpensWithTheLevelShownAndTheFocusOnIt) {
  SendMessage(levelWindow, GM_SETVALUE, 4, 0);
  RunLevels([](HWND dialog) {
    EXPECT_EQ(ControlText(dialog, kLevelField), "4");
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kLevelField));
  });
}

// --- Values refused -------------------------------------------------------------------------

// A refused value: the one error box, the focus back on the field, the dialog still open and
// nothing sent; a good value typed afterwards is taken.
struct Refusal {
  const char* width;
  const char* height;
  const char* message;
  // The control that must hold the focus after the refusal, and the one the script then fills with
  // 11.
  int focus;
};

TEST_F(OptionDialogs, FieldmetricsRefusesAWrongWidthBeforeLookingAtTheHeight) {
  // Widths 5 and 30 lie one step outside 6 to 29, and "2O" ends in the letter O, not a zero. The
  // large values show that the range is checked before the number is cut to 16 bits: 65548 - 65536
  // = 12 would otherwise pass as a width, and 65556 - 65536 = 20 as a height.
  const Refusal cases[] = {
      {"5", "20", "Width can range from 6 through 29!", kWidthField},
      {"30", "20", "Width can range from 6 through 29!", kWidthField},
      {"0", "20", "Width can range from 6 through 29!", kWidthField},
      {"twelve", "20", "Width can range from 6 through 29!", kWidthField},
      {"", "20", "Width can range from 6 through 29!", kWidthField},
      {"-12", "20", "Width can range from 6 through 29!", kWidthField},
      {"65548", "20", "Width can range from 6 through 29!", kWidthField},  // 12 in 16 bits
      {"5", "23", "Width can range from 6 through 29!", kWidthField},
      {"29", "23", "Height can range from 6 through 22!", kHeightField},
      {"12", "5", "Height can range from 6 through 22!", kHeightField},
      {"12", "2O", "Height can range from 6 through 22!", kHeightField},
      {"12", "65556", "Height can range from 6 through 22!", kHeightField},  // 20 in 16 bits
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(std::string("width \"") + c.width + "\", height \"" + c.height + "\"");
    // All cases share one fixture, so boxes and messages of the case before would spoil the counts
    // below.
    platform_test::ClearShownBoxes();
    fieldMessages.clear();
    const int result = RunMetrics([&c](HWND dialog) {
      platform_test::SetControlText(dialog, kWidthField, c.width);
      platform_test::SetControlText(dialog, kHeightField, c.height);
      platform_test::PressButton(dialog, IDOK);
      // A failure here leaves only the script, not the test; it also protects the access to the
      // first box in the next lines.
      ASSERT_EQ(platform_test::ShownBoxes().size(), 1u);
      EXPECT_EQ(platform_test::ShownBoxes()[0].text, c.message);
      EXPECT_EQ(platform_test::ShownBoxes()[0].caption, "Error");
      EXPECT_TRUE(IsWindowVisible(dialog));
      EXPECT_EQ(GetFocus(), GetDlgItem(dialog, c.focus));
      EXPECT_TRUE(fieldMessages.empty());
      // The user corrects the field and tries again.
      platform_test::SetControlText(dialog, c.focus, "11");
      platform_test::PressButton(dialog, IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(platform_test::ShownBoxes().size(), 1u);
    ASSERT_EQ(fieldMessages.size(), 1u);
    const bool widthWasWrong = c.focus == kWidthField;
    EXPECT_EQ(LOWORD(fieldMessages[0].lParam), widthWasWrong ? 11 : 12);
    EXPECT_EQ(HIWORD(fieldMessages[0].lParam), widthWasWrong ? 20 : 11);
  }
}

TEST_F(OptionDialogs, LevelRefusesWhatIsNotALevelFromOneToTen) {
  // 0 and 11 are the nearest values outside the range. 65537 would be level 1 if it were cut to 16
  // bits, and "7.5" would be level 7 if reading stopped at the point; both must be refused.
  for (const char* text : {"0", "11", "65537", "seven", "", "-1", "7.5"}) {
    SCOPED_TRACE(std::string("level \"") + text + "\"");
    platform_test::ClearShownBoxes();
    fieldMessages.clear();
    const int result = RunLevels([text](HWND dialog) {
      platform_test::SetControlText(dialog, kLevelField, text);
      platform_test::PressButton(dialog, IDOK);
      ASSERT_EQ(platform_test::ShownBoxes().size(), 1u);
      EXPECT_EQ(platform_test::ShownBoxes()[0].text, "Level can range from 1 through 10!");
      EXPECT_EQ(platform_test::ShownBoxes()[0].caption, "Error");
      EXPECT_TRUE(IsWindowVisible(dialog));
      EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kLevelField));
      // Checked while the dialog is still open, so an order sent along with the error box would be
      // noticed.
      EXPECT_TRUE(fieldMessages.empty());
    });
    // The script makes no second attempt, so the test's loop ends the open dialog with IDCANCEL.
    // Pressing Cancel gives 0 instead, which tells the two apart.
    EXPECT_EQ(result, IDCANCEL) << "the dialog stayed open until the script ended";
    EXPECT_TRUE(fieldMessages.empty());
  }
}

// --- Values accepted ------------------------------------------------------------------------

TEST_F(OptionDialogs, FieldmetricsSendsTheAcceptedSizeToTheFieldWindow) {
  struct Accepted {
    const char* width;
    const char* height;
    WORD sentWidth;
    WORD sentHeight;
  };
  // Covers both ends of the two ranges. Spaces around a number are allowed, and a leading zero
  // does not change its value: "07" is 7.
  const Accepted cases[] = {
      {"29", "22", 29, 22},
      {"6", "6", 6, 6},
      {" 15 ", "07", 15, 7},
      {"12", "20", 12, 20},  // unchanged: sent all the same, the field window ignores it
  };
  for (const Accepted& c : cases) {
    SCOPED_TRACE(std::string(c.width) + " by " + c.height);
    fieldMessages.clear();
    platform_test::ClearShownBoxes();
    const int result = RunMetrics([&c](HWND dialog) {
      platform_test::SetControlText(dialog, kWidthField, c.width);
      platform_test::SetControlText(dialog, kHeightField, c.height);
      platform_test::PressButton(dialog, IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(platform_test::ShownBoxes().empty());
    ASSERT_EQ(fieldMessages.size(), 1u);
    EXPECT_EQ(fieldMessages[0].message, GM_SETMETRICS);
    EXPECT_EQ(fieldMessages[0].wParam, 0u);
    // Width in the low word, height in the high word: 29 by 22 gives 22 * 65536 + 29 = 1441821.
    EXPECT_EQ(fieldMessages[0].lParam, MAKELPARAM(c.sentWidth, c.sentHeight));
  }
}

TEST_F(OptionDialogs, LevelSendsTheAcceptedLevelToTheFieldWindow) {
  // The lowest level, one from the middle and the highest.
  for (WORD level : {1, 7, 10}) {
    SCOPED_TRACE(level);
    fieldMessages.clear();
    const int result = RunLevels([level](HWND dialog) {
      platform_test::SetControlText(dialog, kLevelField, std::to_string(level));
      platform_test::PressButton(dialog, IDOK);
    });
    EXPECT_EQ(result, 1);
    // The list of boxes is not emptied between levels, as no level of this test may show one.
    EXPECT_TRUE(platform_test::ShownBoxes().empty());
    ASSERT_EQ(fieldMessages.size(), 1u);
    EXPECT_EQ(fieldMessages[0].message, GM_SETLEVEL);
    EXPECT_EQ(fieldMessages[0].wParam, level);
    EXPECT_EQ(fieldMessages[0].lParam, 0);
  }
}

TEST_F(OptionDialogs, EnterInTheFieldPressesOk) {
  const int result = RunLevels([](HWND dialog) {
    platform_test::SetControlText(dialog, kLevelField, "3");
    // The key goes to the edit field, not to the button, so the dialog itself has to turn Enter
    // into OK.
    platform_test::PressKey(GetDlgItem(dialog, kLevelField), VK_RETURN);
  });
  EXPECT_EQ(result, 1);
  ASSERT_EQ(fieldMessages.size(), 1u);
  EXPECT_EQ(fieldMessages[0].wParam, 3u);
}

// --- Cancel -----------------------------------------------------------------------------------

TEST_F(OptionDialogs, CancelAndEscapeSendNothing) {
  struct Dialog {
    const char* name;
    DLGPROC proc;
    int field;
  };
  // Both dialogs are tried with the Cancel button and with Escape, four runs in all.
  for (Dialog d : {Dialog{"MetricsBox", METRICSDLGPROC, kWidthField}, Dialog{"LevelsBox", LEVELSDLGPROC, kLevelField}}) {
    for (bool escape : {false, true}) {
      SCOPED_TRACE(std::string(d.name) + (escape ? " with Escape" : " with Cancel"));
      fieldMessages.clear();
      const int result = Run(
          [&](HWND dialog) {
            // 8 is valid as a width and as a level, so a dialog that wrongly accepted it would
            // send an order and fail the test, not merely show an error box.
            platform_test::SetControlText(dialog, d.field, "8");
            if (escape) platform_test::PressKey(GetDlgItem(dialog, d.field), VK_ESCAPE);
            else platform_test::PressButton(dialog, IDCANCEL);
          },
          d.name, d.proc);
      // 0 shows that the dialog procedure ended the dialog itself; a dialog left open would give
      // IDCANCEL.
      EXPECT_EQ(result, 0);
      EXPECT_TRUE(fieldMessages.empty());
      EXPECT_TRUE(platform_test::ShownBoxes().empty());
    }
  }
}

// --- About box --------------------------------------------------------------------------------

TEST_F(OptionDialogs, AboutBoxHasTheFocusOnOkAndClosesWithOkEscapeOrClose) {
  for (const dialog_test::ClosingWay& way : dialog_test::WaysToClose()) {
    SCOPED_TRACE(way.name);
    // A box that the script left open would be ended by the test's loop with IDCANCEL.
    const int result = Run(
        [&](HWND dialog) {
          // Checked before each way of closing, because a key press depends on which control has
          // the focus.
          EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
          way.close(dialog);
        },
        "AboutBox", ABOUTDLGPROC);
    EXPECT_EQ(result, 0);
  }
}

// --- Menu commands --------------------------------------------------------------------------

TEST_F(OptionDialogs, CommandsRunTheirDialogOwnedByTheMainWindow) {
  struct Command {
    // The menu command's function, which gets the main window and starts the dialog itself, unlike
    // Run above.
    void (*run)(HWND);
    const char* dialogName;
  };
  for (Command c : {Command{FieldmetricsCommand, "MetricsBox"}, Command{LevelCommand, "LevelsBox"},
                    Command{AboutCommand, "AboutBox"}}) {
    SCOPED_TRACE(c.dialogName);
    platform_test::Reset();
    // Builds new windows after the reset, so main_ and the globals are valid again and the list of
    // shown dialogs holds this command's dialog alone.
    SetUp();
    // The checks inside the script count only if it runs; without this flag a command that opened
    // nothing would skip them unnoticed.
    bool ran = false;
    platform_test::QueueDialogScript([&](HWND dialog) {
      ran = true;
      EXPECT_EQ(GetParent(dialog), main_);
      // A modal dialog disables its owner while it is open; the owner must be enabled again once
      // the command returns.
      EXPECT_FALSE(IsWindowEnabled(main_));
      platform_test::PressButton(dialog, IDCANCEL);
    });
    c.run(main_);
    EXPECT_TRUE(ran);
    EXPECT_EQ(platform_test::ShownDialogs(), std::vector<std::string>{c.dialogName});
    EXPECT_TRUE(IsWindowEnabled(main_));
    EXPECT_TRUE(fieldMessages.empty());
  }
}

TEST_F(OptionDialogs, ViewFiguresShowsTheGameFiguresWhileItsItemIsGreyed) {
  // The viewer shows this global set, so the test fills it and empties it again at the end,
  // leaving no figures for later tests.
  gameFigures = FigureSet{};
  for (WORD level : {1, 3}) {
    FigureRecord record;
    record.level = level;
    // The same value for all four turns; the test looks at the caption and the menu item, not at
    // the shapes.
    record.turns = {0x0C0C0000, 0x0C0C0000, 0x0C0C0000, 0x0C0C0000};
    record.bitmap = LoadBitmap(ProgramInstance(), "REDBLOCK");
    record.bitmapName = "RedBlock";
    gameFigures.records.push_back(record);
  }
  // Kept apart from the list, so it has to be set to the number of records added above.
  gameFigures.count = 2;
  gameFigures.fileName = "tumbix.fig";
  HMENU menu = GetMenu(main_);
  bool ran = false;
  platform_test::QueueDialogScript([&](HWND dialog) {
    ran = true;
    char caption[100];
    GetWindowText(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Figure Viewer (tumbix.fig)");
    EXPECT_EQ(GetParent(dialog), main_);
    // EnableMenuItem returns the item's previous state. Asking for grey on an item that is already
    // grey therefore reads the state without changing it.
    EXPECT_EQ(EnableMenuItem(menu, kViewFiguresItem, MF_GRAYED), int(MF_GRAYED));
    platform_test::PressButton(dialog, IDOK);
  });
  ViewFiguresCommand(main_);
  EXPECT_TRUE(ran);
  EXPECT_EQ(platform_test::ShownDialogs(), std::vector<std::string>{"FigViewBox"});
  // The same trick the other way round: MF_ENABLED comes back only if the command had already
  // enabled the item again.
  EXPECT_EQ(EnableMenuItem(menu, kViewFiguresItem, MF_ENABLED), int(MF_ENABLED)) << "enabled again";
  // Has to come before the set is overwritten, since it needs the records to release what they
  // hold.
  FreeFigureSet(gameFigures);
  gameFigures = FigureSet{};
}

// --- Layout -------------------------------------------------------------------------------------

BOOL PlainDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The texts a static of the templates has to show: its own, and for the viewer's values the
// widest they can get (a 16-bit number, any bitmap name of the program's resources).
std::vector<std::string> TextsOf(const DialogItemTemplate& item) {
  // A control without a text counts as an empty one, which fits everywhere.
  std::string own = item.text != nullptr ? item.text : "";
  // The & marks the shortcut letter and is not drawn, so counting it would make the text too wide:
  // "&Level" is measured as "Level".
  std::erase(own, '&');
  std::vector<std::string> texts{own};
  // 65535 is the largest 16-bit number, with five digits.
  if (item.id == kViewerLevel || item.id == kViewerPoints) texts.push_back("65535");
  if (item.id == kViewerBitmapName) {
    texts.push_back("<none>");
    // Taken from the image table itself, so a bitmap added there with a longer name is measured
    // without a change here.
    for (const ImageResource& bitmap : ImageResources().bitmaps) texts.push_back(bitmap.name);
  }
  return texts;
}

TEST(OptionTemplates, EveryTextFitsItsStaticOnOneLine) {
  platform_test::Reset();
  RegisterProgramResources();
  for (const DialogResource& original : OptionResources().dialogs) {
    SCOPED_TRACE(original.name);
    // The same template with an id for every control, so that each can be found.
    constexpr int kFirstId = 900;
    DialogResource numbered = original;
    // Every round registers its copy under this one name and relies on the layer using the latest.
    // The copy leaves the original's name and ids alone.
    numbered.name = "NumberedBox";
    // The id follows from the position, so the third item, at index 2, gets 902 and the script can
    // find it by the same sum.
    for (std::size_t i = 0; i < numbered.items.size(); ++i) numbered.items[i].id = kFirstId + int(i);
    ResourceTables tables;
    tables.dialogs.push_back(numbered);
    RegisterResources(tables);
    int measured = 0;
    platform_test::QueueDialogScript([&](HWND dialog) {
      for (std::size_t i = 0; i < original.items.size(); ++i) {
        const DialogItemTemplate& item = original.items[i];
        // Only statics that show text are measured. The low bits of the style give the kind of
        // static, and the text of an icon static names its icon.
        if (std::string_view(item.className) != "STATIC" || (item.style & 0x0F) == SS_ICON) continue;
        HWND control = GetDlgItem(dialog, kFirstId + int(i));
        RECT client;
        // A client rectangle starts at 0, 0, so its right and bottom are the width and height
        // available.
        GetClientRect(control, &client);
        HDC dc = GetDC(control);
        for (const std::string& text : TextsOf(item)) {
          // Packs both sizes into one number, the width in the low word and the height in the high
          // word. The measure is of a single line, so a text that would have to wrap counts as too
          // wide.
          const DWORD extent = GetTextExtent(dc, text.c_str(), int(text.size()));
          EXPECT_LE(LOWORD(extent), client.right) << '"' << text << "\" is too wide";
          EXPECT_LE(HIWORD(extent), client.bottom) << '"' << text << "\" is too high";
          ++measured;
        }
        // Each device context is given back before the next control takes one.
        ReleaseDC(control, dc);
      }
    });
    // Needs no main window; the procedure handles no message, so the test's loop ends the dialog
    // after the script.
    DialogBox(ProgramInstance(), "NumberedBox", nullptr, PlainDialogProc);
    // Fails if the script never ran or a dialog has no text static, cases in which the loop above
    // would have checked nothing.
    EXPECT_GT(measured, 0);
  }
}

}  // namespace
