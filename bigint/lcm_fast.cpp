// The GCD with the LCM: the GCD as Gcd() gives it, the LCM as |shorter| / g * |longer| by the
// kernels, sized as the subtractive algorithm's accumulators size it.
//
// Size rule. Let C = max(AbsSize(a), AbsSize(b)) and L the LCM. The reference starts the
// accumulators u and v as Abs(b) and Abs(a), with AbsSize(b) and AbsSize(a) words, and returns
// (u + v) >> 1, whose shift keeps the sum's count. In a pass, one accumulator is copied, the
// copy shifted left in place, and the copy added to the other accumulator. A left shift grows
// to exactly the fewest words of its result and never shrinks; a sum of two non-negative values
// has the longer operand's count, one word more exactly when the sum needs it. So the gaining
// accumulator ends the pass with the largest of its count, the other's count and the fewest
// words of its new value (the copy's value is below that new value). By induction over the
// passes, since both values only grow, the larger of the two counts is always
// max(C, fewest words of max(u, v)). At the end A = B = g, and A u + B v = 2 |a| |b| gives
// u + v = 2L. With m the larger count, u + v < 2^(32m), so the sum has max(m, fewest words of
// 2L) words; and max(u, v) <= 2L. The LCM therefore has max(C, fewest words of 2L) words, which
// also holds when no pass runs (|a| = |b|, u + v = 2|a|). A zero a sets the destination to 0 in
// its own word count, as the reference's assignment does.
#include <algorithm>
#include <cstring>

#include "bigint/access.h"
#include "bigint/algorithms.h"
#include "bigint/bits.h"
#include "bigint/blocks.h"
#include "bigint/kernel/kernel.h"
#include "bigint/magnitude.h"

namespace quilix::detail::fast {

BigInt GcdLcm(const BigInt& a, const BigInt& b, BigInt* lcm) {
  // Raises for a zero b before the destination is touched.
  BigInt g = Gcd(a, b);
  if (a.IsZero()) {
    *lcm = 0;
    return g;
  }
  const std::uint32_t c = std::max(AbsSize(a), AbsSize(b));
  const Magnitude x(a);
  const Magnitude y(b);
  const Magnitude d(g);
  // The shorter operand is divided: the cheaper division, and the same product length.
  const Magnitude& shorter = x.size() <= y.size() ? x : y;
  const Magnitude& longer = x.size() <= y.size() ? y : x;
  ScratchWords q(shorter.size() - d.size() + 1);
  std::size_t qn = 0;
  if (d.size() == 1 && d.data()[0] == 1) {
    std::memcpy(q.data(), shorter.data(), shorter.size() * sizeof(std::uint32_t));
    qn = shorter.size();
  } else {
    kernel::DivExact(q.data(), shorter.data(), shorter.size(), d.data(), d.size());
    qn = kernel::Normalized(q.data(), q.size());
  }
  const std::size_t product_words = qn + longer.size();
  BigInt result = BigIntAccess::Adopt(
      blocks::CreateNew(CountOrOutOfMemory(std::max<std::uint64_t>(c, product_words + 1))));
  BigIntContainer* block = BigIntAccess::Block(result);
  std::uint32_t* z = block->words();
  std::memset(z + product_words, 0, (block->size - product_words) * sizeof(std::uint32_t));
  kernel::Mul(z, q.data(), qn, longer.data(), longer.size());
  const std::size_t len = kernel::Normalized(z, product_words);
  const std::uint64_t count = std::max<std::uint64_t>(c, WordsForBits(BitLength(z, len) + 1));
  // Shrinking keeps the low words and only releases memory.
  BigIntAccess::Moved(result, blocks::Resize(block, static_cast<std::uint32_t>(count)));
  *lcm = result;
  return g;
}

}  // namespace quilix::detail::fast
