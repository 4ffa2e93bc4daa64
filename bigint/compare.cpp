// Comparison and hashing by value. Unlike the ordering tests of the arithmetic (>=, <=), which
// extend the shorter operand, these read the words above a value's count as its sign word.
#include <algorithm>
#include <compare>

#include <quilix/bigint.h>
#include "bigint/bits.h"
#include "bigint/blocks.h"

namespace quilix {

std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) noexcept {
  // The orderings come from built-in comparisons only: naming std::strong_ordering's constants
  // would make the shared library define and export them.
  const bool negative = a.IsNegative();
  if (negative != b.IsNegative()) {
    return b.IsNegative() <=> negative;
  }
  // With equal signs, two's complement orders like the unsigned words from the top.
  const std::uint32_t sign = negative ? ~0u : 0u;
  const std::uint32_t* wa = a.Words();
  const std::uint32_t* wb = b.Words();
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  for (std::uint32_t i = std::max(a.Size(), b.Size()); x == y && i-- > 0;) {
    x = i < a.Size() ? wa[i] : sign;
    y = i < b.Size() ? wb[i] : sign;
  }
  return x <=> y;
}

bool BigInt::IsZero() const noexcept {
  return blocks::IsZero(block_.get());
}

bool BigInt::IsOne() const noexcept {
  return blocks::IsOne(block_.get());
}

bool operator==(const BigInt& a, const BigInt& b) noexcept {
  return std::is_eq(a <=> b);
}

std::size_t BigInt::Hash() const noexcept {
  // FNV-1a over the words of the fewest-word form, which equal values share, then a final mix
  // so that the low bits depend on every word.
  const std::uint32_t count = detail::FewestWords(*this);
  std::uint64_t h = 0xcbf29ce484222325u;
  for (std::uint32_t i = 0; i < count; ++i) {
    h = (h ^ Words()[i]) * 0x100000001b3u;
  }
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdu;
  h ^= h >> 33;
  return static_cast<std::size_t>(h);
}

}  // namespace quilix
