// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/text_scanner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "figures/tests/scratch_files.h"
#include "tests/support/time_limit.h"

namespace {

// The scanner works on one open text that its functions share without a handle, so the tests open
// a text through Open, read it with free functions, and leave closing to TearDown. TearDown also
// runs after a failed assertion, and CloseText must accept that no text is open, as after
// MissingFileDoesNotOpen.
class TextScannerTest : public testing::Test {
 protected:
  void TearDown() override { CloseText(); }

  // Opens `text` as the scanner's text.
  void Open(const std::string& text) {
    // ASSERT_TRUE leaves only this helper, not the test that called it, so a test runs on after a
    // failed open.
    ASSERT_TRUE(OpenText(scratch.Write("text.txt", text).c_str()));
  }

  // The fixture is destroyed after TearDown, so the text is closed before its directory object
  // goes.
  ScratchDirectory scratch;
};

// Reads words until the text ends; the empty word at the end is not listed.
std::vector<std::string> AllWords() {
  std::vector<std::string> words;
  while (!AtTextEnd()) {
    std::string word = ReadWord();
    // Blanks or a comment behind the last word keep AtTextEnd false, although no word follows. For
    // "a\n" the second ReadWord gives "" and only then is the end reached. An empty word before
    // the end is still listed, so it makes a comparison fail.
    if (word.empty() && AtTextEnd()) break;
    words.push_back(word);
  }
  return words;
}

struct WordCase {
  // This becomes part of the test's name, so it must be unique and hold only characters that
  // GoogleTest accepts there.
  const char* name;
  // A std::string, because a text may hold a NUL byte; such a case must give the length
  // explicitly.
  std::string text;
  const char* add;     // separators added after opening
  const char* remove;  // separators removed after opening
  std::vector<std::string> words;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WordCase.
void PrintTo(const WordCase& c, std::ostream* out) { *out << c.name; }

class TextScannerWords : public TextScannerTest, public testing::WithParamInterface<WordCase> {};

TEST_P(TextScannerWords, GivesTheWordsOfTheText) {
  const WordCase& c = GetParam();
  Open(c.text);
  // The separators can be changed only after Open, because opening a text restores the default
  // set. Both loops run to the terminating NUL, so a case without changes gives "" and not a null
  // pointer.
  for (const char* p = c.add; *p != '\0'; ++p) AddSeparator(*p);
  for (const char* p = c.remove; *p != '\0'; ++p) RemoveSeparator(*p);
  EXPECT_EQ(AllWords(), c.words);
  // Reading on at the end must keep giving the empty word.
  EXPECT_STREQ(ReadWord(), "");
}

// A hash starts a comment only where a word would start: "a # b c" loses b and c, while "abc#def"
// stays whole. A backslash takes away the special meaning of the next character, and one with
// nothing behind it is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextScannerWords,
    testing::Values(
        WordCase{"DefaultSeparators", "a\tb c\r\nd", "", "", {"a", "b", "c", "d"}},
        WordCase{"CommentLine", "# comment\n42", "", "", {"42"}},
        WordCase{"CommentAfterWord", "a # b c\r\nd", "", "", {"a", "d"}},
        WordCase{"CommentsInARow", "#one\n#two\n  x", "", "", {"x"}},
        WordCase{"HashInsideWord", "abc#def", "", "", {"abc#def"}},
        WordCase{"EscapedHashStartsWord", "x \\#y", "", "", {"x", "#y"}},
        WordCase{"EscapedSpace", "a\\ b", "", "", {"a b"}},
        WordCase{"EscapedBackslash", "a\\\\b c", "", "", {"a\\b", "c"}},
        WordCase{"BackslashAtEnd", "ab\\", "", "", {"ab"}},
        WordCase{"NulEndsText", std::string("a b\0c d", 7), "", "", {"a", "b"}},
        WordCase{"CommaSeparated", "Tom Smith,3", ",", " ", {"Tom Smith", "3"}},
        WordCase{"EscapedCommaStartsWord", "x,\\,y", ",", " ", {"x", ",y"}},
        WordCase{"HashAndBackslashNeverSeparators", "a#b\\\\c", "#\\", "", {"a#b\\c"}},
        WordCase{"Utf8Word", "gr\xC3\xBCn blau", "", "", {"gr\xC3\xBCn", "blau"}},
        // Stray continuation bytes behind a separator or an escape are not taken along.
        WordCase{
            "StrayByteAfterSeparator", "a \xBE\xBEz\n\xBEy", "", "", {"a", "\xBE\xBEz", "\xBEy"}},
        WordCase{"StrayByteAfterEscape", "a\\#\xBE", "", "", {"a#\xBE"}},
        // A byte-order mark that an editor put before the text is no part of its first word.
        WordCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBF#c\nx y", "", "", {"x", "y"}},
        WordCase{"ByteOrderMarkOnlyAtTheStart", "a \xEF\xBB\xBF", "", "", {"a", "\xEF\xBB\xBF"}}),
    [](const testing::TestParamInfo<WordCase>& test) { return std::string(test.param.name); });

// The 45 bytes beyond the limit are skipped and do not come back as a word of their own, so the
// next read gives "next".
TEST_F(TextScannerTest, OverLongWordKeepsItsFirst255Bytes) {
  Open(std::string(300, 'a') + " next");
  EXPECT_EQ(ReadWord(), std::string(255, 'a'));
  EXPECT_STREQ(ReadWord(), "next");
}

TEST_F(TextScannerTest, OverLongWordIsNotCutInsideACharacter) {
  // 254 bytes, then a two-byte character that does not fit any more.
  Open(std::string(254, 'a') + "\xC3\xBC" + "b z");
  // The two-byte character would make 256 bytes, so it is dropped whole. The "b" behind it would
  // fit into the one byte left, but once a word is cut the rest of it is skipped up to the
  // separator.
  EXPECT_EQ(ReadWord(), std::string(254, 'a'));
  EXPECT_STREQ(ReadWord(), "z");
}

struct NumberCase {
  const char* text;
  DWORD value;
  bool isNumber;
};

void PrintTo(const NumberCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class TextScannerNumbers : public TextScannerTest,
                           public testing::WithParamInterface<NumberCase> {};

TEST_P(TextScannerNumbers, ReadsDecimalAndHexadecimal) {
  const NumberCase& c = GetParam();
  Open(c.text);
  // Starting from the opposite of the expected answer makes the test fail if ReadNumber leaves the
  // flag unwritten.
  bool isNumber = !c.isNumber;
  EXPECT_EQ(ReadNumber(&isNumber), c.value);
  EXPECT_EQ(isNumber, c.isNumber);
}

// ReadNumber keeps the low 32 bits: 4294967297 is 2^32 + 1 and gives 1, still as a number. An
// empty word and a bare "0x" count as the number 0. Hexadecimal digits need the prefix, and a bad
// character makes the whole word no number, so "12a" gives 0 and not 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextScannerNumbers,
    testing::Values(NumberCase{"0x1f", 31, true}, NumberCase{"0X1F", 31, true},
                    NumberCase{"31", 31, true}, NumberCase{"0xFFFFFFFF", 0xFFFFFFFF, true},
                    NumberCase{"4294967296", 0, true}, NumberCase{"4294967297", 1, true},
                    NumberCase{"0x", 0, true}, NumberCase{"", 0, true}, NumberCase{"1F", 0, false},
                    NumberCase{"-5", 0, false}, NumberCase{"0xG", 0, false},
                    NumberCase{"12a", 0, false}, NumberCase{"0x0C0c0000", 0x0C0C0000, true}));

// A number bounded by its field: what is larger, also beyond the 32 bits that ReadNumber keeps,
// is told apart from what is no number at all.
struct BoundedCase {
  const char* text;
  // The largest value that still fits; 65535 passes a maximum of 65535.
  DWORD maximum;
  NumberRead result;
  DWORD value;
};

void PrintTo(const BoundedCase& c, std::ostream* out) {
  *out << '"' << c.text << "\" up to " << c.maximum;
}

class TextScannerBoundedNumbers : public TextScannerTest,
                                  public testing::WithParamInterface<BoundedCase> {};

TEST_P(TextScannerBoundedNumbers, TellsANumberTooLargeFromNoNumber) {
  const BoundedCase& c = GetParam();
  Open(c.text);
  // No case expects 12345, so this shows that ReadNumberUpTo also writes its result, 0, when it
  // refuses the word.
  DWORD value = 12345;
  EXPECT_EQ(ReadNumberUpTo(c.maximum, &value), c.result);
  EXPECT_EQ(value, c.value);
}

// 4294967297 would pass as 1 if only its low 32 bits were compared with the maximum. With
// 0xFFFFFFFF as the maximum no DWORD can exceed it, so the overflow itself has to be noticed while
// the digits are read.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextScannerBoundedNumbers,
    testing::Values(BoundedCase{"65535", 65535, NumberRead::kFits, 65535},
                    BoundedCase{"0xFFFF", 65535, NumberRead::kFits, 65535},
                    BoundedCase{"65536", 65535, NumberRead::kTooLarge, 0},
                    BoundedCase{"70000", 65535, NumberRead::kTooLarge, 0},
                    BoundedCase{"4294967297", 65535, NumberRead::kTooLarge, 0},
                    BoundedCase{"4294967296", 0xFFFFFFFF, NumberRead::kTooLarge, 0},
                    BoundedCase{"0x100000000", 0xFFFFFFFF, NumberRead::kTooLarge, 0},
                    BoundedCase{"99999999999999999999999", 255, NumberRead::kTooLarge, 0},
                    BoundedCase{"0xFFFFFFFF", 0xFFFFFFFF, NumberRead::kFits, 0xFFFFFFFF},
                    BoundedCase{"256", 255, NumberRead::kTooLarge, 0},
                    BoundedCase{"", 255, NumberRead::kFits, 0},
                    BoundedCase{"-1", 255, NumberRead::kNotANumber, 0},
                    BoundedCase{"9x", 255, NumberRead::kNotANumber, 0}));

