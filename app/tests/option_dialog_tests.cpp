// SPDX-License-Identifier: GPL-3.0-or-later
// The Fieldmetrics and Level dialogs and the About box, driven as a user drives them: what
// they open with, which values they refuse with which message, what they send the field
// window (a stand-in that records it), and that Cancel sends nothing; and that every text of
// the option templates fits its control.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/option_dialogs.h"
#include "base/game_messages.h"
#include "base/window_handles.h"
#include "platform/test_hooks/test_hooks.h"
#include "resources/resources.h"
#include "tests/support/dialog_helpers.h"
#include "tests/support/game_fixture.h"
#include "views/figure_viewer.h"

namespace {

// A message that reached the stand-in field window.
struct Received {
  UINT message;
  WPARAM wParam;
  // For GM_SETMETRICS the width is in the low word and the height in the high word: 29 by 22
  // arrives as 22 * 65536 + 29 = 1441821. For GM_SETLEVEL it is 0 and the level travels in wParam.
  LPARAM lParam;
};
// A global because the window procedure is a plain function that can't reach the fixture. SetUp
// empties it for each test; a test that runs several dialogs in a loop has to empty it again each
// round, or its counts would include earlier rounds.
std::vector<Received> fieldMessages;

// Stands in for the field window: keeps the width and height in words 0 and 2 and records
// the orders that the dialogs send it.
LRESULT StandInFieldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Both orders are only recorded and never carried out, so the words with the width and height
  // keep what SetField wrote, even after an accepted size.
  if (message == GM_SETMETRICS || message == GM_SETLEVEL) {
    fieldMessages.push_back({message, wParam, lParam});
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

LRESULT TestMainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// The dialogs with a main window, a stand-in field window and a real level window ("Values",
// registered with the program's classes).
class OptionDialogs : public GameTest {
 protected:
  void SetUp() override {
    // Has to be set before GameTest::SetUp() runs; this fixture then creates its own windows
    // below.
    startAtSetUp_ = false;
    GameTest::SetUp();
    // A window class stays registered after its windows are gone, and registering the same name
    // twice fails. The static makes the registration run once per process, and later tests reuse
    // its result.
    static const bool registered = RegisterStandIns();
    ASSERT_TRUE(registered);
    fieldMessages.clear();
    main_ = CreateWindow("OptionTestMain", "Tumbix", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 400,
                         300, nullptr, 0, ProgramInstance(), nullptr);
    ASSERT_NE(main_, nullptr);
    // The window handles are globals shared with the program's code, so they must be set before a
    // test opens a dialog.
    mainWindow = main_;
    fieldWindow = CreateWindow("OptionTestField", "Playground", WS_CHILD | WS_VISIBLE | WS_CAPTION,
                               84, 2, 226, 354, main_, 0, ProgramInstance(), nullptr);
    levelWindow = CreateWindow("Values", "Level", WS_CHILD | WS_VISIBLE | WS_CAPTION, 2, 108, 80,
                               80, main_, 0, ProgramInstance(), nullptr);
    ASSERT_NE(fieldWindow, nullptr);
    ASSERT_NE(levelWindow, nullptr);
    // Only possible once the field window exists, because the size is stored in that window's own
    // extra bytes. 12 by 20 lies inside both accepted ranges.
    SetField(12, 20);
    SendMessage(levelWindow, GM_SETVALUE, 1, 0);
  }
  void TearDown() override {
    // The base class finishes first, while the handles are still set. Clearing them afterwards
    // keeps a later test from using windows of this one.
    GameTest::TearDown();
    mainWindow = fieldWindow = levelWindow = nullptr;
  }

  static bool RegisterStandIns() {
    WNDCLASS field;
    field.lpfnWndProc = StandInFieldProc;
    // Room for two 16-bit words, at byte offsets 0 and 2. SetField writes there, and without these
    // bytes the size would have no place in the window.
    field.cbWndExtra = 4;
    field.hbrBackground = GetStockObject(WHITE_BRUSH);
    field.lpszClassName = "OptionTestField";
    WNDCLASS main;
    main.lpfnWndProc = TestMainProc;
    main.hbrBackground = GetStockObject(BLACK_BRUSH);
    main.lpszClassName = "OptionTestMain";
    return RegisterClass(&field) != 0 && RegisterClass(&main) != 0;
  }

  // The offsets count bytes, not words, so the height starts at 2.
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
  // Gives 1 after an accepted OK and 0 after Cancel. A dialog that the script leaves open is ended
  // with IDCANCEL, so the three outcomes can be told apart.
  int Run(platform_test::DialogScript script, const char* name, DLGPROC proc) {
    // Must come before DialogBox, which returns only when the dialog has ended; a script queued
    // after it would come too late. It also means that scripts may capture locals of the calling
    // test by reference.
    platform_test::QueueDialogScript(std::move(script));
    return DialogBox(ProgramInstance(), name, main_, proc);
  }

  HWND main_ = nullptr;
};

using dialog_test::ControlText;

// --- What the dialogs open with ---------------------------------------------------------------

TEST_F(OptionDialogs, FieldmetricsOpensWithTheFieldsSizeAndTheFocusOnTheWidth) {
  // Differs from the 12 by 20 of SetUp, and the two numbers differ from each other, so neither a
  // fixed text nor swapped fields would pass.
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
    EXPECT_EQ(ControlText(dialog, kStartLevelField), "4");
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kStartLevelField));
  });
}

