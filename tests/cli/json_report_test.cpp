/*
 * Compares the JSON text built for a run with complete expected strings, without starting the
 * program. The string test covers the escaping of single values, and the report test fills in the
 * options and the evaluation by hand and checks a whole object. Because the comparison is exact,
 * the order of the fields and the blanks between them count too.
 */
#include "cli/json_report.h"

#include <gtest/gtest.h>

#include <string>

namespace quilix::cli {
namespace {

// DEL is escaped like the characters below 0x20, while UTF-8 bytes pass through unchanged. The
// null character shows that the text does not end there.
TEST(JsonString, EscapesQuotesBackslashesAndControlCharacters) {
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"", "\"\""},
      {"3.14", "\"3.14\""},
      {"a\"b", "\"a\\\"b\""},
      {"a\\b", "\"a\\\\b\""},
      {"\n\r\t", "\"\\n\\r\\t\""},
      {std::string("\x01\x1F\x7F", 3), "\"\\u0001\\u001f\\u007f\""},
      {std::string(1, '\0'), "\"\\u0000\""},
      {"\xC3\xA9", "\"\xC3\xA9\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JsonString(c.text), c.json);
  }
}

TEST(JsonReport, HoldsTheInputsAndTheFractionAsComputed) {
  Options pi;
  pi.function = Function::kPi;
  pi.passes = 1;
  Evaluation run;
  run.value = FixedPoint(BigInt(3804), BigInt(1195));
  run.text = "3.18326359832";
  // Milliseconds become seconds in the report: 1234 is written as 1.234.
  run.elapsed_ms = 1234;
  EXPECT_EQ(JsonReport(pi, run),
            "{\"function\": \"pi\", \"passes\": 1, \"threshold\": 512, \"engine\": \"fast\", "
            "\"result\": \"3.18326359832\", \"numerator\": \"3804\", \"denominator\": \"1195\", "
            "\"numerator_words\": 1, \"denominator_words\": 1, \"elapsed_seconds\": 1.234}");

  Options sin = pi;
  sin.function = Function::kSin;
  sin.argument_text = "-.5";
  sin.argument = -0.5L;
  sin.threshold = 4294967295u;
  sin.engine = Engine::kPlain;
  // The lowest word comes first, so this is 10 with two leading zero words. The report must count
  // all three.
  const std::uint32_t ten_in_three_words[] = {10, 0, 0};
  run.value = FixedPoint(BigInt(-5), BigInt::FromWords(ten_in_three_words, 3));
  run.text = "-0.5";
  run.elapsed_ms = 0;
  EXPECT_EQ(JsonReport(sin, run),
            "{\"function\": \"sin\", \"passes\": 1, \"argument\": \"-.5\", "
            "\"argument_numerator\": \"-5\", \"argument_denominator\": \"10\", "
            "\"threshold\": 4294967295, \"engine\": \"plain\", \"result\": \"-0.5\", "
            "\"numerator\": \"-5\", "
            "\"denominator\": \"10\", \"numerator_words\": 1, \"denominator_words\": 3, "
            "\"elapsed_seconds\": 0}");
}

}  // namespace
}  // namespace quilix::cli
