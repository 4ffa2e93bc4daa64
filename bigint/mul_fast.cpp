// Products by the fast kernels, sized as the shift-and-add product sizes them.
//
// Size rule. The reference product starts from a one-word zero accumulator and, for every set
// bit i of |b| from the lowest, shifts the running magnitude m (first Abs(a), so it has
// AbsSize(a) words) up to bit i and adds it. A left shift grows m to exactly the fewest words
// holding m * 2^i with a clear sign bit, never shrinking it, and a sum of two non-negative
// n-word values grows by one word precisely when the true sum needs it. So after the last step
// the accumulator has max(AbsSize(a), fewest words of |a| * 2^hi, fewest words of |a * b|)
// words, and since |a| * 2^hi <= |a * b|, that is max(AbsSize(a), fewest words of |a * b|). A
// zero b adds nothing and leaves the one-word zero. The negation keeps the count.
#include <algorithm>
#include <cstring>

#include "bigint/access.h"
#include "bigint/algorithms.h"
#include "bigint/bits.h"
#include "bigint/blocks.h"
#include "bigint/kernel/kernel.h"
#include "bigint/magnitude.h"

namespace quilix::detail::fast {

namespace {

BigInt Product(const BigInt& a, const std::uint32_t* y, std::size_t yn, bool negative) {
  const std::uint32_t abs_size = AbsSize(a);
  const Magnitude x(a);
  if (yn == 0) {
    return BigInt(0);
  }
  if (x.size() == 0) {
    return FromMagnitude(nullptr, 0, abs_size, false);
  }
  const std::size_t product_words = x.size() + yn;
  const std::uint32_t capacity =
      CountOrOutOfMemory(std::max<std::uint64_t>(abs_size, product_words + 1));
  BigInt result = BigIntAccess::Adopt(blocks::CreateNew(capacity));
  std::uint32_t* z = BigIntAccess::Block(result)->words();
  std::memset(z + product_words, 0, (capacity - product_words) * sizeof(std::uint32_t));
  kernel::Mul(z, x.data(), x.size(), y, yn);
  const std::size_t len = kernel::Normalized(z, product_words);
  const auto count = static_cast<std::uint32_t>(
      std::max<std::uint64_t>(abs_size, WordsForBits(BitLength(z, len))));
  // Shrinking keeps the low words and only releases memory.
  BigIntAccess::Moved(result, blocks::Resize(BigIntAccess::Block(result), count));
  if (negative) {
    blocks::Negate(BigIntAccess::Block(result));
  }
  return result;
}

}  // namespace

BigInt Mul(const BigInt& a, const BigInt& b) {
  const Magnitude y(b);
  return Product(a, y.data(), y.size(), a.IsNegative() != b.IsNegative());
}

BigInt Mul(const BigInt& a, std::int64_t s) {
  const std::uint64_t u =
      s >= 0 ? static_cast<std::uint64_t>(s) : ~static_cast<std::uint64_t>(s) + 1;
  const std::uint32_t y[2] = {static_cast<std::uint32_t>(u), static_cast<std::uint32_t>(u >> 32)};
  return Product(a, y, kernel::Normalized(y, 2), (s < 0) != a.IsNegative());
}

}  // namespace quilix::detail::fast
