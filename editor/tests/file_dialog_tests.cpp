// SPDX-License-Identifier: GPL-3.0-or-later
// The file open and save dialogs over a real directory tree, driven as the user drives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/file_dialogs.h"
#include "editor/tests/editor_fixture.h"

namespace editor_test {
namespace {

namespace fs = std::filesystem;

// What a run of a file dialog gave.
struct Chosen {
  int result = -1;
  std::string name;
  OFSTRUCT record;
};

class FileDialogs : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    fs::create_directories(scratch_.path() / "sub");
    for (const char* name :
         {"MYSET.FIG", "other.fig", "notes.txt", "Grüne Steine.FIG", "sub/d.FIG", "sub/e.TXT"})
      scratch_.Write(name, "x");
  }

  static Chosen Open(std::function<void(HWND)> script) {
    platform_test::QueueDialogScript(std::move(script));
    Chosen chosen;
    chosen.result = ChooseFileToOpen(nullptr, "*.FIG", ".FIG", DDL_DRIVES | DDL_DIRECTORY,
                                     chosen.name, chosen.record);
    return chosen;
  }
  static Chosen Save(const char* initial, std::function<void(HWND)> script) {
    platform_test::QueueDialogScript(std::move(script));
    Chosen chosen;
    chosen.result = ChooseFileToSave(nullptr, initial, ".FIG", chosen.name, chosen.record);
    return chosen;
  }
  static std::function<void(HWND)> TypeAndAccept(const std::string& text) {
    return [text](HWND dialog) {
      platform_test::SetControlText(dialog, kFileNameField, text);
      platform_test::PressButton(dialog, IDOK);
    };
  }

  // Types the name into a fresh dialog, started in the scratch directory, and accepts it;
  // `fieldAfter` gets what the name field then holds.
  Chosen TypeIntoFresh(bool save, const std::string& typed, std::string* fieldAfter) {
    fs::current_path(scratch_.path());
    platform_test::Reset();
    auto script = [&](HWND dialog) {
      TypeAndAccept(typed)(dialog);
      *fieldAfter = ControlText(dialog, kFileNameField);
    };
    return save ? Save("*.FIG", script) : Open(script);
  }
  // A refused name beeps and leaves the dialog open with the name as typed.
  static void ExpectRefused(const Chosen& chosen, const std::string& typed,
                            const std::string& fieldAfter) {
    EXPECT_EQ(chosen.result, 0);
    EXPECT_EQ(platform_test::BeepCount(), 1);
    EXPECT_EQ(fieldAfter, typed);
    EXPECT_STREQ(chosen.record.szPathName, "");  // the tries never reach the caller
  }

  // The files of the list, without subdirectories and drives.
  static std::vector<std::string> Files(HWND dialog) {
    std::vector<std::string> entries = platform_test::ListEntries(dialog, kFileList);
    std::erase_if(entries, [](const std::string& e) { return e.starts_with('['); });
    return entries;
  }
  static int IndexOf(HWND dialog, const std::string& entry) {
    const auto entries = platform_test::ListEntries(dialog, kFileList);
    const auto place = std::find(entries.begin(), entries.end(), entry);
    return place == entries.end() ? -1 : int(place - entries.begin());
  }
};

TEST_F(FileDialogs, OpenStartsWithThePatternItsMatchesAndTheDirectory) {
  Open([&](HWND dialog) {
    EXPECT_EQ(ControlText(dialog, kFileNameField), "*.FIG");
    EXPECT_EQ(Files(dialog),
              (std::vector<std::string>{"Grüne Steine.FIG", "MYSET.FIG", "other.fig"}));
    EXPECT_NE(IndexOf(dialog, "[sub]"), -1);
    EXPECT_EQ(ControlText(dialog, kFileDirectoryText), Here());
  });
}

// A typed name is accepted as it is or with the default extension; the caller gets the name
// without directory and the full path in the record. What is not there beeps and keeps the
// dialog open with the name as typed.
TEST_F(FileDialogs, OpenAcceptsExistingFilesOnlyAsTypedOrWithTheExtension) {
  struct Case {
    const char* typed;
    const char* chosen;  // nullptr: a beep, the dialog stays open
    const char* path;    // relative to the scratch directory
  };
  const Case cases[] = {
      {"MYSET", "MYSET.FIG", "MYSET.FIG"},
      {"MYSET.FIG", "MYSET.FIG", "MYSET.FIG"},
      {"other.fig", "other.fig", "other.fig"},
      {"Grüne Steine", "Grüne Steine.FIG", "Grüne Steine.FIG"},
      {"sub/d", "d.FIG", "sub/d.FIG"},
      {"NOPE", nullptr, nullptr},
      {"NOPE.FIG", nullptr, nullptr},
      {"other", "other.fig", "other.fig"},  // the default extension ".FIG" differs only in case
      {"other.FIG", "other.fig", "other.fig"},
      {"Other", nullptr, nullptr},  // a name differs in case: another file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string fieldAfter;
    const Chosen chosen = TypeIntoFresh(false, c.typed, &fieldAfter);
    if (c.chosen == nullptr) {
      ExpectRefused(chosen, c.typed, fieldAfter);
    } else {
      EXPECT_EQ(chosen.result, 1);
      EXPECT_EQ(chosen.name, c.chosen);
      EXPECT_EQ(std::string(chosen.record.szPathName), PathOf(c.path));
      EXPECT_EQ(platform_test::BeepCount(), 0);
    }
  }
}

