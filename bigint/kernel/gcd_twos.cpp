// The powers of two of a GCD's operands, taken out before the reduction and put back on the
// result: gcd(a, b) = 2^min(i, j) gcd(a / 2^i, b / 2^j) for the powers of two 2^i, 2^j in a and
// b, the gcd of the odd parts being odd. The series' denominators carry the powers of two of
// their arguments' decimal digits and of their factorials, a third of their length at times,
// which the reductions would otherwise carry through every step.
#include <bit>

#include "bigint/kernel/gcd_internal.h"
#include "bigint/kernel/limb_ops.h"
#include "bigint/kernel/word_ops.h"

namespace quilix::kernel {
namespace {

// Trailing zero bits of x, which is not zero.
std::size_t TrailingZeros(const Word* x) noexcept {
  std::size_t i = 0;
  while (x[i] == 0) {
    ++i;
  }
  return 32 * i + static_cast<std::size_t>(std::countr_zero(x[i]));
}

}  // namespace

PowersOfTwo PowersOfTwoToTakeOut(const Word* a, const Word* b) noexcept {
  const std::size_t a_twos = TrailingZeros(a);
  const std::size_t b_twos = TrailingZeros(b);
  // Powers shorter than a limb between them save less than the shifts cost.
  if (a_twos + b_twos < kLimbBits) {
    return {0, 0};
  }
  return {a_twos, b_twos};
}

std::size_t CopyShiftedDown(Word* x, std::size_t w, const Word* v, std::size_t n,
                            std::size_t t) noexcept {
  const std::size_t skip = t / 32;
  const auto bits = static_cast<unsigned>(t % 32);
  if (bits == 0) {
    CopyWords(x, v + skip, n - skip);
  } else {
    ShiftRight(x, v + skip, n - skip, bits);
  }
  ZeroWords(x + (n - skip), w - (n - skip));
  return Normalized(x, n - skip);
}

std::size_t StoreShiftedGcd(Word* g, std::size_t gw, const Word* x, std::size_t n,
                            std::size_t t) noexcept {
  const std::size_t xw = Normalized(x, WordsOf(n));
  const std::size_t skip = t / 32;
  const auto bits = static_cast<unsigned>(t % 32);
  ZeroWords(g, skip);
  std::size_t end = skip + xw;
  if (bits == 0) {
    CopyWords(g + skip, x, xw);
  } else {
    const Word out = ShiftLeft(g + skip, x, xw, bits);
    if (out != 0) {
      g[end++] = out;
    }
  }
  ZeroWords(g + end, gw - end);
  return Normalized(g, end);
}

}  // namespace quilix::kernel
