// Decimal text to its exact fraction: the digits without the point over the power of ten that
// the point stands for.
#include <cstddef>
#include <string>

#include <quilix/errors.h>
#include <quilix/fixed_point.h>
#include "platform/text.h"

namespace quilix {
namespace {

bool AllDigits(std::string_view s) {
  if (s.empty()) {
    return false;
  }
  for (const char c : s) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

[[noreturn]] void RaiseNotADecimal(std::string_view text) {
  throw EConvertError("FixedPoint::Parse: '" + platform::Escaped(text) +
                      "' is not a valid decimal number");
}

}  // namespace

FixedPoint FixedPoint::Parse(std::string_view text) {
  std::string_view rest = text;
  std::string sign;
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
    sign = rest.front();
    rest.remove_prefix(1);
  }
  const std::size_t point = rest.find('.');
  const std::string_view whole = rest.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : rest.substr(point + 1);
  if (!AllDigits(whole) || (point != std::string_view::npos && !AllDigits(fraction))) {
    RaiseNotADecimal(text);
  }
  // Pow10 takes a 32-bit count; a text with more digits after the point could not be held.
  if (fraction.size() > INT32_MAX) {
    throw EOutOfMemory("BigIntContainer::CreateNew");
  }
  return FixedPoint(BigInt::Parse(sign + std::string(whole) + std::string(fraction)),
                    Pow10(static_cast<std::int32_t>(fraction.size())));
}

}  // namespace quilix
