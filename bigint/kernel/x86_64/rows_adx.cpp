// The product and division rows in x86-64 assembly with the BMI2 and ADX instructions, for
// GCC and Clang. Built only for x86-64 targets without QUILIX_PORTABLE_ONLY (see arch.h); the
// callers take them only where UseAdx (cpu.h) says so.
#include "bigint/kernel/arch.h"
#include "bigint/kernel/limb_ops.h"

namespace quilix::kernel {

// The loop of AddMul1Adx over n limbs at x and z, with the multiplier in rdx and the counts of
// its rounds (n, half, singles) set; it leaves the carry limb in c. AddMulRowsAdx runs it once
// a row.
#define QUILIX_ADDMUL1_LOOP         \
  "test %[n], %[n]\n\t"             \
  "jz 5f\n\t"                       \
  "test %[half], %[half]\n\t"       \
  "jz 1f\n\t"                       \
  "lea -32(%[x]), %[x]\n\t"         \
  "lea -32(%[z]), %[z]\n\t"         \
  "jmp 2f\n\t"                      \
  "1:\n\t"                          \
  "mulx 0(%[x]), %[t0], %[t1]\n\t"  \
  "adcx %[c], %[t0]\n\t"            \
  "adox 0(%[z]), %[t0]\n\t"         \
  "mov %[t0], 0(%[z])\n\t"          \
  "mulx 8(%[x]), %[t2], %[c]\n\t"   \
  "adcx %[t1], %[t2]\n\t"           \
  "adox 8(%[z]), %[t2]\n\t"         \
  "mov %[t2], 8(%[z])\n\t"          \
  "mulx 16(%[x]), %[t0], %[t1]\n\t" \
  "adcx %[c], %[t0]\n\t"            \
  "adox 16(%[z]), %[t0]\n\t"        \
  "mov %[t0], 16(%[z])\n\t"         \
  "mulx 24(%[x]), %[t2], %[c]\n\t"  \
  "adcx %[t1], %[t2]\n\t"           \
  "adox 24(%[z]), %[t2]\n\t"        \
  "mov %[t2], 24(%[z])\n\t"         \
  "2:\n\t"                          \
  "mulx 32(%[x]), %[t0], %[t1]\n\t" \
  "adcx %[c], %[t0]\n\t"            \
  "adox 32(%[z]), %[t0]\n\t"        \
  "mov %[t0], 32(%[z])\n\t"         \
  "mulx 40(%[x]), %[t2], %[c]\n\t"  \
  "adcx %[t1], %[t2]\n\t"           \
  "adox 40(%[z]), %[t2]\n\t"        \
  "mov %[t2], 40(%[z])\n\t"         \
  "mulx 48(%[x]), %[t0], %[t1]\n\t" \
  "adcx %[c], %[t0]\n\t"            \
  "adox 48(%[z]), %[t0]\n\t"        \
  "mov %[t0], 48(%[z])\n\t"         \
  "mulx 56(%[x]), %[t2], %[c]\n\t"  \
  "adcx %[t1], %[t2]\n\t"           \
  "adox 56(%[z]), %[t2]\n\t"        \
  "mov %[t2], 56(%[z])\n\t"         \
  "lea 64(%[x]), %[x]\n\t"          \
  "lea 64(%[z]), %[z]\n\t"          \
  "lea 1(%[n]), %[n]\n\t"           \
  "jrcxz 5f\n\t"                    \
  "jmp 1b\n\t"                      \
  "5:\n\t"                          \
  "mov %[singles], %[n]\n\t"        \
  "jrcxz 7f\n\t"                    \
  "6:\n\t"                          \
  "mulx (%[x]), %[t0], %[t1]\n\t"   \
  "adcx %[c], %[t0]\n\t"            \
  "adox (%[z]), %[t0]\n\t"          \
  "mov %[t0], (%[z])\n\t"           \
  "mov %[t1], %[c]\n\t"             \
  "lea 8(%[x]), %[x]\n\t"           \
  "lea 8(%[z]), %[z]\n\t"           \
  "lea 1(%[n]), %[n]\n\t"           \
  "jrcxz 7f\n\t"                    \
  "jmp 6b\n\t"                      \
  "7:\n\t"                          \
  "mov $0, %[t0]\n\t"               \
  "adcx %[t0], %[c]\n\t"            \
  "adox %[t0], %[c]\n\t"

// AddMul1 with the BMI2 and ADX instructions: mulx leaves the flags alone, so the carries of
// the high halves (CF, adcx) and of the sums with z (OF, adox) run as two independent chains.
// Eight limbs a round (half a round first when the count of fours is odd, entered at the middle),
// then one at a time; lea, mov and jrcxz keep both flags intact across the loops.
// NOLINTNEXTLINE(readability-non-const-parameter): the assembly below writes through z.
Limb AddMul1Adx(Word* z, const Word* x, std::size_t n, Limb m) noexcept {
  std::size_t count = 0 - (n / 4 + 1) / 2;  // rounds of eight, counting up to zero in rcx
  const std::size_t half = n / 4 % 2;       // the first round starts at its middle
  const std::size_t singles = 0 - n % 4;    // then the limbs left, one at a time
  Limb c = 0;
  Limb t0;
  Limb t1;
  Limb t2;
  __asm__ volatile(QUILIX_ADDMUL1_LOOP
                   : [c] "+&r"(c), [x] "+&r"(x), [z] "+&r"(z), [n] "+&c"(count), [t0] "=&r"(t0),
                     [t1] "=&r"(t1), [t2] "=&r"(t2)
                   : "d"(m), [half] "r"(half), [singles] "r"(singles)
                   : "cc", "memory");
  return c;
}

// Rows of the schoolbook product in one block, without a call per row: for j = 0 .. rows - 1,
// z[j .. j + n) += x * y[j] and z[j + n] = the carry (limbs). The loop of AddMul1Adx, with the
// row's pointers and counts set again at the top of each row.
// NOLINTNEXTLINE(readability-non-const-parameter): the assembly below writes through z.
void AddMulRowsAdx(Word* z, const Word* x, std::size_t n, const Word* y,
                   std::size_t rows) noexcept {
  const std::size_t count = 0 - (n / 4 + 1) / 2;
  const std::size_t half = n / 4 % 2;
  const std::size_t singles = 0 - n % 4;
  const Word* x0 = x;
  Word* zrow = z;
  std::size_t n_reg;
  Limb mult;
  Limb c;
  Limb t0;
  Limb t1;
  Limb t2;
  __asm__ volatile(
      "8:\n\t"
      "mov (%[y]), %[mult]\n\t"
      "lea 8(%[y]), %[y]\n\t"
      "mov %[x0], %[x]\n\t"
      "mov %[zrow], %[z]\n\t"
      "mov %[count], %[n]\n\t"
      "xor %k[c], %k[c]\n\t" QUILIX_ADDMUL1_LOOP
      "mov %[c], (%[z])\n\t"
      "addq $8, %[zrow]\n\t"
      "decq %[rows]\n\t"
      "jnz 8b\n\t"
      : [x] "=&r"(x), [z] "=&r"(z), [n] "=&c"(n_reg), [mult] "=&d"(mult), [c] "=&r"(c),
        [t0] "=&r"(t0), [t1] "=&r"(t1), [t2] "=&r"(t2), [y] "+&r"(y), [zrow] "+&r"(zrow),
        [rows] "+m"(rows)
      : [x0] "m"(x0), [count] "m"(count), [half] "r"(half), [singles] "m"(singles)
      : "cc", "memory");
}

// One step of a row of the square's triangle: z[k] += x[k] * rdx, the high half of the product
// carried on CF into the next step, the sum with z on OF. Even steps take the carry in c and
// leave it in t1, odd ones the other way round, so that a row may start at any step.
#define QUILIX_SQR_STEP(off, in, lo, out) \
  "mulx " off "(%[x]), %[" lo "], %[" out \
  "]\n\t"                                 \
  "adcx %[" in "], %[" lo                 \
  "]\n\t"                                 \
  "adox " off "(%[z]), %[" lo             \
  "]\n\t"                                 \
  "mov %[" lo "], " off "(%[z])\n\t"
#define QUILIX_SQR_EVEN(off) QUILIX_SQR_STEP(off, "c", "t0", "t1")
#define QUILIX_SQR_ODD(off) QUILIX_SQR_STEP(off, "t1", "t2", "c")
// The entry of a row at step k of the round: the pointers moved back by k limbs, so that the
// first round covers the row's last 8 - k limbs below a multiple of eight, and CF = OF = 0 with
// both carry registers zero.
#define QUILIX_SQR_ENTRY(k, back) \
  "lea -" back                    \
  "(%[x]), %[x]\n\t"              \
  "lea -" back                    \
  "(%[z]), %[z]\n\t"              \
  "xor %k[t1], %k[t1]\n\t"        \
  "xor %k[c], %k[c]\n\t"          \
  "jmp .Lsqr_step" k "_%=\n\t"

namespace {

// The square of two limbs as Sqr4Adx computes four: the triangle is x[0] x[1], in t1 and t2.
// NOLINTNEXTLINE(readability-non-const-parameter): the assembly below writes through z.
[[gnu::noinline]] void Sqr2Adx(Word* z, const Word* x) noexcept {
  Limb t1;
  Limb t2;
  Limb a;
  Limb b;
  Limb c;
  __asm__ volatile(
      "mov (%[x]), %%rdx\n\t"
      "mulx 8(%[x]), %[t1], %[t2]\n\t"
      "mulx %%rdx, %[a], %[b]\n\t"
      "mov %[a], (%[z])\n\t"
      "xor %k[c], %k[c]\n\t"  // CF = OF = 0
      "adcx %[t1], %[t1]\n\t"
      "adox %[b], %[t1]\n\t"
      "mov %[t1], 8(%[z])\n\t"
      "mov 8(%[x]), %%rdx\n\t"
      "mulx %%rdx, %[a], %[b]\n\t"
      "adcx %[t2], %[t2]\n\t"
      "adox %[a], %[t2]\n\t"
      "mov %[t2], 16(%[z])\n\t"
      "adcx %[c], %[c]\n\t"  // c is zero: the bit doubled out of t2
      "adox %[b], %[c]\n\t"
      "mov %[c], 24(%[z])\n\t"
      : [t1] "=&r"(t1), [t2] "=&r"(t2), [a] "=&r"(a), [b] "=&r"(b), [c] "=&r"(c)
      : [x] "r"(x), [z] "r"(z)
      : "rdx", "cc", "memory");
}

// The square of three limbs as Sqr4Adx computes four: the triangle in t1 .. t4.
// NOLINTNEXTLINE(readability-non-const-parameter): the assembly below writes through z.
[[gnu::noinline]] void Sqr3Adx(Word* z, const Word* x) noexcept {
  Limb t1;
  Limb t2;
  Limb t3;
  Limb t4;
  Limb a;
  Limb b;
  Limb c;
  __asm__ volatile(
      "mov (%[x]), %%rdx\n\t"
      "mulx 8(%[x]), %[t1], %[t2]\n\t"
      "mulx 16(%[x]), %[a], %[t3]\n\t"
      "add %[a], %[t2]\n\t"
      "adc $0, %[t3]\n\t"
      "mov 8(%[x]), %%rdx\n\t"
      "mulx 16(%[x]), %[a], %[t4]\n\t"
      "add %[a], %[t3]\n\t"
      "adc $0, %[t4]\n\t"
      "mov (%[x]), %%rdx\n\t"
      "mulx %%rdx, %[a], %[b]\n\t"
      "mov %[a], (%[z])\n\t"
      "xor %k[c], %k[c]\n\t"  // CF = OF = 0
      "adcx %[t1], %[t1]\n\t"
      "adox %[b], %[t1]\n\t"
      "mov %[t1], 8(%[z])\n\t"
      "mov 8(%[x]), %%rdx\n\t"
      "mulx %%rdx, %[a], %[b]\n\t"
      "adcx %[t2], %[t2]\n\t"
      "adox %[a], %[t2]\n\t"
      "mov %[t2], 16(%[z])\n\t"
      "adcx %[t3], %[t3]\n\t"
      "adox %[b], %[t3]\n\t"
      "mov %[t3], 24(%[z])\n\t"
      "mov 16(%[x]), %%rdx\n\t"
      "mulx %%rdx, %[a], %[b]\n\t"
      "adcx %[t4], %[t4]\n\t"
      "adox %[a], %[t4]\n\t"
      "mov %[t4], 32(%[z])\n\t"
      "adcx %[c], %[c]\n\t"  // c is zero: the bit doubled out of t4
      "adox %[b], %[c]\n\t"
      "mov %[c], 40(%[z])\n\t"
      : [t1] "=&r"(t1), [t2] "=&r"(t2), [t3] "=&r"(t3), [t4] "=&r"(t4), [a] "=&r"(a), [b] "=&r"(b),
        [c] "=&r"(c)
      : [x] "r"(x), [z] "r"(z)
      : "rdx", "cc", "memory");
}

// The square of four limbs with the triangle in registers t1 .. t6 (t_k at limb k): row j adds
// x[j] times the limbs above it at limb 2j + 1 and puts its carry in a limb no earlier row has
// written, which holds it, as a + m b < 2^(64k) + (2^64 - 1) 2^(64k) for a and b of k limbs.
// Then the doubling on CF and the squares on OF, as in SqrRows.
// NOLINTNEXTLINE(readability-non-const-parameter): the assembly below writes through z.
[[gnu::noinline]] void Sqr4Adx(Word* z, const Word* x) noexcept {
  Limb t1;
  Limb t2;
  Limb t3;
  Limb t4;
  Limb t5;
  Limb t6;
  Limb a;
  Limb b;
  Limb c;
  __asm__ volatile(
      "mov (%[x]), %%rdx\n\t"
      "mulx 8(%[x]), %[t1], %[t2]\n\t"
      "mulx 16(%[x]), %[a], %[t3]\n\t"
      "mulx 24(%[x]), %[b], %[t4]\n\t"
      "add %[a], %[t2]\n\t"
      "adc %[b], %[t3]\n\t"
      "adc $0, %[t4]\n\t"
      "mov 8(%[x]), %%rdx\n\t"
      "mulx 16(%[x]), %[a], %[b]\n\t"
      "mulx 24(%[x]), %[c], %[t5]\n\t"
      "add %[b], %[c]\n\t"
      "adc $0, %[t5]\n\t"
      "add %[a], %[t3]\n\t"
      "adc %[c], %[t4]\n\t"
      "adc $0, %[t5]\n\t"
      "mov 16(%[x]), %%rdx\n\t"
      "mulx 24(%[x]), %[a], %[t6]\n\t"
      "add %[a], %[t5]\n\t"
      "adc $0, %[t6]\n\t"
      "mov (%[x]), %%rdx\n\t"
      "mulx %%rdx, %[a], %[b]\n\t"
      "mov %[a], (%[z])\n\t"
      "xor %k[c], %k[c]\n\t"  // CF = OF = 0
      "adcx %[t1], %[t1]\n\t"
      "adox %[b], %[t1]\n\t"
      "mov %[t1], 8(%[z])\n\t"
      "mov 8(%[x]), %%rdx\n\t"
      "mulx %%rdx, %[a], %[b]\n\t"
      "adcx %[t2], %[t2]\n\t"
      "adox %[a], %[t2]\n\t"
      "mov %[t2], 16(%[z])\n\t"
      "adcx %[t3], %[t3]\n\t"
      "adox %[b], %[t3]\n\t"
      "mov %[t3], 24(%[z])\n\t"
      "mov 16(%[x]), %%rdx\n\t"
      "mulx %%rdx, %[a], %[b]\n\t"
      "adcx %[t4], %[t4]\n\t"
      "adox %[a], %[t4]\n\t"
      "mov %[t4], 32(%[z])\n\t"
      "adcx %[t5], %[t5]\n\t"
      "adox %[b], %[t5]\n\t"
      "mov %[t5], 40(%[z])\n\t"
      "mov 24(%[x]), %%rdx\n\t"
      "mulx %%rdx, %[a], %[b]\n\t"
      "adcx %[t6], %[t6]\n\t"
      "adox %[a], %[t6]\n\t"
      "mov %[t6], 48(%[z])\n\t"
      "adcx %[c], %[c]\n\t"  // c is zero: the bit doubled out of t6
      "adox %[b], %[c]\n\t"
      "mov %[c], 56(%[z])\n\t"
      : [t1] "=&r"(t1), [t2] "=&r"(t2), [t3] "=&r"(t3), [t4] "=&r"(t4), [t5] "=&r"(t5),
        [t6] "=&r"(t6), [a] "=&r"(a), [b] "=&r"(b), [c] "=&r"(c)
      : [x] "r"(x), [z] "r"(z)
      : "rdx", "cc", "memory");
}

// The cross product l h of SqrHalvesAdx, row j adding h[j] l at limb j of it on two carry
// chains (the low halves of the products on OF, the high ones on CF) into a fresh limb e that
// holds the row's carry, as in Sqr4Adx; row 0 has nothing to add to, one chain.
#define QUILIX_CROSS_FIRST(off)     \
  "mov " off                        \
  "(%[x]), %%rdx\n\t"               \
  "mulx (%[x]), %[r0], %[r1]\n\t"   \
  "mulx 8(%[x]), %[lo], %[r2]\n\t"  \
  "add %[lo], %[r1]\n\t"            \
  "mulx 16(%[x]), %[lo], %[r3]\n\t" \
  "adc %[lo], %[r2]\n\t"            \
  "mulx 24(%[x]), %[lo], %[r4]\n\t" \
  "adc %[lo], %[r3]\n\t"            \
  "adc $0, %[r4]\n\t"
#define QUILIX_CROSS_ROW(off, a, b, c, d, e) \
  "mov " off                                 \
  "(%[x]), %%rdx\n\t"                        \
  "xor %k[" e "], %k[" e                     \
  "]\n\t"                                    \
  "mulx (%[x]), %[lo], %[hi]\n\t"            \
  "adox %[lo], %[" a                         \
  "]\n\t"                                    \
  "adcx %[hi], %[" b                         \
  "]\n\t"                                    \
  "mulx 8(%[x]), %[lo], %[hi]\n\t"           \
  "adox %[lo], %[" b                         \
  "]\n\t"                                    \
  "adcx %[hi], %[" c                         \
  "]\n\t"                                    \
  "mulx 16(%[x]), %[lo], %[hi]\n\t"          \
  "adox %[lo], %[" c                         \
  "]\n\t"                                    \
  "adcx %[hi], %[" d                         \
  "]\n\t"                                    \
  "mulx 24(%[x]), %[lo], %[hi]\n\t"          \
  "adox %[lo], %[" d                         \
  "]\n\t"                                    \
  "adcx %[hi], %[" e                         \
  "]\n\t"                                    \
  "mov $0, %k[lo]\n\t"                       \
  "adox %[lo], %[" e "]\n\t"
// z[k] += 2 (limb of l h): the doubling on CF, the sum on OF; from a register, or from p.
#define QUILIX_CROSS_DOUBLE(r, zoff) \
  "adcx %[" r "], %[" r              \
  "]\n\t"                            \
  "adox " zoff "(%[z]), %[" r        \
  "]\n\t"                            \
  "mov %[" r "], " zoff "(%[z])\n\t"
#define QUILIX_CROSS_DOUBLE_HELD(poff, zoff) \
  "mov " poff "(%[p]), %[hi]\n\t" QUILIX_CROSS_DOUBLE("hi", zoff)

// The square of 4 + m limbs, m = 1 .. 4, from x = l + h 2^256 with l of four limbs: z = l^2 +
// h^2 2^512 by the squares above, then 2 l h added at limb 4. The rows of l h leave their lowest
// limb done, which waits in p, and the last row's five limbs in registers. Then the doubling on
// CF and the sum with z on OF, and the two carries out of limb m + 7 go up through the m limbs
// above, past which x^2 < 2^(128 (4 + m)) carries nothing.
template <int M>
[[gnu::noinline]] void SqrHalvesAdx(Word* z, const Word* x) noexcept {
  Sqr4Adx(z, x);
  Word* const zh = z + WordsOf(8);
  const Word* const xh = x + WordsOf(4);
  if constexpr (M == 1) {
    const Wide h2 = static_cast<Wide>(LoadLimb(xh)) * LoadLimb(xh);
    StoreLimb(zh, Low(h2));
    StoreLimb(zh + 2, High(h2));
  } else if constexpr (M == 2) {
    Sqr2Adx(zh, xh);
  } else if constexpr (M == 3) {
    Sqr3Adx(zh, xh);
  } else {
    Sqr4Adx(zh, xh);
  }
  Limb p[3];
  Limb r0;
  Limb r1;
  Limb r2;
  Limb r3;
  Limb r4;
  Limb lo;
  Limb hi;
  if constexpr (M == 1) {
    __asm__ volatile(
      QUILIX_CROSS_FIRST("32")
      "xor %k[lo], %k[lo]\n\t"  // CF = OF = 0, and lo = 0 for the top
      QUILIX_CROSS_DOUBLE("r0", "32")
      QUILIX_CROSS_DOUBLE("r1", "40")
      QUILIX_CROSS_DOUBLE("r2", "48")
      QUILIX_CROSS_DOUBLE("r3", "56")
      QUILIX_CROSS_DOUBLE("r4", "64")
      "adcx %[lo], %[lo]\n\t"
      "mov $0, %k[hi]\n\t"
      "adox %[hi], %[lo]\n\t"
      "add %[lo], 72(%[z])\n\t"
      : [r0] "=&r"(r0), [r1] "=&r"(r1), [r2] "=&r"(r2), [r3] "=&r"(r3), [r4] "=&r"(r4),
        [lo] "=&r"(lo), [hi] "=&r"(hi)
      : [x] "r"(x), [z] "r"(z), [p] "r"(p)
      : "rdx", "cc", "memory");
  } else if constexpr (M == 2) {
    __asm__ volatile(
      QUILIX_CROSS_FIRST("32")
      "mov %[r0], 0(%[p])\n\t"
      QUILIX_CROSS_ROW("40", "r1", "r2", "r3", "r4", "r0")
      "xor %k[lo], %k[lo]\n\t"  // CF = OF = 0, and lo = 0 for the top
      QUILIX_CROSS_DOUBLE_HELD("0", "32")
      QUILIX_CROSS_DOUBLE("r1", "40")
      QUILIX_CROSS_DOUBLE("r2", "48")
      QUILIX_CROSS_DOUBLE("r3", "56")
      QUILIX_CROSS_DOUBLE("r4", "64")
      QUILIX_CROSS_DOUBLE("r0", "72")
      "adcx %[lo], %[lo]\n\t"
      "mov $0, %k[hi]\n\t"
      "adox %[hi], %[lo]\n\t"
      "add %[lo], 80(%[z])\n\t"
      "adcq $0, 88(%[z])\n\t"
      : [r0] "=&r"(r0), [r1] "=&r"(r1), [r2] "=&r"(r2), [r3] "=&r"(r3), [r4] "=&r"(r4),
        [lo] "=&r"(lo), [hi] "=&r"(hi)
      : [x] "r"(x), [z] "r"(z), [p] "r"(p)
      : "rdx", "cc", "memory");
  } else if constexpr (M == 3) {
    __asm__ volatile(
      QUILIX_CROSS_FIRST("32")
      "mov %[r0], 0(%[p])\n\t"
      QUILIX_CROSS_ROW("40", "r1", "r2", "r3", "r4", "r0")
      "mov %[r1], 8(%[p])\n\t"
      QUILIX_CROSS_ROW("48", "r2", "r3", "r4", "r0", "r1")
      "xor %k[lo], %k[lo]\n\t"  // CF = OF = 0, and lo = 0 for the top
      QUILIX_CROSS_DOUBLE_HELD("0", "32")
      QUILIX_CROSS_DOUBLE_HELD("8", "40")
      QUILIX_CROSS_DOUBLE("r2", "48")
      QUILIX_CROSS_DOUBLE("r3", "56")
      QUILIX_CROSS_DOUBLE("r4", "64")
      QUILIX_CROSS_DOUBLE("r0", "72")
      QUILIX_CROSS_DOUBLE("r1", "80")
      "adcx %[lo], %[lo]\n\t"
      "mov $0, %k[hi]\n\t"
      "adox %[hi], %[lo]\n\t"
      "add %[lo], 88(%[z])\n\t"
      "adcq $0, 96(%[z])\n\t"
      "adcq $0, 104(%[z])\n\t"
      : [r0] "=&r"(r0), [r1] "=&r"(r1), [r2] "=&r"(r2), [r3] "=&r"(r3), [r4] "=&r"(r4),
        [lo] "=&r"(lo), [hi] "=&r"(hi)
      : [x] "r"(x), [z] "r"(z), [p] "r"(p)
      : "rdx", "cc", "memory");
  } else {
    __asm__ volatile(
      QUILIX_CROSS_FIRST("32")
      "mov %[r0], 0(%[p])\n\t"
      QUILIX_CROSS_ROW("40", "r1", "r2", "r3", "r4", "r0")
      "mov %[r1], 8(%[p])\n\t"
      QUILIX_CROSS_ROW("48", "r2", "r3", "r4", "r0", "r1")
      "mov %[r2], 16(%[p])\n\t"
      QUILIX_CROSS_ROW("56", "r3", "r4", "r0", "r1", "r2")
      "xor %k[lo], %k[lo]\n\t"  // CF = OF = 0, and lo = 0 for the top
      QUILIX_CROSS_DOUBLE_HELD("0", "32")
      QUILIX_CROSS_DOUBLE_HELD("8", "40")
      QUILIX_CROSS_DOUBLE_HELD("16", "48")
      QUILIX_CROSS_DOUBLE("r3", "56")
      QUILIX_CROSS_DOUBLE("r4", "64")
      QUILIX_CROSS_DOUBLE("r0", "72")
      QUILIX_CROSS_DOUBLE("r1", "80")
      QUILIX_CROSS_DOUBLE("r2", "88")
      "adcx %[lo], %[lo]\n\t"
      "mov $0, %k[hi]\n\t"
      "adox %[hi], %[lo]\n\t"
      "add %[lo], 96(%[z])\n\t"
      "adcq $0, 104(%[z])\n\t"
      "adcq $0, 112(%[z])\n\t"
      "adcq $0, 120(%[z])\n\t"
      : [r0] "=&r"(r0), [r1] "=&r"(r1), [r2] "=&r"(r2), [r3] "=&r"(r3), [r4] "=&r"(r4),
        [lo] "=&r"(lo), [hi] "=&r"(hi)
      : [x] "r"(x), [z] "r"(z), [p] "r"(p)
      : "rdx", "cc", "memory");
  }
}

#undef QUILIX_CROSS_DOUBLE_HELD
#undef QUILIX_CROSS_DOUBLE
#undef QUILIX_CROSS_ROW
#undef QUILIX_CROSS_FIRST

// The square of n >= 1 limbs, z[0 .. 2n) = x^2, as the schoolbook square of mul_schoolbook.cpp
// computes it, with no call or set-up in C++ between its rows. First the triangle: row j adds
// x[j] times x[j + 1 .. n) at limb 2j + 1 and writes its carry to limb n + j, which no earlier
// row has written, so only limbs 0 .. n - 1 and the top one are zeroed first. The rows are short
// and of every length, so each enters its unrolled round of eight at the step that leaves a
// multiple of eight limbs after the first round (Duff's device), chosen by compares made before
// the carry chains start: no loop over single limbs. Then one pass doubles the triangle and
// adds the squares x[i]^2 at limb 2i: the doubling runs on CF (adcx of a limb with itself is a
// shift left by one that takes in the bit shifted out of the limb below) and the sum with the
// squares on OF (adox). x^2 < 2^(128n), so both chains end with no carry.
// NOLINTNEXTLINE(readability-non-const-parameter): the assembly below writes through z.
[[gnu::noinline]] void SqrRows(Word* z, const Word* x, std::size_t n) noexcept {
  if (n >= 2) {
    const Word* xs = x + 2;  // the row's x[j + 1]
    Word* zs = z + 2;        // the row's limb 2j + 1 of z
    std::size_t len = n - 1;
    const Word* xr;
    Word* zr;
    std::size_t rounds;
    Limb mult;
    Limb c;
    Limb t0;
    Limb t1;
    Limb t2;
    __asm__ volatile(
        "xor %k[t0], %k[t0]\n\t"
        "mov %[len], %[n]\n\t"
        ".Lsqr_zero_limbs_%=:\n\t"
        "mov %[t0], -8(%[zs], %[n], 8)\n\t"
        "dec %[n]\n\t"
        "jnz .Lsqr_zero_limbs_%=\n\t"
        "mov %[t0], -8(%[zs])\n\t"
        ".Lsqr_row_%=:\n\t"
        "mov %[xs], %[x]\n\t"
        "mov -8(%[x]), %[mult]\n\t"
        "mov %[zs], %[z]\n\t"
        "mov %[len], %[t0]\n\t"
        "lea 7(%[t0]), %[n]\n\t"
        "shr $3, %[n]\n\t"
        "neg %[n]\n\t"  // rounds of eight, counting up to zero in rcx
        "and $7, %[t0]\n\t"
        "cmp $4, %[t0]\n\t"
        "jb .Lsqr_below4_%=\n\t"
        "cmp $6, %[t0]\n\t"
        "jb .Lsqr_four_five_%=\n\t"
        "cmp $7, %[t0]\n\t"
        "je .Lsqr_seven_%=\n\t" QUILIX_SQR_ENTRY("2", "16")
        ".Lsqr_seven_%=:\n\t" QUILIX_SQR_ENTRY("1", "8")
        ".Lsqr_four_five_%=:\n\t"
        "cmp $5, %[t0]\n\t"
        "je .Lsqr_five_%=\n\t" QUILIX_SQR_ENTRY("4", "32")
        ".Lsqr_five_%=:\n\t" QUILIX_SQR_ENTRY("3", "24")
        ".Lsqr_below4_%=:\n\t"
        "cmp $2, %[t0]\n\t"
        "jb .Lsqr_zero_one_%=\n\t"
        "cmp $3, %[t0]\n\t"
        "je .Lsqr_three_%=\n\t" QUILIX_SQR_ENTRY("6", "48")
        ".Lsqr_three_%=:\n\t" QUILIX_SQR_ENTRY("5", "40")
        ".Lsqr_zero_one_%=:\n\t"
        "test %[t0], %[t0]\n\t"
        "jz .Lsqr_zero_%=\n\t" QUILIX_SQR_ENTRY("7", "56")
        ".Lsqr_zero_%=:\n\t"
        "xor %k[t1], %k[t1]\n\t"
        "xor %k[c], %k[c]\n\t"
        ".Lsqr_step0_%=:\n\t" QUILIX_SQR_EVEN("0")
        ".Lsqr_step1_%=:\n\t" QUILIX_SQR_ODD("8")
        ".Lsqr_step2_%=:\n\t" QUILIX_SQR_EVEN("16")
        ".Lsqr_step3_%=:\n\t" QUILIX_SQR_ODD("24")
        ".Lsqr_step4_%=:\n\t" QUILIX_SQR_EVEN("32")
        ".Lsqr_step5_%=:\n\t" QUILIX_SQR_ODD("40")
        ".Lsqr_step6_%=:\n\t" QUILIX_SQR_EVEN("48")
        ".Lsqr_step7_%=:\n\t" QUILIX_SQR_ODD("56")
        "lea 64(%[x]), %[x]\n\t"
        "lea 64(%[z]), %[z]\n\t"
        "lea 1(%[n]), %[n]\n\t"
        "jrcxz .Lsqr_end_%=\n\t"
        "jmp .Lsqr_step0_%=\n\t"
        ".Lsqr_end_%=:\n\t"
        "mov $0, %[t0]\n\t"
        "adcx %[t0], %[c]\n\t"
        "adox %[t0], %[c]\n\t"
        "mov %[c], (%[z])\n\t"
        "add $8, %[xs]\n\t"
        "add $16, %[zs]\n\t"
        "dec %[len]\n\t"
        "jnz .Lsqr_row_%=\n\t"
        "mov %[len], 8(%[z])\n\t"  // the top limb, above the last row's carry: len is 0
        : [x] "=&r"(xr), [z] "=&r"(zr), [n] "=&c"(rounds), [mult] "=&d"(mult), [c] "=&r"(c),
          [t0] "=&r"(t0), [t1] "=&r"(t1), [t2] "=&r"(t2), [xs] "+&r"(xs), [zs] "+&r"(zs),
          [len] "+&r"(len)
        :
        : "cc", "memory");
  } else {
    SetLimbAt(z, 0, 0);
    SetLimbAt(z, 1, 0);
  }
  // The diagonal pass two limbs of x a round, an odd count entering at the second.
  std::size_t count = 0 - (n + 1) / 2;  // counts up to zero in rcx
  const std::size_t odd = n % 2;
  Limb lo;
  Limb hi;
  Limb t0;
  Limb t1;
  __asm__ volatile(
      "test %[odd], %[odd]\n\t"
      "jz .Ldiag_even_%=\n\t"
      "lea -8(%[x]), %[x]\n\t"
      "lea -16(%[z]), %[z]\n\t"
      "xor %k[lo], %k[lo]\n\t"  // CF = OF = 0
      "jmp .Ldiag_second_%=\n\t"
      ".Ldiag_even_%=:\n\t"
      "xor %k[lo], %k[lo]\n\t"
      ".Ldiag_first_%=:\n\t"
      "mov (%[x]), %%rdx\n\t"
      "mulx %%rdx, %[lo], %[hi]\n\t"
      "mov (%[z]), %[t0]\n\t"
      "adcx %[t0], %[t0]\n\t"
      "adox %[lo], %[t0]\n\t"
      "mov %[t0], (%[z])\n\t"
      "mov 8(%[z]), %[t1]\n\t"
      "adcx %[t1], %[t1]\n\t"
      "adox %[hi], %[t1]\n\t"
      "mov %[t1], 8(%[z])\n\t"
      ".Ldiag_second_%=:\n\t"
      "mov 8(%[x]), %%rdx\n\t"
      "mulx %%rdx, %[lo], %[hi]\n\t"
      "mov 16(%[z]), %[t0]\n\t"
      "adcx %[t0], %[t0]\n\t"
      "adox %[lo], %[t0]\n\t"
      "mov %[t0], 16(%[z])\n\t"
      "mov 24(%[z]), %[t1]\n\t"
      "adcx %[t1], %[t1]\n\t"
      "adox %[hi], %[t1]\n\t"
      "mov %[t1], 24(%[z])\n\t"
      "lea 16(%[x]), %[x]\n\t"
      "lea 32(%[z]), %[z]\n\t"
      "lea 1(%[n]), %[n]\n\t"
      "jrcxz .Ldiag_end_%=\n\t"
      "jmp .Ldiag_first_%=\n\t"
      ".Ldiag_end_%=:\n\t"
      : [x] "+&r"(x), [z] "+&r"(z), [n] "+&c"(count), [lo] "=&r"(lo), [hi] "=&r"(hi),
        [t0] "=&r"(t0), [t1] "=&r"(t1)
      : [odd] "r"(odd)
      : "rdx", "cc", "memory");
}

// z[0 .. k) += 2 p[0 .. k) for k >= 1 limbs, the doubling on CF and the sum on OF; returns the
// two carries out of the top limb, added.
// NOLINTNEXTLINE(readability-non-const-parameter): the assembly below writes through z.
Limb AddDoubledAdx(Word* z, const Word* p, std::size_t k) noexcept {
  std::size_t count = 0 - k;  // counts up to zero in rcx
  Limb t;
  Limb u;
  __asm__ volatile(
      "xor %k[t], %k[t]\n\t"  // CF = OF = 0
      ".Ladd_doubled_%=:\n\t"
      "mov (%[p]), %[t]\n\t"
      "adcx %[t], %[t]\n\t"
      "adox (%[z]), %[t]\n\t"
      "mov %[t], (%[z])\n\t"
      "lea 8(%[p]), %[p]\n\t"
      "lea 8(%[z]), %[z]\n\t"
      "lea 1(%[n]), %[n]\n\t"
      "jrcxz .Ladd_doubled_end_%=\n\t"
      "jmp .Ladd_doubled_%=\n\t"
      ".Ladd_doubled_end_%=:\n\t"
      "mov $0, %k[t]\n\t"
      "mov $0, %k[u]\n\t"
      "adcx %[u], %[t]\n\t"
      "adox %[u], %[t]\n\t"
      : [z] "+&r"(z), [p] "+&r"(p), [n] "+&c"(count), [t] "=&r"(t), [u] "=&r"(u)
      :
      : "cc", "memory");
  return t;
}

// The square of 8 + m limbs, m = 1 .. 8, as SqrHalvesAdx splits four plus m: l^2 of eight limbs
// and h^2 of m, then 2 l h at limb 8, l h by the product's rows, and the carries out of limb
// m + 15 up through the limbs above, past which x^2 < 2^(128 (8 + m)) carries nothing.
void SqrEightPlusAdx(Word* z, const Word* x, std::size_t n) noexcept {
  const std::size_t m = n - 8;
  const Word* const xh = x + WordsOf(8);
  SqrHalvesAdx<4>(z, x);
  SqrAdx(z + WordsOf(16), xh, m);
  Word p[WordsOf(16)];
  SetLimbAt(p, 8, Mul1Adx(p, x, 8, LimbAt(xh, 0)));
  if (m >= 2) {
    AddMulRowsAdx(p + WordsOf(1), x, 8, xh + WordsOf(1), m - 1);
  }
  Limb c = AddDoubledAdx(z + WordsOf(8), p, 8 + m);
  for (std::size_t i = 16 + m; c != 0; ++i) {
    const Limb v = LimbAt(z, i) + c;
    c = static_cast<Limb>(v < c);
    SetLimbAt(z, i, v);
  }
}

}  // namespace

void SqrAdx(Word* z, const Word* x, std::size_t n) noexcept {
  // Up to eight limbs by the squares above. SqrVsGmp, in turns with a binary that takes the rows
  // from two limbs (on a loaded machine): 1.87 to 1.96 against 1.35 to 1.41 at 4 words, 1.76 to
  // 1.94 against 1.10 to 1.29 at 6, 2.13 to 2.16 against 1.11 to 1.14 at 8, 1.57 to 1.66 against
  // 0.92 at 10, 1.25 to 1.47 against 0.90 to 0.93 at 12, 1.54 to 1.62 against 0.83 to 0.84 at 16;
  // SqrSchoolbookVsMul 1.02 to 1.05 against 0.53 at 16 words.
  switch (n) {
    case 2:
      return Sqr2Adx(z, x);
    case 3:
      return Sqr3Adx(z, x);
    case 4:
      return Sqr4Adx(z, x);
    case 5:
      return SqrHalvesAdx<1>(z, x);
    case 6:
      return SqrHalvesAdx<2>(z, x);
    case 7:
      return SqrHalvesAdx<3>(z, x);
    case 8:
      return SqrHalvesAdx<4>(z, x);
    default:
      break;
  }
  // From nine to sixteen limbs, SqrVsGmp in turns with the rows: 1.29 to 1.42 against 1.21 to
  // 1.24 at 18 words, 1.36 to 1.38 against 1.15 to 1.19 at 20, 1.26 to 1.27 against 1.10 to 1.14
  // at 24, 1.17 to 1.21 against 1.13 to 1.16 at 28; SqrSchoolbookVsMul 0.85 against 0.74 to 0.75
  // at 18 words, 0.68 against 0.63 at 30, the same from 33 on.
  if (n > 8 && n <= 16) {
    SqrEightPlusAdx(z, x, n);
    return;
  }
  SqrRows(z, x, n);
}

#undef QUILIX_SQR_ENTRY
#undef QUILIX_SQR_ODD
#undef QUILIX_SQR_EVEN
#undef QUILIX_SQR_STEP

#undef QUILIX_ADDMUL1_LOOP

// Mul1, the first row, with nothing to add: one carry chain.
// NOLINTNEXTLINE(readability-non-const-parameter): the assembly below writes through z.
Limb Mul1Adx(Word* z, const Word* x, std::size_t n, Limb m) noexcept {
  std::size_t count = 0 - (n / 4 + 1) / 2;
  const std::size_t half = n / 4 % 2;
  const std::size_t singles = 0 - n % 4;
  Limb c = 0;
  Limb t0;
  Limb t1;
  __asm__ volatile(
      "test %[n], %[n]\n\t"
      "jz 5f\n\t"
      "test %[half], %[half]\n\t"
      "jz 1f\n\t"
      "lea -32(%[x]), %[x]\n\t"
      "lea -32(%[z]), %[z]\n\t"
      "jmp 2f\n\t"
      "1:\n\t"
      "mulx 0(%[x]), %[t0], %[t1]\n\t"
      "adcx %[c], %[t0]\n\t"
      "mov %[t0], 0(%[z])\n\t"
      "mulx 8(%[x]), %[t0], %[c]\n\t"
      "adcx %[t1], %[t0]\n\t"
      "mov %[t0], 8(%[z])\n\t"
      "mulx 16(%[x]), %[t0], %[t1]\n\t"
      "adcx %[c], %[t0]\n\t"
      "mov %[t0], 16(%[z])\n\t"
      "mulx 24(%[x]), %[t0], %[c]\n\t"
      "adcx %[t1], %[t0]\n\t"
      "mov %[t0], 24(%[z])\n\t"
      "2:\n\t"
      "mulx 32(%[x]), %[t0], %[t1]\n\t"
      "adcx %[c], %[t0]\n\t"
      "mov %[t0], 32(%[z])\n\t"
      "mulx 40(%[x]), %[t0], %[c]\n\t"
      "adcx %[t1], %[t0]\n\t"
      "mov %[t0], 40(%[z])\n\t"
      "mulx 48(%[x]), %[t0], %[t1]\n\t"
      "adcx %[c], %[t0]\n\t"
      "mov %[t0], 48(%[z])\n\t"
      "mulx 56(%[x]), %[t0], %[c]\n\t"
      "adcx %[t1], %[t0]\n\t"
      "mov %[t0], 56(%[z])\n\t"
      "lea 64(%[x]), %[x]\n\t"
      "lea 64(%[z]), %[z]\n\t"
      "lea 1(%[n]), %[n]\n\t"
      "jrcxz 5f\n\t"
      "jmp 1b\n\t"
      "5:\n\t"
      "mov %[singles], %[n]\n\t"
      "jrcxz 7f\n\t"
      "6:\n\t"
      "mulx (%[x]), %[t0], %[t1]\n\t"
      "adcx %[c], %[t0]\n\t"
      "mov %[t0], (%[z])\n\t"
      "mov %[t1], %[c]\n\t"
      "lea 8(%[x]), %[x]\n\t"
      "lea 8(%[z]), %[z]\n\t"
      "lea 1(%[n]), %[n]\n\t"
      "jrcxz 7f\n\t"
      "jmp 6b\n\t"
      "7:\n\t"
      "mov $0, %[t0]\n\t"
      "adcx %[t0], %[c]\n\t"
      : [c] "+&r"(c), [x] "+&r"(x), [z] "+&r"(z), [n] "+&c"(count), [t0] "=&r"(t0), [t1] "=&r"(t1)
      : "d"(m), [half] "r"(half), [singles] "r"(singles)
      : "cc", "memory");
  return c;
}

// SubMul1 with the BMI2 and ADX instructions. mulx leaves the flags alone, so the carries of the
// product's high halves (CF, adcx) and the borrows of the subtraction run as two independent
// chains; the subtraction is done as an addition on OF, since z - p = ~(~z + p) with the carry
// of the sum equal to the borrow of the difference. Rounds of eight limbs as in AddMul1Adx; lea
// and jrcxz keep both flags intact across the loop.
Limb SubMul1Adx(Word* z, const Word* x, std::size_t n, Limb m) noexcept {
  const std::size_t head = n % 4;
  Limb c = SubMul1Portable(z, x, head, m);
  z += WordsOf(head);
  x += WordsOf(head);
  std::size_t count = 0 - (n / 4 + 1) / 2;  // rounds of eight, counting up to zero in rcx
  const std::size_t half = n / 4 % 2;       // the first round starts at its middle
  Limb t0;
  Limb t1;
  Limb t2;
  __asm__ volatile(
      "test %[n], %[n]\n\t"
      "jz 5f\n\t"
      "test %[half], %[half]\n\t"
      "jz 1f\n\t"
      "lea -32(%[x]), %[x]\n\t"
      "lea -32(%[z]), %[z]\n\t"
      "jmp 2f\n\t"
      "1:\n\t"
      "mulx 0(%[x]), %[t0], %[t1]\n\t"
      "adcx %[c], %[t0]\n\t"
      "mov 0(%[z]), %[t2]\n\t"
      "not %[t2]\n\t"
      "adox %[t0], %[t2]\n\t"
      "not %[t2]\n\t"
      "mov %[t2], 0(%[z])\n\t"
      "mulx 8(%[x]), %[t0], %[c]\n\t"
      "adcx %[t1], %[t0]\n\t"
      "mov 8(%[z]), %[t2]\n\t"
      "not %[t2]\n\t"
      "adox %[t0], %[t2]\n\t"
      "not %[t2]\n\t"
      "mov %[t2], 8(%[z])\n\t"
      "mulx 16(%[x]), %[t0], %[t1]\n\t"
      "adcx %[c], %[t0]\n\t"
      "mov 16(%[z]), %[t2]\n\t"
      "not %[t2]\n\t"
      "adox %[t0], %[t2]\n\t"
      "not %[t2]\n\t"
      "mov %[t2], 16(%[z])\n\t"
      "mulx 24(%[x]), %[t0], %[c]\n\t"
      "adcx %[t1], %[t0]\n\t"
      "mov 24(%[z]), %[t2]\n\t"
      "not %[t2]\n\t"
      "adox %[t0], %[t2]\n\t"
      "not %[t2]\n\t"
      "mov %[t2], 24(%[z])\n\t"
      "2:\n\t"
      "mulx 32(%[x]), %[t0], %[t1]\n\t"
      "adcx %[c], %[t0]\n\t"
      "mov 32(%[z]), %[t2]\n\t"
      "not %[t2]\n\t"
      "adox %[t0], %[t2]\n\t"
      "not %[t2]\n\t"
      "mov %[t2], 32(%[z])\n\t"
      "mulx 40(%[x]), %[t0], %[c]\n\t"
      "adcx %[t1], %[t0]\n\t"
      "mov 40(%[z]), %[t2]\n\t"
      "not %[t2]\n\t"
      "adox %[t0], %[t2]\n\t"
      "not %[t2]\n\t"
      "mov %[t2], 40(%[z])\n\t"
      "mulx 48(%[x]), %[t0], %[t1]\n\t"
      "adcx %[c], %[t0]\n\t"
      "mov 48(%[z]), %[t2]\n\t"
      "not %[t2]\n\t"
      "adox %[t0], %[t2]\n\t"
      "not %[t2]\n\t"
      "mov %[t2], 48(%[z])\n\t"
      "mulx 56(%[x]), %[t0], %[c]\n\t"
      "adcx %[t1], %[t0]\n\t"
      "mov 56(%[z]), %[t2]\n\t"
      "not %[t2]\n\t"
      "adox %[t0], %[t2]\n\t"
      "not %[t2]\n\t"
      "mov %[t2], 56(%[z])\n\t"
      "lea 64(%[x]), %[x]\n\t"
      "lea 64(%[z]), %[z]\n\t"
      "lea 1(%[n]), %[n]\n\t"
      "jrcxz 5f\n\t"
      "jmp 1b\n\t"
      "5:\n\t"
      "mov $0, %[t0]\n\t"
      "adcx %[t0], %[c]\n\t"
      "adox %[t0], %[c]\n\t"
      : [c] "+&r"(c), [x] "+&r"(x), [z] "+&r"(z), [n] "+&c"(count), [t0] "=&r"(t0), [t1] "=&r"(t1),
        [t2] "=&r"(t2)
      : "d"(m), [half] "r"(half)
      : "cc", "memory");
  return c;
}

// One step of a row of the exact division: a[k] -= b[k] * rdx, the high halves of the products
// carried on CF as in the square's steps, the subtraction on OF as in SubMul1Adx.
#define QUILIX_DIVEXACT_STEP(off, in, out) \
  "mulx " off "(%[x]), %[t0], %[" out      \
  "]\n\t"                                  \
  "adcx %[" in                             \
  "], %[t0]\n\t"                           \
  "mov " off                               \
  "(%[z]), %[t2]\n\t"                      \
  "not %[t2]\n\t"                          \
  "adox %[t0], %[t2]\n\t"                  \
  "not %[t2]\n\t"                          \
  "mov %[t2], " off "(%[z])\n\t"
#define QUILIX_DIVEXACT_EVEN(off) QUILIX_DIVEXACT_STEP(off, "c", "t1")
#define QUILIX_DIVEXACT_ODD(off) QUILIX_DIVEXACT_STEP(off, "t1", "c")
#define QUILIX_DIVEXACT_ENTRY(k, back) \
  "lea -" back                         \
  "(%[x]), %[x]\n\t"                   \
  "lea -" back                         \
  "(%[z]), %[z]\n\t"                   \
  "xor %k[t1], %k[t1]\n\t"             \
  "xor %k[c], %k[c]\n\t"               \
  "jmp .Ldx_step" k "_%=\n\t"

// DivExactSchoolbookLimbs (div_internal.h) in one block: for each of the qn quotient limbs,
// q[i] = a[i] binv, then a[i .. i + m) -= q[i] b[0 .. m) with m = min(bn, qn - i), the borrow
// carried up to limb qn - 1 when the row stops below it. The rows shrink by one limb near the
// end and are short for short divisors, so each enters its round of eight at the step that
// leaves whole rounds, as the square's rows do (SqrRows).
// NOLINTNEXTLINE(readability-non-const-parameter): the assembly below writes through q and a.
void DivExactRowsAdx(Word* q, Word* a, std::size_t qn, const Word* b, std::size_t bn,
                     Limb binv) noexcept {
  if (qn == 0) {
    return;
  }
  std::size_t left = qn;  // qn - i
  const Word* xr;
  Word* zr;
  std::size_t rounds;
  Limb qi;
  Limb c;
  Limb t0;
  Limb t1;
  Limb t2;
  __asm__ volatile(
      ".Ldx_row_%=:\n\t"
      "mov (%[a]), %[qi]\n\t"
      "imul %[binv], %[qi]\n\t"
      "mov %[qi], (%[q])\n\t"
      "mov %[bn], %[t0]\n\t"
      "cmp %[left], %[t0]\n\t"
      "cmova %[left], %[t0]\n\t"  // m
      "mov %[b], %[x]\n\t"
      "mov %[a], %[z]\n\t"
      "lea 7(%[t0]), %[n]\n\t"
      "shr $3, %[n]\n\t"
      "neg %[n]\n\t"  // rounds of eight, counting up to zero in rcx
      "and $7, %[t0]\n\t"
      "cmp $4, %[t0]\n\t"
      "jb .Ldx_below4_%=\n\t"
      "cmp $6, %[t0]\n\t"
      "jb .Ldx_four_five_%=\n\t"
      "cmp $7, %[t0]\n\t"
      "je .Ldx_seven_%=\n\t" QUILIX_DIVEXACT_ENTRY("2", "16")
      ".Ldx_seven_%=:\n\t" QUILIX_DIVEXACT_ENTRY("1", "8")
      ".Ldx_four_five_%=:\n\t"
      "cmp $5, %[t0]\n\t"
      "je .Ldx_five_%=\n\t" QUILIX_DIVEXACT_ENTRY("4", "32")
      ".Ldx_five_%=:\n\t" QUILIX_DIVEXACT_ENTRY("3", "24")
      ".Ldx_below4_%=:\n\t"
      "cmp $2, %[t0]\n\t"
      "jb .Ldx_zero_one_%=\n\t"
      "cmp $3, %[t0]\n\t"
      "je .Ldx_three_%=\n\t" QUILIX_DIVEXACT_ENTRY("6", "48")
      ".Ldx_three_%=:\n\t" QUILIX_DIVEXACT_ENTRY("5", "40")
      ".Ldx_zero_one_%=:\n\t"
      "test %[t0], %[t0]\n\t"
      "jz .Ldx_zero_%=\n\t" QUILIX_DIVEXACT_ENTRY("7", "56")
      ".Ldx_zero_%=:\n\t"
      "xor %k[t1], %k[t1]\n\t"
      "xor %k[c], %k[c]\n\t"
      ".Ldx_step0_%=:\n\t" QUILIX_DIVEXACT_EVEN("0")
      ".Ldx_step1_%=:\n\t" QUILIX_DIVEXACT_ODD("8")
      ".Ldx_step2_%=:\n\t" QUILIX_DIVEXACT_EVEN("16")
      ".Ldx_step3_%=:\n\t" QUILIX_DIVEXACT_ODD("24")
      ".Ldx_step4_%=:\n\t" QUILIX_DIVEXACT_EVEN("32")
      ".Ldx_step5_%=:\n\t" QUILIX_DIVEXACT_ODD("40")
      ".Ldx_step6_%=:\n\t" QUILIX_DIVEXACT_EVEN("48")
      ".Ldx_step7_%=:\n\t" QUILIX_DIVEXACT_ODD("56")
      "lea 64(%[x]), %[x]\n\t"
      "lea 64(%[z]), %[z]\n\t"
      "lea 1(%[n]), %[n]\n\t"
      "jrcxz .Ldx_end_%=\n\t"
      "jmp .Ldx_step0_%=\n\t"
      ".Ldx_end_%=:\n\t"
      "mov $0, %[t0]\n\t"
      "adcx %[t0], %[c]\n\t"
      "adox %[t0], %[c]\n\t"
      // The borrow goes to the limbs above the row, up to limb qn - 1, if there are any: from
      // z = a + m on, left - bn of them when bn < left.
      "mov %[left], %[t0]\n\t"
      "sub %[bn], %[t0]\n\t"
      "jbe .Ldx_next_%=\n\t"
      "sub %[c], (%[z])\n\t"
      "jnc .Ldx_next_%=\n\t"
      ".Ldx_borrow_%=:\n\t"
      "dec %[t0]\n\t"
      "jz .Ldx_next_%=\n\t"
      "lea 8(%[z]), %[z]\n\t"
      "subq $1, (%[z])\n\t"
      "jc .Ldx_borrow_%=\n\t"
      ".Ldx_next_%=:\n\t"
      "add $8, %[a]\n\t"
      "add $8, %[q]\n\t"
      "dec %[left]\n\t"
      "jnz .Ldx_row_%=\n\t"
      : [x] "=&r"(xr), [z] "=&r"(zr), [n] "=&c"(rounds), [qi] "=&d"(qi), [c] "=&r"(c),
        [t0] "=&r"(t0), [t1] "=&r"(t1), [t2] "=&r"(t2), [a] "+&r"(a), [q] "+&r"(q),
        [left] "+&r"(left)
      : [b] "m"(b), [bn] "m"(bn), [binv] "m"(binv)
      : "cc", "memory");
}

#undef QUILIX_DIVEXACT_ENTRY
#undef QUILIX_DIVEXACT_ODD
#undef QUILIX_DIVEXACT_EVEN
#undef QUILIX_DIVEXACT_STEP

// The exact division of mul_internal.h (DivExactByFactor) with m = (2^64 - 1) / d: limb i of the
// quotient is limb i - 1 minus limb i of x m. The sum of the products' halves runs on CF (adcx);
// the quotient is kept complemented, so that its subtraction is an addition on OF (adox, as in
// SubMul1Adx) and the chain from one limb to the next is that single instruction.
// NOLINTNEXTLINE(readability-non-const-parameter): the assembly below writes through z.
Limb DivExactByFactorAdx(Word* z, const Word* x, std::size_t n, Limb m) noexcept {
  std::size_t count = 0 - n;  // counts up to zero in rcx
  Limb q = ~Limb{0};          // the complement of the quotient's limb below
  Limb high = 0;
  Limb lo;
  Limb hi;
  Limb out;
  __asm__ volatile(
      "test %%eax, %%eax\n\t"  // CF = OF = 0
      "jrcxz 2f\n\t"
      "1:\n\t"
      "mulx (%[x]), %[lo], %[hi]\n\t"
      "adcx %[high], %[lo]\n\t"
      "mov %[hi], %[high]\n\t"
      "adox %[lo], %[q]\n\t"
      "mov %[q], %[out]\n\t"
      "not %[out]\n\t"
      "mov %[out], (%[z])\n\t"
      "lea 8(%[x]), %[x]\n\t"
      "lea 8(%[z]), %[z]\n\t"
      "lea 1(%[n]), %[n]\n\t"
      "jrcxz 2f\n\t"
      "jmp 1b\n\t"
      "2:\n\t"
      "mov $0, %[lo]\n\t"
      "adcx %[lo], %[high]\n\t"
      "adox %[high], %[q]\n\t"
      "not %[q]\n\t"
      : [q] "+&r"(q), [high] "+&r"(high), [x] "+&r"(x), [z] "+&r"(z), [n] "+&c"(count),
        [lo] "=&r"(lo), [hi] "=&r"(hi), [out] "=&r"(out)
      : "d"(m)
      : "cc", "memory");
  return q;
}

Limb DivideTwoByOne(Limb hi, Limb lo, Limb d) noexcept {
  Limb q;
  Limb r;
  __asm__("divq %[d]" : "=a"(q), "=d"(r) : "a"(lo), "d"(hi), [d] "r"(d) : "cc");
  return q;
}

}  // namespace quilix::kernel
