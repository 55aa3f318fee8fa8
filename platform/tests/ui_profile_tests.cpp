// SPDX-License-Identifier: GPL-3.0-or-later
// Settings files and the system's international settings.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/locale_dates.h"
#include "platform/platform.h"

namespace {

// Checks reading and writing of settings files, and the date order and separator taken from a
// locale. The read tests share a fixture that writes one untidy file before each test, reads
// values through a helper and deletes the file afterwards. The write tests take a file's text
// before and after as parameters and compare the whole result byte for byte. File names carry the
// process id, so test processes running side by side do not overwrite each other's files.
class IniFile : public testing::Test {
 protected:
  void SetUp() override {
    path_ = std::filesystem::temp_directory_path() /
            ("ui_profile_" + std::to_string(::getpid()) + ".ini");
    std::ofstream out(path_, std::ios::binary);
    // The expected values below depend on these lines: a byte order mark and a comment before the
    // first section, spaces around a key and its value, quotes, an empty value, a line without an
    // equals sign, a repeated key and a repeated section.
    out << "\xEF\xBB\xBF; settings written by hand\r\n"
           "[Other]\r\n"
           "figures=other.fig\r\n"
           "[TUMBIX]\r\n"
           "  Figures =  shapes.fig  \r\n"
           "levels=\"off\"\r\n"
           "shadow=\r\n"
           "broken line without equals\r\n"
           "figures=second.fig\r\n"
           "[tumbix]\r\n"
           "late=from a second section of the same name\r\n";
  }
  void TearDown() override { std::filesystem::remove(path_); }

  std::string Read(const char* section, const char* key, const char* fallback, int size = 256) {
    // The buffer starts with text, so a call that returns 0 without writing anything fails the
    // count check. `size` must not exceed 256, the buffer's real length.
    char buffer[256] = "untouched";
    int count = GetPrivateProfileString(section, key, fallback, buffer, size, path_.c_str());
    EXPECT_EQ(count, static_cast<int>(std::string(buffer).size()));
    return buffer;
  }

  std::string path_;
};

TEST_F(IniFile, SectionsAndKeysAreFoundWithoutRegardToCase) {
  // Two lines of the section set this key, "  Figures =  shapes.fig  " and "figures=second.fig":
  // the first one wins, with its spaces trimmed.
  EXPECT_EQ(Read("tumbix", "FIGURES", "tumbix.fig"), "shapes.fig");
  EXPECT_EQ(Read("Tumbix", "figures", "tumbix.fig"), "shapes.fig");
  EXPECT_EQ(Read("other", "Figures", ""), "other.fig");
}

TEST_F(IniFile, QuotesAreDroppedAndAnEmptyValueStaysEmpty) {
  EXPECT_EQ(Read("tumbix", "levels", "on"), "off");
  // A key that is present without a value gives the empty string, not the default "on".
  EXPECT_EQ(Read("tumbix", "shadow", "on"), "");
}

TEST_F(IniFile, MissingKeySectionOrFileGivesTheDefault) {
  EXPECT_EQ(Read("tumbix", "speed", "fast"), "fast");
  EXPECT_EQ(Read("nowhere", "figures", "tumbix.fig"), "tumbix.fig");
  // The first section of a name is the one that counts.
  EXPECT_EQ(Read("tumbix", "late", "none"), "none");
  char buffer[32] = "";
  // A default is counted like a value: "tumbix.fig" has 10 characters, without the terminating
  // NUL.
  EXPECT_EQ(GetPrivateProfileString("tumbix", "figures", "tumbix.fig", buffer, sizeof buffer,
                                    "/nonexistent/dir/tumbix.ini"),
            10);
  EXPECT_STREQ(buffer, "tumbix.fig");
}

TEST_F(IniFile, TheBufferSizeCutsTheValue) {
  // The size includes the terminating NUL: 6 leaves room for the five characters "shape", and 1
  // leaves room for none.
  EXPECT_EQ(Read("tumbix", "figures", "", 6), "shape");
  EXPECT_EQ(Read("tumbix", "figures", "", 1), "");
}

TEST(IniBareName, IsLookedUpInTheUsersConfigurationDirectory) {
  auto dir = std::filesystem::temp_directory_path() / ("ui_config_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "bare.ini") << "[s]\nk=v\n";
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // The value is copied because setenv may invalidate the pointer that getenv gave. Afterwards
  // `old` is only tested for null, which tells an unset variable from an empty one.
  std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  char buffer[8] = "";
  GetPrivateProfileString("S", "K", "d", buffer, sizeof buffer, "bare.ini");
  if (old)
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  std::filesystem::remove_all(dir);
  EXPECT_STREQ(buffer, "v");
}

struct LocaleCase {
  const char* locale;
  // 0 is month first, 1 day first and 2 year first, as in en_US, de_DE and sv_SE.
  int order;
  const char* separator;
};

class LocaleDates : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleDates, OrderAndSeparatorComeFromTheShortDateFormat) {
  DateSettings settings = DateSettingsOfLocale(GetParam().locale);
  EXPECT_EQ(settings.order, GetParam().order);
  EXPECT_EQ(settings.separator, GetParam().separator);
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleDates,
                         testing::Values(LocaleCase{"en_US", 0, "/"}, LocaleCase{"de_DE", 1, "."},
                                         LocaleCase{"en_GB", 1, "/"}, LocaleCase{"nl_NL", 1, "-"},
                                         LocaleCase{"sv_SE", 2, "-"}, LocaleCase{"ja_JP", 2, "/"},
                                         LocaleCase{"hu_HU", 2, "."}, LocaleCase{"C", 0, "/"}));

TEST(SystemSettings, IntlAnswersTheUsersLocaleAndOtherKeysTheDefault) {
  DateSettings user = DateSettingsOfLocale("");
  // The default 7 is not one of the orders 0 to 2, so it cannot pass for the locale's answer.
  EXPECT_EQ(GetProfileInt("intl", "iDate", 7), static_cast<UINT>(user.order));
  EXPECT_EQ(GetProfileInt("INTL", "IDATE", 7), static_cast<UINT>(user.order));
  // Holds one character and the NUL, so the comparison below needs a separator of a single
  // character.
  char separator[2] = "x";
  EXPECT_EQ(GetProfileString("intl", "sDate", "/", separator, sizeof separator), 1);
  EXPECT_EQ(std::string(separator), user.separator);
  EXPECT_EQ(GetProfileInt("intl", "iCountry", 42), 42u);
  EXPECT_EQ(GetProfileInt("windows", "iDate", 3), 3u);
  char other[16] = "";
  GetProfileString("intl", "sTime", "none", other, sizeof other);
  EXPECT_STREQ(other, "none");
}

// A NUL byte in a hand-edited file ends the value: the count given is the length of the text.
TEST(IniValues, ValueEndsAtANulByte) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("ui_profile_nul_" + std::to_string(::getpid()) + ".ini");
  // The length is given because a plain literal would end at its first NUL. It is 9 bytes for the
  // section line, 12 up to and including \4, 3 NULs and 3 for the rest: 27. The text has to change
  // together with this number.
  std::ofstream(path, std::ios::binary) << std::string("[tumbix]\nfigures=a.f\4\0\0\0ig\n", 27);
  char buffer[64];
  EXPECT_EQ(GetPrivateProfileString("tumbix", "figures", "d", buffer, sizeof buffer, path.c_str()),
            4);
  EXPECT_STREQ(buffer, "a.f\4");
  std::filesystem::remove(path);
}

}  // namespace

