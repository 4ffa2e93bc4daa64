// Products and their compound forms. The compound forms compute the product first and then take
// its block, so a failure leaves the target unchanged.
#include <quilix/bigint.h>
#include "bigint/algorithms.h"

namespace quilix {

BigInt operator*(const BigInt& a, const BigInt& b) {
  return detail::CurrentIntegerAlgorithms().mul(a, b);
}

BigInt operator*(const BigInt& a, std::int64_t s) {
  return detail::CurrentIntegerAlgorithms().mul_small(a, s);
}

BigInt& BigInt::operator*=(const BigInt& y) {
  *this = *this * y;
  return *this;
}

}  // namespace quilix
