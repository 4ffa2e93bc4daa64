#include <quilix/fixed_point.h>
#include "rational/algorithms.h"

namespace quilix {

std::string ToString(const FixedPoint& x) {
  const BigInt& n = x.numerator;
  const BigInt& d = x.denominator;
  // The digit budget follows the stored sizes of x's own fields, not its value.
  const std::size_t limit = 5 * (std::size_t{n.Size()} + std::size_t{d.Size()});

  BigInt r;
  const BigInt whole = BigInt::Div(n, d, r);
  std::string text = ToString(whole);
  // An integer part of zero carries no sign of its own: -1/3 must still print as -0.3...
  if (r.IsNegative()) {
    if (text[0] != '-') {
      text.insert(text.begin(), '-');
    }
    r = Abs(r);
  }
  // The digits are those of |r| / |d|: the sign is already in front. The fraction operations
  // keep denominators positive, but a fraction built from its two parts may not.
  const BigInt divisor = d.IsNegative() ? Abs(d) : d;
  return text + "." + detail::CurrentFractionAlgorithms().fraction_digits(r, divisor, limit);
}

}  // namespace quilix
