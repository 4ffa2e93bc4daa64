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

BigInt operator*(const BigInt& a, std::int32_t k) {
  return a * static_cast<std::int64_t>(k);
}

BigInt& BigInt::operator*=(const BigInt& y) {
  *this = *this * y;
  return *this;
}

BigInt& BigInt::operator*=(std::int64_t s) {
  *this = *this * s;
  return *this;
}

BigInt& BigInt::operator*=(std::int32_t k) {
  *this = *this * static_cast<std::int64_t>(k);
  return *this;
}

}  // namespace quilix
