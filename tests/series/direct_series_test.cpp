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
#include "series/algorithms.h"
#include "series/arctan_steps.h"
#include "series/direct.h"
#include "series/taylor_walk.h"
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

// The stepwise walk, recorded after every pass up to `most`: one walk gives the reference for
// every pass count.
std::vector<test::Outcome> Walked(Function function, const FixedPoint& x, std::uint32_t most,
                                  std::uint32_t threshold) {
  const ConfigurationScope scope({.engine = Engine::kFast, .gcd_threshold = threshold});
  std::vector<FixedPoint> sums;
  if (function == Function::kSin || function == Function::kCos) {
    const detail::Taylor f =
        function == Function::kSin ? detail::Taylor::kSine : detail::Taylor::kCosine;
    detail::fast::TaylorWalkState state{.sum = FixedPoint(function == Function::kSin ? 0 : 1)};
    sums.push_back(state.sum);
    for (std::uint32_t n = 1; n <= most; ++n) {
      detail::fast::WalkTaylor(f, state, x, n - 1, n);
      sums.push_back(state.sum);
    }
  } else {
    const auto arctan = [most](const FixedPoint& y) {
      detail::ArcTanWalkState<FixedPoint> state{FixedPoint(0), y, FixedPoint(1)};
      const FixedPoint square = y * y;
      std::vector<FixedPoint> out{state.sum};
      for (std::uint32_t n = 1; n <= most; ++n) {
        detail::WalkArcTan(state, square, n - 1, n);
        out.push_back(state.sum);
      }
      return out;
    };
    if (function == Function::kArcTan) {
      sums = arctan(x);
    } else {
      const std::vector<FixedPoint> a239 = arctan(FixedPoint(BigInt(1), BigInt(239)));
      const std::vector<FixedPoint> a5 = arctan(FixedPoint(BigInt(1), BigInt(5)));
      for (std::uint32_t n = 0; n <= most; ++n) {
        sums.push_back(detail::Machin(a5[n], a239[n]));
      }
    }
  }
  std::vector<test::Outcome> outcomes;
  for (const FixedPoint& v : sums) {
    outcomes.push_back({test::WordsOf(v.numerator), test::WordsOf(v.denominator), ToString(v)});
  }
  return outcomes;
}

// A route is told apart by its kind and by whether it walked any passes after its restart.
int RouteClass(const detail::fast::RouteTaken& taken, std::uint32_t passes) {
  using detail::fast::Route;
  switch (taken.route) {
    case Route::kWalked:
      return 0;
    case Route::kLastPass:
      return 1;
    case Route::kRestarted:
      return taken.restart == passes ? 2 : 3;
    case Route::kSized:
      return taken.restart == passes ? 4 : 5;
    case Route::kZeroArgument:
      break;
  }
  return 6;
}

struct Argument {
  const char* text;
  // The walk of more passes than these takes too long for the suite.
  std::uint32_t most_passes;
};

class DirectSeries : public ::testing::TestWithParam<std::tuple<Function, std::uint32_t>> {};

