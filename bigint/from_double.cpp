// Conversion of a double's integer part, one decimal digit at a time from the lowest. The digits
// of magnitudes past 2^53 come from the floating-point steps, so those steps are reproduced
// exactly, double rounding included.
#include "bigint/from_double.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <quilix/bigint.h>
#include <quilix/errors.h>
#include "bigint/bits.h"
#include "bigint/kernel/wide.h"

namespace quilix {
namespace detail {
namespace {

using kernel::Wide;

// Significand of the extended value nearest 0.1: 0xCCCCCCCCCCCCCCCD * 2^-67.
constexpr std::uint64_t kTenthSignificand = 0xCCCCCCCCCCCCCCCDull;

// Rounds v to at most `bits` significant bits, to nearest with ties to even. Returns the
// rounded significand and adds the dropped bit count to *exponent.
Wide RoundToBits(Wide v, int bits, int* exponent) {
  int length = 0;
  for (Wide t = v; t != 0; t >>= 1) {
    ++length;
  }
  if (length <= bits) {
    return v;
  }
  const int shift = length - bits;
  Wide q = v >> shift;
  const Wide rest = v & ((static_cast<Wide>(1) << shift) - 1);
  const Wide half = static_cast<Wide>(1) << (shift - 1);
  if (rest > half || (rest == half && (q & 1) != 0)) {
    ++q;
  }
  *exponent += shift;
  if (q >> bits != 0) {  // rounding carried into a new top bit
    q >>= 1;
    *exponent += 1;
  }
  return q;
}

}  // namespace

double TimesTenthExtended(double w) {
  constexpr long double kTenth = 0xCCCCCCCCCCCCCCCDp-67L;
  const long double product = static_cast<long double>(w) * kTenth;
  return static_cast<double>(product);
}

double TimesTenthEmulated(double w) {
  // w >= 1 here and w * 0.1 stays a normal double, so both roundings see plain significands.
  int exponent = 0;
  const double fraction =
      std::frexp(w, &exponent);  // w = fraction * 2^exponent, fraction in [0.5, 1)
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  exponent -= 53;
  Wide product = kernel::MulWide(significand, kTenthSignificand);
  exponent -= 67;
  product = RoundToBits(product, 64, &exponent);
  product = RoundToBits(product, 53, &exponent);
  return std::ldexp(static_cast<double>(static_cast<std::uint64_t>(product)), exponent);
}

double TimesTenth(double w) {
  if constexpr (std::numeric_limits<long double>::digits == 64) {
    return TimesTenthExtended(w);
  } else {
    return TimesTenthEmulated(w);
  }
}

}  // namespace detail

BigInt::BigInt(double x) : BigInt() {
  // An infinity would never run out of digits, and a NaN has none.
  if (!std::isfinite(x)) {
    throw EConvertError("BigInt::BigInt");
  }
  *this = x;
}

BigInt& BigInt::operator=(double x) {
  if (!std::isfinite(x)) {
    throw EConvertError("BigInt::operator =");
  }
  double whole = 0.0;
  std::modf(x, &whole);
  *this = 0;
  BigInt f(whole >= 0.0 ? 1 : -1);
  double w = std::fabs(whole);
  while (w >= 1.0) {
    const double r = std::fmod(w, 10.0);
    const auto d = static_cast<std::int32_t>(r);
    *this += f * d;
    f = MulPow10(f, 1);
    w = detail::TimesTenth(w);
  }
  return *this;
}

BigInt BigInt::ExactIntegerPart(double x) {
  if (!std::isfinite(x)) {
    throw EConvertError("BigInt::ExactIntegerPart");
  }
  double whole = 0.0;
  std::modf(x, &whole);
  // |whole| = significand * 2^shift exactly, the significand a whole number below 2^53.
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(whole), &exponent);
  const auto significand = static_cast<std::int64_t>(std::ldexp(fraction, 53));
  const int shift = exponent - 53;
  BigInt magnitude = shift >= 0 ? BigInt(significand) << static_cast<std::uint32_t>(shift)
                                : BigInt(significand >> -shift);
  if (whole >= 0) {
    return magnitude;
  }
  // -2^(32k-1) fits a word less than its magnitude.
  BigInt negative = -magnitude;
  detail::ToFewestWords(negative);
  return negative;
}

}  // namespace quilix
