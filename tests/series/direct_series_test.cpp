// The fast engine's direct series, which start long series from their exact partial sums,
// against the same engine walking every pass (itself held to the reference engine by
// engines_series_test.cpp): the same fraction in the same words and the same text. The passes
// are dense where each case starts to reduce and where it first goes direct. Past what the walk
// can reach in a test, the results are held to exact partial sums in GMP's rationals: the value,
// lowest terms and the fewest words for each part.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <quilix/configuration.h>
#include <quilix/fixed_point.h>
#include <quilix/series.h>
#include "tests/series/reference.h"
#include "tests/series/series_outcome.h"
#include "tests/support/names.h"
#include "tests/support/values.h"

namespace quilix {
namespace {

using test::Evaluate;
using test::Function;
using test::Name;

test::Outcome Outcome(bool stepwise, Function function, long double argument, std::uint32_t passes,
                      std::uint32_t threshold) {
  const Configuration configuration{
      .engine = Engine::kFast, .gcd_threshold = threshold, .stepwise_series = stepwise};
  return test::OutcomeUnder(configuration, function, argument, passes);
}

// Every count up to 80, then sparse runs up to `most`, dense again around `bands`.
std::vector<std::uint32_t> PassCounts(std::uint32_t most, const std::vector<std::uint32_t>& bands) {
  std::vector<std::uint32_t> counts;
  for (std::uint32_t p = 0; p <= std::min(most, 80u); ++p) {
    counts.push_back(p);
  }
  for (std::uint32_t p = 96; p <= most; p += p < 400 ? 16 : p < 1200 ? 100 : 400) {
    counts.push_back(p);
  }
  for (const std::uint32_t band : bands) {
    if (band > most) {
      continue;
    }
    for (std::uint32_t p = band > 4 ? band - 4 : 0; p <= band + 4; ++p) {
      counts.push_back(p);
    }
  }
  std::sort(counts.begin(), counts.end());
  counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
  return counts;
}

struct Argument {
  long double value;
  std::uint32_t most_passes;
  // Passes where this case first goes direct under some threshold of the grid, and where its
  // sums start to reduce.
  std::vector<std::uint32_t> bands;
};

class DirectSeries : public ::testing::TestWithParam<std::tuple<Function, std::uint32_t>> {};

TEST_P(DirectSeries, GivesWhatTheWalkGives) {
  const auto [function, threshold] = GetParam();
  std::vector<Argument> arguments;
  if (function == Function::kPi) {
    arguments = {{0.0L, 1000u, {262, 885}}};
  } else if (function == Function::kArcTan) {
    arguments = {{0.1244L, 400, {184, 248}},
                 {0.5L, 200, {}},
                 {-1.0L, 100, {}},
                 {2.0L, 100, {}},
                 {7.25L, 60, {}},
                 {123.456L, 40, {}},
                 {0.0000001L, 200, {}},
                 {-0.7071067L, 300, {}}};
  } else {
    arguments = {{0.1244L, 300, {248}}, {0.5L, 200, {}},       {-1.0L, 200, {}},
                 {2.0L, 100, {}},       {7.25L, 100, {}},      {123.456L, 60, {}},
                 {0.0000001L, 200, {}}, {-0.7071067L, 300, {}}};
  }
  // Past 512 nothing here goes direct and every run walks twice: the first passes suffice.
  const std::uint32_t cap = threshold > 512 ? 40u : 1000u;
  for (const auto& [argument, most, bands] : arguments) {
    for (const std::uint32_t passes : PassCounts(std::min(most, cap), bands)) {
      const test::Outcome walked = Outcome(true, function, argument, passes, threshold);
      const test::Outcome direct = Outcome(false, function, argument, passes, threshold);
      ASSERT_EQ(walked, direct) << Name(function) << "(" << static_cast<double>(argument) << ", "
                                << passes << ") under threshold " << threshold;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Grid, DirectSeries,
                         ::testing::Combine(::testing::Values(Function::kSin, Function::kCos,
                                                              Function::kArcTan, Function::kPi),
                                            ::testing::Values(0u, 3u, 4u, 8u, 64u, 128u, 512u,
                                                              4096u, 99999u)),
                         [](const auto& info) {
                           return Name(std::get<0>(info.param)) + "_" +
                                  std::to_string(std::get<1>(info.param));
                         });

// The value of a stored integer, read from its two's-complement words.
mpz_class Integer(const BigInt& v) {
  const std::vector<std::uint32_t> words = test::WordsOf(v);
  mpz_class r;
  mpz_import(r.get_mpz_t(), words.size(), -1, sizeof(std::uint32_t), 0, 0, words.data());
  if (v.IsNegative()) {
    mpz_class wrap = 1;
    wrap <<= 32 * words.size();
    r -= wrap;
  }
  return r;
}

// Fewest 32-bit words that hold |v| with a clear top bit.
std::size_t FewestWords(const mpz_class& v) {
  return sgn(v) == 0 ? 1 : mpz_sizeinbase(v.get_mpz_t(), 2) / 32 + 1;
}

struct LongCase {
  Function function;
  const char* argument;
  std::uint32_t passes;
  std::uint32_t threshold;
};

void PrintTo(const LongCase& c, std::ostream* os) {
  *os << Name(c.function) << "(" << c.argument << ", " << c.passes << ") under threshold "
      << c.threshold;
}

// An argument whose numerator is the most negative value of its words: its magnitude needs a
// word more, and a comparison with it would extend the denominator in place, which the walk
// then reads (the power starts as the argument).
TEST(DirectSeriesArgument, KeepsItsWordsForTheWalk) {
  const struct {
    Function function;
    FixedPoint (*run)(const FixedPoint&, std::uint32_t);
  } functions[] = {
      {Function::kSin, Sin},
      {Function::kCos, Cos},
      {Function::kArcTan, ArcTan},
  };
  for (const auto& f : functions) {
    for (const std::uint32_t threshold : {0u, 512u}) {
      for (std::uint32_t passes = 1; passes <= 6; ++passes) {
        const std::string where = Name(f.function) + " threshold " + std::to_string(threshold) +
                                  " passes " + std::to_string(passes);
        std::vector<std::string> texts;
        for (const bool stepwise : {true, false}) {
          const Configuration configuration{
              .engine = Engine::kFast, .gcd_threshold = threshold, .stepwise_series = stepwise};
          const ConfigurationScope scope(configuration);
          const FixedPoint x(BigInt(INT32_MIN), BigInt(84375155));
          const FixedPoint value = f.run(x, passes);
          EXPECT_EQ(x.denominator.Size(), 1u) << where;
          texts.push_back(std::to_string(value.numerator.Size()) + "/" +
                          std::to_string(value.denominator.Size()) + " " + ToString(value));
        }
        EXPECT_EQ(texts[0], texts[1]) << where;
      }
    }
  }
}

class DirectLongSeries : public ::testing::TestWithParam<LongCase> {};

TEST_P(DirectLongSeries, IsTheExactPartialSumInLowestTermsAndFewestWords) {
  const LongCase& c = GetParam();
  const long double argument = std::stold(c.argument);
  const ConfigurationScope scope({.engine = Engine::kFast, .gcd_threshold = c.threshold});
  const FixedPoint value = Evaluate(c.function, argument, c.passes);
  const FixedPoint fx(argument);
  mpq_class x(Integer(fx.numerator), Integer(fx.denominator));
  x.canonicalize();
  const auto n = static_cast<std::int32_t>(c.passes);
  mpq_class want;
  switch (c.function) {
    case Function::kSin:
      want = test::NestedSinSum(x, n);
      break;
    case Function::kCos:
      want = test::NestedCosSum(x, n);
      break;
    case Function::kArcTan:
      want = test::NestedArcTanSum(x, n);
      break;
    case Function::kPi:
      want = test::NestedMachinSum(n);
      break;
  }
  const mpz_class num = Integer(value.numerator);
  const mpz_class den = Integer(value.denominator);
  EXPECT_EQ(num, want.get_num());
  EXPECT_EQ(den, want.get_den());
  EXPECT_EQ(value.numerator.Size(), FewestWords(want.get_num()));
  EXPECT_EQ(value.denominator.Size(), FewestWords(want.get_den()));
}

INSTANTIATE_TEST_SUITE_P(Cases, DirectLongSeries,
                         ::testing::ValuesIn(std::vector<LongCase>{
                             {Function::kPi, "0", 20000, 512},
                             {Function::kPi, "0", 12000, 0},
                             {Function::kArcTan, "0.1244", 15000, 512},
                             {Function::kArcTan, "-0.7071067", 12000, 64},
                             {Function::kSin, "0.5", 12000, 512},
                             {Function::kCos, "0.5", 12000, 0},
                             {Function::kSin, "-0.7071067", 8000, 8},
                             {Function::kCos, "0.1244", 8000, 512},
                             {Function::kSin, "-1", 8000, 512},
                         }),
                         [](const auto& info) {
                           const LongCase& c = info.param;
                           return Name(c.function) + "_" + test::FloatName(std::stold(c.argument)) +
                                  "_Passes" + std::to_string(c.passes) + "_Threshold" +
                                  std::to_string(c.threshold);
                         });

}  // namespace
}  // namespace quilix
