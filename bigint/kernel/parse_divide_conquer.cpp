// Decimal digits to a value by divide and conquer, the reverse of the decimal text's: the low
// 19 2^k digits and the ones above them (at most as many) are read on their own, recursively,
// down to the schoolbook method, and joined as high 10^(19 2^k) + low. The powers come from
// decimal_powers.h without their zero limbs, so each product is about a third shorter and its
// result goes in above the low part's zero limbs, n digits costing O(M(n) log n).
#include <quilix/cancellation.h>
#include "bigint/kernel/decimal_powers.h"
#include "bigint/kernel/div_internal.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/limb_ops.h"
#include "bigint/kernel/scratch.h"
#include "bigint/kernel/thresholds.h"
#include "bigint/kernel/word_ops.h"
#include "platform/check.h"

namespace quilix::kernel {
namespace {

// Digits below which the schoolbook method reads them; at least 39, so that a split always has
// a power of at least 10^38 (k = 1) and its pieces a power below.
std::size_t BaseDigits() {
  const std::size_t digits = kParseDivideConquerThreshold * 963 / 100;
  return digits > 2 * kTen19Digits ? digits : 2 * kTen19Digits + 1;
}

// x = the value of d[0..len) for len <= 19 2^(k + 1); x has DecimalLimbs(len) limbs, those above
// the result not written. Returns the result's normalized limbs. `split` makes one split also
// below the threshold, for len > 38.
std::size_t Read(const std::vector<DecimalPower>& tens, Word* x, const char* d, std::size_t len,
                 std::size_t k, bool split) {
  platform::ThrowIfCancelled();
  if (len < BaseDigits() && !split) {
    return ParseDecimalSchoolbookLimbs(x, d, len);
  }
  while (kTen19Digits << k >= len) {
    --k;
  }
  const DecimalPower& p = tens[k];
  const std::size_t low = kTen19Digits << k;
  const std::size_t high = len - low;
  const std::size_t n = Read(tens, x, d + high, low, k - 1, false);
  const std::size_t cap = DecimalLimbs(high);
  ScratchWords buffer(WordsOf(cap + cap + p.n));
  Word* h = buffer.data();
  const std::size_t hn = Read(tens, h, d, high, k - 1, false);
  if (hn == 0) {
    return n;
  }
  // x = h p.value B^zeros + x: the low part is below 10^low = p.value B^zeros, so it ends within
  // the product's span, which fits in x by DecimalLimbs.
  Word* product = h + WordsOf(cap);
  MulLimbs(product, h, hn, p.value->data(), p.n);
  const std::size_t top = p.zeros + hn + p.n;
  QUILIX_CHECK(n <= top && top <= DecimalLimbs(len));
  ZeroWords(x + WordsOf(n), WordsOf(top - n));
  const Word carry = AddN(x + WordsOf(p.zeros), x + WordsOf(p.zeros), product, WordsOf(hn + p.n));
  QUILIX_CHECK(carry == 0);
  return NormalizedLimbs(x, top);
}

}  // namespace

std::size_t ParseDecimalDivideConquer(Word* z, const char* d, std::size_t len) {
  if (len <= 2 * kTen19Digits) {
    return ParseDecimalSchoolbook(z, d, len);
  }
  // The powers up to the one that halves the text at the top.
  std::size_t k = 0;
  while (kTen19Digits << (k + 1) < len) {
    ++k;
  }
  const std::vector<DecimalPower> tens = DecimalPowers(k + 1);
  const std::size_t n = Read(tens, z, d, len, k, true);
  ZeroWords(z + WordsOf(n), ParseDecimalWords(len) - WordsOf(n));
  return Normalized(z, WordsOf(n));
}

}  // namespace quilix::kernel