// --- Values refused -------------------------------------------------------------------------

// A refused value: the one error box, the focus back on the field, the dialog still open and
// nothing sent; a good value typed afterwards is taken.
struct Refusal {
  const char* width;
  const char* height;
  const char* message;
  // The control that must get the focus back. It is also the one the script corrects, and it tells
  // the checks after the dialog which of the two values was wrong.
  int focus;
};

TEST_F(OptionDialogs, FieldmetricsRefusesAWrongWidthBeforeLookingAtTheHeight) {
  // The rows sit just outside the limits (5 and 30, 5 and 23) or are no plain number; "2O" ends in
  // the letter O. 65548 is 65536 + 12, so a check made after cutting it to 16 bits would see 12
  // and let it through. In the row with 29 the width is exactly at its limit and passes, which
  // leaves the height to be refused.
  const Refusal cases[] = {
      {"5", "20", "Width can range from 6 through 29!", kWidthField},
      {"30", "20", "Width can range from 6 through 29!", kWidthField},
      {"0", "20", "Width can range from 6 through 29!", kWidthField},
      {"twelve", "20", "Width can range from 6 through 29!", kWidthField},
      {"", "20", "Width can range from 6 through 29!", kWidthField},
      {"-12", "20", "Width can range from 6 through 29!", kWidthField},
      {"65548", "20", "Width can range from 6 through 29!", kWidthField},  // 12 in 16 bits
      {"29", "23", "Height can range from 6 through 22!", kHeightField},
      {"12", "5", "Height can range from 6 through 22!", kHeightField},
      {"12", "2O", "Height can range from 6 through 22!", kHeightField},
      {"12", "65556", "Height can range from 6 through 22!", kHeightField},  // 20 in 16 bits
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(std::string("width \"") + c.width + "\", height \"" + c.height + "\"");
    platform_test::ClearShownBoxes();
    fieldMessages.clear();
    const int result = RunMetrics([&c](HWND dialog) {
      platform_test::SetControlText(dialog, kWidthField, c.width);
      platform_test::SetControlText(dialog, kHeightField, c.height);
      platform_test::PressButton(dialog, IDOK);
      // A failed ASSERT leaves only this lambda, not the test. The dialog then ends without the
      // second OK, so the check of the result below fails as well.
      ASSERT_EQ(platform_test::ShownBoxes().size(), 1u);
      EXPECT_EQ(platform_test::ShownBoxes()[0].text, c.message);
      EXPECT_EQ(platform_test::ShownBoxes()[0].caption, "Error");
      EXPECT_TRUE(IsWindowVisible(dialog));
      EXPECT_EQ(GetFocus(), GetDlgItem(dialog, c.focus));
      EXPECT_TRUE(fieldMessages.empty());
      // The user corrects the field and tries again.
      platform_test::SetControlText(dialog, c.focus, "11");
      // 11 lies in both ranges, 6 to 29 and 6 to 22, so the same correction serves whichever field
      // was wrong.
      platform_test::PressButton(dialog, IDOK);
    });
    EXPECT_EQ(result, 1);
    // Still the one box from the first OK: the corrected value raised no second one.
    EXPECT_EQ(platform_test::ShownBoxes().size(), 1u);
    ASSERT_EQ(fieldMessages.size(), 1u);
    // The field that was right keeps what was typed into it.
    const bool widthWasWrong = c.focus == kWidthField;
    // For "5" and "20" this expects 11 and 20, for "29" and "23" it expects 29 and 11. Only the
    // chosen branch is evaluated, which matters because std::stoi throws on texts such as "twelve"
    // or the empty one.
    EXPECT_EQ(LOWORD(fieldMessages[0].lParam), widthWasWrong ? 11 : std::stoi(c.width));
    EXPECT_EQ(HIWORD(fieldMessages[0].lParam), widthWasWrong ? std::stoi(c.height) : 11);
  }
}

