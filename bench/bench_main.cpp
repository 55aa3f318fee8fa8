// SPDX-License-Identifier: GPL-3.0-or-later
// The main routine of the benchmarks: starts the layer headless, as the tests do, then runs
// every benchmark of bench/.
#include <benchmark/benchmark.h>

#include "platform/test_hooks/test_hooks.h"

int main(int argc, char** argv) {
  platform_test::InitForTests(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
