// SPDX-License-Identifier: GPL-3.0-or-later
// The main routine of every test program: starts the layer headless, then runs the tests.
#include <gtest/gtest.h>

#include "platform/test_hooks/test_hooks.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  platform_test::InitForTests(argc, argv);
  return RUN_ALL_TESTS();
}