TEST_F(OptionDialogs, AWrongWidthIsReportedEvenWhenTheHeightIsWrongToo) {
  const int result = RunMetrics([](HWND dialog) {
    platform_test::SetControlText(dialog, kWidthField, "5");
    platform_test::SetControlText(dialog, kHeightField, "23");
    platform_test::PressButton(dialog, IDOK);
    ASSERT_EQ(platform_test::ShownBoxes().size(), 1u);
    EXPECT_EQ(platform_test::ShownBoxes()[0].text, "Width can range from 6 through 29!");
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kWidthField));
    // Only once the width has passed is the height looked at.
    platform_test::SetControlText(dialog, kWidthField, "29");
    platform_test::PressButton(dialog, IDOK);
    // The boxes are not cleared between the attempts, so the count grows and the newest box is at
    // index 1.
    ASSERT_EQ(platform_test::ShownBoxes().size(), 2u);
    EXPECT_EQ(platform_test::ShownBoxes()[1].text, "Height can range from 6 through 22!");
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kHeightField));
    EXPECT_TRUE(fieldMessages.empty());
    platform_test::SetControlText(dialog, kHeightField, "22");
    platform_test::PressButton(dialog, IDOK);
  });
  EXPECT_EQ(result, 1);
  ASSERT_EQ(fieldMessages.size(), 1u);
  EXPECT_EQ(fieldMessages[0].lParam, MAKELPARAM(29, 22));
}

TEST_F(OptionDialogs, LevelRefusesWhatIsNotALevelFromOneToTen) {
  // 65537 is 65536 + 1 and would look like level 1 in 16 bits. "7.5" starts with a valid level, so
  // reading must not simply stop at the dot.
  for (const char* text : {"0", "11", "65537", "seven", "", "-1", "7.5"}) {
    SCOPED_TRACE(std::string("level \"") + text + "\"");
    platform_test::ClearShownBoxes();
    fieldMessages.clear();
    const int result = RunLevels([text](HWND dialog) {
      platform_test::SetControlText(dialog, kStartLevelField, text);
      platform_test::PressButton(dialog, IDOK);
      ASSERT_EQ(platform_test::ShownBoxes().size(), 1u);
      EXPECT_EQ(platform_test::ShownBoxes()[0].text, "Level can range from 1 through 10!");
      EXPECT_EQ(platform_test::ShownBoxes()[0].caption, "Error");
      EXPECT_TRUE(IsWindowVisible(dialog));
      EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kStartLevelField));
      EXPECT_TRUE(fieldMessages.empty());
    });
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
  // The first two rows are the upper and lower limits of both fields. The third shows that blanks
  // around a number and a leading zero are accepted.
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
    EXPECT_EQ(fieldMessages[0].lParam, MAKELPARAM(c.sentWidth, c.sentHeight));
  }
}

