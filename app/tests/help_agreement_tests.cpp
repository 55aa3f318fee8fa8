// SPDX-License-Identifier: GPL-3.0-or-later
// The help says what the program does: each statement of the help that tells a behaviour a
// later change could alter is found in the help file and checked against the program. A change
// of either side, without the other, fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/main_window.h"
#include "base/game_messages.h"
#include "base/window_handles.h"
#include "editor/figure_document.h"
#include "editor/file_dialogs.h"
#include "engine/falling_piece.h"
#include "engine/game_state.h"
#include "figures/tests/scratch_files.h"
#include "platform/desktop.h"
#include "platform/test_hooks/test_hooks.h"
#include "tests/support/game_fixture.h"

namespace {

// The help file's text with every run of white space made one space, so that a statement is
// found however the lines of the file are wrapped.
std::string HelpText() {
  // The path is made by joining two adjacent string literals, so TUMBIX_SOURCE_DIR has to be
  // defined as a quoted string.
  const std::string raw = ReadFileBytes(TUMBIX_SOURCE_DIR "/resources/tumbix.hlp");
  std::string text;
  for (char c : raw) {
    const bool space = c == ' ' || c == '\n' || c == '\t';
    // Drops a white space character at the start of the text or after a space already kept:
    // "holds", a line end and two spaces, then "still" becomes "holds still".
    if (space && (text.empty() || text.back() == ' ')) continue;
    text += space ? ' ' : c;
  }
  return text;
}

std::string Caption() {
  char caption[64] = {};
  GetWindowText(mainWindow, caption, sizeof caption);
  return caption;
}

// Looks through the boxes recorded so far, not just the last one. A caller therefore clears the
// record first, or a box of an earlier statement could answer for it.
bool BoxShownWith(const std::string& part) {
  for (const platform_test::ShownBox& box : platform_test::ShownBoxes()) {
    if (box.text.find(part) != std::string::npos) return true;
  }
  return false;
}

// The editor opened from the main menu and driven by `script`, then quit without saving.
void InEditor(const std::function<void(HWND)>& script) {
  // Queued before the command is sent, because the command returns only when the editor has
  // closed. For the same reason the script may safely hold `script` by reference.
  platform_test::QueueDialogScript([&](HWND editor) {
    script(editor);
    // With the mark cleared, quitting has no unsaved changes to ask about, so no box waits for an
    // answer that nobody queued.
    figureDocument.modified = false;
    SendMessage(editor, WM_COMMAND, kEditorQuitCommand, 0);
  });
  SendMessage(mainWindow, WM_COMMAND, kEditFiguresCommand, 0);
}

class HelpAgreement : public GameTest {};

// Columns: what the help states, and whether the program does it.
struct Statement {
  // Searched for letter by letter in the text from HelpText, so it must have single spaces and no
  // line ends.
  const char* help;
  // Gives its verdict as a bool instead of checking by itself, so that the loop below can report a
  // failure together with the statement.
  std::function<bool(HelpAgreement&)> programDoesIt;
};

// The rows run one after another in the same program, so each has to leave the game stopped and
// the editor closed for the next one.
TEST_F(HelpAgreement, EveryStatementMatchesTheProgram) {
  const Statement statements[] = {
      {"The game holds still meanwhile: it waits while the figure editor, a box or a dialog is "
       "open, and while another window (the Hall of Fame, the help, another program) is the "
       "active one",
       [](HelpAgreement&) {
         SendMessage(mainWindow, WM_COMMAND, kStartCommand, 0);
         bool heldInEditor = false;
         // Read inside the script, while the editor is still open; after InEditor returns, the
         // pause could no longer be seen.
         InEditor([&](HWND) { heldInEditor = paused; });
         SendMessage(mainWindow, WM_ACTIVATE, WA_INACTIVE, 0);
         // Kept in a variable because the next message, which makes the window active again, is
         // expected to end the pause.
         const bool heldElsewhere = paused;
         SendMessage(mainWindow, WM_ACTIVATE, WA_ACTIVE, 0);
         const bool goesOn = !paused;
         SendMessage(mainWindow, WM_COMMAND, kStopCommand, 0);
         return heldInEditor && heldElsewhere && goesOn;
       }},
      {"the Demo holds still while the help is in front",
       [](HelpAgreement&) {
         SendMessage(mainWindow, WM_COMMAND, kDemoCommand, 0);
         SendMessage(mainWindow, WM_ACTIVATE, WA_INACTIVE, 0);
         // A Demo that had ended would not be holding still, so `running` and `demo` must be true
         // along with `paused`.
         const bool held = running && demo && paused;
         SendMessage(mainWindow, WM_ACTIVATE, WA_ACTIVE, 0);
         SendMessage(mainWindow, WM_COMMAND, kStopCommand, 0);
         return held;
       }},
      {"While the computer plays, the title bar reads \"Tumbix - Demo\".",
       [](HelpAgreement&) {
         SendMessage(mainWindow, WM_COMMAND, kDemoCommand, 0);
         // Taken before the Stop command; the return line then checks that stopping gives the
         // plain title back.
         const bool says = Caption() == "Tumbix - Demo";
         SendMessage(mainWindow, WM_COMMAND, kStopCommand, 0);
         return says && Caption() == "Tumbix";
       }},
      {"When the set has changes that are not saved, Open first asks whether to save them.",
       [](HelpAgreement&) {
         platform_test::ClearShownBoxes();
         InEditor([](HWND editor) {
           SetFigureCell(0, 1, 1, true);
           // The answer is queued before Open is sent, since the box appears and is answered while
           // SendMessage is still at work.
           platform_test::QueueBoxAnswer(IDCANCEL);
           SendMessage(editor, WM_COMMAND, kEditorOpenCommand, 0);
         });
         return BoxShownWith("not saved. Save?");
       }},
      {"When you save a set that the game would not load as it is, the editor tells what the game "
       "would find and asks whether to save it all the same.",
       [](HelpAgreement&) {
         platform_test::ClearShownBoxes();
         InEditor([](HWND editor) {
           AddFigure();
           SetFigureLevel(2, TRUE);  // no figure of level 1
           // A script queued from within the editor's script: it drives the file box that Save As
           // opens on top of the editor.
           platform_test::QueueDialogScript([](HWND box) {
             platform_test::SetControlText(box, kFileNameField, "refused");
             platform_test::PressButton(box, IDOK);
           });
           // The answers are used in order: OK for the box that tells what the game would find,
           // then No to the question whether to save all the same.
           platform_test::QueueBoxAnswer(IDOK);
           platform_test::QueueBoxAnswer(IDNO);
           SendMessage(editor, WM_COMMAND, kEditorSaveAsCommand, 0);
         });
         return BoxShownWith("At least one figure must start at level 1.") &&
                BoxShownWith("Save them all the same?");
       }},
      {"A name without an ending gets \".fig\": \"shapes\" is saved as \"shapes.fig\"",
       [](HelpAgreement&) {
         InEditor([](HWND editor) {
           AddFigure();
           platform_test::QueueDialogScript([](HWND box) {
             platform_test::SetControlText(box, kFileNameField, "shapes");
             platform_test::PressButton(box, IDOK);
           });
           SendMessage(editor, WM_COMMAND, kEditorSaveAsCommand, 0);
         });
         // A relative path: the file is looked for in the current directory, where the typed name
         // without a folder puts it.
         return std::filesystem::exists("shapes.fig");
       }},
      {"first the places to jump to: `[~/ home]` your home folder and `[/ root]` the top of the "
       "file system",
       [](HelpAgreement&) {
         std::string first, second;
         platform_test::QueueDialogScript([&](HWND box) {
           char entry[64] = {};
           // LB_GETTEXT copies the entry with the given index, here 0 and then 1, and is told no
           // buffer size, so `entry` must be long enough for the text and its closing zero.
           SendDlgItemMessage(box, kFileList, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(entry));
           first = entry;
           SendDlgItemMessage(box, kFileList, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(entry));
           second = entry;
           platform_test::PressButton(box, IDCANCEL);
         });
         std::string name;
         OFSTRUCT chosen;
         // The box is cancelled by the script, so `name` and `chosen` are there only because the
         // call needs them; the row judges the two list entries alone.
         ChooseFileToOpen(nullptr, "*.fig", ".fig", DDL_DRIVES | DDL_DIRECTORY, name, chosen);
         return first == "[~/ home]" && second == "[/ root]";
       }},
  };
  const std::string help = HelpText();
  for (const Statement& statement : statements) {
    SCOPED_TRACE(statement.help);
    // Both checks are EXPECTs, so a statement missing from the help is still tried on the program,
    // and the rows after a failure still run.
    EXPECT_NE(help.find(statement.help), std::string::npos) << "the help no longer says this";
    EXPECT_TRUE(statement.programDoesIt(*this)) << "the program does not do what the help says";
  }
  // What the help said before and the program no longer does.
  for (const char* gone :
       {"The game goes on meanwhile", "lets the Demo play on", "Open does not ask about",
        "The editor does not check a set when it saves it", "[-/-]", "[-~-]", "underlined link"}) {
    // The same text with its white space joined is searched, so an outdated phrase is found even
    // when it is wrapped over two lines.
    EXPECT_EQ(help.find(gone), std::string::npos) << "the help still says: " << gone;
  }
}

}  // namespace
