// A value on a stream as the stream's flags ask for an integer: the base (decimal, hexadecimal
// or octal, a sign before the magnitude, not two's complement), showbase, showpos, uppercase,
// and the width with the fill placed by the adjustment.
#include <ios>
#include <ostream>
#include <string>

#include <quilix/bigint.h>

namespace quilix {
namespace {

// The digits of a magnitude's bits, `bits_per_digit` at a time from the lowest; "0" for zero.
std::string PowerOfTwoDigits(const BigInt& magnitude, unsigned bits_per_digit, bool uppercase) {
  const char* digits = uppercase ? "0123456789ABCDEF" : "0123456789abcdef";
  const std::uint32_t* w = magnitude.Words();
  const std::uint64_t bits = 32 * std::uint64_t{magnitude.Size()};
  std::string text;
  for (std::uint64_t at = 0; at < bits; at += bits_per_digit) {
    unsigned digit = 0;
    for (unsigned k = 0; k < bits_per_digit && at + k < bits; ++k) {
      digit |= ((w[(at + k) / 32] >> ((at + k) % 32)) & 1u) << k;
    }
    text.push_back(digits[digit]);
  }
  while (text.size() > 1 && text.back() == '0') {
    text.pop_back();
  }
  return std::string(text.rbegin(), text.rend());
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const BigInt& x) {
  const std::ios_base::fmtflags flags = os.flags();
  const std::ios_base::fmtflags base = flags & std::ios_base::basefield;
  const bool uppercase = (flags & std::ios_base::uppercase) != 0;
  std::string sign = x.IsNegative() ? "-" : (flags & std::ios_base::showpos) != 0 ? "+" : "";
  std::string prefix;
  std::string digits;
  if (base == std::ios_base::hex || base == std::ios_base::oct) {
    const BigInt magnitude = Abs(x);
    const bool hex = base == std::ios_base::hex;
    digits = PowerOfTwoDigits(magnitude, hex ? 4 : 3, uppercase);
    // As for the built-in integers, zero takes no base prefix.
    if ((flags & std::ios_base::showbase) != 0 && !x.IsZero()) {
      prefix = hex ? (uppercase ? "0X" : "0x") : "0";
    }
  } else {
    digits = ToString(x);
    if (x.IsNegative()) {
      digits.erase(0, 1);
    }
  }
  std::string text = sign + prefix;
  const std::streamsize width = os.width();
  const auto length = static_cast<std::streamsize>(text.size() + digits.size());
  if ((flags & std::ios_base::adjustfield) == std::ios_base::internal && width > length) {
    // The fill goes between the sign and base and the digits.
    text.append(static_cast<std::size_t>(width - length), os.fill());
    os.width(0);
  }
  return os << text + digits;
}

}  // namespace quilix
