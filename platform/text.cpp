#include "platform/text.h"

#include <locale.h>  // NOLINT(modernize-deprecated-headers): newlocale and uselocale are POSIX

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>

#include <quilix/errors.h>
#include "platform/x87_scan.h"

namespace quilix::platform {
namespace {

bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}

[[noreturn]] void RaiseNotAnInteger(std::string_view text) {
  throw EConvertError("'" + Escaped(text) + "' is not a valid integer value");
}

// The C locale for the calling thread while it lives, so that a process locale with a decimal
// comma (a Qt application adopts the environment's) does not change how numbers scan.
class CLocaleScope {
 public:
  CLocaleScope() : previous_(Locale() != locale_t{} ? uselocale(Locale()) : locale_t{}) {}
  ~CLocaleScope() {
    if (previous_ != locale_t{}) {
      uselocale(previous_);
    }
  }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  static locale_t Locale() {
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c_locale;
  }

  locale_t previous_;
};

}  // namespace

std::string Escaped(std::string_view text, bool ascii_only) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      escaped += "\\\\";
    } else if (byte < 0x20 || byte == 0x7F || (ascii_only && byte > 0x7F)) {
      escaped += "\\x";
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xF];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string Trim(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsBlank(text[first])) {
    ++first;
  }
  while (last > first && IsBlank(text[last - 1])) {
    --last;
  }
  return std::string(text.substr(first, last - first));
}

std::int32_t StrToInt(std::string_view text) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    i = 1;
  }
  if (i == text.size()) {
    RaiseNotAnInteger(text);
  }
  // Accumulated as a magnitude so that the most negative value, which has no positive
  // counterpart, converts too.
  const std::uint32_t limit = negative ? std::uint32_t{1} << 31 : (std::uint32_t{1} << 31) - 1;
  std::uint32_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') {
      RaiseNotAnInteger(text);
    }
    const auto digit = static_cast<std::uint32_t>(c - '0');
    if (magnitude > (limit - digit) / 10) {
      RaiseNotAnInteger(text);
    }
    magnitude = magnitude * 10 + digit;
  }
  return negative ? static_cast<std::int32_t>(0u - magnitude)
                  : static_cast<std::int32_t>(magnitude);
}

int ScanExtended(std::string_view text, long double& value) {
  const std::string terminated(text);
  const CLocaleScope c_locale;
  if (LongDoubleIsX87()) {
    return std::sscanf(terminated.c_str(), "%Lf", &value);
  }
  // Every later step narrows the value to a double first, so holding the double of the x87
  // scan gives the same results as that scan.
  long double scanned = 0;
  int used = 0;
  const int count = std::sscanf(terminated.c_str(), "%Lf%n", &scanned, &used);
  if (count == 1) {
    value = X87ScanNarrowed(std::string_view(terminated).substr(0, static_cast<std::size_t>(used)),
                            scanned);
  }
  return count;
}

std::string FloatToStr(double value) {
  if (std::isnan(value)) {
    return "NAN";
  }
  if (std::isinf(value)) {
    return value < 0 ? "-INF" : "INF";
  }
  char buffer[std::numeric_limits<double>::max_digits10 + 16];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
  const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  const std::size_t e = text.find('e');
  if (e == std::string_view::npos) {
    return std::string(text);
  }
  // The exponent is written as "E", a minus sign only when negative, and no leading zeros.
  std::string_view exponent = text.substr(e + 1);
  const bool negative = exponent.front() == '-';
  exponent.remove_prefix(1);
  while (exponent.size() > 1 && exponent.front() == '0') {
    exponent.remove_prefix(1);
  }
  return std::string(text.substr(0, e)) + (negative ? "E-" : "E") + std::string(exponent);
}

std::string FloatToStr(double value, std::string_view separator) {
  std::string text = FloatToStr(value);
  const std::size_t point = text.find('.');
  if (point != std::string::npos) {
    text.replace(point, 1, separator);
  }
  return text;
}

std::string DecimalSeparator() {
  const std::lconv* conventions = std::localeconv();
  if (conventions == nullptr || conventions->decimal_point == nullptr ||
      conventions->decimal_point[0] == '\0') {
    return ".";
  }
  return conventions->decimal_point;
}

}  // namespace quilix::platform
