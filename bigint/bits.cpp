#include "bigint/bits.h"

#include "bigint/access.h"
#include "bigint/bit_scan.h"
#include "bigint/blocks.h"

namespace quilix::detail {

std::uint64_t BitLength(const BigInt& v) noexcept {
  const BigIntContainer* block = BigIntAccess::Block(v);
  // For v >= 0 the highest bit that differs from the sign bit is the highest set bit. For v < 0
  // it is the highest clear bit, that of |v| - 1, which has as many bits as |v| unless |v| is a
  // power of two: exactly when every bit from the lowest set one up is set.
  const std::int64_t significant = blocks::SignificantBit(block);
  std::uint64_t bits = static_cast<std::uint64_t>(significant + 1);
  if (v.IsNegative() && LowestBit(v.Words(), v.Size()) == significant + 1) {
    ++bits;
  }
  return bits;
}

std::uint64_t BitLength(const std::uint32_t* mag, std::size_t len) noexcept {
  // Magnitudes come from blocks or are checked to fit one, so their lengths fit 32 bits.
  return static_cast<std::uint64_t>(HighestBit(mag, static_cast<std::uint32_t>(len)) + 1);
}

std::uint64_t MagnitudeWords(const BigInt& v) noexcept {
  return WordsForBits(BitLength(v));
}

std::uint32_t FewestWords(const BigInt& v) noexcept {
  // The bits up to the highest one that differs from the sign bit, and the sign bit above them.
  const std::int64_t bits = blocks::SignificantBit(BigIntAccess::Block(v)) + 2;
  return static_cast<std::uint32_t>((bits + 31) / 32);
}

std::uint64_t LowestSetBit(const BigInt& v) noexcept {
  // Negation keeps the lowest set bit where it is.
  return static_cast<std::uint64_t>(LowestBit(v.Words(), v.Size()));
}

std::uint64_t LowBits64(const BigInt& v) {
  const BigInt m = Abs(v);
  const std::uint64_t high = m.Size() > 1 ? m.Words()[1] : 0;
  return m.Words()[0] | high << 32;
}

std::uint64_t LeadingBits64(const BigInt& v) {
  // The magnitude's bits: a shift of a negative value rounds toward minus infinity, which would
  // round its magnitude up.
  return LowBits64(Abs(v) >> static_cast<std::uint32_t>(BitLength(v) - 64));
}

std::uint32_t AbsSize(const BigInt& v) noexcept {
  return v.Size() + (blocks::IsMostNegative(BigIntAccess::Block(v)) ? 1 : 0);
}

void ToFewestWords(BigInt& v) {
  const std::uint32_t count = FewestWords(v);
  if (count < v.Size()) {
    // Shrinking keeps the low words.
    BigIntAccess::Moved(v, blocks::Resize(BigIntAccess::Block(v), count));
  }
}

}  // namespace quilix::detail
