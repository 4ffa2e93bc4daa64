#include <quilix/bigint.h>
#include "bigint/algorithms.h"

namespace quilix {

BigInt BigInt::Div(const BigInt& dividend, const BigInt& divisor, BigInt& remainder) {
  return detail::CurrentIntegerAlgorithms().div(dividend, divisor, remainder);
}

BigInt BigInt::DivExact(const BigInt& dividend, const BigInt& divisor) {
  return detail::CurrentIntegerAlgorithms().div_exact(dividend, divisor);
}

// The target takes the quotient only once the division has returned.
BigInt& BigInt::operator/=(const BigInt& divisor) {
  BigInt scratch;
  const BigInt q = Div(*this, divisor, scratch);
  *this = q;
  return *this;
}

}  // namespace quilix
