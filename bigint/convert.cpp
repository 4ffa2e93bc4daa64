// A value back to machine numbers.
#include <cmath>

#include <quilix/bigint.h>
#include <quilix/errors.h>
#include "bigint/access.h"
#include "bigint/blocks.h"

namespace quilix {

using detail::BigIntAccess;

std::int64_t BigInt::ToInt64() const {
  // The 64-bit range is every value whose bits above 62 all equal its sign bit.
  if (blocks::SignificantBit(BigIntAccess::Block(*this)) > 62) {
    throw EConvertError("BigInt::ToInt64");
  }
  const std::uint32_t* w = Words();
  const std::uint64_t high = Size() > 1 ? w[1] : blocks::SignWord(block_.get());
  return static_cast<std::int64_t>(high << 32 | w[0]);
}

double BigInt::ToDouble() const {
  const BigInt m = Abs(*this);
  const std::int64_t top = blocks::SignificantBit(BigIntAccess::Block(m));
  if (top < 0) {
    return 0.0;
  }
  // From 2^1024 on nothing rounds to a finite double; below, ldexp says when it rounds up to it.
  if (top > 1023) {
    throw EConvertError("BigInt::ToDouble");
  }
  // The 64 bits from the highest set bit down, with every lower bit folded into the lowest one:
  // the conversion's 53-bit rounding of these, to nearest and ties to even, is that of the
  // whole magnitude.
  const std::uint32_t* w = m.Words();
  std::uint64_t head = 0;
  for (std::int64_t i = top; i > top - 64; --i) {
    head = head << 1 | (i >= 0 ? (w[i / 32] >> (i % 32)) & 1u : 0u);
  }
  const std::int64_t below = top - 63;
  if (below > 0) {
    bool sticky = (w[below / 32] & ((1u << (below % 32)) - 1)) != 0;
    for (std::int64_t i = 0; i < below / 32 && !sticky; ++i) {
      sticky = w[i] != 0;
    }
    head |= sticky ? 1u : 0u;
  }
  const double magnitude = std::ldexp(static_cast<double>(head), static_cast<int>(below));
  if (std::isinf(magnitude)) {
    throw EConvertError("BigInt::ToDouble");
  }
  return IsNegative() ? -magnitude : magnitude;
}

}  // namespace quilix