// A NUL byte ends the text early; a reader that must not lose what follows it asks where it is.
TEST_F(TextScannerTest, TellsTheLineOfANulByteThatEndsTheTextEarly) {
  // The length 9 is needed, because a string made from the bare literal would stop at the NUL.
  Open(std::string("a\nb\nc\0d\ne", 9));
  EXPECT_EQ(NulByteLine(), 3u);
  EXPECT_EQ(AllWords(), (std::vector<std::string>{"a", "b", "c"}));
  CloseText();
  Open("a\nb\n");
  // Lines count from 1, which leaves 0 free to mean that there is no NUL byte.
  EXPECT_EQ(NulByteLine(), 0u);
  CloseText();
  Open(std::string("\0", 1));
  EXPECT_EQ(NulByteLine(), 1u);
}

// Line and column are compared together, so that a failure prints the whole position.
struct Place {
  DWORD line;
  DWORD column;
};

Place Here() { return {TextLine(), TextColumn()}; }

bool operator==(Place a, Place b) { return a.line == b.line && a.column == b.column; }

void PrintTo(Place p, std::ostream* out) { *out << "line " << p.line << " column " << p.column; }

TEST_F(TextScannerTest, CountsLinesAndColumns) {
  Open("ab\ncd");
  EXPECT_EQ(Here(), (Place{1, 1}));
  ReadWord();
  EXPECT_EQ(Here(), (Place{1, 3}));
  SkipBlanks();
  EXPECT_EQ(Here(), (Place{2, 1}));
  ReadWord();
  EXPECT_EQ(Here(), (Place{2, 3}));
  EXPECT_TRUE(AtTextEnd());
}

