// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's Change Figures and Edit Figures commands, with real files and the real
// dialogs driven as the user drives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/dialog_commands.h"
#include "app/main_window.h"
#include "base/window_handles.h"
#include "editor/editor_classes.h"
#include "editor/figure_document.h"
#include "editor/file_dialogs.h"
#include "engine/falling_piece.h"
#include "engine/game_figures.h"
#include "figures/figure_file.h"
#include "figures/tests/scratch_files.h"
#include "platform/test_hooks/test_hooks.h"
#include "resources/resources.h"
#include "tests/support/block_pixels.h"
#include "views/view_classes.h"

namespace {

namespace fs = std::filesystem;

LRESULT TestMainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// A main window with the two commands in its menu and the next-figure window in it, a game
// figure set of one blue figure, and a scratch directory as the current directory.
class DialogCommands : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterProgramResources();
    RegisterViewClasses(ProgramInstance());
    RegisterEditorClasses(ProgramInstance());
    ResourceTables tables;
    tables.menus.push_back(MenuResource{
        "DialogCommandsMenu",
        {{"&Game", 0, MF_POPUP, {{"&Change Figures ...", kChangeFiguresCommand, 0, {}}}},
         {"&Edit", 0, MF_POPUP, {{"&Figures ...", kEditFiguresCommand, 0, {}}}}}});
    RegisterResources(tables);
    WNDCLASS wc;
    wc.lpfnWndProc = TestMainProc;
    wc.hInstance = ProgramInstance();
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "DialogCommandsMain";
    RegisterClass(&wc);
  }
  void SetUp() override {
    platform_test::Reset();
    saved_ = fs::current_path();
    fs::current_path(scratch_.path());
    main_ = CreateWindow(
        "DialogCommandsMain", "Tumbix", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 200, nullptr,
        reinterpret_cast<std::uintptr_t>(LoadMenu(ProgramInstance(), "DialogCommandsMenu")),
        ProgramInstance(), nullptr);
    mainWindow = main_;
    nextWindow = CreateWindow("Next", "", WS_CHILD | WS_VISIBLE, 2, 2, 80, 80, main_, 0,
                              ProgramInstance(), nullptr);
    ReleaseGameFigures();
    FigureRecord blue;
    blue.level = 1;
    blue.turns = {0x08000000, 0x08000000, 0x08000000, 0x08000000};
    blue.bitmap = LoadBitmap(ProgramInstance(), "BLUEBLOCK");
    gameFigures.records.push_back(blue);
    gameFigures.count = 1;
    gameFigures.fileName = "tumbix.fig";
    nextFigure = 0;
    platform_test::ProcessPending();
  }
  void TearDown() override {
    FreeDocument();  // an editor that the test left open has not freed its document
    ReleaseGameFigures();
    nextWindow = nullptr;
    mainWindow = nullptr;
    platform_test::Reset();
    fs::current_path(saved_);
  }

  // Change Figures with `name` typed into the open dialog.
  void ChangeTo(const std::string& name) {
    platform_test::QueueDialogScript([name](HWND dialog) {
      platform_test::SetControlText(dialog, kFileNameField, name);
      platform_test::PressButton(dialog, IDOK);
    });
    ChangeFiguresCommand(main_);
  }

  // True when the next window shows the bitmap's block at the place of preview column 0, row 0.
  static bool NextShows(const char* bitmapName) {
    return WindowShowsBlock(nextWindow, 8, 8, bitmapName);
  }

  ScratchDirectory scratch_;
  fs::path saved_;
  HWND main_ = nullptr;
};

TEST_F(DialogCommands, ChangeFiguresCancelledChangesNothing) {
  platform_test::QueueDialogScript(
      [](HWND dialog) { platform_test::PressButton(dialog, IDCANCEL); });
  ChangeFiguresCommand(main_);
  EXPECT_EQ(platform_test::ShownDialogs(), std::vector<std::string>{"FileOpenBox"});
  EXPECT_EQ(gameFigures.count, 1);
  EXPECT_EQ(gameFigures.fileName, "tumbix.fig");
  EXPECT_TRUE(platform_test::ShownBoxes().empty());
}

TEST_F(DialogCommands, ChangeFiguresToAGoodFileShowsAFigureOfTheNewSetAtOnce) {
  ASSERT_TRUE(NextShows("BLUEBLOCK"));
  scratch_.Write("red.fig",
                 "1 0x08000000 0x08000000 0x08000000 0x08000000 5 5 5 5 REDBLOCK LAST\n");
  ChangeTo("red");
  EXPECT_EQ(gameFigures.count, 1);
  EXPECT_EQ(gameFigures.fileName, "red.fig");
  EXPECT_EQ(gameFigures.records[0].bitmapName, "REDBLOCK");
  EXPECT_TRUE(NextShows("REDBLOCK"));
  EXPECT_TRUE(platform_test::ShownBoxes().empty());
}

