// Checked contracts: QUILIX_CHECK(condition) states a precondition or a cheap post-condition of
// the code around it. Builds configured with QUILIX_CHECKS (the debug, asan and fuzz presets) test
// it and, when it is false, print the file, line and condition to stderr and abort, so that a
// violated contract stops at the place that broke it instead of returning wrong digits later.
// Other builds do not evaluate the condition at all; it is still compiled, so that it keeps up
// with the code it describes. The static analyser reads the checked form in every build, so that
// it too takes each condition as given after its check.
//
// A condition is meant to be cheap next to the work it guards: constant time, or one pass over
// operands that the checked function handles in more than linear time.
#pragma once

#if defined(QUILIX_CHECKS) || defined(__clang_analyzer__)

#include <cstdio>
#include <cstdlib>

namespace quilix::platform {

[[noreturn]] inline void CheckFailed(const char* condition, const char* file, int line) noexcept {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace quilix::platform

#define QUILIX_CHECK(condition)                        \
  (static_cast<bool>(condition) ? static_cast<void>(0) \
                                : ::quilix::platform::CheckFailed(#condition, __FILE__, __LINE__))

#else

#define QUILIX_CHECK(condition) static_cast<void>(sizeof(static_cast<bool>(condition)))

#endif