TEST_F(TextScannerTest, LineFeedAtTheEndStartsNoLine) {
  Open("ab\n");
  ReadWord();
  SkipBlanks();
  EXPECT_TRUE(AtTextEnd());
  EXPECT_EQ(Here(), (Place{1, 4}));
}

TEST_F(TextScannerTest, CommentEndsAtCarriageReturn) {
  Open("#c\r\nx y");
  EXPECT_STREQ(ReadWord(), "x");
  EXPECT_EQ(Here(), (Place{2, 2}));
}

TEST_F(TextScannerTest, TabsAndCharactersCountOneColumnEach) {
  Open("\t\xC3\xBC\xC3\xBC x");
  ReadWord();
  // The tab and the two characters fill columns 1 to 3. Counting bytes would give column 6.
  EXPECT_EQ(Here(), (Place{1, 4}));
}

TEST_F(TextScannerTest, EmptyFileIsAtItsEndAtOnce) {
  Open("");
  EXPECT_TRUE(AtTextEnd());
  EXPECT_STREQ(ReadWord(), "");
}

TEST_F(TextScannerTest, MissingFileDoesNotOpen) {
  EXPECT_FALSE(OpenText((scratch.path() / "missing.txt").c_str()));
  // After a failed open the scanner reports the end, so a loop that reads until AtTextEnd does
  // nothing.
  EXPECT_TRUE(AtTextEnd());
}

