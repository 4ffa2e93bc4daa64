/*
 * Checks, with tables of texts and results, how blanks are cut off, how decimal texts become
 * 32-bit integers or long doubles, and how a double is written back. The integer conversion
 * reports a bad text by an EConvertError that quotes it, while the scan reports through its count,
 * as sscanf does. The last tests cover the decimal separator, under a comma locale and given as an
 * argument.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <quilix/errors.h>
#include "platform/x87_scan.h"
#include "tests/support/comma_locale.h"

namespace quilix::platform {
namespace {

// A byte up to and including the space counts as blank, so the \x01 after the 7 goes as well.
// Cutting stops at the first other byte from each end, which keeps the blank inside " 1 2 ".
TEST(Trim, RemovesBlanksAndControlCharactersAtBothEndsOnly) {
  const struct {
    std::string text;
    std::string trimmed;
  } cases[] = {
      {"  100", "100"},
      {"      0.1244   ", "0.1244"},
      {"\t\r\n 7 \x01", "7"},
      {" 1 2 ", "1 2"},
      {"     ", ""},
      {"", ""},
      {"\xA0x\xA0", "\xA0x\xA0"},  // bytes above the space character stay
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Trim(c.text), c.trimmed) << "text '" << c.text << "'";
  }
}

// Leading zeros do not count towards the range, so a text far longer than ten digits still
// converts to 2147483647.
TEST(StrToInt, ConvertsSignedThirtyTwoBitDecimals) {
  const struct {
    std::string text;
    std::int32_t value;
  } cases[] = {
      {"0", 0},
      {"512", 512},
      {"99999", 99999},
      {"+7", 7},
      {"-7", -7},
      {"-0", 0},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"000000000000000000002147483647", 2147483647},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrToInt(c.text), c.value) << "text '" << c.text << "'";
  }
}

// Blanks are not trimmed here, so " 5" fails. 2147483648 is one past the top, and 4294967296,
// which is 2^32, must not wrap to 0.
TEST(StrToInt, RejectsEverythingElseNamingTheText) {
  const std::string cases[] = {
      "",
      "     ",
      "-",
      "+",
      "--1",
      "+-1",
      " 5",
      "5 ",
      "1 2",
      "12x",
      "x12",
      "1.5",
      "1e3",
      "0x10",
      "$10",
      "2147483648",
      "-2147483649",
      "4294967296",
      "99999999999999999999",
      "\xD9\xA3",
      "5\xC2\xA0",
  };
  for (const std::string& text : cases) {
    std::optional<std::string> message;
    try {
      StrToInt(text);
    } catch (const EConvertError& error) {
      message = error.Message();
    }
    ASSERT_TRUE(message.has_value()) << "text '" << text << "' converted";
    EXPECT_EQ(*message, "'" + text + "' is not a valid integer value");
  }
}

// The first text is split after \0 so that the 2 is not read as part of the octal escape, and the
// length of 3 keeps its null byte. A backslash is doubled so that it cannot be taken for the start
// of an escape.
TEST(StrToInt, ShowsControlCharactersEscaped) {
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {std::string("1\0"
                   "2",
                   3),
       "'1\\x002' is not a valid integer value"},
      {"1\t2", "'1\\x092' is not a valid integer value"},
      {"\x1B[31m5", "'\\x1B[31m5' is not a valid integer value"},
      {"1\\2", "'1\\\\2' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    try {
      StrToInt(c.text);
      ADD_FAILURE() << c.message;
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.Message(), c.message);
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

// The value is what the variable holds after the call, converted or not.
struct ScanCase {
  std::string text;
  int count;
  long double value;
};

TEST(ScanExtended, TakesTheLongestNumericPrefixOrLeavesTheValue) {
  constexpr long double kUntouched = 7.25L;
  const ScanCase cases[] = {
      {"0.1244", 1, 0.1244L}, {"12abc", 1, 12.0L},
      {"1 2", 1, 1.0L},       {"12.5.3", 1, 12.5L},
      {".25", 1, 0.25L},      {"3.", 1, 3.0L},
      {"-0.5", 1, -0.5L},     {"1234567.1234567", 1, 1234567.1234567L},
      {".", 0, kUntouched},   {"abc", 0, kUntouched},
      {"", EOF, kUntouched},
  };
  for (const ScanCase& c : cases) {
    long double value = kUntouched;
    EXPECT_EQ(ScanExtended(c.text, value), c.count) << "text '" << c.text << "'";
    // Narrowed, as every user of the value takes it; the x87 format's precision is checked below.
    EXPECT_EQ(static_cast<double>(value), static_cast<double>(c.value))
        << "text '" << c.text << "'";
  }
}

// 0.1 has no exact binary form and rounds differently at 64 and at 53 bits, so a scan that passed
// through double would fail both comparisons.
TEST(ScanExtended, KeepsExtendedPrecision) {
  if (!LongDoubleIsX87()) {
    GTEST_SKIP() << "only the x87 extended format keeps the scan's precision";
  }
  long double value = 0;
  ScanExtended("0.1", value);
  EXPECT_EQ(value, 0.1L);
  EXPECT_NE(value, static_cast<long double>(0.1));
}

// Fifteen significant digits hide the rounding error of 0.1 + 0.2, which is 0.30000000000000004 to
// seventeen. The exponent form starts at 1E15 and is used again for 1E-5, with no plus sign or
// padding zeros.
TEST(FloatToStr, WritesTheGeneralFifteenDigitForm) {
  const struct {
    double value;
    std::string text;
  } cases[] = {
      {0.0, "0"},
      {1.0, "1"},
      {1.234, "1.234"},
      {0.05, "0.05"},
      {-2.5, "-2.5"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {0.0001, "0.0001"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E15"},
      {1e20, "1E20"},
      {2.5e100, "2.5E100"},
      {1e-5, "1E-5"},
      {1.5e-7, "1.5E-7"},
      {-1e-300, "-1E-300"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FloatToStr(c.value), c.text) << "value " << c.value;
  }
}

// A Qt application adopts the environment's locale; one with a decimal comma must not change how
// the fields scan or how the time is written, except in a text for the user that asks for the
// locale's separator.
TEST(Text, IgnoresTheProcessLocale) {
  long double value = 0;
  int count = 0;
  std::string text;
  std::string separator;
  {
    const test::CommaLocale comma;
    // Without a comma in force, the scan and the point in the text would prove nothing.
    ASSERT_TRUE(comma.Active());
    count = ScanExtended("1.5", value);
    text = FloatToStr(1.234);
    separator = DecimalSeparator();
  }
  EXPECT_EQ(count, 1);
  EXPECT_EQ(value, 1.5L);
  EXPECT_EQ(text, "1.234");
  EXPECT_EQ(separator, ",");
  EXPECT_EQ(DecimalSeparator(), ".");
}

// Only the decimal point is replaced, so 1E20 and 0, which have none, come out unchanged.
TEST(Text, FloatTextWithAnotherSeparator) {
  EXPECT_EQ(FloatToStr(1.234, ","), "1,234");
  EXPECT_EQ(FloatToStr(-0.05, ","), "-0,05");
  EXPECT_EQ(FloatToStr(2.5E-20, ","), "2,5E-20");
  EXPECT_EQ(FloatToStr(1E20, ","), "1E20");
  EXPECT_EQ(FloatToStr(0, ","), "0");
}

}  // namespace
}  // namespace quilix::platform
