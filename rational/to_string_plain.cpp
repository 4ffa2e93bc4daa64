#include "rational/algorithms.h"

namespace quilix::detail::plain {

// Long division of r / d, one digit per step: each digit costs a multiplication by ten and a
// division, and the loop stops after limit + 1 digits or when the remainder runs out.
std::string FractionDigits(const BigInt& r_in, const BigInt& d, std::size_t limit) {
  BigInt r = r_in;
  BigInt next;
  std::string fraction;
  for (;;) {
    r = MulPow10(r, 1);
    const BigInt digit = BigInt::Div(r, d, next);
    fraction += ToString(digit);
    r = next;
    if (fraction.size() > limit || r.IsZero()) {
      break;
    }
  }
  return fraction;
}

}  // namespace quilix::detail::plain