TEST_F(TextScannerTest, FilesUpTo16MiBAreReadWhole) {
  const std::string path = scratch.Write("big.txt", "");
  std::filesystem::resize_file(path, kMaxTextSize - 3);
  // Three bytes appended to kMaxTextSize - 3 give exactly the largest size allowed. The temporary
  // stream closes at the end of this statement, so the bytes are in the file before it is opened.
  std::ofstream(path, std::ios::binary | std::ios::app) << " x\n";
  ASSERT_TRUE(OpenText(path.c_str()));
  // The file is all NUL bytes up to its end, so the text ends at once.
  EXPECT_TRUE(AtTextEnd());
  CloseText();
  std::filesystem::resize_file(path, kMaxTextSize + 1);
  EXPECT_FALSE(OpenText(path.c_str()));
}

// What cannot be read is refused at once, with the reason: a FIFO that no one writes would
// block for ever, and a file of 4 GiB + 2937 bytes must not pass for one of 2937 (it begins
// with a good text). Each case runs in a child with a time limit, so a hang fails clearly.
TEST_F(TextScannerTest, WhatCannotBeReadIsRefusedAtOnceWithTheReason) {
  const std::string fifo = (scratch.path() / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = scratch.Write("huge.fig", "1 0x1 0x1 0x1 0x1 5 5 5 5 REDBLOCK LAST\n");
  // The low 32 bits of this size are 2937, so a size kept in 32 bits would look harmless.
  std::filesystem::resize_file(huge, (std::uintmax_t(4) << 30) + 2937);
  const std::string small = scratch.Write("small.fig", "x");
  struct Case {
    std::string path;
    // The expected TextOpenError: 0 when the file opens, else an errno value or the scanner's own
    // OF_ERR_NOTREGULAR.
    int reason;
  };
  const Case cases[] = {
      {small, 0},
      {(scratch.path() / "missing.fig").string(), ENOENT},
      {fifo, OF_ERR_NOTREGULAR},
      {scratch.path().string(), EISDIR},
      {"/dev/zero", OF_ERR_NOTREGULAR},
      {huge, EFBIG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The child can hand back only its exit code, so the comparison is made there and comes out as
    // 0 or 1.
    auto code = ExitCodeWithin(kHangLimit, [&] {
      const bool opened = OpenText(c.path.c_str());
      // The text is closed before the reason is read, so TextOpenError must keep its value across
      // CloseText.
      CloseText();
      return opened == (c.reason == 0) && TextOpenError() == c.reason ? 0 : 1;
    });
    // No value means that the child did not finish in time; the test must stop here, because the
    // next line reads the value.
    ASSERT_TRUE(code.has_value()) << "OpenText hangs";
    EXPECT_EQ(*code, 0);
  }
}

TEST_F(TextScannerTest, LargeTextIsReadToItsEnd) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += std::to_string(i) + "\n";
  Open(text);
  bool isNumber = false;
  DWORD last = 0;
  while (!AtTextEnd()) {
    last = ReadNumber(&isNumber);
    // Without this the last line feed would keep AtTextEnd false, and one more ReadNumber would
    // take the empty word as 0 and overwrite the last number.
    SkipBlanks();
  }
  EXPECT_EQ(last, 99999u);
  // The last line holds "99999" and a line feed, six columns, so the end is at column 7.
  EXPECT_EQ(Here(), (Place{100000, 7}));
}

TEST_F(TextScannerTest, HashAndBackslashCannotBecomeSeparators) {
  Open("a#b a\\\\b");
  AddSeparator('#');
  AddSeparator('\\');
  // If the hash had become a separator this would be "a", and likewise the next word if the
  // backslash had.
  EXPECT_STREQ(ReadWord(), "a#b");
  EXPECT_STREQ(ReadWord(), "a\\b");
}

TEST_F(TextScannerTest, ReopeningRestoresTheDefaultSeparators) {
  Open("a,b c");
  AddSeparator(',');
  RemoveSeparator(' ');
  EXPECT_STREQ(ReadWord(), "a");
  CloseText();
  Open("a,b c");
  EXPECT_STREQ(ReadWord(), "a,b");
}

struct EscapeCase {
  const char* name;
  std::string text;
  // Unlike in WordCase, a null pointer is allowed here and in remove; the default separators then
  // apply.
  const char* add;
  const char* remove;
  std::string escaped;
};

void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.name; }