TEST_F(FileDialogs, OpenMovesIntoATypedSubdirectoryAndKeepsATypedPattern) {
  const Chosen chosen = Open([&](HWND dialog) {
    TypeAndAccept("*.TXT")(dialog);
    EXPECT_EQ(ControlText(dialog, kFileNameField), "*.TXT");
    EXPECT_EQ(Files(dialog), std::vector<std::string>{"notes.txt"});
    TypeAndAccept("sub")(dialog);
    EXPECT_EQ(Here(), PathOf("sub"));
    EXPECT_EQ(ControlText(dialog, kFileDirectoryText), PathOf("sub"));
    EXPECT_EQ(ControlText(dialog, kFileNameField), "*.TXT");
    EXPECT_EQ(Files(dialog), std::vector<std::string>{"e.TXT"});
    TypeAndAccept("../")(dialog);
    EXPECT_EQ(Here(), scratch_.path().string());
    TypeAndAccept("nowhere/*.FIG")(dialog);  // a pattern in a missing directory
    EXPECT_EQ(platform_test::BeepCount(), 1);
    EXPECT_EQ(ControlText(dialog, kFileNameField), "nowhere/*.FIG");
    EXPECT_EQ(Here(), scratch_.path().string());
  });
  EXPECT_EQ(chosen.result, 0);
}

TEST_F(FileDialogs, OpenListClickShowsTheEntryAndDoubleClickEntersOrChooses) {
  const Chosen chosen = Open([&](HWND dialog) {
    platform_test::ChooseListEntry(dialog, kFileList, IndexOf(dialog, "[sub]"), false);
    EXPECT_EQ(ControlText(dialog, kFileNameField), "sub/*.FIG");
    EXPECT_EQ(Here(), scratch_.path().string());
    platform_test::ChooseListEntry(dialog, kFileList, IndexOf(dialog, "[sub]"), true);
    EXPECT_EQ(Here(), PathOf("sub"));
    EXPECT_EQ(ControlText(dialog, kFileNameField), "*.FIG");
    platform_test::ChooseListEntry(dialog, kFileList, IndexOf(dialog, "d.FIG"), false);
    EXPECT_EQ(ControlText(dialog, kFileNameField), "d.FIG");
    platform_test::ChooseListEntry(dialog, kFileList, IndexOf(dialog, "d.FIG"), true);
  });
  EXPECT_EQ(chosen.result, 1);
  EXPECT_EQ(chosen.name, "d.FIG");
  EXPECT_EQ(std::string(chosen.record.szPathName), PathOf("sub/d.FIG"));
}

TEST_F(FileDialogs, AnEmptyNameDisablesTheAcceptButtonInBothDialogs) {
  auto script = [](HWND dialog) {
    platform_test::SetControlText(dialog, kFileNameField, "");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
    platform_test::PressKey(GetDlgItem(dialog, kFileNameField), VK_RETURN);
    EXPECT_EQ(platform_test::BeepCount(), 1);  // Enter on the disabled default button
    platform_test::SetControlText(dialog, kFileNameField, "x");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
  };
  EXPECT_EQ(Open(script).result, 0);
  platform_test::Reset();
  EXPECT_EQ(Save("*.FIG", script).result, 0);
  EXPECT_FALSE(fs::exists(PathOf("x.FIG")));
}

