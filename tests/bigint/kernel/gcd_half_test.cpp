// The half-GCD's matrix products, Strassen's seven against the eight of the definition and both
// against word-at-a-time reference arithmetic, on entry lengths around the switch between them;
// both GCDs on operands carrying long powers of two.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "bigint/kernel/gcd_half_matrix.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/thresholds.h"
#include "tests/bigint/kernel/kernel_words.h"

namespace quilix::test {
namespace {

// An entry of n limbs: random, runs of zeros and all-ones, all ones (the largest, where the
// signed sums are widest), or zero (which leaves some differences and products empty).
Words Entry(WordSource& src, std::size_t limbs, int kind) {
  Words e(2 * limbs, 0);
  if (kind == 0) {
    e = src.Random(2 * limbs);
  } else if (kind == 1) {
    e = src.Runs(2 * limbs);
  } else if (kind == 2) {
    e.assign(2 * limbs, ~Word{0});
  }
  return e;
}

Words Padded(Words x, std::size_t words) {
  Trim(x);
  x.resize(words, 0);
  return x;
}

TEST(KernelGcdHalfMatrix, ProductMatchesReference) {
  WordSource src(18);
  const std::size_t lengths[] = {1, 2, 3, 23, 24, 25, 51};
  for (const std::size_t ln : lengths) {
    for (const std::size_t rn : lengths) {
      for (int kinds = 0; kinds < 16; ++kinds) {
        Words l[4];
        Words r[4];
        for (int i = 0; i < 4; ++i) {
          // Mostly random entries; each mix puts all-ones or zero entries in other places.
          l[i] = Entry(src, ln, (kinds >> i & 1) != 0 ? kinds % 4 : 0);
          r[i] = Entry(src, rn, (kinds >> (3 - i) & 1) != 0 ? (kinds + 1) % 4 : 0);
        }
        const std::size_t cap = ln + rn + 1;
        Words want[4];
        for (int row = 0; row < 2; ++row) {
          for (int col = 0; col < 2; ++col) {
            want[2 * row + col] = Padded(
                Sum(Product(l[2 * row], r[col]), Product(l[2 * row + 1], r[2 + col])), 2 * cap);
          }
        }
        const Word* lp[4] = {l[0].data(), l[1].data(), l[2].data(), l[3].data()};
        const Word* rp[4] = {r[0].data(), r[1].data(), r[2].data(), r[3].data()};
        // Filled with ones, so that limbs left unwritten above a value show.
        std::vector<Words> out(4, Words(2 * cap, ~Word{0}));
        Word* op[4] = {out[0].data(), out[1].data(), out[2].data(), out[3].data()};
        kernel::MatrixProduct(op, cap, lp, ln, rp, rn);
        for (int i = 0; i < 4; ++i) {
          ASSERT_EQ(out[i], want[i])
              << "entry " << i << " of " << ln << " x " << rn << " limbs, kinds " << kinds;
        }
      }
    }
  }
}

using Apply = void (*)(Word*, Word*, std::size_t, std::size_t, const Word* const[4], std::size_t);

// (top B^p + x_low y - z_low w) modulo B^n, in words, from the reference arithmetic.
Words LowApplied(const Words& top, const Words& x_low, const Words& y, const Words& z_low,
                 const Words& w, std::size_t p, std::size_t n) {
  const Words plus = Sum(ShiftedLeft(top, 64 * p), Product(x_low, y));
  const Words minus = Product(z_low, w);
  // B^N with N a multiple of n above both: zero modulo B^n, and minus can be taken from it.
  const std::size_t big = n * (1 + (std::max(plus.size(), minus.size()) + 1) / (2 * n));
  Words r = Sum(plus, Difference(Power2(64 * big), minus));
  r.resize(2 * n, 0);
  return r;
}

// The inverse of M applied to the low parts, both ways and against the reference, on arbitrary
// words: both forms compute the same residues modulo B^n whatever the numbers, so the
// reductions' bounds are not needed to compare them. Entry lengths from one limb up, low
// parts from as long as the entries (where the seven products are not taken) to eight times as
// long, numbers short enough that the entries' products reach past them.
TEST(KernelGcdHalfMatrix, ApplyToLowFormsMatchReference) {
  WordSource src(20);
  for (const std::size_t e : {2, 3, 39, 40, 41, 81}) {
    for (const std::size_t p : {e, 7 * e / 4, 2 * e - 1, 2 * e, 2 * e + 3, 8 * e}) {
      for (const std::size_t n : {p + 1, p + e / 2, p + e + 2}) {
        for (int kind = 0; kind < 3; ++kind) {
          Words m[4];
          for (int i = 0; i < 4; ++i) {
            m[i] = Entry(src, e, kind == 2 && i % 2 == 1 ? 2 : kind);
          }
          Words a = kind == 1 ? src.Runs(2 * n) : src.Random(2 * n);
          Words b = kind == 2 ? Words(2 * n, ~Word{0}) : src.Random(2 * n);
          const Words a_low(a.begin(), a.begin() + 2 * p);
          const Words b_low(b.begin(), b.begin() + 2 * p);
          const Words a_top(a.begin() + 2 * p, a.end());
          const Words b_top(b.begin() + 2 * p, b.end());
          const Words want_a = LowApplied(a_top, m[3], a_low, m[1], b_low, p, n);
          const Words want_b = LowApplied(b_top, m[0], b_low, m[2], a_low, p, n);
          const Word* mp[4] = {m[0].data(), m[1].data(), m[2].data(), m[3].data()};
          for (const Apply f :
               {kernel::ApplyToLowPlain, kernel::ApplyToLowStrassen, kernel::ApplyToLow}) {
            Words x = a;
            Words y = b;
            f(x.data(), y.data(), p, n, mp, e);
            ASSERT_EQ(x, want_a) << e << " by " << p << " of " << n << " limbs, kind " << kind;
            ASSERT_EQ(y, want_b) << e << " by " << p << " of " << n << " limbs, kind " << kind;
          }
        }
      }
    }
  }
}

Words Gcd(std::size_t (*f)(Word*, const Word*, std::size_t, const Word*, std::size_t),
          const Words& a, const Words& b) {
  Words g(std::min(a.size(), b.size()));
  g.resize(f(g.data(), a.data(), a.size(), b.data(), b.size()));
  return g;
}

// Both GCDs take the powers of two out first and put their common part back: powers in whole
// words and not, equal and unequal, shared with an odd common factor or alone, and on one
// operand only, as a series' denominators carry them. The operands are odd multiples of the
// powers, so the reference, 2^min(i, j) times the GCD of the odd parts, comes from a GCD that
// has nothing to take out.
TEST(KernelGcd, PowersOfTwoComeOutAndTheirCommonPartBack) {
  WordSource src(19);
  const struct {
    std::size_t n;
    std::size_t common;
    std::size_t a_bits;
    std::size_t b_bits;
  } cases[] = {
      {40, 0, 1, 0},
      {40, 20, 0, 33},
      {40, 20, 64, 0},
      {300, 250, 64, 64},
      {300, 0, 2000, 1999},
      {900, 850, 9600, 9632},
      {900, 600, 31, 9000},
      {2500, 2450, 0, 7777},
      {2500, 2000, 24000, 24001},
      {3200, 3150, 32000, 32000},
  };
  const auto odd = [&src](std::size_t n) {
    Words w = src.Random(n);
    w[0] |= 1;
    return w;
  };
  for (const auto& c : cases) {
    const Words g = c.common > 0 ? odd(c.common) : Words{1};
    const Words a_odd = Product(g, odd(c.n - c.common + 1));
    const Words b_odd = Product(g, odd(c.n - c.common));
    const Words a = ShiftedLeft(a_odd, c.a_bits);
    const Words b = ShiftedLeft(b_odd, c.b_bits);
    const Words want =
        ShiftedLeft(Gcd(kernel::GcdLehmer, a_odd, b_odd), std::min(c.a_bits, c.b_bits));
    for (const auto gcd : {kernel::GcdLehmer, kernel::GcdHalf, kernel::Gcd}) {
      EXPECT_EQ(Gcd(gcd, a, b), want) << c.n << " words, " << c.a_bits << ", " << c.b_bits;
      EXPECT_EQ(Gcd(gcd, b, a), want) << c.n << " words, " << c.a_bits << ", " << c.b_bits;
    }
  }
}

}  // namespace
}  // namespace quilix::test