namespace {

// Each case: the file before (nullptr: no file), the key of section "tumbix" set to "J", and
// the file after.
struct WriteCase {
  const char* name;
  const char* before;
  const char* key;
  const char* after;
};

// GoogleTest finds this through the argument's namespace and prints the case's name instead of the
// struct's bytes.
void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class IniWrite : public testing::TestWithParam<WriteCase> {
 protected:
  void TearDown() override { std::filesystem::remove(path_); }
  std::string path_ = (std::filesystem::temp_directory_path() /
                       ("ui_profile_write_" + std::to_string(::getpid()) + ".ini"))
                          .string();
};

TEST_P(IniWrite, ChangesOnlyTheKeysLineAsAHandEditWould) {
  const WriteCase& c = GetParam();
  // The case without a "before" text needs the path to be free.
  std::filesystem::remove(path_);
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // call below reads it.
  if (c.before != nullptr) std::ofstream(path_, std::ios::binary) << c.before;
  ASSERT_TRUE(WritePrivateProfileString("tumbix", c.key, "J", path_.c_str()));
  std::ifstream in(path_, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(text, c.after);
  char buffer[16];
  GetPrivateProfileString("tumbix", c.key, "", buffer, sizeof buffer, path_.c_str());
  EXPECT_STREQ(buffer, "J");
}

// A replaced line takes the caller's spelling and loses its spaces: "  KeyLeft = A " becomes
// "keyleft=J". A new key goes after the section's last setting, ahead of comments and blank lines
// that follow. A file whose last line has no line end gets one before a section is appended.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniWrite,
    testing::Values(WriteCase{"NoFileGetsTheSection", nullptr, "keyleft", "[tumbix]\nkeyleft=J\n"},
                    WriteCase{"TheKeysLineInAnyCaseIsReplaced",
                              "[Tumbix]\nzoom=2\n  KeyLeft = A \nshadow=on\n", "keyleft",
                              "[Tumbix]\nzoom=2\nkeyleft=J\nshadow=on\n"},
                    WriteCase{"ACommentedKeyStaysAndTheKeyFollowsTheLastSetting",
                              "[tumbix]\nzoom=2\n;keyleft=Left\n\n[other]\nkeyleft=Q\n", "keyleft",
                              "[tumbix]\nzoom=2\nkeyleft=J\n;keyleft=Left\n\n[other]\nkeyleft=Q\n"},
                    WriteCase{"AnotherSectionsKeyIsLeftAlone", "[other]\nkeyleft=Q", "keyleft",
                              "[other]\nkeyleft=Q\n[tumbix]\nkeyleft=J\n"},
                    WriteCase{"OnlyTheFirstSectionOfTheName",
                              "[tumbix]\na=1\n[tumbix]\nkeydrop=Q\n", "keydrop",
                              "[tumbix]\na=1\nkeydrop=J\n[tumbix]\nkeydrop=Q\n"},
                    WriteCase{"CarriageReturnsAreKept", "[tumbix]\r\nkeydrop=Q\r\nzoom=1\r\n",
                              "keydrop", "[tumbix]\r\nkeydrop=J\r\nzoom=1\r\n"}),
    [](const testing::TestParamInfo<WriteCase>& test) { return std::string(test.param.name); });

TEST(IniWriteFailure, AFolderThatIsNotThereIsReportedAndNothingIsMade) {
  const std::string path = "/nonexistent-tumbix-folder/tumbix.ini";
  // Successful calls do not reset errno, so an older error would otherwise satisfy the check
  // below.
  errno = 0;
  EXPECT_FALSE(WritePrivateProfileString("tumbix", "keyleft", "J", path.c_str()));
  EXPECT_NE(errno, 0);
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
