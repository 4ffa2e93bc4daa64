// Test main for the value suites: --engine=plain or --engine=fast picks the engine for the whole
// run, so CTest runs each of these suites once per engine against the same expectations. Any
// other engine is refused: running the default instead would pass for the engine asked for.
#include <gtest/gtest.h>

#include <iostream>
#include <string_view>

#include <quilix/configuration.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--engine=plain") {
      quilix::SetEngine(quilix::Engine::kPlain);
    } else if (arg == "--engine=fast") {
      quilix::SetEngine(quilix::Engine::kFast);
    } else if (arg.starts_with("--engine")) {
      std::cerr << argv[0] << ": unknown engine in '" << arg
                << "': use --engine=plain or --engine=fast\n";
      return 2;
    }
  }
  return RUN_ALL_TESTS();
}
