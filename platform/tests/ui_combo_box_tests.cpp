// SPDX-License-Identifier: GPL-3.0-or-later
// Drop-down combo boxes in dialogs: the list the program fills, the line that takes typed text,
// the notifications of the player's typing and choosing (and none for the program's own
// changes), and the place, focus and dropped list of the box.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <functional>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/test_hooks/test_hooks.h"

namespace {

constexpr int kName = 701, kCombo = 702;

// A notification the dialog got, with the combo box's text as it was when it came.
struct Notice {
  int id;
  int code;
  std::string text;
  bool operator==(const Notice&) const = default;
};
std::vector<Notice> notices;

std::string ComboText(HWND dialog) {
  char text[64];
  GetDlgItemText(dialog, kCombo, text, sizeof text);
  return text;
}

BOOL RecordingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message != WM_COMMAND) return FALSE;
  const int code = HIWORD(lParam);
  if (code == EN_SETFOCUS || code == EN_KILLFOCUS) return TRUE;
  notices.push_back(Notice{int(wParam), code, ComboText(dialog)});
  return TRUE;
}

std::ostream& operator<<(std::ostream& out, const Notice& notice) {
  return out << notice.id << '/' << notice.code << " \"" << notice.text << '"';
}

QComboBox* ComboOf(HWND dialog) {
  return qobject_cast<QComboBox*>(platform::FrameWidget(GetDlgItem(dialog, kCombo)));
}

// A key press as Qt delivers the player's key to the control with the focus.
void QtKey(HWND dialog, Qt::Key key, const QString& text = {},
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(ComboOf(dialog), &press);
  platform_test::ProcessPending();
}

void AddEntries(HWND dialog, std::initializer_list<const char*> entries) {
  for (const char* entry : entries)
    SendDlgItemMessage(dialog, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
}

class ComboBoxes : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ResourceTables tables;
    tables.dialogs.push_back(DialogResource{
        "ComboTestBox",
        WS_POPUP | WS_CAPTION | WS_SYSMENU,
        10,
        10,
        150,
        90,
        "Combo",
        nullptr,
        {
            {"EDIT", "", kName, 4, 8, 40, 12, WS_BORDER | WS_TABSTOP},
            {"COMBOBOX", "", kCombo, 50, 8, 67, 12, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP},
            {"BUTTON", "OK", IDOK, 50, 70, 40, 12, BS_DEFPUSHBUTTON | WS_TABSTOP},
        }});
    RegisterResources(tables);
  }
  void SetUp() override {
    platform_test::Reset();
    notices.clear();
  }
  void TearDown() override { platform_test::Reset(); }

  static void Run(platform_test::DialogScript script) {
    platform_test::QueueDialogScript(std::move(script));
    DialogBox(ProgramInstance(), "ComboTestBox", nullptr, RecordingProc);
  }
};

TEST_F(ComboBoxes, ListsTheEntriesInTheOrderAddedAndResetEmptiesListAndLine) {
  Run([](HWND dialog) {
    for (const char* entry : {"zeta", "Alpha", "beta"}) {
      const LRESULT index =
          SendDlgItemMessage(dialog, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
      EXPECT_EQ(index, SendDlgItemMessage(dialog, kCombo, CB_GETCOUNT, 0, 0) - 1) << entry;
    }
    EXPECT_EQ(platform_test::ListEntries(dialog, kCombo),
              (std::vector<std::string>{"zeta", "Alpha", "beta"}));
    platform_test::ChooseListEntry(dialog, kCombo, 2, false);
    SendDlgItemMessage(dialog, kCombo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, kCombo, CB_GETCOUNT, 0, 0), 0);
    EXPECT_TRUE(platform_test::ListEntries(dialog, kCombo).empty());
    EXPECT_EQ(ComboText(dialog), "");
  });
  // Only the player's choice was reported.
  EXPECT_EQ(notices, (std::vector<Notice>{{kCombo, CBN_SELCHANGE, "beta"}}));
}

// What the player does, through the test hooks, the layer's key messages and Qt's own keys,
// and the one notification each raises, with the text the line shows when it comes.
struct PlayerCase {
  const char* what;
  std::function<void(HWND)> act;
  Notice expected;
};

