// Text helpers, the string table, and the rule that only the layer includes Qt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "shell/platform/platform.h"

namespace {

// An include of a Qt header: <QWidget>, "QtCore/qglobal.h", <QtWidgets/QMenu>.
const std::regex& QtInclude() {
  // The name must be Q followed by letters alone, or a folder starting with Qt, a slash and a
  // file. For "QtCore/qglobal.h" the first form stops at the slash, where it needs a closing mark,
  // and the second form matches. Case counts, which keeps <queue> out. Being static, the pattern
  // is compiled once and not for every line scanned.
  static const std::regex pattern(R"(^\s*#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/[^>"]*)[>"])");
  return pattern;
}

TEST(TextTest, AnsiNextAndPrevStepOverWholeCharacters) {
  // The characters start at offsets 0, 1, 3 and 6, and the terminating zero is at 7; the steps
  // below must land on exactly these.
  const char* text = "a\xC3\xA4\xE2\x82\xAC!";  // a, a-umlaut (2 bytes), euro sign (3 bytes), !
  const char* p = AnsiNext(text);
  EXPECT_EQ(p, text + 1);
  p = AnsiNext(p);
  EXPECT_EQ(p, text + 3);
  p = AnsiNext(p);
  EXPECT_EQ(p, text + 6);
  EXPECT_EQ(AnsiNext(text + 7), text + 7);  // stays on the end
  EXPECT_EQ(AnsiPrev(text, text + 6), text + 3);
  EXPECT_EQ(AnsiPrev(text, text + 3), text + 1);
  // At the start of the text there is nothing before it, so the pointer stays put.
  EXPECT_EQ(AnsiPrev(text, text), text);
}

TEST(TextTest, StringCopiesAndLengths) {
  char buffer[32];
  lstrcpy(buffer, "Tum");
  lstrcat(buffer, "bix");
  EXPECT_STREQ(buffer, "Tumbix");
  EXPECT_EQ(lstrlen(buffer), 6);
  // A null pointer counts as an empty text.
  EXPECT_EQ(lstrlen(nullptr), 0);
  char converted[32];
  OemToAnsi("Hall of Fame", converted);
  EXPECT_STREQ(converted, "Hall of Fame");
}

TEST(TextTest, LoadStringCopiesWithinTheBufferAndTheLatestEntryWins) {
  RegisterResources(ResourceTables{{{9001, "Too many clocks or timers!"}}, {}, {}, {}, {}, {}});
  RegisterResources(ResourceTables{{{9002, "Gr\xC3\xBC\xC3\x9F"}}, {}, {}, {}, {}, {}});
  char buffer[64];
  EXPECT_EQ(LoadString(ProgramInstance(), 9001, buffer, sizeof buffer), 26);
  EXPECT_STREQ(buffer, "Too many clocks or timers!");
  // A buffer of 4 holds 3 characters and the terminating zero; the result counts the characters
  // copied, without the zero.
  EXPECT_EQ(LoadString(ProgramInstance(), 9001, buffer, 4), 3);
  EXPECT_STREQ(buffer, "Too");
  // After "Gr" one byte is left before the zero, but the next character takes two, so the copy
  // stops at 2.
  EXPECT_EQ(LoadString(ProgramInstance(), 9002, buffer, 4), 2);  // no half character
  EXPECT_STREQ(buffer, "Gr");
  // An unknown number gives 0 and empties the buffer, so the text of the previous call does not
  // linger.
  EXPECT_EQ(LoadString(ProgramInstance(), 9999, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  RegisterResources(ResourceTables{{{9001, "Again"}}, {}, {}, {}, {}, {}});
  LoadString(ProgramInstance(), 9001, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "Again");
}

// Only the layer in shell/platform/ may include Qt; everything else sees the layer's headers.
TEST(SourceTreeTest, NoFileOutsideThePlatformLayerIncludesQt) {
  namespace fs = std::filesystem;
  const fs::path root = TUMBIX_SOURCE_DIR;
  const fs::path layer = root / "shell" / "platform";
  std::vector<std::string> offenders;
  int scanned = 0;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& path = it->path();
    std::string name = path.filename().string();
    // Hidden folders and build folders are not entered, since generated sources there may include
    // Qt.
    if (it->is_directory() && (name.starts_with(".") || name.starts_with("build"))) {
      it.disable_recursion_pending();
      continue;
    }
    std::string ext = path.extension().string();
    if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc")) continue;
    ++scanned;
    // The paths are compared part by part, not as text: the file lies in the layer when all parts
    // of the layer's path are matched. A file directly in shell/ already differs at "platform".
    bool inLayer = std::mismatch(layer.begin(), layer.end(), path.begin()).first == layer.end();
    // Headers lying directly in the layer's folder are scanned too, because an include of Qt there
    // would reach everyone who includes them. The layer's sources and its subfolders are skipped.
    bool layerHeader = inLayer && path.parent_path() == layer && ext != ".cpp";
    if (inLayer && !layerHeader) continue;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
      if (std::regex_search(line, QtInclude())) offenders.push_back(path.string() + ": " + line);
    }
  }
  // Files are counted before the layer's own are skipped, so this number covers the whole tree.
  EXPECT_GT(scanned, 20);  // the scan really looked at the tree
  EXPECT_TRUE(offenders.empty()) << testing::PrintToString(offenders);
}

TEST(SourceTreeTest, QtIncludePatternCatchesTheUsualForms) {
  for (const char* line : {"#include <QWidget>", "  #  include \"QtCore/qglobal.h\"", "#include <QtWidgets/QMenu>"})
    EXPECT_TRUE(std::regex_search(std::string(line), QtInclude())) << line;
  // These fail for different reasons: a small q, text before the #, and a small q between quotes.
  for (const char* line : {"#include <queue>", "// #include <QWidget> in a comment", "#include \"quit.h\""})
    EXPECT_FALSE(std::regex_search(std::string(line), QtInclude())) << line;
}

}  // namespace
