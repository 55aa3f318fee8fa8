// SPDX-License-Identifier: GPL-3.0-or-later
// The main routine of every test program: starts the layer headless, then runs the tests.
//
// TUMBIX_TEST_LANG=de_DE.UTF-8 (any locale's name) runs them in that language, with the
// catalogues the build compiled beside the program: for pictures of the windows in another
// language (scripts/screenshots.sh). Without it the tests see the English texts whatever the
// desktop's language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "os/translation.h"
#include "platform/test_hooks/test_hooks.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  platform_test::InitForTests(argc, argv);
  if (const char* language = std::getenv("TUMBIX_TEST_LANG")) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
    setenv("LANG", language, 1);
    StartTranslations(LocaleFolderOf(std::filesystem::path(argv[0]).parent_path().string()));
  }
  return RUN_ALL_TESTS();
}
