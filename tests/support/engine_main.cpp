// Test main for the value suites: --engine=plain or --engine=fast picks the engine for the whole
// run, so CTest runs each of these suites once per engine against the same expectations.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/configuration.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--engine=plain") {
      quilix::SetEngine(quilix::Engine::kPlain);
    } else if (arg == "--engine=fast") {
      quilix::SetEngine(quilix::Engine::kFast);
    }
  }
  return RUN_ALL_TESTS();
}
