// Conversion of a double's integer part, digit by digit: truncation, the digits that the
// floating-point steps give past 2^53, word counts, the refusal of infinities and NaNs, the exact
// conversion beside it, and the agreement of the extended-precision step with its integer
// emulation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

#include <quilix/bigint.h>
#include <quilix/errors.h>
#include "bigint/from_double.h"
#include "tests/support/names.h"
#include "tests/support/values.h"

namespace quilix {
namespace {

using test::Big;

using test::Holds;

// One row of the table: a double, the decimal text its integer part must give, and the word count
// of a BigInt built from it. An assignment may leave more words than this, so the assignment test
// adjusts the count.
struct ConversionCase {
  double x;
  const char* expected;
  std::uint32_t words;
};

// Found by GoogleTest through the parameter's namespace, so a failure shows the double as text
// rather than as the raw bytes of the struct.
void PrintTo(const ConversionCase& c, std::ostream* os) {
  *os << test::FloatText(c.x);
}

class FromDouble : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(FromDouble, ConstructorStartsFromOneWord) {
  const ConversionCase& c = GetParam();
  EXPECT_TRUE(Holds(BigInt(c.x), c.expected, c.words)) << c.x;
}

// The target starts with three words and shares its block with other. After the assignment, other
// must still hold -77 with a count of one, which shows that the target let go of the shared block
// instead of writing into it.
TEST_P(FromDouble, AssignmentKeepsTheTargetsWordsAndDetachesIt) {
  const ConversionCase& c = GetParam();
  BigInt target = Big("-77", 3);
  const BigInt other = target;
  target = c.x;
  // The rows need one or two words, so the three the target already has are the larger count and
  // must stay.
  EXPECT_TRUE(Holds(target, c.expected, std::max<std::uint32_t>(3, c.words))) << c.x;
  EXPECT_TRUE(Holds(other, "-77", 3));
  EXPECT_EQ(other.RefCount(), 1u);
}

// Word counts follow a signed range: 2147483648 needs a second word, -2147483648 fits in one. For
// 35658690851879008 the last digit is 8, but a tenth of it, 3565869085187900.8, rounds to
// 3565869085187901 because doubles there lie 0.5 apart. The next digit is therefore 1 instead of
// 0, and the text ends in 018.
INSTANTIATE_TEST_SUITE_P(
    Table, FromDouble,
    ::testing::Values(ConversionCase{0.0, "0", 1}, ConversionCase{0.5, "0", 1},
                      ConversionCase{-0.5, "0", 1}, ConversionCase{-0.0, "0", 1},
                      ConversionCase{9.99, "9", 1}, ConversionCase{2.9, "2", 1},
                      ConversionCase{-2.9, "-2", 1}, ConversionCase{-123.456, "-123", 1},
                      ConversionCase{5.0, "5", 1}, ConversionCase{10.0, "10", 1},
                      ConversionCase{2147483647.0, "2147483647", 1},
                      ConversionCase{2147483648.0, "2147483648", 2},
                      ConversionCase{-2147483648.0, "-2147483648", 1},
                      ConversionCase{-2147483649.0, "-2147483649", 2},
                      ConversionCase{9007199254740991.0, "9007199254740991", 2},
                      ConversionCase{9007199254740992.0, "9007199254740992", 2},
                      ConversionCase{-9007199254740991.0, "-9007199254740991", 2},
                      ConversionCase{35658690851879008.0, "35658690851879018", 2},
                      ConversionCase{1152921504606846976.0, "1152921504606847046", 2}),
    [](const auto& info) { return test::FloatName(info.param.x); });

// Succeeds only for an EConvertError whose message equals the given text. An exception of another
// type is not caught here and reaches the test framework.
template <class F>
::testing::AssertionResult RaisesConvertError(F&& f, const std::string& message) {
  try {
    f();
  } catch (const EConvertError& e) {
    if (e.Message() == message) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "message " << e.Message();
  }
  return ::testing::AssertionFailure() << "no error";
}

// Both signs of each, since a NaN carries a sign bit too and the refusal must not depend on it.
constexpr double kNonFinite[] = {
    std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};

// An infinity has no last digit and a NaN no digits: every conversion refuses them, and an
// assignment leaves its target as it was.
TEST(FromDouble, NonFiniteValuesRaiseTheConversionError) {
  for (const double x : kNonFinite) {
    // The cast keeps this an expression: a bare BigInt(x); would declare a new variable named x,
    // and the conversion would never run.
    EXPECT_TRUE(RaisesConvertError([x] { (void)BigInt(x); }, "BigInt::BigInt")) << x;
    EXPECT_TRUE(
        RaisesConvertError([x] { (void)BigInt::ExactIntegerPart(x); }, "BigInt::ExactIntegerPart"))
        << x;
    // A fresh target in each round, so that the check of its value and three words sees the effect
    // of this one assignment.
    BigInt target = Big("-77", 3);
    EXPECT_TRUE(RaisesConvertError([&] { target = x; }, "BigInt::operator =")) << x;
    EXPECT_TRUE(Holds(target, "-77", 3));
  }
}

// The exact integer part of the double itself, in its fewest words, where the constructor's
// digits part from it past 2^53.
TEST(ExactIntegerPart, IsTheDoublesOwnValueTruncated) {
  // The two's complement edges decide the word counts: 2^63 needs a third word for its sign bit,
  // while -2^63 fits in two. 1e300 takes 997 bits and a sign, hence 32 words.
  const struct {
    double x;
    const char* expected;
    std::uint32_t words;
  } cases[] = {
      {0.0, "0", 1},
      {-0.0, "0", 1},
      {-0.5, "0", 1},
      {2.9, "2", 1},
      {-2.9, "-2", 1},
      {2147483647.5, "2147483647", 1},
      {2147483648.0, "2147483648", 2},
      {-2147483648.0, "-2147483648", 1},
      {9007199254740994.0, "9007199254740994", 2},
      {35658690851879008.0, "35658690851879008", 2},
      {1152921504606846976.0, "1152921504606846976", 2},
      {9223372036854775808.0, "9223372036854775808", 3},
      {-9223372036854775808.0, "-9223372036854775808", 2},
      {1e300,
       "100000000000000005250476025520442024870446858110815915491585411551180245798890819578637137"
       "508044786404370444383288387817694252323536043057564479218478670698284838720092657580373783"
       "023379478809005936895323497079994508111903896764088007465274278014249457925878882005684283"
       "8115669472196386865459400540160",
       32},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Holds(BigInt::ExactIntegerPart(c.x), c.expected, c.words)) << c.x;
  }
}

}  // namespace