// A name without extension gets the default one; the file exists when the dialog ends,
// created empty when it was new and left as it was when it could be written. Names that
// cannot be files beep.
TEST_F(FileDialogs, SaveTakesWritableNamesAndCreatesNewFilesEmpty) {
  struct Case {
    const char* typed;
    const char* chosen;  // nullptr: a beep, the dialog stays open
    const char* path;
    const char* content;
  };
  const Case cases[] = {
      {"NEW", "NEW.FIG", "NEW.FIG", ""},
      {"NEW.TXT", "NEW.TXT", "NEW.TXT", ""},
      {"MYSET.FIG", "MYSET.FIG", "MYSET.FIG", "x"},
      {"sub/d", "d.FIG", "sub/d.FIG", "x"},
      {"mein Satz ü", "mein Satz ü.FIG", "mein Satz ü.FIG", ""},
      {"nowhere/NEW", nullptr, "nowhere/NEW.FIG", nullptr},
      {"*.FIG", nullptr, "*.FIG", nullptr},  // a pattern, not a name
      {"sub/", nullptr, "sub/.FIG", nullptr},
      {"sub", "sub.FIG", "sub.FIG", ""},  // beside the directory of that name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string fieldAfter;
    const Chosen chosen = TypeIntoFresh(true, c.typed, &fieldAfter);
    if (c.chosen == nullptr) {
      ExpectRefused(chosen, c.typed, fieldAfter);
      EXPECT_FALSE(fs::exists(PathOf(c.path)));
    } else {
      EXPECT_EQ(chosen.result, 1);
      EXPECT_EQ(chosen.name, c.chosen);
      EXPECT_EQ(std::string(chosen.record.szPathName), PathOf(c.path));
      EXPECT_EQ(ReadFileBytes(PathOf(c.path)), c.content);
    }
  }
}

TEST_F(FileDialogs, SaveShowsTheInitialNameAndWhereItWillBeSaved) {
  const Chosen chosen = Save("SHAPES.FIG", [&](HWND dialog) {
    EXPECT_EQ(ControlText(dialog, kFileNameField), "SHAPES.FIG");
    EXPECT_EQ(ControlText(dialog, kFileDirectoryText), Here());
    platform_test::PressButton(dialog, IDOK);
  });
  EXPECT_EQ(chosen.result, 1);
  EXPECT_EQ(chosen.name, "SHAPES.FIG");
  EXPECT_EQ(std::string(chosen.record.szPathName), PathOf("SHAPES.FIG"));
  // The box only chooses: the file appears when the save itself goes ahead.
  EXPECT_FALSE(fs::exists(PathOf("SHAPES.FIG")));
}

// Both boxes open with the name field's whole text selected: what the player types replaces the
// pattern or the name.
TEST_F(FileDialogs, TypingReplacesTheNameTheBoxOpensWith) {
  for (const bool save : {false, true}) {
    SCOPED_TRACE(save ? "save" : "open");
    std::string field;
    auto script = [&field](HWND dialog) {
      HWND name = GetDlgItem(dialog, kFileNameField);
      for (const char c : std::string("NEW")) platform_test::TypeChar(name, c);
      field = ControlText(dialog, kFileNameField);
      platform_test::PressButton(dialog, IDCANCEL);
    };
    if (save)
      Save("SHAPES.FIG", script);
    else
      Open(script);
    EXPECT_EQ(field, "NEW");
  }
}

TEST_F(FileDialogs, CancelGivesZeroAndLeavesTheCallersRecordAlone) {
  OFSTRUCT record;
  OpenFile(PathOf("MYSET.FIG").c_str(), &record, OF_PARSE);
  std::string name = "kept";
  platform_test::QueueDialogScript([](HWND dialog) {
    TypeAndAccept("NOPE")(dialog);
    platform_test::PressButton(dialog, IDCANCEL);
  });
  EXPECT_EQ(ChooseFileToOpen(nullptr, "*.FIG", ".FIG", DDL_DIRECTORY, name, record), 0);
  platform_test::QueueDialogScript([](HWND dialog) {
    TypeAndAccept("nowhere/x")(dialog);
    platform_test::PressButton(dialog, IDCANCEL);
  });
  EXPECT_EQ(ChooseFileToSave(nullptr, "*.FIG", ".FIG", name, record), 0);
  EXPECT_EQ(std::string(record.szPathName), PathOf("MYSET.FIG"));
  EXPECT_EQ(name, "kept");
}

TEST(FindCharacters, FindCharAndFindLastCharStepOverWholeCharacters) {
  struct Case {
    const char* text;
    char c;
    int first;  // -1: none
    int last;
  };
  const Case cases[] = {
      {"a/b/c", '/', 1, 3},
      {"/abc", '/', 0, -1},  // the first character is never tested from the end
      {"abc", '/', -1, -1},
      {"", '/', -1, -1},
      {"ü.x.y", '.', 2, 4},  // ü takes two bytes
      {"/home/ü/x.FIG", '/', 0, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const char* first = FindChar(c.text, c.c);
    const char* last = FindLastChar(c.text, c.c);
    EXPECT_EQ(first == nullptr ? -1 : int(first - c.text), c.first);
    EXPECT_EQ(last == nullptr ? -1 : int(last - c.text), c.last);
  }
}

}  // namespace
}  // namespace editor_test
