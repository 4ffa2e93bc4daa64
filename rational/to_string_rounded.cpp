// Decimal text to a chosen number of places, rounded half to even, and stream output.
#include <algorithm>
#include <compare>
#include <ios>
#include <ostream>

#include <quilix/errors.h>
#include <quilix/fixed_point.h>

namespace quilix {

std::string ToString(const FixedPoint& x, std::uint32_t digits) {
  if (x.denominator.IsZero()) {
    throw EDivByZero("FixedPoint::ToString");
  }
  // Pow10 takes a 32-bit count; a text with more places could not be held.
  if (digits > INT32_MAX) {
    throw EOutOfMemory("BigIntContainer::CreateNew");
  }
  const bool negative = x.numerator.IsNegative() != x.denominator.IsNegative();
  const BigInt d = Abs(x.denominator);
  BigInt r;
  BigInt q = BigInt::Div(Abs(x.numerator) * Pow10(static_cast<std::int32_t>(digits)), d, r);
  const std::strong_ordering half = (r << 1) <=> d;
  if (std::is_gt(half) || (std::is_eq(half) && (q.Words()[0] & 1u) != 0)) {
    q += BigInt(1);
  }
  std::string text = ToString(q);
  if (text.size() <= digits) {
    text.insert(0, digits + 1 - text.size(), '0');
  }
  if (digits > 0) {
    text.insert(text.size() - digits, 1, '.');
  }
  if (negative && !q.IsZero()) {
    text.insert(text.begin(), '-');
  }
  return text;
}

std::ostream& operator<<(std::ostream& os, const FixedPoint& x) {
  if ((os.flags() & std::ios_base::floatfield) == std::ios_base::fixed) {
    return os << ToString(x,
                          static_cast<std::uint32_t>(std::max<std::streamsize>(os.precision(), 0)));
  }
  return os << ToString(x);
}

}  // namespace quilix