// The digits as the conversion defines them: fmod by ten, then w times the extended value
// nearest 0.1, rounded to extended and then to double.
std::string ReferenceText(double x) {
  double whole = 0.0;
  std::modf(x, &whole);
  // Negative zero compares equal to zero, so -0.5, whose whole part is -0.0, does not count as
  // negative.
  const bool negative = !(whole >= 0.0);
  double w = std::fabs(whole);
  std::string digits;
  while (w >= 1.0) {
    // fmod is exact, so this is the true last digit of the current w; the cast drops the fraction
    // that earlier steps may have left in w.
    digits.push_back(static_cast<char>('0' + static_cast<int>(std::fmod(w, 10.0))));
    // Storing into a volatile long double forces the first rounding, to 64 bits, before the next
    // line rounds to 53. Merging the two roundings could change a digit.
    volatile long double product = static_cast<long double>(w) * 0xCCCCCCCCCCCCCCCDp-67L;
    w = static_cast<double>(product);
  }
  // Digits are gathered lowest first, so leading zeros of the number would sit at the back.
  while (!digits.empty() && digits.back() == '0') {
    digits.pop_back();
  }
  // Reached when the magnitude is below one; the zero is returned without a sign.
  if (digits.empty()) {
    return "0";
  }
  std::reverse(digits.begin(), digits.end());
  return negative ? "-" + digits : digits;
}

// A double in [2^e, 2^(e+1)) with a random 53-bit significand.
double RandomWithExponent(std::mt19937_64& rng, int e) {
  // The shift leaves 53 random bits and the OR sets the highest of them, giving an integer in
  // [2^52, 2^53) that a double holds exactly. The scaling by 2^(e-52) then puts it in the promised
  // range.
  const std::uint64_t significand = (rng() >> 11) | (std::uint64_t{1} << 52);
  return std::ldexp(static_cast<double>(significand), e - 52);
}

