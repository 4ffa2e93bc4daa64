// Quadratic products, row by row. Each row multiplies the longer operand by one 64-bit limb
// (two words) of the shorter one, so the inner loop does a 64 x 64 -> 128-bit multiply per two
// words; an odd word at the top of either operand is handled at the end of its loop.
#include <utility>

#include "bigint/mul_internal.h"
#include "bigint/word_ops.h"

namespace quilix::kernel {
namespace {

// z[0..n) = x * m; returns the part above word n (it fits in a limb).
Limb MulLimb(Word* z, const Word* x, std::size_t n, Limb m) noexcept {
  Limb c = 0;
  std::size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    const Wide t = static_cast<Wide>(LoadLimb(x + i)) * m + c;
    StoreLimb(z + i, Lo(t));
    c = Hi(t);
  }
  if (i < n) {
    const Wide t = static_cast<Wide>(x[i]) * m + c;
    z[i] = static_cast<Word>(t);
    c = static_cast<Limb>(t >> 32);
  }
  return c;
}

// z[0..n) += x * m; returns the part above word n.
Limb AddMulLimb(Word* z, const Word* x, std::size_t n, Limb m) noexcept {
  Limb c = 0;
  std::size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    const Wide t = static_cast<Wide>(LoadLimb(x + i)) * m + LoadLimb(z + i) + c;
    StoreLimb(z + i, Lo(t));
    c = Hi(t);
  }
  if (i < n) {
    const Wide t = static_cast<Wide>(x[i]) * m + z[i] + c;
    z[i] = static_cast<Word>(t);
    c = static_cast<Limb>(t >> 32);
  }
  return c;
}

}  // namespace

void MulSchoolbook(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn) {
  if (xn < yn) {
    std::swap(x, y);
    std::swap(xn, yn);
  }
  if (yn == 1) {
    z[xn] = static_cast<Word>(MulLimb(z, x, xn, y[0]));
    return;
  }
  // Row j covers z[j, j + xn) and writes its carry into the two fresh words above.
  StoreLimb(z + xn, MulLimb(z, x, xn, LoadLimb(y)));
  std::size_t j = 2;
  for (; j + 2 <= yn; j += 2) {
    StoreLimb(z + j + xn, AddMulLimb(z + j, x, xn, LoadLimb(y + j)));
  }
  if (j < yn) {
    z[j + xn] = static_cast<Word>(AddMulLimb(z + j, x, xn, y[j]));
  }
}

namespace detail {

// The products of distinct limbs are summed once and doubled, then the squares of the limbs
// on the diagonal are added: about half the multiplies of the general product.
void SqrSchoolbook(Word* z, const Word* x, std::size_t n) {
  if (n == 1) {
    StoreLimb(z, static_cast<Limb>(x[0]) * x[0]);
    return;
  }
  // Row j: limb j times the words above it, at word 4j + 2; its carry goes to the two words
  // above the row, which no earlier row has written.
  std::size_t top = 2;
  if (n > 2) {
    StoreLimb(z + n, MulLimb(z + 2, x + 2, n - 2, LoadLimb(x)));
    top = n + 2;
    for (std::size_t j = 1; 2 * j + 2 < n; ++j) {
      const std::size_t len = n - 2 * j - 2;
      StoreLimb(z + 4 * j + 2 + len,
                AddMulLimb(z + 4 * j + 2, x + 2 * j + 2, len, LoadLimb(x + 2 * j)));
      top = n + 2 * j + 2;
    }
  }
  z[0] = 0;
  z[1] = 0;
  ZeroWords(z + top, 2 * n - top);
  ShiftLeft(z, z, 2 * n, 1);

  Limb c = 0;
  std::size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    const Limb v = LoadLimb(x + i);
    const Wide sq = static_cast<Wide>(v) * v;
    StoreLimb(z + 2 * i, AddCarry(LoadLimb(z + 2 * i), Lo(sq), c));
    StoreLimb(z + 2 * i + 2, AddCarry(LoadLimb(z + 2 * i + 2), Hi(sq), c));
  }
  if (i < n) {
    const Limb sq = static_cast<Limb>(x[i]) * x[i];
    StoreLimb(z + 2 * i, AddCarry(LoadLimb(z + 2 * i), sq, c));
  }
}

}  // namespace detail
}  // namespace quilix::kernel
