// Exact division from both ends (Krandick and Jebelean). For a = q b with q of qw words, split
// q = qh B^k + ql at some 0 < k < qw (B = 2^32), k = qw / 2 for the halves. The low half comes from
// the Hensel form on the low words alone, one word more than ql: q mod B^(k+1). The high half is
// floor(a / (b B^k)), and a division of the top words of a by the top m = h + 2 words of b (h the
// words of qh, s = bn - m dropped) gives E = floor(floor(a / B^(k+s)) / b_top) >= qh, with
//   E - qh < (a / (B^k b)) / b_top + 1 < B^h / B^(h+1) + 1 < 2,
// since b_top >= B^(m-1). So E is qh or qh + 1, and the shared word k, exact from the low half,
// tells which. Split in halves, both work on operands about half as long as the whole
// division's; split near the top, the division is short and the low end long.
#include <algorithm>
#include <cstring>

#include "bigint/kernel/contracts.h"
#include "bigint/kernel/div_internal.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/scratch.h"
#include "bigint/kernel/word_ops.h"
#include "platform/check.h"

namespace quilix::kernel {

void DivExactSplitWords(Word* q, const Word* a, std::size_t an, const Word* b, std::size_t bn,
                        std::size_t k) {
  QUILIX_CHECK(an > bn && bn >= 1 && b[bn - 1] != 0 && k >= 1 && k < an - bn + 1);
  const std::size_t qw = an - bn + 1;
  QUILIX_CHECK(contracts::Disjoint(q, qw, a, an) && contracts::Disjoint(q, qw, b, bn));
  const std::size_t h = qw - k;
  ScratchWords low(k + 1);
  DivExactLowWords(low.data(), k + 1, a, an, b, bn);
  const std::size_t m = std::min(bn, h + 2);
  const std::size_t s = bn - m;
  ScratchWords r(m);
  Div(q + k, r.data(), a + k + s, an - k - s, b + s, m);
  if (q[k] != low.data()[k]) {
    SubWord(q + k, q + k, h, 1);
  }
  std::memcpy(q, low.data(), k * sizeof(Word));
  QUILIX_CHECK(contracts::ProductHolds(a, an, q, qw, b, bn));
}

void DivExactBidirectional(Word* q, const Word* a, std::size_t an, const Word* b, std::size_t bn) {
  DivExactSplitWords(q, a, an, b, bn, (an - bn + 1) / 2);
}

}  // namespace quilix::kernel
