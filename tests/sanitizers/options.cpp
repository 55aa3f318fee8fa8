// SPDX-License-Identifier: GPL-3.0-or-later
// The options of the sanitizers, built into every program of a sanitized build (TUMBIX_SANITIZE):
// the sanitizer runtimes ask for them at start, before any environment variable, so a test
// program, the game and the fuzz targets run the same whoever starts them. Variables such as
// ASAN_OPTIONS still add to them or override them.

// Leaks are looked for at exit; the order in which globals are set up is checked.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=1:check_initialization_order=1:strict_init_order=1";
}

// Only the leaks of system libraries listed in the suppression file are passed over.
extern "C" const char* __lsan_default_options() {
  return "suppressions=" TUMBIX_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

// Undefined behaviour is reported with where it happened, and ends the program.
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
