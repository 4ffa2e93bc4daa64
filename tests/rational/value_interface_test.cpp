// The value interface of FixedPoint beyond the arithmetic: construction from every built-in
// integer type and none from floating point but the explicit one, comparisons by value, decimal
// text in, lowest terms, text rounded to chosen places and stream output. The tables come from
// Python's fractions (value_table.h, written by tests/support/make_value_tables.py).
#include <gtest/gtest.h>

#include <compare>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>

#include <quilix/errors.h>
#include <quilix/fixed_point.h>
#include "tests/rational/fraction_checks.h"
#include "tests/rational/value_table.h"
#include "tests/support/values.h"

namespace quilix {

namespace test::value_table {

// These overloads stand in the namespace of the table's structs because gtest finds PrintTo by
// argument-dependent lookup; in the unnamed namespace below they would be passed over and a
// failing case would be shown as raw bytes.
void PrintTo(const FractionPair& c, std::ostream* os) {
  *os << c.a_num << "/" << c.a_den << " vs " << c.b_num << "/" << c.b_den;
}

void PrintTo(const DecimalText& c, std::ostream* os) {
  *os << "'" << c.text << "'";
}

void PrintTo(const RoundedText& c, std::ostream* os) {
  *os << c.num << "/" << c.den << " to " << c.digits;
}

void PrintTo(const LowestTermsCase& c, std::ostream* os) {
  *os << c.num << "/" << c.den;
}

}  // namespace test::value_table

namespace {

using test::Big;
using test::HasParts;
namespace table = test::value_table;

static_assert(std::is_convertible_v<long long, FixedPoint>);
static_assert(std::is_convertible_v<unsigned, FixedPoint>);
static_assert(std::is_convertible_v<std::uint64_t, FixedPoint>);
static_assert(std::is_assignable_v<FixedPoint&, std::int64_t>);
static_assert(!std::is_convertible_v<long double, FixedPoint>);
static_assert(!std::is_convertible_v<double, FixedPoint>);
static_assert(!std::is_convertible_v<float, FixedPoint>);
// Assigning a double would need an implicit conversion, so keeping the constructor explicit is
// what rules this out.
static_assert(!std::is_assignable_v<FixedPoint&, double>);
static_assert(!std::is_assignable_v<FixedPoint&, long double>);
// Direct construction stays open; without these two, the negative checks above would also hold for
// a type that refuses floating point altogether.
static_assert(std::is_constructible_v<FixedPoint, long double>);
static_assert(std::is_constructible_v<FixedPoint, double>);

// The fraction from the table's decimal parts, each in its fewest words.
FixedPoint Fraction(const char* num, const char* den) {
  return FixedPoint(Big(num), Big(den));
}

// Gives the word count expected for a table value, so the tables need hold only decimal text. A
// count that matches it proves that no redundant word was stored.
std::uint32_t Fewest(const char* decimal) {
  return Big(decimal).Size();
}

TEST(FixedPointFromIntegers, ExactOverOne) {
  // 10000000000 exceeds 32 bits and takes two words. 4000000000 fits 32 bits unsigned, but its top
  // bit would read as a sign, so it takes a second word; for the same reason the largest 64-bit
  // value takes a third.
  FixedPoint c = 10000000000LL;
  EXPECT_TRUE(HasParts(c, {"10000000000", 2, "1", 1}));
  c = 4000000000u;
  EXPECT_TRUE(HasParts(c, {"4000000000", 2, "1", 1}));
  EXPECT_TRUE(HasParts(FixedPoint(std::numeric_limits<std::uint64_t>::max()),
                       {"18446744073709551615", 3, "1", 1}));
  EXPECT_TRUE(HasParts(FixedPoint(std::int64_t{-5}), {"-5", 1, "1", 1}));
}

class FractionPairs : public ::testing::TestWithParam<table::FractionPair> {};

// Turns the ordering into -1, 0 or 1 so that it can be compared with the table's order and negated
// for the swapped operands.
int Sign(std::strong_ordering o) {
  return o < 0 ? -1 : o > 0 ? 1 : 0;
}

TEST_P(FractionPairs, OrderByValueLeavesBothUnchanged) {
  const table::FractionPair& c = GetParam();
  const FixedPoint a = Fraction(c.a_num, c.a_den);
  const FixedPoint b = Fraction(c.b_num, c.b_den);
  EXPECT_EQ(Sign(a <=> b), c.order);
  EXPECT_EQ(Sign(b <=> a), -c.order);
  EXPECT_EQ(a == b, c.order == 0);
  EXPECT_EQ(a != b, c.order != 0);
  EXPECT_EQ(a < b, c.order < 0);
  EXPECT_EQ(a >= b, c.order >= 0);
  // Comparing must not reduce or widen the operands, so both still have the parts they were built
  // with.
  EXPECT_TRUE(HasParts(a, {c.a_num, Fewest(c.a_num), c.a_den, Fewest(c.a_den)}));
  EXPECT_TRUE(HasParts(b, {c.b_num, Fewest(c.b_num), c.b_den, Fewest(c.b_den)}));
}

INSTANTIATE_TEST_SUITE_P(Python, FractionPairs, ::testing::ValuesIn(table::kFractionPairs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FractionComparison, ZeroDenominatorRaises) {
  const FixedPoint bad(BigInt(1), Big("0", 2));
  const FixedPoint one(1);
  // Runs one comparison and returns the message of its error. The fallback is made a std::string
  // because the return type is deduced and the two returns must agree.
  const auto message = [](const auto& compare) {
    try {
      compare();
    } catch (const EDivByZero& e) {
      return e.Message();
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([&] { return bad == one; }), "FixedPoint::operator ==");
  // != raises under the name of ==, and < below under <=>, as C++20 rewrites them in terms of
  // those two. The zero denominator is tried on both sides.
  EXPECT_EQ(message([&] { return one != bad; }), "FixedPoint::operator ==");
  EXPECT_EQ(message([&] { return one < bad; }), "FixedPoint::operator <=>");
  EXPECT_EQ(message([&] { return bad <=> one; }), "FixedPoint::operator <=>");
}

class DecimalTexts : public ::testing::TestWithParam<table::DecimalText> {};

// Every text of the table in the printed form prints back as itself.
TEST_P(DecimalTexts, DigitsOverAPowerOfTenAndPrintedBack) {
  const table::DecimalText& c = GetParam();
  // Parse does not reduce: the parts are the digits over a power of ten, as "0.1244" becomes
  // 1244/10000, and both take their fewest words.
  const FixedPoint x = FixedPoint::Parse(c.text);
  EXPECT_TRUE(
      HasParts(x, {c.numerator, Fewest(c.numerator), c.denominator, Fewest(c.denominator)}));
  EXPECT_EQ(ToString(x), c.printed);
}

INSTANTIATE_TEST_SUITE_P(
    Python, DecimalTexts, ::testing::ValuesIn(table::kDecimalTexts), [](const auto& info) {
      std::string name = "T";
      // The index keeps names unique, as only the first 20 characters of the text go in. Test
      // names may hold letters, digits and underscores only, so signs and the point are spelled
      // out.
      name += std::to_string(info.index);
      name += '_';
      for (const char ch : std::string(info.param.text).substr(0, 20)) {
        name += ch == '-' ? "Minus" : ch == '+' ? "Plus" : ch == '.' ? "p" : std::string(1, ch);
      }
      return name;
    });

TEST(DecimalText, AsTheConversionFromTheSameDouble) {
  const FixedPoint parsed = FixedPoint::Parse("0.1244");
  const FixedPoint converted(0.1244L);
  EXPECT_TRUE(HasParts(parsed, {"1244", 1, "10000", 1}));
  EXPECT_TRUE(HasParts(converted, {"1244", 1, "10000", 1}));
  EXPECT_TRUE(parsed == converted);
}

struct BadText {
  const char* name;
  const char* text;
};

void PrintTo(const BadText& c, std::ostream* os) {
  *os << "'" << c.text << "'";
}

class BadDecimalTexts : public ::testing::TestWithParam<BadText> {};

TEST_P(BadDecimalTexts, ConvertErrorNamingTheText) {
  try {
    FixedPoint::Parse(GetParam().text);
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& e) {
    std::string expected = "FixedPoint::Parse: '";
    expected += GetParam().text;
    expected += "' is not a valid decimal number";
    EXPECT_EQ(e.Message(), expected);
  }
}

// No exponent, no blanks, digits on both sides of the point.
INSTANTIATE_TEST_SUITE_P(
    Table, BadDecimalTexts,
    ::testing::Values(BadText{"Empty", ""}, BadText{"Blank", " "}, BadText{"SignOnly", "-"},
                      BadText{"PointOnly", "."}, BadText{"NoFraction", "1."},
                      BadText{"NoWhole", ".5"}, BadText{"SignedNoWhole", "-.5"},
                      BadText{"Exponent", "1e-3"}, BadText{"UpperExponent", "1.5E2"},
                      BadText{"TwoPoints", "1.2.3"}, BadText{"LeadingBlank", " 1.5"},
                      BadText{"TrailingBlank", "1.5 "}, BadText{"InnerBlank", "1 .5"},
                      BadText{"Comma", "1,5"}, BadText{"Hex", "0x1"}, BadText{"TwoSigns", "+-1"},
                      BadText{"SignAfterPoint", "1.-5"}, BadText{"Infinity", "Inf"},
                      BadText{"NotANumber", "NaN"}, BadText{"Fraction", "1/3"}),
    [](const auto& info) { return std::string(info.param.name); });

// The message shows control characters escaped: a NUL would cut it short where it is read as a
// C string, and a line end or an escape sequence would act on the screen.
TEST(DecimalTextErrors, ShowControlCharactersEscaped) {
  const struct {
    // A std::string with an explicit length carries the NUL, where a C string would end at it. The
    // first literal is split after \0 because \07 would be read as a single octal escape.
    std::string text;
    const char* shown;
  } cases[] = {{std::string("1.5\0"
                            "7",
                            5),
                "1.5\\x007"},
               {"1.5\n", "1.5\\x0A"},
               {"\x1B[2J", "\\x1B[2J"}};
  for (const auto& c : cases) {
    try {
      FixedPoint::Parse(c.text);
      ADD_FAILURE() << "no error for " << c.shown;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(),
                std::string("FixedPoint::Parse: '") + c.shown + "' is not a valid decimal number");
      // what() is a C string; equality with the full message shows that nothing was cut off at a
      // NUL.
      EXPECT_EQ(std::string(e.what()), e.Message());
    }
  }
}

class RoundedTexts : public ::testing::TestWithParam<table::RoundedText> {};

TEST_P(RoundedTexts, HalfToEven) {
  const table::RoundedText& c = GetParam();
  const FixedPoint x = Fraction(c.num, c.den);
  // A tie goes to the even last digit, so 5/2 to 0 places gives 2 and not 3. The fraction itself
  // is left unrounded and unreduced.
  EXPECT_EQ(ToString(x, c.digits), c.text);
  EXPECT_TRUE(HasParts(x, {c.num, Fewest(c.num), c.den, Fewest(c.den)}));
}

INSTANTIATE_TEST_SUITE_P(Python, RoundedTexts, ::testing::ValuesIn(table::kRoundedTexts),
                         [](const auto& info) {
                           std::string name = "R";
                           name += std::to_string(info.index);
                           name += "_To";
                           name += std::to_string(info.param.digits);
                           return name;
                         });

TEST(RoundedText, ZeroDenominatorRaises) {
  try {
    ToString(FixedPoint(BigInt(1), BigInt(0)), 2);
    ADD_FAILURE() << "no error";
  } catch (const EDivByZero& e) {
    // This overload names itself, while ToString without places lets the error of BigInt::Div
    // through.
    EXPECT_EQ(e.Message(), "FixedPoint::ToString");
  }
}

TEST(StreamOutput, TheTextOrWithFixedTheRoundedOne) {
  const FixedPoint third(BigInt(-1), BigInt(3));
  std::ostringstream os;
  // setw holds for one output only, so 1/4 is padded to ____0.25 and the later values are not.
  // fixed and setprecision persist: they switch to the rounded text with that many places, -0.333
  // for three and 2 for 5/2 with none.
  os << third << "|" << std::setw(8) << std::setfill('_') << FixedPoint(BigInt(1), BigInt(4)) << "|"
     << std::fixed << std::setprecision(3) << third << "|" << std::setprecision(0)
     << FixedPoint(BigInt(5), BigInt(2));
  EXPECT_EQ(os.str(), "-0.33333333333|____0.25|-0.333|2");
}

class LowestTermsTable : public ::testing::TestWithParam<table::LowestTermsCase> {};

TEST_P(LowestTermsTable, PositiveDenominatorInTheFewestWords) {
  const table::LowestTermsCase& c = GetParam();
  // One redundant word goes on the numerator and two on the denominator, so the result passes only
  // if the widths are trimmed, even where the value is already in lowest terms.
  const FixedPoint x(Big(c.num, Fewest(c.num) + 1), Big(c.den, Fewest(c.den) + 2));
  const FixedPoint lowest = LowestTerms(x);
  EXPECT_TRUE(
      HasParts(lowest, {c.lowest_num, Fewest(c.lowest_num), c.lowest_den, Fewest(c.lowest_den)}));
  EXPECT_TRUE(HasParts(x, {c.num, Fewest(c.num) + 1, c.den, Fewest(c.den) + 2}));
}

INSTANTIATE_TEST_SUITE_P(Python, LowestTermsTable, ::testing::ValuesIn(table::kLowestTerms),
                         [](const auto& info) {
                           std::string name = "L";
                           name += std::to_string(info.index);
                           return name;
                         });

TEST(LowestTerms, ZeroDenominatorRaises) {
  try {
    // Even 0/0 raises here, whereas Simplify leaves it as it is.
    LowestTerms(FixedPoint(BigInt(0), Big("0", 3)));
    ADD_FAILURE() << "no error";
  } catch (const EDivByZero& e) {
    EXPECT_EQ(e.Message(), "FixedPoint::LowestTerms");
  }
}

}  // namespace
}  // namespace quilix
