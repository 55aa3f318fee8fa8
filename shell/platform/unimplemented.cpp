// Services of the layer that are not written yet. Each one says so and stops the program,
// so that nothing silently pretends to work. Functions move out of this file as they are
// implemented; the file goes away when it is empty.
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "shell/platform/platform.h"
#include "shell/platform/test_hooks.h"

namespace {
[[noreturn]] void NotYet(const char* name) {
  std::fprintf(stderr, "platform service not implemented yet: %s\n", name);
  std::abort();
}
}  // namespace


namespace platform_test {
}  // namespace platform_test
