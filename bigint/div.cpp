// Division with remainder and its forms. Div itself gives the remainder the sign of the exact
// fraction; the value forms (DivMod, % and %=) give it the dividend's, so that the quotient and
// the remainder rebuild the dividend for every sign.
#include <quilix/bigint.h>
#include "bigint/access.h"
#include "bigint/algorithms.h"
#include "bigint/blocks.h"

namespace quilix {

using detail::BigIntAccess;

BigInt BigInt::Div(const BigInt& dividend, const BigInt& divisor, BigInt& remainder) {
  return detail::CurrentIntegerAlgorithms().div(dividend, divisor, remainder);
}

BigInt BigInt::DivExact(const BigInt& dividend, const BigInt& divisor) {
  return detail::CurrentIntegerAlgorithms().div_exact(dividend, divisor);
}

// The target takes the quotient only once the division has returned.
BigInt& BigInt::operator/=(const BigInt& divisor) {
  BigInt scratch;
  *this = Div(*this, divisor, scratch);
  return *this;
}

BigIntDivision DivMod(const BigInt& a, const BigInt& b) {
  BigIntDivision result{BigInt(), BigInt()};
  result.quotient = BigInt::Div(a, b, result.remainder);
  // Only a negative divisor flips the sign. The magnitude was held with a clear sign bit in this
  // word count, so the negation fits.
  if (b.IsNegative()) {
    result.remainder.MakeUnique();
    blocks::Negate(BigIntAccess::Block(result.remainder));
  }
  return result;
}

BigInt operator/(const BigInt& a, const BigInt& b) {
  BigInt scratch;
  return BigInt::Div(a, b, scratch);
}

BigInt operator%(const BigInt& a, const BigInt& b) {
  return DivMod(a, b).remainder;
}

BigInt& BigInt::operator%=(const BigInt& divisor) {
  *this = *this % divisor;
  return *this;
}

}  // namespace quilix
