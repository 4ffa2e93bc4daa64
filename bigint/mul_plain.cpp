// Products as sums of shifted copies of the left factor's magnitude, one per set bit of the
// right factor's magnitude, from the lowest set bit to the highest.
#include <quilix/cancellation.h>
#include "bigint/access.h"
#include "bigint/algorithms.h"
#include "bigint/bit_scan.h"
#include "bigint/blocks.h"
#include "bigint/long_shift.h"

namespace quilix::detail::plain {

BigInt Mul(const BigInt& a, const BigInt& b) {
  BigInt acc(0);
  BigInt m = Abs(a);
  const BigInt t = Abs(b);
  const std::int64_t hi = HighestBit(t.Words(), t.Size());
  const std::int64_t lo = LowestBit(t.Words(), t.Size());
  std::int64_t prev = 0;
  for (std::int64_t i = lo; i <= hi; ++i) {
    platform::ThrowIfCancelled();
    if ((t.Words()[i / 32] >> (i % 32)) & 1u) {
      ShiftLeftInPlace(m, static_cast<std::uint64_t>(i - prev));
      acc += m;
      prev = i;
    }
  }
  if (a.IsNegative() != b.IsNegative()) {
    // acc is non-negative and sole-held, so the negation is exact and keeps its count.
    blocks::Negate(BigIntAccess::Block(acc));
  }
  return acc;
}

BigInt Mul(const BigInt& a, std::int64_t s) {
  BigInt acc(0);
  BigInt m = Abs(a);
  const std::uint64_t u =
      s >= 0 ? static_cast<std::uint64_t>(s) : ~static_cast<std::uint64_t>(s) + 1;
  const auto low = static_cast<std::uint32_t>(u);
  const auto high = static_cast<std::uint32_t>(u >> 32);
  const std::int32_t hi = HighestBit64(low, high);
  const std::int32_t lo = LowestBit64(low, high);
  std::int32_t prev = 0;
  for (std::int32_t i = lo; i <= hi; ++i) {
    if ((u >> i) & 1u) {
      m <<= static_cast<std::uint32_t>(i - prev);
      acc += m;
      prev = i;
    }
  }
  if ((s < 0) != a.IsNegative()) {
    blocks::Negate(BigIntAccess::Block(acc));
  }
  return acc;
}

}  // namespace quilix::detail::plain