TEST_F(DialogCommands, ChangeFiguresToABrokenFileKeepsTheSetAfterTheReadersMessage) {
  struct Case {
    const char* content;
    const char* readerMessage;
  };
  const Case cases[] = {
      {"1 0x1 xyz\n", "Number expected in line 1 column 10."},
      {"2 0x1 0x1 0x1 0x1 5 5 5 5 REDBLOCK LAST\n", "At least one figure must start at level 1."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    platform_test::ClearShownBoxes();
    scratch_.Write("broken.fig", c.content);
    ChangeTo("broken");
    EXPECT_EQ(gameFigures.count, 1);
    EXPECT_EQ(gameFigures.fileName, "tumbix.fig");
    EXPECT_TRUE(NextShows("BLUEBLOCK"));
    std::vector<std::string> texts;
    for (const auto& box : platform_test::ShownBoxes()) texts.push_back(box.text);
    EXPECT_EQ(texts,
              (std::vector<std::string>{c.readerMessage, "Error in figure file \"broken.fig\"."}));
  }
}

TEST_F(DialogCommands, EditFiguresGreysItsCommandWhileTheEditorIsOpen) {
  bool offeredWhileOpen = true;
  platform_test::QueueDialogScript([&](HWND dialog) {
    EXPECT_EQ(GetParent(dialog), main_);
    offeredWhileOpen = platform_test::ChooseMenuItem(main_, kEditFiguresCommand);
  });
  EditFiguresCommand(main_);
  EXPECT_FALSE(offeredWhileOpen);
  EXPECT_EQ(platform_test::ShownDialogs(), std::vector<std::string>{"FigEditBox"});
  EXPECT_TRUE(IsWindowEnabled(main_));
  // Offered again now that the editor has closed; choosing it posts the command.
  EXPECT_TRUE(platform_test::ChooseMenuItem(main_, kEditFiguresCommand));
}

// Where the file box of Change Figures opens: among the shipped sets while the game plays a
// shipped figure file, else where the player left it. The program seems to lie in "program/"
// with its sets in "program/sets/"; the player's own files lie in the current directory.
struct OpeningCase {
  const char* name;
  const char* playing;  // the game's figure file under the scratch directory; "": none
  bool amongShippedSets;
};

void PrintTo(const OpeningCase& c, std::ostream* out) { *out << c.name; }

class ChangeFiguresOpening : public DialogCommands,
                             public testing::WithParamInterface<OpeningCase> {
 protected:
  void SetUp() override {
    DialogCommands::SetUp();
    fs::create_directories(scratch_.path() / "program/sets");
    fs::create_directories(scratch_.path() / "own");
    scratch_.Write("program/tumbix.fig", "x");
    scratch_.Write("program/sets/classic.fig", "x");
    scratch_.Write("own/mine.fig", "x");
    platform_test::SetModulePath((scratch_.path() / "program/tumbix").string());
    fs::current_path(scratch_.path() / "own");
  }
  void TearDown() override {
    gameFigurePath.clear();
    platform_test::SetModulePath("");
    DialogCommands::TearDown();
  }
};

TEST_P(ChangeFiguresOpening, OpensAmongTheShippedSetsOnlyWhileOneIsPlayed) {
  const std::string playing = GetParam().playing;
  gameFigurePath = playing.empty() ? "" : (scratch_.path() / playing).string();
  std::vector<std::string> entries;
  std::string shownDirectory;
  platform_test::QueueDialogScript([&](HWND dialog) {
    entries = platform_test::ListEntries(dialog, kFileList);
    char text[512] = {};
    GetDlgItemText(dialog, kFileDirectoryText, text, sizeof text);
    shownDirectory = text;
    platform_test::PressButton(dialog, IDCANCEL);
  });
  ChangeFiguresCommand(main_);
  const auto lists = [&](const char* file) {
    return std::find(entries.begin(), entries.end(), file) != entries.end();
  };
  const fs::path expected =
      scratch_.path() / (GetParam().amongShippedSets ? "program/sets" : "own");
  EXPECT_TRUE(fs::equivalent(fs::current_path(), expected)) << fs::current_path();
  EXPECT_EQ(lists("classic.fig"), GetParam().amongShippedSets) << shownDirectory;
  EXPECT_EQ(lists("mine.fig"), !GetParam().amongShippedSets) << shownDirectory;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeFiguresOpening,
    testing::Values(OpeningCase{"TheShippedDefaultSet", "program/tumbix.fig", true},
                    OpeningCase{"AShippedSet", "program/sets/classic.fig", true},
                    OpeningCase{"AFileOfThePlayersOwn", "own/mine.fig", false},
                    OpeningCase{"NoFileYet", "", false}),
    [](const testing::TestParamInfo<OpeningCase>& test) { return std::string(test.param.name); });

}  // namespace