TEST_F(ComboBoxes, ThePlayersTypingAndChoosingNotifyOnceWithTheNewText) {
  const PlayerCase cases[] = {
      {"typed through the hook",
       [](HWND dialog) { platform_test::SetControlText(dialog, kCombo, "gamma"); },
       {kCombo, CBN_EDITCHANGE, "gamma"}},
      {"typed as key messages",
       [](HWND) { platform_test::TypeChar(nullptr, 'x'); },
       {kCombo, CBN_EDITCHANGE, "alphax"}},
      {"typed into Qt's line",
       [](HWND dialog) { QtKey(dialog, Qt::Key_Y, QStringLiteral("y")); },
       {kCombo, CBN_EDITCHANGE, "alphay"}},
      {"chosen through the hook",
       [](HWND dialog) { platform_test::ChooseListEntry(dialog, kCombo, 2, false); },
       {kCombo, CBN_SELCHANGE, "gamma"}},
      {"chosen with Qt's Down key",
       [](HWND dialog) { QtKey(dialog, Qt::Key_Down); },
       {kCombo, CBN_SELCHANGE, "beta"}},
  };
  for (const PlayerCase& c : cases) {
    SCOPED_TRACE(c.what);
    notices.clear();
    Run([&](HWND dialog) {
      AddEntries(dialog, {"alpha", "beta", "gamma"});
      // The program's own text marks its entry, from which Down goes on.
      SetDlgItemText(dialog, kCombo, "alpha");
      SetFocus(GetDlgItem(dialog, kCombo));
      ComboOf(dialog)->lineEdit()->end(false);
      EXPECT_TRUE(notices.empty());
      c.act(dialog);
      EXPECT_EQ(notices, std::vector<Notice>{c.expected});
      EXPECT_EQ(ComboText(dialog), c.expected.text);
    });
  }
}

TEST_F(ComboBoxes, TheProgramsOwnChangesNotifyNothingAndTheLimitHolds) {
  Run([](HWND dialog) {
    AddEntries(dialog, {"alpha", "beta"});
    EXPECT_TRUE(SetDlgItemText(dialog, kCombo, "BETA"));
    EXPECT_EQ(ComboText(dialog), "BETA");
    EXPECT_EQ(SendDlgItemMessage(dialog, kCombo, WM_GETTEXTLENGTH, 0, 0), 4);
    char small[3];
    EXPECT_EQ(GetDlgItemText(dialog, kCombo, small, sizeof small), 2u);
    EXPECT_STREQ(small, "BE");
    // The entry of the program's text (in any case) is the list's current one.
    EXPECT_EQ(ComboOf(dialog)->currentIndex(), 1);
    SetDlgItemText(dialog, kCombo, "delta");
    EXPECT_EQ(ComboOf(dialog)->currentIndex(), -1);
    EXPECT_TRUE(notices.empty());
    SendDlgItemMessage(dialog, kCombo, CB_LIMITTEXT, 3, 0);
    platform_test::SetControlText(dialog, kCombo, "123456");
    EXPECT_EQ(ComboText(dialog), "123");
  });
  EXPECT_EQ(notices, (std::vector<Notice>{{kCombo, CBN_EDITCHANGE, "123"}}));
}

TEST_F(ComboBoxes, SitsInDialogUnitsTakesTabAndDropsItsListBelow) {
  Run([](HWND dialog) {
    const POINT base = platform::DialogBaseUnits();
    RECT box, name;
    GetWindowRect(GetDlgItem(dialog, kCombo), &box);
    GetWindowRect(GetDlgItem(dialog, kName), &name);
    POINT topLeft{box.left, box.top};
    ScreenToClient(dialog, &topLeft);
    EXPECT_EQ(topLeft.x, 50 * base.x / 4);
    EXPECT_EQ(topLeft.y, 8 * base.y / 8);
    EXPECT_EQ(box.right - box.left, 67 * base.x / 4);
    // Closed, the box is one edit line high, level with the edit field beside it.
    EXPECT_EQ(box.top, name.top);
    EXPECT_EQ(box.bottom, name.bottom);
    EXPECT_EQ(ComboOf(dialog)->height(), name.bottom - name.top);

    // Tab comes to the box from the field before it and shows its whole text chosen.
    SetDlgItemText(dialog, kCombo, "alpha");
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kName));
    platform_test::PressKey(nullptr, VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kCombo));
    EXPECT_EQ(ComboOf(dialog)->lineEdit()->selectedText(), QStringLiteral("alpha"));
    platform_test::PressKey(nullptr, VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));

    AddEntries(dialog, {"alpha", "beta", "gamma"});
    EXPECT_EQ(SendDlgItemMessage(dialog, kCombo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    // Alt+Down drops the list for the player: the dialog manager leaves that key to the box.
    SetFocus(GetDlgItem(dialog, kCombo));
    QtKey(dialog, Qt::Key_Down, {}, Qt::AltModifier);
    EXPECT_EQ(SendDlgItemMessage(dialog, kCombo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    SendDlgItemMessage(dialog, kCombo, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, kCombo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    SendDlgItemMessage(dialog, kCombo, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, kCombo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    QAbstractItemView* list = ComboOf(dialog)->view();
    const QPoint listTop = list->mapToGlobal(QPoint(0, 0));
    const QPoint boxBottom = ComboOf(dialog)->mapToGlobal(QPoint(0, ComboOf(dialog)->height()));
    EXPECT_GE(listTop.y(), boxBottom.y() - 2) << "the list drops below the line";
    EXPECT_GE(list->height(), 3 * list->sizeHintForRow(0)) << "every entry shows";
    SendDlgItemMessage(dialog, kCombo, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, kCombo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
  });
  EXPECT_TRUE(notices.empty());
}

}  // namespace
