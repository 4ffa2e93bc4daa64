// Quadratic products, row by row. Each row multiplies the longer operand by one 64-bit limb
// (two words) of the shorter one, so the inner loop does a 64 x 64 -> 128-bit multiply per two
// words; an odd word at the top of either operand is handled at the end of its loop.
#include <algorithm>
#include <utility>

#include "bigint/kernel/arch.h"
#include "bigint/kernel/contracts.h"
#include "bigint/kernel/cpu.h"
#include "bigint/kernel/limb_ops.h"
#include "bigint/kernel/mul_internal.h"
#include "bigint/kernel/word_ops.h"
#include "platform/check.h"

namespace quilix::kernel {
namespace {

#if !defined(QUILIX_KERNEL_X86_64)
Limb AddMul1Adx(Word* z, const Word* x, std::size_t n, Limb m) noexcept {
  return AddMul1Portable(z, x, n, m);
}
Limb Mul1Adx(Word* z, const Word* x, std::size_t n, Limb m) noexcept {
  return Mul1Portable(z, x, n, m);
}
void AddMulRowsAdx(Word* z, const Word* x, std::size_t n, const Word* y,
                   std::size_t rows) noexcept {
  for (std::size_t j = 0; j < rows; ++j) {
    SetLimbAt(z, j + n, AddMul1Portable(z + WordsOf(j), x, n, LimbAt(y, j)));
  }
}
#endif

// One row on words: z[0..n) = x * m; returns the part above word n (it fits in a limb).
template <bool kAdx>
Limb MulRow(Word* z, const Word* x, std::size_t n, Limb m) noexcept {
  const std::size_t limbs = n / 2;
  const Limb c = kAdx ? Mul1Adx(z, x, limbs, m) : Mul1Portable(z, x, limbs, m);
  if (n % 2 == 0) {
    return c;
  }
  const Wide t = static_cast<Wide>(x[n - 1]) * m + c;
  z[n - 1] = static_cast<Word>(t);
  return static_cast<Limb>(t >> 32);
}

// z[0..n) += x * m on words; returns the part above word n.
template <bool kAdx>
Limb AddMulRow(Word* z, const Word* x, std::size_t n, Limb m) noexcept {
  const std::size_t limbs = n / 2;
  const Limb c = kAdx ? AddMul1Adx(z, x, limbs, m) : AddMul1Portable(z, x, limbs, m);
  if (n % 2 == 0) {
    return c;
  }
  const Wide t = static_cast<Wide>(x[n - 1]) * m + z[n - 1] + c;
  z[n - 1] = static_cast<Word>(t);
  return static_cast<Limb>(t >> 32);
}

template <bool kAdx>
void Rows(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn) noexcept {
  if (xn % 2 != 0 && xn > 2) {
    // An odd top word of x would cost every row a separate step at its end, waiting on the
    // row's carry: it gets one row of its own instead, y times that word.
    Rows<kAdx>(z, x, xn - 1, y, yn);
    z[xn - 1 + yn] = static_cast<Word>(AddMulRow<kAdx>(z + xn - 1, y, yn, x[xn - 1]));
    return;
  }
  // Row j covers z[j, j + xn) and writes its carry into the two fresh words above.
  StoreLimb(z + xn, MulRow<kAdx>(z, x, xn, LoadLimb(y)));
  std::size_t j = 2;
  if (kAdx && xn % 2 == 0 && yn >= 4) {
    const std::size_t rows = (yn - 2) / 2;
    AddMulRowsAdx(z + 2, x, xn / 2, y + 2, rows);
    j += 2 * rows;
  }
  for (; j + 2 <= yn; j += 2) {
    StoreLimb(z + j + xn, AddMulRow<kAdx>(z + j, x, xn, LoadLimb(y + j)));
  }
  if (j < yn) {
    z[j + xn] = static_cast<Word>(AddMulRow<kAdx>(z + j, x, xn, y[j]));
  }
}

// The products of distinct limbs are summed once and doubled, then the squares of the limbs
// on the diagonal are added: about half the multiplies of the general product. n >= 2.
template <bool kAdx>
void SquareRows(Word* z, const Word* x, std::size_t n) noexcept {
  if (n % 2 != 0) {  // n >= 3
    // (x' + t 2^(32(n-1)))^2 with x' of n - 1 words: as for the general rows, an odd top word
    // gets a row of its own, 2t x', rather than a step at the end of every row.
    const Limb t = x[n - 1];
    SquareRows<kAdx>(z, x, n - 1);
    StoreLimb(z + 2 * n - 2, t * t);
    const Limb c = AddMulRow<kAdx>(z + n - 1, x, n - 1, 2 * t);
    StoreLimb(z + 2 * n - 2, LoadLimb(z + 2 * n - 2) + c);
    return;
  }
#if defined(QUILIX_KERNEL_X86_64)
  if constexpr (kAdx) {
    SqrAdx(z, x, n / 2);
    return;
  }
#endif
  // Row j: limb j times the words above it, at word 4j + 2; its carry goes to the two words
  // above the row, which no earlier row has written.
  std::size_t top = 2;
  if (n > 2) {
    StoreLimb(z + n, MulRow<kAdx>(z + 2, x + 2, n - 2, LoadLimb(x)));
    top = n + 2;
    for (std::size_t j = 1; 2 * j + 2 < n; ++j) {
      const std::size_t len = n - 2 * j - 2;
      StoreLimb(z + 4 * j + 2 + len,
                AddMulRow<kAdx>(z + 4 * j + 2, x + 2 * j + 2, len, LoadLimb(x + 2 * j)));
      top = n + 2 * j + 2;
    }
  }
  z[0] = 0;
  z[1] = 0;
  ZeroWords(z + top, 2 * n - top);

  // z = 2 z + the squares of x's limbs in one pass: limb pair j of z, doubled with the top bit
  // of the pair below, takes the square of limb j of x and the carry from pair j - 1. The sum
  // is x^2, below 2^(64n), so nothing is carried or shifted out of the top pair.
  Limb below = 0;
  Limb carry = 0;
  for (std::size_t j = 0; j < n / 2; ++j) {
    const Limb lo = LoadLimb(z + 4 * j);
    const Limb hi = LoadLimb(z + 4 * j + 2);
    const Limb v = LoadLimb(x + 2 * j);
    const Wide sq = static_cast<Wide>(v) * v;
    StoreLimb(z + 4 * j, AddCarry(lo << 1 | below >> 63, Low(sq), carry));
    StoreLimb(z + 4 * j + 2, AddCarry(hi << 1 | lo >> 63, High(sq), carry));
    below = hi;
  }
}

}  // namespace

void MulSchoolbook(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn) {
  QUILIX_CHECK(contracts::ProductOperands(z, x, xn, y, yn));
  if (xn < yn) {
    std::swap(x, y);
    std::swap(xn, yn);
  }
  if (yn == 1) {
    z[xn] = static_cast<Word>(MulRow<false>(z, x, xn, y[0]));
  } else if (UseAdx()) {
    Rows<true>(z, x, xn, y, yn);
  } else {
    Rows<false>(z, x, xn, y, yn);
  }
}

Limb Mul1(Word* r, const Word* a, std::size_t n, Limb m) noexcept {
  return UseAdx() ? Mul1Adx(r, a, n, m) : Mul1Portable(r, a, n, m);
}

Limb AddMul1(Word* r, const Word* a, std::size_t n, Limb m) noexcept {
  return UseAdx() ? AddMul1Adx(r, a, n, m) : AddMul1Portable(r, a, n, m);
}

namespace detail {

void SqrSchoolbook(Word* z, const Word* x, std::size_t n) {
  QUILIX_CHECK(contracts::ProductOperands(z, x, n, x, n));
  if (n == 1) {
    StoreLimb(z, static_cast<Limb>(x[0]) * x[0]);
  } else if (UseAdx()) {
#if defined(QUILIX_KERNEL_X86_64)
    if (n % 2 == 0) {
      SqrAdx(z, x, n / 2);
      return;
    }
#endif
    SquareRows<true>(z, x, n);
  } else {
    SquareRows<false>(z, x, n);
  }
}

}  // namespace detail
}  // namespace quilix::kernel
