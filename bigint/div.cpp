#include "bigint/bigint.h"
#include "bigint/fast/fast.h"
#include "bigint/plain/plain.h"
#include "engine/configuration.h"

namespace quilix {

BigInt BigInt::Div(const BigInt& dividend, const BigInt& divisor, BigInt& remainder) {
  return CurrentEngine() == Engine::kFast ? fast::Div(dividend, divisor, remainder)
                                          : plain::Div(dividend, divisor, remainder);
}

BigInt BigInt::DivExact(const BigInt& dividend, const BigInt& divisor) {
  if (CurrentEngine() == Engine::kFast) {
    return fast::DivExact(dividend, divisor);
  }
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