TEST(FromDouble, DigitsFollowTheFloatingPointStepsAtEveryMagnitude) {
  // With another long double format the product in ReferenceText would round differently, and its
  // digits would be no reference.
  if (std::numeric_limits<long double>::digits != 64) {
    GTEST_SKIP() << "the reference digits need long double in the x87 extended format";
  }
  std::mt19937_64 rng(7);
  for (int i = 0; i < 400; ++i) {
    // Exponents run from -2 to 89, so values below one, which must give zero, are drawn as well.
    double x = RandomWithExponent(rng, static_cast<int>(rng() % 92) - 2);
    if (i % 2 == 1) {
      x = -x;
    }
    const std::string expected = ReferenceText(x);
    const BigInt v(x);
    ASSERT_TRUE(Holds(v, expected, Big(expected).Size())) << x;
  }
  // Chosen magnitudes beyond the random range, up to the largest finite double with its chain of
  // some three hundred steps, and a few just past 2^53.
  for (double x : {1e22, 1e23, 4.5e16, 1.7976931348623157e308, -1e300, 123456789012345678.0}) {
    const std::string expected = ReferenceText(x);
    ASSERT_TRUE(Holds(BigInt(x), expected, Big(expected).Size())) << x;
  }
}

TEST(FromDouble, ExactForEveryIntegerBelowTwoToThe53) {
  std::mt19937_64 rng(11);
  for (int i = 0; i < 300; ++i) {
    // The shift is between 11 and 63, leaving at most 53 bits, so n converts to double exactly and
    // small sizes come up as often as large ones. Zero can occur, and then takes no minus sign.
    const auto n = static_cast<std::int64_t>(rng() >> (11 + rng() % 53));
    const double x = static_cast<double>(i % 2 == 0 ? n : -n);
    // Appended rather than prefixed with operator+, which trips a false -Wrestrict in GCC 12.
    std::string expected = i % 2 == 0 || n == 0 ? std::string() : std::string("-");
    expected.append(std::to_string(n));
    ASSERT_TRUE(Holds(BigInt(x), expected, Big(expected).Size())) << n;
    // The quarter points away from zero, so truncation must return n. From 2^51 up the spacing of
    // doubles is too coarse for it, and the sum rounds back to n.
    ASSERT_TRUE(Holds(BigInt(x + (x < 0 ? -0.25 : 0.25)), expected, Big(expected).Size()))
        << n << " and a fraction";
  }
}

TEST(TimesTenth, IntegerEmulationMatchesTheExtendedFormat) {
  if (std::numeric_limits<long double>::digits != 64) {
    GTEST_SKIP() << "the extended step needs long double in the x87 extended format";
  }
  std::mt19937_64 rng(3);
  for (int i = 0; i < 200000; ++i) {
    // Exponents 0 to 1023 cover the finite doubles from one upwards.
    const double w = RandomWithExponent(rng, static_cast<int>(rng() % 1024));
    ASSERT_EQ(detail::TimesTenthEmulated(w), detail::TimesTenthExtended(w)) << w;
  }
  // The chains the conversion walks, from integers of every size down to below one.
  for (int i = 0; i < 2000; ++i) {
    // Starting from an integer and feeding each result back tests the values that a real
    // conversion meets, fractions included, which single random draws would seldom hit.
    double w = std::floor(RandomWithExponent(rng, static_cast<int>(rng() % 200)));
    while (w >= 1.0) {
      const double next = detail::TimesTenthExtended(w);
      ASSERT_EQ(detail::TimesTenthEmulated(w), next) << w;
      w = next;
    }
  }
  // Values at the edges of rounding: powers of ten, the double just below ten, and the largest
  // double. The literal 9007199254740993 is 2^53 + 1, which no double holds, so it is read as
  // 2^53.
  for (double w : {1.0, 10.0, 9.999999999999998, 35658690851879008.0, 1152921504606846976.0,
                   9007199254740993.0, 4503599627370497.0, std::numeric_limits<double>::max()}) {
    EXPECT_EQ(detail::TimesTenthEmulated(w), detail::TimesTenthExtended(w)) << w;
  }
}

// Every double's integer part converts back to itself, at every magnitude.
TEST(ExactIntegerPart, ConvertsBackToTheSameDouble) {
  std::mt19937_64 rng(17);
  for (int i = 0; i < 2000; ++i) {
    double x = RandomWithExponent(rng, static_cast<int>(rng() % 1026) - 2);
    if (i % 2 == 1) {
      x = -x;
    }
    const BigInt v = BigInt::ExactIntegerPart(x);
    // For a negative x above -1, trunc gives -0.0 and the BigInt zero; the comparison treats both
    // zeros as equal.
    ASSERT_EQ(v.ToDouble(), std::trunc(x)) << x;
    // Reading the value back from its decimal text gives the word count to match, so a surplus
    // word would fail here.
    ASSERT_EQ(v.Size(), Big(test::Dec(v)).Size()) << x;
  }

}  // namespace
}  // namespace quilix
