#include "bigint/bigint.h"
#include "bigint/plain.h"

namespace quilix {

BigInt BigInt::Div(const BigInt& dividend, const BigInt& divisor, BigInt& remainder) {
  return plain::Div(dividend, divisor, remainder);
}

BigInt BigInt::DivExact(const BigInt& dividend, const BigInt& divisor) {
  BigInt scratch;
  return plain::Div(dividend, divisor, scratch);
}

// The target takes the quotient only once the division has returned.
BigInt& BigInt::operator/=(const BigInt& divisor) {
  BigInt scratch;
  const BigInt q = Div(*this, divisor, scratch);
  *this = q;
  return *this;
}

}  // namespace quilix
