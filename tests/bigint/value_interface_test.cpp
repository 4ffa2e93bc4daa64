// The value interface of BigInt beyond the arithmetic: construction and assignment from every
// built-in integer type, comparisons by value, DivMod, / and %, decimal parsing, conversions back
// to machine numbers, stream output and hashing. The pair and conversion tables come from
// Python's integers (value_table.h, written by tests/support/make_value_tables.py).
#include <gtest/gtest.h>

#include <compare>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include <quilix/bigint.h>
#include <quilix/errors.h>
#include "tests/bigint/value_table.h"
#include "tests/support/names.h"
#include "tests/support/values.h"

namespace quilix {

namespace test::value_table {

// GoogleTest finds PrintTo by argument-dependent lookup, so this overload has to stay in the
// namespace of IntegerPair. Moved into the anonymous namespace below, it would no longer be found
// and failures would print raw bytes.
void PrintTo(const IntegerPair& c, std::ostream* os) {
  *os << c.a << "@" << c.a_words << " vs " << c.b << "@" << c.b_words;
}

void PrintTo(const IntegerConversion& c, std::ostream* os) {
  *os << c.value;
}

}  // namespace test::value_table

namespace {

using test::Big;
using test::BlockOf;
using test::Dec;
using test::Holds;
namespace table = test::value_table;

// Every integer type converts exactly and without ambiguity; floating-point values only through
// the explicit constructor.
template <class T>
concept Multiplies = requires(BigInt a, T k) {
  // A requires-expression only asks whether the code compiles; nothing is multiplied. Both forms
  // must be valid for the type to satisfy the concept.
  a* k;
  a *= k;
};
static_assert(std::is_convertible_v<long long, BigInt>);
static_assert(std::is_convertible_v<unsigned, BigInt>);
static_assert(std::is_convertible_v<std::uint64_t, BigInt>);
static_assert(std::is_convertible_v<std::int64_t, BigInt>);
static_assert(std::is_convertible_v<unsigned char, BigInt>);
static_assert(std::is_assignable_v<BigInt&, unsigned long long>);
static_assert(std::is_assignable_v<BigInt&, std::int64_t>);
// is_convertible tests implicit conversion and is_constructible tests direct construction. The
// pair "not convertible, but constructible" for double is what pins the constructor as explicit.
static_assert(!std::is_convertible_v<double, BigInt>);
static_assert(!std::is_convertible_v<float, BigInt>);
static_assert(!std::is_convertible_v<long double, BigInt>);
static_assert(std::is_constructible_v<BigInt, double>);
static_assert(Multiplies<long long> && Multiplies<unsigned> && Multiplies<std::uint64_t> &&
              Multiplies<short> && Multiplies<std::int32_t> && Multiplies<std::int64_t>);
// Making the floating-point constructor implicit would let these products compile through a
// conversion to BigInt, and this assertion would stop the build.
static_assert(!Multiplies<double> && !Multiplies<float> && !Multiplies<long double>);

// One row: how to make a value, its decimal text and its exact word count. The maker is a plain
// function pointer, so the BigInt is built while the test runs and not while the table is
// registered. Captureless lambdas and instances of Min and Max both convert to it.
struct IntegerCase {
  const char* name;
  BigInt (*make)();
  const char* value;
  std::uint32_t words;
};

void PrintTo(const IntegerCase& c, std::ostream* os) {
  *os << c.name;
}

class FromBuiltinIntegers : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(FromBuiltinIntegers, ExactValueInItsWords) {
  // Holds takes the value and the word count together, so a right value in a redundant word fails
  // as well. The maker runs once for each row.
  EXPECT_TRUE(Holds(GetParam().make(), GetParam().value, GetParam().words));
}

// An instance such as Max<char32_t> has the signature of IntegerCase::make and can stand in the
// table directly. The limit is passed with type T, so the constructor chosen is the one a caller
// with that type would get.
template <class T>
BigInt Max() {
  return BigInt(std::numeric_limits<T>::max());
}

template <class T>
BigInt Min() {
  return BigInt(std::numeric_limits<T>::min());
}

// Construction takes the fewest words; assignment keeps the target's count and grows it only to
// those.
INSTANTIATE_TEST_SUITE_P(
    Table, FromBuiltinIntegers,
    ::testing::Values(
        IntegerCase{"Int0", [] { return BigInt(0); }, "0", 1},
        IntegerCase{"Int32Min", Min<std::int32_t>, "-2147483648", 1},
        IntegerCase{"Int64Five", [] { return BigInt(std::int64_t{5}); }, "5", 1},
        IntegerCase{"Int64Max", Max<std::int64_t>, "9223372036854775807", 2},
        IntegerCase{"Int64Min", Min<std::int64_t>, "-9223372036854775808", 2},
        IntegerCase{"LongLongCopy",
                    [] {
                      // Copy-initialization accepts implicit conversions only, unlike the direct
                      // form BigInt(...) in the neighbouring rows. The value lies above
                      // 2147483647, so one signed word cannot hold it.
                      BigInt c = 10000000000LL;
                      return c;
                    },
                    "10000000000", 2},
        IntegerCase{"UnsignedFive", [] { return BigInt(5u); }, "5", 1},
        IntegerCase{"UnsignedCopy",
                    [] {
                      // 4000000000 fits 32 bits, but with the top bit set, and one word alone
                      // would read as a negative number. A second word of zero carries the sign.
                      BigInt d = 4000000000u;
                      return d;
                    },
                    "4000000000", 2},
        IntegerCase{"Uint32Max", Max<std::uint32_t>, "4294967295", 2},
        IntegerCase{"Uint64TwoTo63Minus1",
                    [] { return BigInt(std::uint64_t{std::numeric_limits<std::int64_t>::max()}); },
                    "9223372036854775807", 2},
        IntegerCase{"Uint64TwoTo63", [] { return BigInt(std::uint64_t{1} << 63); },
                    "9223372036854775808", 3},
        IntegerCase{"Uint64Max", Max<std::uint64_t>, "18446744073709551615", 3},
        IntegerCase{"UnsignedLongLongMax", Max<unsigned long long>, "18446744073709551615", 3},
        IntegerCase{"SignedCharMin", Min<signed char>, "-128", 1},
        IntegerCase{"UnsignedCharMax", Max<unsigned char>, "255", 1},
        IntegerCase{"ShortMin", Min<short>, "-32768", 1},
        IntegerCase{"UnsignedShortMax", Max<unsigned short>, "65535", 1},
        IntegerCase{"Char16Max", Max<char16_t>, "65535", 1},
        IntegerCase{"Char32Max", Max<char32_t>, "4294967295", 2},
        IntegerCase{"BoolTrue", [] { return BigInt(true); }, "1", 1},
        IntegerCase{"AssignInt64IntoOneWord",
                    [] {
                      BigInt x = Big("7");
                      // The one-word target has to grow to two words here, because 10000000000 is
                      // larger than 2147483647.
                      x = 10000000000LL;
                      return x;
                    },
                    "10000000000", 2},
        IntegerCase{"AssignInt64IntoThreeWords",
                    [] {
                      BigInt x = Big("7", 3);
                      // The value needs two words and the target has three. The third is kept and
                      // must be filled with the sign, or the result would read as
                      // +9223372036854775808.
                      x = std::numeric_limits<std::int64_t>::min();
                      return x;
                    },
                    "-9223372036854775808", 3},
        IntegerCase{"AssignSmallInt64KeepsOneWord",
                    [] {
                      BigInt x = Big("7");
                      // The value decides the growth, not the argument's type: -5 fits one word
                      // although it arrives as a 64-bit integer.
                      x = std::int64_t{-5};
                      return x;
                    },
                    "-5", 1},
        IntegerCase{"AssignUnsignedIntoOneWord",
                    [] {
                      BigInt x = Big("-7");
                      // The target was negative and the new value is not. The added word must come
                      // from the new value, as a leftover sign of -7 would make the result
                      // negative.
                      x = 4000000000u;
                      return x;
                    },
                    "4000000000", 2},
        IntegerCase{"AssignUint64MaxIntoTwoWords",
                    [] {
                      BigInt x = Big("-7", 2);
                      // 2^64-1 fills all 64 bits of two words, so a third word of zero is needed
                      // to keep it positive.
                      x = std::numeric_limits<std::uint64_t>::max();
                      return x;
                    },
                    "18446744073709551615", 3},
        IntegerCase{"AssignUint64MaxIntoFourWords",
                    [] {
                      BigInt x = Big("-7", 4);
                      // Four words are more than the three that 2^64-1 needs, so the count stays
                      // at four and the upper two words become zero.
                      x = std::numeric_limits<std::uint64_t>::max();
                      return x;
                    },
                    "18446744073709551615", 4},
        IntegerCase{"ProductByLongLong", [] { return Big("-5") * 3LL; }, "-15", 1},
        IntegerCase{"ProductByUnsigned", [] { return Big("5") * 5u; }, "25", 1},
        IntegerCase{"ProductByUint64Max",
                    [] { return Big("-3") * std::numeric_limits<std::uint64_t>::max(); },
                    "-55340232221128654845", 3},
        IntegerCase{"InPlaceProductByUint64TwoTo63",
                    [] {
                      BigInt x = Big("3", 2);
                      // 2^63 as a BigInt has three words. The product 3 * 2^63 is below 2^95 and
                      // so still fits three signed words, which is the count expected of the
                      // two-word target.
                      x *= std::uint64_t{1} << 63;
                      return x;
                    },
                    "27670116110564327424", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The product by a machine integer takes the value and word count of the product by that
// integer as a BigInt, whatever the integer's type and however many words the other factor has.
TEST(ProductByBuiltinIntegers, AsByTheSameValueAsABigInt) {
  // The factors cover zero and a positive value with redundant sign words, the most negative
  // one-word value, and a negative value longer than 64 bits.
  for (const BigInt& a : {Big("0", 3), Big("-1"), Big("-2147483648"), Big("123456789012345", 4),
                          Big("-98765432109876543210987654321")}) {
    SCOPED_TRACE(Dec(a) + " in " + std::to_string(a.Size()) + " words");
    // The reference is the BigInt-by-BigInt product, computed afresh from a. Both its text and its
    // size are compared, so the test pins agreement between the two forms and no fixed word count.
    // The caller must pass as k the same number it multiplied by.
    const auto same = [&a](const BigInt& product, const BigInt& k) {
      const BigInt expected = a * k;
      return Holds(product, Dec(expected), expected.Size());
    };
    EXPECT_TRUE(same(a * 3LL, BigInt(3)));
    EXPECT_TRUE(same(a * -7L, BigInt(-7)));
    EXPECT_TRUE(same(a * 4000000000u, Big("4000000000")));
    EXPECT_TRUE(same(a * std::numeric_limits<std::int64_t>::min(), Big("-9223372036854775808")));
    EXPECT_TRUE(same(a * std::numeric_limits<std::uint64_t>::max(), Big("18446744073709551615")));
    // 2^63 is one more than the largest std::int64_t. Passed through a signed type it would turn
    // into -2^63 and the product would have the wrong sign.
    EXPECT_TRUE(same(a * (std::uint64_t{1} << 63), Big("9223372036854775808")));
    EXPECT_TRUE(same(a * static_cast<unsigned char>(200), BigInt(200)));
    // The copy starts out on a's block. same() recomputes its reference from a afterwards, so the
    // in-place product must not write through to a.
    BigInt x = a;
    x *= std::numeric_limits<std::uint64_t>::max();
    EXPECT_TRUE(same(x, Big("18446744073709551615")));
  }
}

// One row: an operand with its word count, and its negation with the count expected for that. For
// -2147483648 the counts are 1 and 2: the word 0x80000000 has no positive counterpart in one word.
// Held in two words, the same value already has the room and stays at two.
struct NegationCase {
  const char* value;
  std::uint32_t words;
  const char* negated;
  std::uint32_t negated_words;
};

void PrintTo(const NegationCase& c, std::ostream* os) {
  *os << c.value << "@" << c.words;
}

class Negation : public ::testing::TestWithParam<NegationCase> {};

TEST_P(Negation, TrueValueInAFreshBlock) {
  const NegationCase& c = GetParam();
  const BigInt a = Big(c.value, c.words);
  const BigInt negated = -a;
  EXPECT_TRUE(Holds(negated, c.negated, c.negated_words));
  // The new block is required even for zero, where the negation equals the operand and sharing
  // would give the same value.
  EXPECT_NE(BlockOf(negated), BlockOf(a));
  EXPECT_TRUE(Holds(a, c.value, c.words));
  // Abs grows the same one value.
  if (a.IsNegative()) {
    // The negated text is also the absolute value only when the operand is negative, hence the
    // condition.
    EXPECT_TRUE(Holds(Abs(a), c.negated, c.negated_words));
  }
}

// Only the most negative value of its word count needs one more word.
INSTANTIATE_TEST_SUITE_P(
    Table, Negation,
    ::testing::Values(NegationCase{"-2147483648", 1, "2147483648", 2},
                      NegationCase{"-9223372036854775808", 2, "9223372036854775808", 3},
                      NegationCase{"-39614081257132168796771975168", 3,
                                   "39614081257132168796771975168", 4},
                      NegationCase{"-2147483648", 2, "2147483648", 2},
                      NegationCase{"-2147483647", 1, "2147483647", 1},
                      NegationCase{"2147483647", 1, "-2147483647", 1},
                      NegationCase{"5", 3, "-5", 3}, NegationCase{"0", 2, "0", 2}),
    [](const auto& info) { return test::DecimalName(info.param.value, info.param.words); });

TEST(UnaryPlus, SharesTheBlock) {
  const BigInt a = Big("-5", 3);
  const BigInt b = +a;
  // Unlike unary minus, plus hands back another holder of the same block, so no words are copied
  // and the redundant sign words stay.
  EXPECT_EQ(BlockOf(b), BlockOf(a));
  EXPECT_TRUE(Holds(b, "-5", 3));
}

TEST(FromWords, RefusesNoWords) {
  const std::uint32_t word = 5;
  // The three rows are a valid pointer with count 0, a null pointer with count 0, and a null
  // pointer with count 2. The last must be refused before a word is read. The first element is
  // spelled out as a pair because the braced list needs one with a type to deduce from.
  for (const auto& [words, count] :
       {std::pair<const std::uint32_t*, std::uint32_t>{&word, 0}, {nullptr, 0}, {nullptr, 2}}) {
    try {
      BigInt::FromWords(words, count);
      // ADD_FAILURE does not end the test, so the remaining combinations still run after a missing
      // error.
      ADD_FAILURE() << "no error for " << count << " words";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "BigInt::FromWords");
    }
  }
}

class IntegerPairs : public ::testing::TestWithParam<table::IntegerPair> {
 protected:
  // Both helpers build a new value at each call. A test that compares blocks has to keep the
  // result in a variable first, as the tests below do.
  BigInt A() const { return Big(GetParam().a, GetParam().a_words); }
  BigInt B() const { return Big(GetParam().b, GetParam().b_words); }
};

// Turns the ordering into -1, 0 or 1, the form of the table's order column. std::strong_ordering
// has no conversion to int and compares only with another ordering or a literal 0.
int Sign(std::strong_ordering o) {
  return o < 0 ? -1 : o > 0 ? 1 : 0;
}

TEST_P(IntegerPairs, ComparisonsByValueLeaveTheOperands) {
  const table::IntegerPair& c = GetParam();
  const BigInt a = A();
  const BigInt b = B();
  EXPECT_EQ(Sign(a <=> b), c.order);
  // Swapping the operands must flip the sign. This catches a comparison that treats its left and
  // right word counts differently.
  EXPECT_EQ(Sign(b <=> a), -c.order);
  EXPECT_EQ(a == b, c.order == 0);
  EXPECT_EQ(a != b, c.order != 0);
  EXPECT_EQ(a < b, c.order < 0);
  EXPECT_EQ(a > b, c.order > 0);
  // The operators used above leave both word counts alone. The operators >= and <= are absent for
  // a reason: they extend the shorter operand, so using them here would make these two checks fail
  // for rows with unequal counts.
  EXPECT_TRUE(Holds(a, c.a, c.a_words));
  EXPECT_TRUE(Holds(b, c.b, c.b_words));
  if (c.order == 0) {
    // Equal values must hash alike even in different word counts. Nothing is asserted for unequal
    // values, since a hash may collide.
    EXPECT_EQ(std::hash<BigInt>{}(a), std::hash<BigInt>{}(b));
  }
}

TEST_P(IntegerPairs, DivModTruncatesWithDivsWordCounts) {
  const table::IntegerPair& c = GetParam();
  const BigInt a = A();
  const BigInt b = B();
  // The blocks are noted before the first division, so a block swapped for one with equal contents
  // would still show at the end.
  const BigIntContainer* a_block = BlockOf(a);
  const BigIntContainer* b_block = BlockOf(b);
  BigInt div_remainder;
  // The table gives the values and Div gives the word counts. The forms below are held to Div's
  // counts, so they must follow if those change.
  const BigInt div_quotient = BigInt::Div(a, b, div_remainder);

  const BigIntDivision d = DivMod(a, b);
  EXPECT_TRUE(Holds(d.quotient, c.quotient, div_quotient.Size()));
  EXPECT_TRUE(Holds(d.remainder, c.remainder, div_remainder.Size()));
  EXPECT_TRUE(Holds(a / b, c.quotient, div_quotient.Size()));
  EXPECT_TRUE(Holds(a % b, c.remainder, div_remainder.Size()));
  // The target shares a's block at this point. The in-place remainder must move to a block of its
  // own, which the later checks on a confirm.
  BigInt target = a;
  target %= b;
  EXPECT_TRUE(Holds(target, c.remainder, div_remainder.Size()));
  EXPECT_TRUE(Holds(a, c.a, c.a_words));
  EXPECT_TRUE(Holds(b, c.b, c.b_words));
  EXPECT_EQ(BlockOf(a), a_block);
  EXPECT_EQ(BlockOf(b), b_block);
}

INSTANTIATE_TEST_SUITE_P(Python, IntegerPairs, ::testing::ValuesIn(table::kIntegerPairs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DivMod, ZeroDivisorRaisesBeforeWriting) {
  const BigInt a = Big("12345678901234567890");
  const BigInt zero = Big("0", 3);
  // Runs one division and tells whether it raised EDivByZero with the expected message. An
  // exception of another type is not caught here and fails the test by itself.
  const auto raises = [](const auto& division) {
    try {
      division();
    } catch (const EDivByZero& e) {
      return e.Message() == "BigInt::Div";
    }
    // Reached only when the division came back without raising.
    return false;
  };
  EXPECT_TRUE(raises([&] { DivMod(a, zero); }));
  EXPECT_TRUE(raises([&] { return a / zero; }));
  EXPECT_TRUE(raises([&] { return a % zero; }));
  BigInt target = a;
  EXPECT_TRUE(raises([&] { target %= zero; }));
  // The target still shares a's block after the failed operation. That shows the divisor is tested
  // before the target is detached or written.
  EXPECT_EQ(BlockOf(target), BlockOf(a));
}

class IntegerConversions : public ::testing::TestWithParam<table::IntegerConversion> {};

TEST_P(IntegerConversions, ParseRoundTripsInTheFewestWords) {
  const table::IntegerConversion& c = GetParam();
  const BigInt v = BigInt::Parse(c.value);
  // The text carries no word count, so the parser has to find the fewest words that hold the value
  // and its sign.
  EXPECT_TRUE(Holds(v, c.value, c.fewest_words));
  // The reference text costs one long division per digit: the longest values are left to the
  // words alone.
  if (c.fewest_words <= 64) {
    EXPECT_EQ(ToString(v), c.value);
  }
}

TEST_P(IntegerConversions, ToInt64InRangeOnly) {
  const table::IntegerConversion& c = GetParam();
  // The second form has two redundant sign words, so the range test must look at the value and not
  // at the size: 5 in three words still converts.
  for (const BigInt& v : {Big(c.value), Big(c.value, c.fewest_words + 2)}) {
    if (c.fits_int64) {
      // Comparing texts needs no 64-bit column in the table and also covers the most negative
      // value, whose magnitude has no std::int64_t.
      EXPECT_EQ(std::to_string(v.ToInt64()), c.value);
    } else {
      try {
        v.ToInt64();
        ADD_FAILURE() << "no error";
      } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "BigInt::ToInt64");
      }
    }
  }
}

TEST_P(IntegerConversions, ToDoubleRoundsToNearestEven) {
  const table::IntegerConversion& c = GetParam();
  for (const BigInt& v : {Big(c.value), Big(c.value, c.fewest_words + 2)}) {
    if (c.finite) {
      // The comparison is exact on purpose, since rounding to nearest with ties to even has one
      // right answer. For example, 9007199254740993 lies halfway between two doubles and goes to
      // 9007199254740992.
      EXPECT_EQ(v.ToDouble(), c.nearest);
    } else {
      try {
        // A value too large for a finite double must raise an error; returning infinity counts as
        // a failure here.
        v.ToDouble();
        ADD_FAILURE() << "no error";
      } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "BigInt::ToDouble");
      }
    }
    // The count passed is v's own, so this checks only that the value survived the conversion.
    EXPECT_TRUE(Holds(v, c.value, v.Size()));
  }
}

INSTANTIATE_TEST_SUITE_P(Python, IntegerConversions,
                         ::testing::ValuesIn(table::kIntegerConversions), [](const auto& info) {
                           // GoogleTest requires unique names. Long values can agree in their
                           // first 24 characters, so the index tells them apart; substr accepts
                           // shorter texts as they are.
                           std::string name = "V";
                           name += std::to_string(info.index);
                           name += '_';
                           name += test::DecimalName(std::string(info.param.value).substr(0, 24));
                           return name;
                         });

struct TextCase {
  const char* name;
  // A std::string, because the text may contain a NUL that would cut a C string short.
  std::string text;
  const char* value;  // nullptr for a text that is not an integer
  // The text as the error message shows it, control characters escaped; nullptr for the text.
  const char* shown = nullptr;
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << "'" << c.text << "'";
}

class ParseText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ParseText, ValueOrConvertErrorNamingTheText) {
  const TextCase& c = GetParam();
  if (c.value != nullptr) {
    const BigInt v = BigInt::Parse(c.text);
    // The word count comes from the plain form of the number, so leading zeros must not enlarge
    // the result: "-000123" takes the same count as "-123".
    EXPECT_TRUE(Holds(v, c.value, Big(c.value).Size()));
    return;
  }
  try {
    BigInt::Parse(c.text);
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& e) {
    // The message quotes the escaped form where the row has one. A tab before 5 appears as \x095,
    // and a backslash is doubled so that it cannot be mistaken for the start of an escape.
    EXPECT_EQ(e.Message(), "BigInt::Parse: '" + (c.shown != nullptr ? c.shown : c.text) +
                               "' is not a valid integer value");
  }
}