TEST_F(OptionDialogs, LevelSendsTheAcceptedLevelToTheFieldWindow) {
  for (WORD level : {1, 7, 10}) {
    SCOPED_TRACE(level);
    fieldMessages.clear();
    const int result = RunLevels([level](HWND dialog) {
      platform_test::SetControlText(dialog, kStartLevelField, std::to_string(level));
      platform_test::PressButton(dialog, IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(platform_test::ShownBoxes().empty());
    ASSERT_EQ(fieldMessages.size(), 1u);
    EXPECT_EQ(fieldMessages[0].message, GM_SETLEVEL);
    EXPECT_EQ(fieldMessages[0].wParam, level);
    EXPECT_EQ(fieldMessages[0].lParam, 0);
  }
}

TEST_F(OptionDialogs, EnterInTheFieldPressesOk) {
  // The key goes to the edit control and no button is pressed by the script, so the result 1 shows
  // that Enter reached OK from there.
  const int result = RunLevels([](HWND dialog) {
    platform_test::SetControlText(dialog, kStartLevelField, "3");
    platform_test::PressKey(GetDlgItem(dialog, kStartLevelField), VK_RETURN);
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
  for (Dialog d : {Dialog{"MetricsBox", METRICSDLGPROC, kWidthField},
                   Dialog{"LevelsBox", LEVELSDLGPROC, kStartLevelField}}) {
    for (bool escape : {false, true}) {
      SCOPED_TRACE(std::string(d.name) + (escape ? " with Escape" : " with Cancel"));
      fieldMessages.clear();
      const int result = Run(
          [&](HWND dialog) {
            // 8 is valid both as a width and as a level, so if nothing is sent, that is due to
            // cancelling and not to a refusal.
            platform_test::SetControlText(dialog, d.field, "8");
            if (escape)
              platform_test::PressKey(GetDlgItem(dialog, d.field), VK_ESCAPE);
            else
              platform_test::PressButton(dialog, IDCANCEL);
          },
          d.name, d.proc);
      // The dialog's own answer to Cancel; IDCANCEL here would mean that it was still open when
      // the script ended.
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
          EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
          way.close(dialog);
        },
        "AboutBox", ABOUTDLGPROC);
    EXPECT_EQ(result, 0);
  }
}

// --- Layout -------------------------------------------------------------------------------------

BOOL PlainDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The texts a static of the templates has to show: its own, and for the viewer's values the
// widest they can get (a 16-bit number, any bitmap name of the program's resources).
std::vector<std::string> TextsOf(const DialogItemTemplate& item) {
  std::string own = item.text != nullptr ? item.text : "";
  // An ampersand marks the access key and is not drawn, so measuring it would make the text seem
  // wider than it is.
  std::erase(own, '&');
  std::vector<std::string> texts{own};
  if (item.id == kViewerLevel || item.id == kViewerPoints) texts.push_back("65535");
  if (item.id == kViewerBitmapName) {
    texts.push_back("<none>");
    for (const ImageResource& bitmap : ImageResources().bitmaps) texts.push_back(bitmap.name);
  }
  return texts;
}

TEST(OptionTemplates, EveryTextFitsItsStaticOnOneLine) {
  // This test does without the GameTest fixture, so it resets the platform and registers the
  // resources itself.
  platform_test::Reset();
  RegisterProgramResources();
  for (const DialogResource& original : OptionResources().dialogs) {
    SCOPED_TRACE(original.name);
    // The same template with an id for every control, so that each can be found.
    constexpr int kFirstId = 900;
    // A copy, because the original ids are still needed: TextsOf uses them to recognise the
    // viewer's values. Both lists keep the same order, so index i means the same control in each.
    DialogResource numbered = original;
    numbered.name = "NumberedBox";
    for (std::size_t i = 0; i < numbered.items.size(); ++i)
      numbered.items[i].id = kFirstId + int(i);
    ResourceTables tables;
    tables.dialogs.push_back(numbered);
    RegisterResources(tables);
    // Counts the texts compared, so that a script that never ran or a template without a matching
    // static can't pass unnoticed.
    int measured = 0;
    platform_test::QueueDialogScript([&](HWND dialog) {
      for (std::size_t i = 0; i < original.items.size(); ++i) {
        const DialogItemTemplate& item = original.items[i];
        // The low four bits of the style hold the kind of static; an icon shows a picture and has
        // no text to measure.
        if (std::string_view(item.className) != "STATIC" || (item.style & 0x0F) == SS_ICON)
          continue;
        HWND control = GetDlgItem(dialog, kFirstId + int(i));
        RECT client;
        GetClientRect(control, &client);
        HDC dc = GetDC(control);
        for (const std::string& text : TextsOf(item)) {
          // Measures the text as a single line, width in the low word and height in the high word.
          // The client rectangle starts at 0, 0, so its right and bottom are the room available.
          const DWORD extent = GetTextExtent(dc, text.c_str(), int(text.size()));
          EXPECT_LE(LOWORD(extent), client.right) << '"' << text << "\" is too wide";
          EXPECT_LE(HIWORD(extent), client.bottom) << '"' << text << "\" is too high";
          ++measured;
        }
        ReleaseDC(control, dc);
      }
    });
    DialogBox(ProgramInstance(), "NumberedBox", nullptr, PlainDialogProc);
    EXPECT_GT(measured, 0);
  }
}

}  // namespace
