// The four series under both engines: for each argument, threshold and number of passes here,
// the same fraction in the same words and the same decimal text. The reference engine's
// subtractive GCD and bitwise products limit how far the grid can reach: large arguments and
// low thresholds stop at fewer passes.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <quilix/configuration.h>
#include <quilix/fixed_point.h>
#include <quilix/series.h>
#include "tests/series/series_outcome.h"
#include "tests/support/values.h"

namespace quilix {
namespace {

using test::Function;
using test::Name;

// Every count up to 12, then a sparser run up to `most`.
std::vector<std::uint32_t> PassCounts(std::uint32_t most) {
  std::vector<std::uint32_t> counts;
  for (std::uint32_t p = 0; p <= most; p += p < 12 ? 1 : p < 24 ? 4 : 12) {
    counts.push_back(p);
  }
  return counts;
}

class SeriesEngines : public ::testing::TestWithParam<std::tuple<Function, std::uint32_t>> {};

TEST_P(SeriesEngines, GiveTheSameFractionsAndTexts) {
  const auto [function, threshold] = GetParam();
  const bool reduces_often = threshold < 64;
  struct Argument {
    long double value;
    std::uint32_t most_passes;
  };
  std::vector<Argument> arguments;
  if (function == Function::kPi) {
    arguments = {{0.0L, reduces_often ? 24u : 60u}};
  } else {
    const bool terms_from_scratch = function != Function::kArcTan;
    const std::uint32_t small = terms_from_scratch ? (reduces_often ? 12u : 24u) : 36u;
    const std::uint32_t large = terms_from_scratch ? 6u : 12u;
    arguments = {{0.1244L, small},    {-0.1244L, small}, {0.5L, small}, {-0.5L, small},
                 {1.0L, small},       {-1.0L, small},    {2.0L, small}, {123.456L, large},
                 {0.0000001L, large}, {-123.456L, 4}};
  }
  for (const auto& [argument, most] : arguments) {
    for (const std::uint32_t passes : PassCounts(most)) {
      const test::Outcome plain = test::OutcomeUnder(
          {.engine = Engine::kPlain, .gcd_threshold = threshold}, function, argument, passes);
      const test::Outcome fast = test::OutcomeUnder(
          {.engine = Engine::kFast, .gcd_threshold = threshold}, function, argument, passes);
      ASSERT_EQ(plain, fast) << Name(function) << "(" << static_cast<double>(argument) << ", "
                             << passes << ") under threshold " << threshold;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Grid, SeriesEngines,
                         ::testing::Combine(::testing::Values(Function::kSin, Function::kCos,
                                                              Function::kArcTan, Function::kPi),
                                            ::testing::Values(0u, 3u, 4u, 8u, 64u, 512u, 99999u)),
                         [](const auto& info) {
                           return Name(std::get<0>(info.param)) + "_" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace quilix