// The text with the embedded NUL is written as two literals, because \06 in one literal would be
// read as a single octal escape. Its length of 3 is passed explicitly to keep the characters from
// the NUL on.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseText,
    ::testing::Values(
        TextCase{"Plus", "+5", "5"}, TextCase{"MinusZero", "-0", "0"},
        TextCase{"LeadingZeros", "-000123", "-123"},
        TextCase{"ZerosOnly", "0000000000000000000000", "0"},
        TextCase{"TwoTo31", "+2147483648", "2147483648"},
        TextCase{"NineDigitChunks", "-1000000000000000000", "-1000000000000000000"},
        TextCase{"Empty", "", nullptr}, TextCase{"Blank", " ", nullptr},
        TextCase{"SignOnly", "-", nullptr}, TextCase{"PlusOnly", "+", nullptr},
        TextCase{"LeadingBlank", " 5", nullptr}, TextCase{"TrailingBlank", "5 ", nullptr},
        TextCase{"Tab", "\t5", nullptr, "\\x095"}, TextCase{"Newline", "5\n", nullptr, "5\\x0A"},
        TextCase{"TwoSigns", "+-5", nullptr}, TextCase{"DoubleMinus", "--5", nullptr},
        TextCase{"TrailingSign", "5-", nullptr}, TextCase{"Point", "1.0", nullptr},
        TextCase{"Exponent", "1e5", nullptr}, TextCase{"Hex", "0x10", nullptr},
        TextCase{"Grouping", "1,000", nullptr}, TextCase{"Underscore", "1_000", nullptr},
        TextCase{"Letter", "12a", nullptr}, TextCase{"FullWidthDigit", "\xEF\xBC\x91", nullptr},
        TextCase{"EmbeddedNul",
                 std::string("5\0"
                             "6",
                             3),
                 nullptr, "5\\x006"},
        TextCase{"Backslash", "5\\6", nullptr, "5\\\\6"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StreamOutput, TheDecimalTextWithWidthAndFill) {
  std::ostringstream os;
  // The width holds for one output only, so -42 is padded to six characters and the operator must
  // reset it to zero. Otherwise the bar that follows would be padded too. The fill character stays
  // set.
  os << std::setw(6) << std::setfill('*') << BigInt(-42) << "|" << Big("0", 3) << "|"
     << Big("-18446744073709551616", 5);
  EXPECT_EQ(os.str(), "***-42|0|-18446744073709551616");
}

// The flags a stream carries for integers: base, sign and base prefix, case, and the internal
// fill, on values with redundant sign words and on the most negative value of a word count.
TEST(StreamOutput, FollowsTheIntegerFlags) {
  using F = std::ios_base;
  // Negative values are expected as a sign and a magnitude in all bases: -2147483648 in
  // hexadecimal is -80000000. Internal fill goes between the prefix or sign and the digits, so 255
  // in width 8 gives 0x, four zeros and ff. In octal, -2^64 is a 2 with 21 zeros, since 2^64 = 2 *
  // 8^21.
  const struct {
    BigInt value;
    F::fmtflags flags;
    int width;
    const char* text;
  } cases[] = {
      {BigInt(42), F::showpos, 0, "+42"},
      {Big("0", 3), F::showpos, 0, "+0"},
      {BigInt(-42), F::showpos, 0, "-42"},
      {BigInt(255), F::hex, 0, "ff"},
      {BigInt(255), F::hex | F::showbase, 0, "0xff"},
      {BigInt(255), F::hex | F::showbase | F::uppercase, 0, "0XFF"},
      {BigInt(-255), F::hex | F::showbase, 0, "-0xff"},
      {BigInt(255), F::hex | F::showbase | F::showpos, 0, "+0xff"},
      {Big("0", 2), F::hex | F::showbase, 0, "0"},
      {Big("-2147483648", 1), F::hex, 0, "-80000000"},
      {Big("18446744073709551616", 5), F::hex, 0, "10000000000000000"},
      {Big("-18446744073709551615", 4), F::hex | F::uppercase, 0, "-FFFFFFFFFFFFFFFF"},
      {BigInt(8), F::oct, 0, "10"},
      {BigInt(-8), F::oct | F::showbase, 0, "-010"},
      {Big("0", 3), F::oct | F::showbase, 0, "0"},
      {Big("-18446744073709551616", 3), F::oct, 0, "-2000000000000000000000"},
      {BigInt(255), F::hex | F::showbase | F::internal, 8, "0x0000ff"},
      {BigInt(-42), F::dec | F::internal, 6, "-00042"},
      {BigInt(-42), F::dec | F::left, 6, "-42000"},
      {BigInt(-42), F::hex | F::right, 6, "000-2a"},
  };
  for (const auto& c : cases) {
    std::ostringstream os;
    // This replaces the whole flag set, including the default decimal flag. The rows with showpos
    // alone therefore also check that a stream with no base set prints decimal.
    os.flags(c.flags);
    os << std::setfill('0') << std::setw(c.width) << c.value;
    EXPECT_EQ(os.str(), c.text);
  }
}

// Where a built-in integer holds the value, the text is the built-in one's, for every base and
// flag; hexadecimal and octal only for non-negative values, which the built-ins print in two's
// complement otherwise.
TEST(StreamOutput, AgreesWithTheBuiltInIntegers) {
  using F = std::ios_base;
  // The fixed seed and the standard's exact definition of this generator give the same values on
  // each run, so a failure can be repeated.
  std::mt19937_64 rng(29);
  const F::fmtflags bases[] = {F::dec, F::hex, F::oct};
  for (int i = 0; i < 3000; ++i) {
    // A shift of 1 to 63 clears the top bit, so v is never negative, and it spreads the values
    // over short and long bit lengths.
    const auto v = static_cast<std::int64_t>(rng() >> (1 + rng() % 63));
    const F::fmtflags base = bases[i % 3];
    F::fmtflags flags = base;
    for (const F::fmtflags extra : {F::showbase, F::uppercase, F::showpos}) {
      // The plus sign is left out for hexadecimal and octal, where built-in integers ignore
      // showpos while BigInt prints it, as in +0xff above. The random draw comes first in the
      // condition so that it is consumed either way.
      if ((rng() & 1) != 0 && !(extra == F::showpos && base != F::dec)) {
        flags |= extra;
      }
    }
    // Bit 2 of the counter makes some of the decimal values negative. The negation cannot overflow
    // because v is at least zero.
    const std::int64_t value = base == F::dec && (i & 4) != 0 ? -v : v;
    std::ostringstream expected;
    expected.flags(flags);
    expected << value;
    std::ostringstream shown;
    shown.flags(flags);
    shown << test::InWords(BigInt(value), 3);
    // ASSERT stops at the first mismatch, where EXPECT could report thousands of them.
    ASSERT_EQ(shown.str(), expected.str()) << value << " with flags " << flags;
  }
}

TEST(Hash, FindsEqualValuesHeldInOtherWordCounts) {
  // A lookup succeeds only if hash and equality agree, so redundant sign words must not influence
  // the hash: -1 is found whether it has one word or four.
  const std::unordered_set<BigInt> set{Big("-1"), Big("4294967296"), Big("0", 2)};
  EXPECT_EQ(set.count(Big("-1", 4)), 1u);
  EXPECT_EQ(set.count(Big("4294967296", 5)), 1u);
  EXPECT_EQ(set.count(BigInt(0)), 1u);
  // This value differs from a stored one only in its lowest word.
  EXPECT_EQ(set.count(Big("4294967297")), 0u);
}

}  // namespace
}  // namespace quilix
