#include "bigint/fewest_words.h"

#include "bigint/access.h"

namespace quilix::detail {

std::uint32_t FewestWords(const BigInt& v) noexcept {
  // The bits up to the highest one that differs from the sign bit, and the sign bit above them.
  const std::int64_t bits = BigIntContainer::SignificantBit(v.Block()) + 2;
  return static_cast<std::uint32_t>((bits + 31) / 32);
}

void ToFewestWords(BigInt& v) {
  const std::uint32_t count = FewestWords(v);
  if (count < v.Size()) {
    // Shrinking keeps the low words.
    BigIntAccess::Moved(v, BigIntContainer::Resize(BigIntAccess::Block(v), count));
  }
}

}  // namespace quilix::detail
