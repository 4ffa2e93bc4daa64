// Division by one word, a limb at a time. The divisor d is widened to the normalized limb
// d * 2^k (k = 32 + leading zeros of d), and the dividend is read shifted left by the same k on
// the fly, so each step is one two-by-one division with a precomputed reciprocal. An odd top
// word is divided first on its own.
#include <bit>

#include "bigint/kernel/contracts.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/limb_ops.h"
#include "platform/check.h"

namespace quilix::kernel {

Word DivWord(Word* q, const Word* a, std::size_t an, Word d) noexcept {
  QUILIX_CHECK(d != 0);
  QUILIX_CHECK(q == a || contracts::Disjoint(q, an, a, an));
  Limb r = 0;
  if (an % 2 != 0) {
    --an;
    r = a[an] % d;
    q[an] = a[an] / d;
  }
  const std::size_t n = an / 2;
  if (n == 0) {
    return static_cast<Word>(r);
  }
  const auto k = static_cast<unsigned>(32 + std::countl_zero(d));
  const Limb dn = Limb{d} << k;
  const Limb v = Reciprocal(dn);
  // r < d, so (r << k) plus the top bits of the next limb stays below dn.
  r = (r << k) | (LimbAt(a, n - 1) >> (64 - k));
  for (std::size_t i = n - 1; i > 0; --i) {
    const Limb u = (LimbAt(a, i) << k) | (LimbAt(a, i - 1) >> (64 - k));
    SetLimbAt(q, i, Div2By1(r, r, u, dn, v));
  }
  SetLimbAt(q, 0, Div2By1(r, r, LimbAt(a, 0) << k, dn, v));
  return static_cast<Word>(r >> k);
}

}  // namespace quilix::kernel
