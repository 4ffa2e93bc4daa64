/*
 * Reads bit positions off a BigInt's magnitude, taken as 32-bit words from the least significant
 * up, so the sign plays no part.
 */
#include "series/integer_bits.h"

#include <bit>

namespace quilix::detail {

std::uint64_t BitLength(const BigInt& v) {
  const BigInt m = Abs(v);
  const std::uint32_t* w = m.Words();
  std::uint64_t n = m.Size();
  // High words may be stored as zero, so the size alone could overstate the length.
  while (n > 0 && w[n - 1] == 0) {
    --n;
  }
  if (n == 0) {
    return 0;
  }
  // Words {0, 5} give 32 + 3 = 35.
  return 32 * (n - 1) + static_cast<std::uint64_t>(std::bit_width(w[n - 1]));
}

std::uint64_t LowestSetBit(const BigInt& v) {
  const BigInt m = Abs(v);
  const std::uint32_t* w = m.Words();
  std::uint64_t i = 0;
  // v must be nonzero: only a set bit ends this loop.
  while (w[i] == 0) {
    ++i;
  }
  return 32 * i + static_cast<std::uint64_t>(std::countr_zero(w[i]));
}

std::uint64_t LowBits64(const BigInt& v) {
  const BigInt m = Abs(v);
  const std::uint64_t high = m.Size() > 1 ? m.Words()[1] : 0;
  return m.Words()[0] | high << 32;
}

std::uint64_t LeadingBits64(const BigInt& v) {
  const BigInt m = Abs(v);
  // Needs at least 64 bits, or the unsigned difference wraps; a 100-bit value shifts by 36.
  const std::uint64_t shift = BitLength(m) - 64;
  const BigInt top = m >> static_cast<std::uint32_t>(shift);
  return LowBits64(top);
}

}  // namespace quilix::detail