class TextScannerEscapes : public testing::TestWithParam<EscapeCase> {};

TEST_P(TextScannerEscapes, EscapesWhatWouldEndOrStartAWord) {
  const EscapeCase& c = GetParam();
  EXPECT_EQ(EscapeWord(c.text.c_str(), c.add, c.remove), c.escaped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextScannerEscapes,
    testing::Values(EscapeCase{"HighscoreSeparators", "a,b #c\\d", ",", " ", "a\\,b \\#c\\\\d"},
                    EscapeCase{"DefaultSeparators", "a b\tc#", nullptr, nullptr, "a\\ b\\\tc\\#"},
                    EscapeCase{"PlainTextUnchanged", "REDBLOCK", nullptr, nullptr, "REDBLOCK"},
                    EscapeCase{"LongTextCutAt254", std::string(300, 'a'), nullptr, nullptr,
                               std::string(254, 'a')},
                    EscapeCase{"EscapeKeptWhole", std::string(253, 'a') + "  ", nullptr, nullptr,
                               std::string(253, 'a') + "\\ "}),
    [](const testing::TestParamInfo<EscapeCase>& test) { return std::string(test.param.name); });

TEST_F(TextScannerTest, EscapedWordsReadBackAsTheSameWords) {
  const std::vector<std::string> texts = {"a b",       "#x",    "back\\slash",
                                          "tab\there", "end\\", std::string(255, ' ')};
  std::string file;
  // EscapeName must not shorten its text: the 255 spaces become 510 bytes in the file. ReadWord's
  // limit counts the bytes after unescaping, so they come back as one word. The backslash ending
  // "end\" must be escaped too, or it would take the line feed into the word.
  for (const std::string& text : texts) file += EscapeName(text.c_str()) + "\n";
  Open(file);
  EXPECT_EQ(AllWords(), texts);
}

// EscapeWord sets the separators that the open text is read with, not just those for its own
// result. After the call the comma separates and the space does not, so the second word is "b c".
TEST_F(TextScannerTest, EscapeWordChangesTheSeparatorSetItLeaves) {
  Open("a,b c");
  EscapeWord("x", ",", " ");
  EXPECT_STREQ(ReadWord(), "a");
  EXPECT_STREQ(ReadWord(), "b c");
}

}  // namespace
