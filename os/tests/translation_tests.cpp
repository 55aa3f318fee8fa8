// SPDX-License-Identifier: GPL-3.0-or-later
// The player's language as the locale chooses it, with the catalogues the build compiled beside
// the program: German, French and Spanish texts where a catalogue has them, and the English text
// itself, byte for byte, everywhere else.
#include "os/translation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// The locale variables of one case; nullptr leaves a variable unset.
struct LocaleCase {
  const char* language;
  const char* lcAll;
  const char* lang;
  const char* thatsIt;  // what "That's it!" becomes
};

class TranslationTest : public testing::TestWithParam<LocaleCase> {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < std::size(kNames); ++i) Set(kNames[i], saved_[i]);
  }
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  static void Set(const char* name, const char* value) {
    Set(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
  }
  static std::string Catalogues() {
    return LocaleFolderOf(std::filesystem::path(TUMBIX_PROGRAM).parent_path().string());
  }

  static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_P(TranslationTest, TheLocaleChoosesTheLanguage) {
  const LocaleCase& c = GetParam();
  Set("LANGUAGE", c.language);
  Set("LC_ALL", c.lcAll);
  Set("LC_MESSAGES", nullptr);
  Set("LANG", c.lang);
  StartTranslations(Catalogues());
  EXPECT_STREQ(Translate("That's it!"), c.thatsIt);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, TranslationTest,
    testing::Values(
        // A German desktop, whether or not the machine has generated its locale.
        LocaleCase{nullptr, nullptr, "de_DE.UTF-8", "Das war's!"},
        LocaleCase{nullptr, nullptr, "de_AT.UTF-8", "Das war's!"},
        LocaleCase{"fr", "C.UTF-8", nullptr, "C'est fini\u00a0!"},
        LocaleCase{"es:de", nullptr, "C.UTF-8", "¡Se acabó!"},
        // LANGUAGE=C, the C locale and a language without a catalogue keep the English text.
        LocaleCase{"C", nullptr, "de_DE.UTF-8", "That's it!"},
        LocaleCase{nullptr, nullptr, "C.UTF-8", "That's it!"},
        LocaleCase{nullptr, nullptr, nullptr, "That's it!"},
        LocaleCase{nullptr, nullptr, "sv_SE.UTF-8", "That's it!"}));

TEST(Translation, EnglishTextsComeBackAsTheyAreAndEmptyOnesStayEmpty) {
  const char* english = "A text that no catalogue has";
  EXPECT_EQ(Translate(english), english);
  EXPECT_EQ(Translate(nullptr), nullptr);
  EXPECT_STREQ(Translate(""), "");
}

TEST(Translation, PluralsFollowTheCount) {
  setenv("LANGUAGE", "C", 1);
  EXPECT_STREQ(TranslatePlural("%u figure", "%u figures", 1), "%u figure");
  EXPECT_STREQ(TranslatePlural("%u figure", "%u figures", 2), "%u figures");
  unsetenv("LANGUAGE");
}

TEST(Translation, TheCataloguesLieBesideTheProgramOrInShareLocale) {
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("tumbix-locale-" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch / "games");
  EXPECT_EQ(LocaleFolderOf((scratch / "games").string()),
            (scratch / "games/../share/locale").string());
  std::filesystem::create_directories(scratch / "games/locale");
  EXPECT_EQ(LocaleFolderOf((scratch / "games/").string()), (scratch / "games/locale").string());
  std::filesystem::remove_all(scratch);
}

}  // namespace
