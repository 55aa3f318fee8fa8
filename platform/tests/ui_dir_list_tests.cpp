// SPDX-License-Identifier: GPL-3.0-or-later
// Directory lists of the file dialogs over a temporary directory tree.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dir_list.h"
#include "platform/platform.h"
#include "platform/test_hooks/test_hooks.h"

namespace fs = std::filesystem;

namespace {

// Runs DlgDirList and DlgDirSelect against a real directory tree that is built anew for each test.
// The suite registers one dialog template; a test passes its checks as a script to WithDialog, and
// they run while the dialog exists, reading its controls back. The process's current directory is
// shared state: a successful DlgDirList with a directory in its pattern changes it, so the fixture
// saves it, enters the tree and restores it at the end.
constexpr int kList = 602, kDirectory = 603;

BOOL ListDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

class DirLists : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ResourceTables tables;
    tables.dialogs.push_back(
        DialogResource{"UiDirBox",
                       WS_POPUP | WS_CAPTION,
                       0,
                       0,
                       200,
                       120,
                       "Files",
                       nullptr,
                       {{"STATIC", "", kDirectory, 4, 4, 190, 10, SS_LEFT},
                        {"LISTBOX", "", kList, 4, 20, 120, 90, LBS_STANDARD | WS_TABSTOP}}});
    RegisterResources(tables);
  }
  void SetUp() override {
    platform_test::Reset();
    saved_ = fs::current_path();
    // The process id in the name keeps test processes that run at the same time out of each
    // other's tree.
    root_ = fs::temp_directory_path() / ("ui_dirs_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, so that the lists hold
    // only the files made below.
    fs::remove_all(root_);
    fs::create_directories(root_ / "sub" / "deeper");
    fs::create_directories(root_ / ".hidden_dir");
    // The directories have to exist by now, since ofstream creates files but no directories. The
    // names starting with a dot are there to be missing from the expected lists.
    for (const char* name : {"a.fig", "B.FIG", "c.txt", ".dot.fig", "sub/d.fig", "sub/e.txt"})
      std::ofstream(root_ / name) << "x";
    fs::current_path(root_);
  }
  void TearDown() override {
    // Leaves the tree before it is deleted; otherwise the process would stay in a directory that
    // no longer exists.
    fs::current_path(saved_);
    fs::remove_all(root_);
    platform_test::Reset();
  }

  // Runs the test dialog with the script.
  void WithDialog(platform_test::DialogScript script) {
    // The script is queued first because DialogBox is modal and returns only once the dialog has
    // ended. For the same reason scripts may capture the test's locals by reference.
    platform_test::QueueDialogScript(std::move(script));
    DialogBox(ProgramInstance(), "UiDirBox", nullptr, ListDialogProc);
  }

  static std::string Shown(HWND dialog) {
    char text[1024];
    GetDlgItemText(dialog, kDirectory, text, sizeof text);
    return text;
  }

  // The entries without the places (home and root).
  static std::vector<std::string> Entries(HWND dialog) {
    std::vector<std::string> entries = platform_test::ListEntries(dialog, kList);
    // A negative rank marks a place. With places removed, positions here can differ from those in
    // the list box, so a test that chooses by index takes the index from the full list.
    std::erase_if(entries, [](const std::string& e) { return DirEntryRank(e) < 0; });
    return entries;
  }

  fs::path saved_, root_;
};

TEST_F(DirLists, ListsMatchingFilesWithoutRegardToCaseThenSubdirectoriesAndParent) {
  WithDialog([&](HWND dialog) {
    // A writable array, not a literal, because DlgDirList writes the remaining pattern back into
    // it.
    char spec[64] = "*.fig";
    EXPECT_NE(DlgDirList(dialog, spec, kList, kDirectory, DDL_DIRECTORY | DDL_DRIVES), 0);
    EXPECT_STREQ(spec, "*.fig");
    // Files come first, sorted without regard to case, then the parent, then subdirectories. c.txt
    // fails the pattern.
    EXPECT_EQ(Entries(dialog), (std::vector<std::string>{"a.fig", "B.FIG", "[..]", "[sub]"}));
    const auto all = platform_test::ListEntries(dialog, kList);
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0], "[~/ home]");
    EXPECT_EQ(all[1], "[/ root]");
    EXPECT_EQ(Shown(dialog), root_.string());
  });
}

