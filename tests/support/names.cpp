/*
 * Turns test parameters into pieces of test names. Floats go through one template to fixed text,
 * where NameOfText then replaces the sign and the point; decimal literals keep their digits, and
 * word lists become hexadecimal.
 */
#include "tests/support/names.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "tests/support/values.h"

namespace quilix::test {
namespace {

template <class Float>
std::string TextOfFloat(Float x) {
  // Spelled out here because to_chars may add implementation-defined detail to a NaN; signbit
  // reads a sign that no comparison can show.
  if (std::isnan(x)) {
    return std::signbit(x) ? "-NaN" : "NaN";
  }
  // Fixed form can be long: the largest 80-bit long double has 4933 digits before the point.
  char text[5000];
  const auto end = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed).ptr;
  return std::string(text, end);
}

std::string NameOfText(const std::string& text) {
  std::string name;
  for (const char c : text) {
    name += c == '-' ? "Minus" : c == '.' ? "p" : std::string(1, c);
  }
  return name;
}

}  // namespace

std::string DecimalName(std::string_view decimal) {
  if (!decimal.empty() && decimal.front() == '-') {
    return "Minus" + std::string(decimal.substr(1));
  }
  return std::string(decimal);
}

std::string DecimalName(std::string_view decimal, std::uint32_t words) {
  std::string name = DecimalName(decimal);
  // Big gives the fewest words. 4294967295 needs two, as its top bit would read as a sign in one,
  // so two words add no suffix.
  if (words != Big(decimal).Size()) {
    name += "In" + std::to_string(words) + "Words";
  }
  return name;
}

std::string FloatText(double x) {
  return TextOfFloat(x);
}

std::string FloatText(long double x) {
  return TextOfFloat(x);
}

std::string FloatName(double x) {
  return NameOfText(FloatText(x));
}

std::string FloatName(long double x) {
  return NameOfText(FloatText(x));
}

std::string WordsName(const std::vector<std::uint32_t>& words) {
  std::string name = "w";
  for (std::size_t i = 0; i < words.size(); ++i) {
    char hex[16];
    // Digits are not padded, so the underscore is what keeps {0x1, 0x23} and {0x12, 0x3} apart.
    std::snprintf(hex, sizeof hex, "%s%X", i == 0 ? "" : "_", static_cast<unsigned>(words[i]));
    name += hex;
  }
  return name;
}

std::string ThresholdName(const ::testing::TestParamInfo<std::uint32_t>& info) {
  return "Threshold" + std::to_string(info.param);
}

}  // namespace quilix::test