// Every pass count up to 60, then a stride, then every count between two evaluated ones that
// took different routes, so that each switch of the route is straddled.
TEST_P(DirectSeries, GivesWhatTheWalkGives) {
  const auto [function, threshold] = GetParam();
  std::vector<Argument> arguments = {{"0", 400}};
  if (function != Function::kPi) {
    arguments = {{"0", 60},          {"1", 400},   {"1.5", 300},       {"2", 300},
                 {"3.1415926", 150}, {"10", 200},  {"123.456", 60},    {"9999999.9999999", 40},
                 {"0.25", 400},      {"0.5", 400}, {"0.9999999", 200}, {"-2.5", 200},
                 {"0.1244", 400},    {"-1", 400},  {"7.25", 150},      {"0.0000001", 300},
                 {"-0.7071067", 300}};
  }
  for (auto [text, most] : arguments) {
    // Above 512 bytes the sums stay unreduced for the first hundreds of passes and the walk
    // grows with the square of its numbers' length.
    if (threshold > 512) {
      most = std::min(most, threshold > 4096 ? 100u : 200u);
    }
    const long double argument = std::stold(text);
    const std::vector<test::Outcome> walked =
        Walked(function, FixedPoint(argument), most, threshold);
    std::vector<int> route(most + 1, -1);
    const auto check = [&](std::uint32_t passes) {
      if (route[passes] >= 0) {
        return;
      }
      const test::Outcome direct = Outcome(false, function, argument, passes, threshold);
      route[passes] = RouteClass(detail::fast::LastRoute(), passes);
      ASSERT_EQ(walked[passes], direct)
          << Name(function) << "(" << text << ", " << passes << ") under threshold " << threshold;
    };
    for (std::uint32_t p = 0; p <= most; p += p < 60 ? 1 : 9) {
      check(p);
    }
    check(most);
    for (std::uint32_t p = 0, q = 1; q <= most; ++q) {
      if (route[q] < 0) {
        continue;
      }
      if (route[q] != route[p]) {
        for (std::uint32_t r = p + 1; r < q; ++r) {
          check(r);
        }
      }
      p = q;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Grid, DirectSeries,
                         ::testing::Combine(::testing::Values(Function::kSin, Function::kCos,
                                                              Function::kArcTan, Function::kPi),
                                            ::testing::Values(0u, 3u, 4u, 64u, 512u, 4096u, 16384u,
                                                              99999u)),
                         [](const auto& info) {
                           return Name(std::get<0>(info.param)) + "_" +
                                  std::to_string(std::get<1>(info.param));
                         });

// One configuration for each way the direct route can take, so that none of them silently
// turns into the walk: the route it took, and the walk's result.
TEST(DirectSeriesRoute, EachRouteGivesWhatTheWalkGives) {
  using detail::fast::Route;
  const struct {
    Function function;
    const char* argument;
    std::uint32_t passes;
    std::uint32_t threshold;
    Route route;
    std::uint32_t restart;
  } cases[] = {
      // The exact sum with the cheap proof that the last pass reduces it.
      {Function::kSin, "0.5", 400, 512, Route::kLastPass, 400},
      {Function::kCos, "1", 300, 0, Route::kLastPass, 300},
      // The least state before the last pass, checked by running that pass; two passes further
      // back where the last two divide by the primes 601 and 599, which share nothing with the
      // sums before them.
      {Function::kArcTan, "1", 302, 64, Route::kRestarted, 302},
      {Function::kArcTan, "1", 301, 64, Route::kRestarted, 299},
      // The size walk, to the last pass and to a reduction before it.
      {Function::kSin, "0.5", 200, 4096, Route::kSized, 200},
      {Function::kPi, "0", 300, 4096, Route::kSized, 286},
      // Nothing to reduce.
      {Function::kSin, "0", 30, 512, Route::kZeroArgument, 30},
      {Function::kArcTan, "0", 30, 512, Route::kZeroArgument, 30},
      {Function::kCos, "0", 30, 99999, Route::kWalked, 0},
  };
  for (const auto& c : cases) {
    const long double argument = std::stold(c.argument);
    const std::string where = Name(c.function) + "(" + c.argument + ", " +
                              std::to_string(c.passes) + ") under " + std::to_string(c.threshold);
    const test::Outcome direct = Outcome(false, c.function, argument, c.passes, c.threshold);
    const detail::fast::RouteTaken taken = detail::fast::LastRoute();
    EXPECT_EQ(static_cast<int>(taken.route), static_cast<int>(c.route)) << where;
    EXPECT_EQ(taken.restart, c.restart) << where;
    EXPECT_EQ(direct, Outcome(true, c.function, argument, c.passes, c.threshold)) << where;
  }
}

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
                             {Function::kSin, "123.456", 6000, 512},
                             {Function::kCos, "9999999.9999999", 3000, 4096},
                             {Function::kArcTan, "2", 20000, 512},
                             {Function::kArcTan, "3.1415926", 8000, 16384},
                             {Function::kSin, "0.5", 20000, 99999},
                             {Function::kCos, "-2.5", 10000, 3},
                             {Function::kSin, "0.25", 12000, 64},
                         }),
                         [](const auto& info) {
                           const LongCase& c = info.param;
                           return Name(c.function) + "_" + test::FloatName(std::stold(c.argument)) +
                                  "_Passes" + std::to_string(c.passes) + "_Threshold" +
                                  std::to_string(c.threshold);
                         });

// The size walk over long stretches of unreduced sums and many reductions, where the walk of
// the passes is still quick enough for a test: the route it took, and the walk's result.
class DirectSizedSeries : public ::testing::TestWithParam<LongCase> {};

TEST_P(DirectSizedSeries, GivesWhatTheWalkGives) {
  const LongCase& c = GetParam();
  const long double argument = std::stold(c.argument);
  const test::Outcome direct = Outcome(false, c.function, argument, c.passes, c.threshold);
  EXPECT_EQ(static_cast<int>(detail::fast::LastRoute().route),
            static_cast<int>(detail::fast::Route::kSized));
  EXPECT_EQ(direct, Outcome(true, c.function, argument, c.passes, c.threshold));
}

INSTANTIATE_TEST_SUITE_P(Cases, DirectSizedSeries,
                         ::testing::ValuesIn(std::vector<LongCase>{
                             {Function::kPi, "0", 1500, 4096},
                             {Function::kArcTan, "0.5", 1500, 16384},
                             {Function::kArcTan, "0.1244", 1200, 40000},
                             {Function::kArcTan, "2", 1500, 99999},
                             {Function::kSin, "0.5", 600, 99999},
                             {Function::kCos, "3.1415926", 400, 16384},
                         }),
                         [](const auto& info) {
                           const LongCase& c = info.param;
                           return Name(c.function) + "_" + test::FloatName(std::stold(c.argument)) +
                                  "_Passes" + std::to_string(c.passes) + "_Threshold" +
                                  std::to_string(c.threshold);
                         });

}  // namespace
}  // namespace quilix