TEST_F(DirLists, WithoutKindsOnlyFilesAndExclusiveOnlyTheKinds) {
  WithDialog([&](HWND dialog) {
    char spec[64] = "*.TXT";
    // Control id 0 means that no control shows the path.
    DlgDirList(dialog, spec, kList, 0, DDL_READWRITE);
    EXPECT_EQ(Entries(dialog), std::vector<std::string>{"c.txt"});
    char all[64] = "*";
    // The pattern matches every file name, so the missing files show that DDL_EXCLUSIVE left them
    // out.
    DlgDirList(dialog, all, kList, 0, DDL_DIRECTORY | DDL_EXCLUSIVE);
    EXPECT_EQ(Entries(dialog), (std::vector<std::string>{"[..]", "[sub]"}));
  });
}

TEST_F(DirLists, ChoosingASubdirectoryAndListingItMovesThere) {
  WithDialog([&](HWND dialog) {
    char spec[64] = "*.fig";
    DlgDirList(dialog, spec, kList, kDirectory, DDL_DIRECTORY);
    const auto entries = platform_test::ListEntries(dialog, kList);
    // Without DDL_DRIVES the list is a.fig, B.FIG, [..], [sub], which makes this index 3.
    const int sub = int(std::find(entries.begin(), entries.end(), "[sub]") - entries.begin());
    platform_test::ChooseListEntry(dialog, kList, sub, false);
    char path[128] = "";
    EXPECT_TRUE(DlgDirSelect(dialog, path, kList));
    EXPECT_STREQ(path, "sub/");
    std::string next = std::string(path) + spec;
    std::vector<char> buffer(next.begin(), next.end());
    buffer.push_back('\0');
    EXPECT_NE(DlgDirList(dialog, buffer.data(), kList, kDirectory, DDL_DIRECTORY), 0);
    EXPECT_STREQ(buffer.data(), "*.fig");  // only the pattern stays
    EXPECT_EQ(fs::current_path(), root_ / "sub");
    EXPECT_EQ(Shown(dialog), (root_ / "sub").string());
    EXPECT_EQ(Entries(dialog), (std::vector<std::string>{"d.fig", "[..]", "[deeper]"}));
    // A file is no directory.
    platform_test::ChooseListEntry(dialog, kList, 0, false);
    // The name is filled in for a file too, so only the return value tells a file from a
    // directory.
    EXPECT_FALSE(DlgDirSelect(dialog, path, kList));
    EXPECT_STREQ(path, "d.fig");
    // The parent, written the way the file dialogs write paths.
    char up[64] = "..\\*.fig";
    EXPECT_NE(DlgDirList(dialog, up, kList, kDirectory, DDL_DIRECTORY), 0);
    EXPECT_EQ(fs::current_path(), root_);
  });
}

TEST_F(DirLists, AnInvalidPathGivesZeroAndStaysPut) {
  WithDialog([&](HWND dialog) {
    char spec[64] = "nowhere/*.fig";
    EXPECT_EQ(DlgDirList(dialog, spec, kList, kDirectory, DDL_DIRECTORY), 0);
    EXPECT_STREQ(spec, "nowhere/*.fig");
    // a.fig exists but is a regular file, so it fails as a directory just as a missing name does.
    char file[64] = "a.fig/*.fig";
    EXPECT_EQ(DlgDirList(dialog, file, kList, kDirectory, DDL_DIRECTORY), 0);
    EXPECT_EQ(fs::current_path(), root_);
  });
}

// The places are the home folder and the root, first in the list under names a person reads,
// and nothing else: no mount points.
TEST_F(DirLists, ThePlacesAreHomeAndRootFirstAndEachIsADirectoryPath) {
  const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "/";
  WithDialog([&](HWND dialog) {
    char spec[64] = "*.fig";
    DlgDirList(dialog, spec, kList, kDirectory, DDL_DRIVES | DDL_EXCLUSIVE);
    const auto entries = platform_test::ListEntries(dialog, kList);
    EXPECT_EQ(entries, (std::vector<std::string>{"[~/ home]", "[/ root]"}));
    // Pairs of list index and expected path. Each path ends in exactly one slash: a home of
    // "/home/x" gives "/home/x/", while "/" stays as it is.
    const std::pair<int, std::string> places[] = {{0, home.ends_with('/') ? home : home + "/"},
                                                  {1, "/"}};
    for (const auto& [index, directory] : places) {
      platform_test::ChooseListEntry(dialog, kList, index, false);
      char path[128] = "";
      EXPECT_TRUE(DlgDirSelect(dialog, path, kList));
      EXPECT_EQ(std::string(path), directory);
    }
  });
}

}  // namespace
