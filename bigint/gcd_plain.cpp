// Subtractive Euclid with power-of-two steps: each pass subtracts from the larger value the
// smaller one times the largest 2^j that keeps the difference at least the smaller value. The
// LCM accumulators follow the same steps, keeping A*u + B*v = 2|a||b|.
#include <quilix/cancellation.h>
#include <quilix/errors.h>
#include "bigint/access.h"
#include "bigint/algorithms.h"
#include "bigint/blocks.h"

namespace quilix::detail::plain {

BigInt NodNok(const BigInt& a, const BigInt& b, BigInt* lcm) {
  if (b.IsZero()) {
    throw EDivByZero("BigInt::NodNok");
  }
  BigInt big_a = Abs(a);
  BigInt big_b = Abs(b);
  if (a.IsZero()) {
    if (lcm != nullptr) {
      *lcm = 0;
    }
    return big_a;
  }
  BigInt u = big_b;
  BigInt v = big_a;
  const bool want_lcm = lcm != nullptr;
  for (;;) {
    platform::ThrowIfCancelled();
    BigInt::MatchSizes(big_a, big_b);
    const std::int32_t c = blocks::Compare(BigIntAccess::Block(big_a), BigIntAccess::Block(big_b));
    if (c == 0) {
      break;
    }
    // The larger value loses the smaller one times 2^j; its LCM partner gains the other
    // accumulator times 2^j.
    BigInt& larger = c > 0 ? big_a : big_b;
    BigInt& smaller = c > 0 ? big_b : big_a;
    BigInt& partner_gain = c > 0 ? v : u;
    const BigInt& partner_step = c > 0 ? u : v;
    BigInt t = smaller;
    BigInt step = partner_step;
    while (larger - (t << 1) >= smaller) {
      if (want_lcm) {
        step <<= 1;
      }
      t <<= 1;
    }
    larger -= t;
    if (want_lcm) {
      partner_gain += step;
    }
  }
  if (want_lcm) {
    *lcm = (u + v) >> 1;
  }
  return big_a;
}

}  // namespace quilix::detail::plain
