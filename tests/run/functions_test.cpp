// The one description of the four functions: every way of naming one leads back to it, and each
// row evaluates its own series.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <quilix/fixed_point.h>
#include <quilix/series.h>
#include "run/functions.h"
#include "tests/support/values.h"

namespace quilix {
namespace {

TEST(Functions, EveryNameLeadsBackToItsRow) {
  for (const FunctionDescription& f : kFunctions) {
    EXPECT_EQ(FunctionNamed(f.name), f.function) << f.name;
    EXPECT_EQ(FunctionAtItem(ItemOf(f.function)), f.function) << f.name;
    // Comparing addresses shows that Describe returns the table's own row and not an equal copy.
    EXPECT_EQ(&Describe(f.function), &f) << f.name;
  }
  // Names are matched whole and case-sensitively, so neither a longer word such as sinus nor a
  // trailing blank is accepted.
  for (const char* word : {"", "Sin", "sinus", "tan", "pi "}) {
    EXPECT_EQ(FunctionNamed(word), std::nullopt) << word;
  }
  // -1 and 4 lie just outside the four items 0 to 3.
  for (const std::int32_t item : {-1, 4, 100}) {
    EXPECT_EQ(FunctionAtItem(item), std::nullopt) << item;
  }
  EXPECT_EQ(FunctionNameList(), "sin, cos, arctan or pi");
}

TEST(Functions, EachRowEvaluatesItsOwnSeries) {
  const FixedPoint x(0.5L);
  const struct {
    Function function;
    FixedPoint expected;
  } cases[] = {
      {Function::kSin, Sin(x, 3)},
      {Function::kCos, Cos(x, 3)},
      {Function::kArcTan, ArcTan(x, 3)},
      {Function::kPi, Pi(3)},
  };
  for (const auto& c : cases) {
    // The argument 0.5 is passed to pi as well and must not affect it, since the expected value is
    // Pi(3).
    const FixedPoint value = Describe(c.function).evaluate(0.5L, 3);
    // Stored words are compared, not values, so a row that reached the same value with a different
    // reduction would fail.
    EXPECT_EQ(test::WordsOf(value.numerator), test::WordsOf(c.expected.numerator))
        << Describe(c.function).name;
    EXPECT_EQ(test::WordsOf(value.denominator), test::WordsOf(c.expected.denominator))
        << Describe(c.function).name;
  }
}

}  // namespace
}  // namespace quilix
