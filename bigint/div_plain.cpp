// Binary long division on magnitudes: each pass subtracts the divisor shifted by the largest
// power of two that fits, setting one quotient bit from the highest down.
#include <quilix/cancellation.h>
#include <quilix/errors.h>
#include "bigint/access.h"
#include "bigint/algorithms.h"
#include "bigint/blocks.h"
#include "bigint/long_shift.h"

namespace quilix::detail::plain {

BigInt Div(const BigInt& dividend_in, const BigInt& divisor_in, BigInt& remainder) {
  if (divisor_in.IsZero()) {
    throw EDivByZero("BigInt::Div");
  }
  // Copies share the operands' blocks, so the remainder destination may even be an operand.
  const BigInt dividend = dividend_in;
  const BigInt divisor = divisor_in;
  BigInt& r = remainder;
  r = Abs(dividend);
  BigInt q(0);
  if (dividend.IsZero()) {
    return q;
  }
  const BigInt one(1);
  const BigInt d = Abs(divisor);
  if (d.IsOne()) {
    q = BigIntAccess::Adopt(blocks::Clone(BigIntAccess::Block(r)));
    r = 0;
  } else {
    while (r >= d) {
      platform::ThrowIfCancelled();
      const std::int64_t br = blocks::SignificantBit(BigIntAccess::Block(r));
      const std::int64_t bd = blocks::SignificantBit(BigIntAccess::Block(d));
      std::int64_t k = br - bd - 1;
      if (k < 1) {
        k = 1;
      }
      while (ShiftedLeft(d, static_cast<std::uint64_t>(k)) <= r) {
        ++k;
      }
      const auto s = static_cast<std::uint64_t>(k - 1);
      q += ShiftedLeft(one, s);
      r -= ShiftedLeft(d, s);
    }
  }
  if (dividend.IsNegative() != divisor.IsNegative()) {
    q.MakeUnique();
    r.MakeUnique();
    blocks::Negate(BigIntAccess::Block(q));
    blocks::Negate(BigIntAccess::Block(r));
  }
  return q;
}

}  // namespace quilix::detail::plain
