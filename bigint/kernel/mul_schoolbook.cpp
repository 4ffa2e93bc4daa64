// Quadratic products, row by row. Each row multiplies the longer operand by one 64-bit limb
// (two words) of the shorter one, so the inner loop does a 64 x 64 -> 128-bit multiply per two
// words; an odd word at the top of either operand is handled at the end of its loop.
#include <utility>

#include "bigint/kernel/contracts.h"
#include "bigint/kernel/cpu.h"
#include "bigint/kernel/limb_ops.h"
#include "bigint/kernel/mul_internal.h"
#include "bigint/kernel/word_ops.h"
#include "platform/check.h"

namespace quilix::kernel {
namespace {

#if defined(__x86_64__)
// AddMul1 with the BMI2 and ADX instructions: mulx leaves the flags alone, so the carries of
// the high halves (CF, adcx) and of the sums with z (OF, adox) run as two independent chains.
// Four limbs a round, then one at a time; lea, mov and jrcxz keep both flags intact across the
// loops.
// NOLINTNEXTLINE(readability-non-const-parameter): the assembly below writes through z.
Limb AddMul1Adx(Word* z, const Word* x, std::size_t n, Limb m) noexcept {
  std::size_t count = 0 - n / 4;          // rounds of four, counting up to zero in rcx
  const std::size_t singles = 0 - n % 4;  // then the limbs left, one at a time
  Limb c = 0;
  Limb t0;
  Limb t1;
  Limb t2;
  __asm__ volatile(
      "test %%eax, %%eax\n\t"  // CF = OF = 0
      "jrcxz 3f\n\t"
      "1:\n\t"
      "mulx (%[x]), %[t0], %[t1]\n\t"
      "adcx %[c], %[t0]\n\t"
      "adox (%[z]), %[t0]\n\t"
      "mov %[t0], (%[z])\n\t"
      "mulx 8(%[x]), %[t2], %[c]\n\t"
      "adcx %[t1], %[t2]\n\t"
      "adox 8(%[z]), %[t2]\n\t"
      "mov %[t2], 8(%[z])\n\t"
      "mulx 16(%[x]), %[t0], %[t1]\n\t"
      "adcx %[c], %[t0]\n\t"
      "adox 16(%[z]), %[t0]\n\t"
      "mov %[t0], 16(%[z])\n\t"
      "mulx 24(%[x]), %[t2], %[c]\n\t"
      "adcx %[t1], %[t2]\n\t"
      "adox 24(%[z]), %[t2]\n\t"
      "mov %[t2], 24(%[z])\n\t"
      "lea 32(%[x]), %[x]\n\t"
      "lea 32(%[z]), %[z]\n\t"
      "lea 1(%[n]), %[n]\n\t"
      "jrcxz 3f\n\t"
      "jmp 1b\n\t"
      "3:\n\t"
      "mov %[singles], %[n]\n\t"
      "jrcxz 5f\n\t"
      "4:\n\t"
      "mulx (%[x]), %[t0], %[t1]\n\t"
      "adcx %[c], %[t0]\n\t"
      "adox (%[z]), %[t0]\n\t"
      "mov %[t0], (%[z])\n\t"
      "mov %[t1], %[c]\n\t"
      "lea 8(%[x]), %[x]\n\t"
      "lea 8(%[z]), %[z]\n\t"
      "lea 1(%[n]), %[n]\n\t"
      "jrcxz 5f\n\t"
      "jmp 4b\n\t"
      "5:\n\t"
      "mov $0, %[t0]\n\t"
      "adcx %[t0], %[c]\n\t"
      "adox %[t0], %[c]\n\t"
      : [c] "+&r"(c), [x] "+&r"(x), [z] "+&r"(z), [n] "+&c"(count), [t0] "=&r"(t0), [t1] "=&r"(t1),
        [t2] "=&r"(t2)
      : "d"(m), [singles] "r"(singles)
      : "cc", "memory");
  return c;
}

// Mul1, the first row, with nothing to add: one carry chain.
// NOLINTNEXTLINE(readability-non-const-parameter): the assembly below writes through z.
Limb Mul1Adx(Word* z, const Word* x, std::size_t n, Limb m) noexcept {
  std::size_t count = 0 - n / 4;
  const std::size_t singles = 0 - n % 4;
  Limb c = 0;
  Limb t0;
  Limb t1;
  __asm__ volatile(
      "test %%eax, %%eax\n\t"  // CF = 0
      "jrcxz 3f\n\t"
      "1:\n\t"
      "mulx (%[x]), %[t0], %[t1]\n\t"
      "adcx %[c], %[t0]\n\t"
      "mov %[t0], (%[z])\n\t"
      "mulx 8(%[x]), %[t0], %[c]\n\t"
      "adcx %[t1], %[t0]\n\t"
      "mov %[t0], 8(%[z])\n\t"
      "mulx 16(%[x]), %[t0], %[t1]\n\t"
      "adcx %[c], %[t0]\n\t"
      "mov %[t0], 16(%[z])\n\t"
      "mulx 24(%[x]), %[t0], %[c]\n\t"
      "adcx %[t1], %[t0]\n\t"
      "mov %[t0], 24(%[z])\n\t"
      "lea 32(%[x]), %[x]\n\t"
      "lea 32(%[z]), %[z]\n\t"
      "lea 1(%[n]), %[n]\n\t"
      "jrcxz 3f\n\t"
      "jmp 1b\n\t"
      "3:\n\t"
      "mov %[singles], %[n]\n\t"
      "jrcxz 5f\n\t"
      "4:\n\t"
      "mulx (%[x]), %[t0], %[t1]\n\t"
      "adcx %[c], %[t0]\n\t"
      "mov %[t0], (%[z])\n\t"
      "mov %[t1], %[c]\n\t"
      "lea 8(%[x]), %[x]\n\t"
      "lea 8(%[z]), %[z]\n\t"
      "lea 1(%[n]), %[n]\n\t"
      "jrcxz 5f\n\t"
      "jmp 4b\n\t"
      "5:\n\t"
      "mov $0, %[t0]\n\t"
      "adcx %[t0], %[c]\n\t"
      : [c] "+&r"(c), [x] "+&r"(x), [z] "+&r"(z), [n] "+&c"(count), [t0] "=&r"(t0), [t1] "=&r"(t1)
      : "d"(m), [singles] "r"(singles)
      : "cc", "memory");
  return c;
}

#else
Limb AddMul1Adx(Word* z, const Word* x, std::size_t n, Limb m) noexcept {
  return AddMul1Portable(z, x, n, m);
}
Limb Mul1Adx(Word* z, const Word* x, std::size_t n, Limb m) noexcept {
  return Mul1Portable(z, x, n, m);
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
  // Row j covers z[j, j + xn) and writes its carry into the two fresh words above.
  StoreLimb(z + xn, MulRow<kAdx>(z, x, xn, LoadLimb(y)));
  std::size_t j = 2;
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

  // z = 2 z + the squares, in one pass: limb pair 2j, 2j + 1 of z takes the square of limb j.
  Limb below = 0;  // the limb under the current one, before doubling
  Limb c = 0;
  const std::size_t limbs = n / 2;
  for (std::size_t j = 0; j < limbs; ++j) {
    const Limb d0 = LoadLimb(z + 4 * j);
    const Limb d1 = LoadLimb(z + 4 * j + 2);
    const Limb v = LoadLimb(x + 2 * j);
    const Wide sq = static_cast<Wide>(v) * v;
    StoreLimb(z + 4 * j, AddCarry(d0 << 1 | below >> 63, Low(sq), c));
    StoreLimb(z + 4 * j + 2, AddCarry(d1 << 1 | d0 >> 63, High(sq), c));
    below = d1;
  }
  if (n % 2 != 0) {
    const Limb d0 = LoadLimb(z + 4 * limbs);
    const Limb sq = static_cast<Limb>(x[n - 1]) * x[n - 1];
    StoreLimb(z + 4 * limbs, AddCarry(d0 << 1 | below >> 63, sq, c));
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
    SquareRows<true>(z, x, n);
  } else {
    SquareRows<false>(z, x, n);
  }
}

}  // namespace detail
}  // namespace quilix::kernel
