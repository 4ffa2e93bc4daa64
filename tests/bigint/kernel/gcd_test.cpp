// GCD kernels: Lehmer's algorithm against a binary GCD on small operands and against known
// structure (a common factor put in on purpose, coprime Fibonacci neighbours), the half-GCD
// against Lehmer around its threshold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>
#include <vector>

#include "bigint/kernel/gcd_internal.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/limb_ops.h"
#include "bigint/kernel/thresholds.h"
#include "tests/bigint/kernel/kernel_words.h"

namespace quilix::test {
namespace {

using GcdFn = std::size_t (*)(Word*, const Word*, std::size_t, const Word*, std::size_t);

bool IsEven(const Words& x) {
  return (x[0] & 1) == 0;
}

Words HalfOf(const Words& x) {
  Words z(x.size(), 0);
  for (std::size_t i = 0; i < x.size(); ++i) {
    z[i] = (x[i] >> 1) | (i + 1 < x.size() ? x[i + 1] << 31 : 0);
  }
  Trim(z);
  return z;
}

// Binary GCD one bit at a time: the oracle for small operands.
Words BinaryGcd(Words a, Words b) {
  std::size_t twos = 0;
  while (IsEven(a) && IsEven(b)) {
    a = HalfOf(a);
    b = HalfOf(b);
    ++twos;
  }
  while (Length(a) > 0) {
    while (IsEven(a)) {
      a = HalfOf(a);
    }
    while (IsEven(b)) {
      b = HalfOf(b);
    }
    if (Compare(a, b) >= 0) {
      a = Difference(a, b);
    } else {
      b = Difference(b, a);
    }
    if (Length(a) == 0) {
      break;
    }
  }
  return ShiftedLeft(b, twos);
}

// Runs f with an output of exactly min(an, bn) words and checks the returned length.
Words Gcd(GcdFn f, const Words& a, const Words& b) {
  Words g(std::min(a.size(), b.size()), 0xA5A5A5A5);
  const std::size_t n = f(g.data(), a.data(), a.size(), b.data(), b.size());
  EXPECT_EQ(n, Length(g)) << "returned length";
  Trim(g);
  return g;
}

struct NamedGcd {
  const char* name;
  GcdFn f;
};
const NamedGcd kGcds[] = {
    {"lehmer", kernel::GcdLehmer}, {"half", kernel::GcdHalf}, {"gcd", kernel::Gcd}};

// Consecutive terms of x_{k+1} = x_k + x_{k-1} from two seeds: coprime when the seeds are, with
// every Euclid quotient one, the longest run of steps for their size.
std::vector<Words> FibonacciLike(const Words& x0, const Words& x1, std::size_t words) {
  std::vector<Words> seq = {x0, x1};
  while (seq.back().size() < words) {
    seq.push_back(Sum(seq[seq.size() - 1], seq[seq.size() - 2]));
  }
  return seq;
}

TEST(KernelGcd, EveryAlgorithmMatchesBinaryGcdOnSmallOperands) {
  WordSource src(21);
  for (int trial = 0; trial < 300; ++trial) {
    const std::size_t an = 1 + src.Below(8);
    const std::size_t bn = 1 + src.Below(8);
    Words a = trial % 3 == 0 ? src.Runs(an) : src.Random(an);
    Words b = trial % 5 == 0 ? src.Runs(bn) : src.Random(bn);
    if (trial % 2 == 0) {
      const Words common = src.Random(1 + src.Below(3));
      a = Product(a, common);
      b = Product(b, common);
    }
    if (trial % 7 == 0) {
      a.resize(a.size() + 2, 0);  // zero words on top are allowed
    }
    const Words want = BinaryGcd(a, b);
    for (const NamedGcd& g : kGcds) {
      ASSERT_EQ(Gcd(g.f, a, b), want) << g.name << ": " << an << " and " << bn << " words";
      ASSERT_EQ(Gcd(g.f, b, a), want) << g.name << " with the operands swapped";
    }
  }
}

// Operands whose GCD is known by construction: x g and y g for coprime x, y (consecutive
// Fibonacci-like terms, or x = y + 1), g = a, a power of two, one.
TEST(KernelGcd, StructuredOperandsHaveTheirKnownGcd) {
  WordSource src(22);
  struct Case {
    Words a;
    Words b;
    Words g;
  };
  std::vector<Case> cases;
  for (std::size_t words : {2, 9, 40, 150, 400}) {
    const std::vector<Words> fib = FibonacciLike(Words{1}, Words{1}, words);
    const Words& f1 = fib[fib.size() - 1];
    const Words& f0 = fib[fib.size() - 2];
    cases.push_back({f1, f0, Words{1}});
    const std::vector<Words> seeded = FibonacciLike(src.Random(2), Words{1}, words);
    cases.push_back({seeded[seeded.size() - 1], seeded[seeded.size() - 2], Words{1}});
    const Words g = src.Random(words / 2 + 1);
    cases.push_back({Product(f1, g), Product(f0, g), g});
    const Words x = src.Random(words);
    cases.push_back({Sum(x, Words{1}), x, Words{1}});
    cases.push_back({Product(x, g), g, g});  // gcd = b
    cases.push_back({x, x, x});              // gcd = a = b
    // gcd(2^(32 m) - 1, 2^(32 k) - 1) = 2^(32 gcd(m, k)) - 1.
    const std::size_t k = words / 2 + 1;
    cases.push_back(
        {Words(words, ~Word{0}), Words(k, ~Word{0}), Words(std::gcd(words, k), ~Word{0})});
    // Common factor 2^k1 only: x odd is coprime to x + 1 and to 2.
    Words odd = x;
    odd[0] |= 1;
    const std::size_t k1 = 32 * (words / 3) + 5;
    cases.push_back({ShiftedLeft(odd, k1), ShiftedLeft(Sum(odd, Words{1}), k1 + 4), Power2(k1)});
    cases.push_back(
        {Power2(32 * words - 1), Power2(32 * (words / 2) + 3), Power2(32 * (words / 2) + 3)});
  }
  for (const Case& c : cases) {
    for (const NamedGcd& g : kGcds) {
      ASSERT_EQ(Gcd(g.f, c.a, c.b), c.g)
          << g.name << ": " << c.a.size() << " and " << c.b.size() << " words";
    }
  }
}

// The half-GCD against Lehmer from half its threshold to three times it, and at several depths of
// its recursion; balanced and unbalanced, random and with a common factor, short or most of the
// operands (the remainder sequence then ends far above the half-GCD's target size).
TEST(KernelGcdHalf, MatchesLehmerAroundItsThresholds) {
  WordSource src(23);
  const std::size_t t = kernel::kGcdHalfThreshold;
  const std::size_t r = kernel::kGcdHalfRecursiveThreshold;
  std::vector<std::size_t> sizes = {r / 2, r, 2 * r + 1, 4 * r + 3, 8 * r + 5, t - 1, t};
  for (std::size_t n = t / 2; n <= 3 * t; n += 1 + n / 6) {
    sizes.push_back(n);
  }
  for (std::size_t n : sizes) {
    const Words common = src.Random(1 + src.Below(n / 2));
    const Words most = src.Random(n - n / 10);
    const Words pairs[][2] = {
        {src.Random(n), src.Random(n)},
        {src.Runs(n), src.Random(n - n / 8)},
        {Product(src.Random(n - common.size() + 1), common),
         Product(src.Random(n - common.size()), common)},
        {Product(src.Random(n / 10 + 1), most), Product(src.Random(n / 10), most)},
        {src.Random(n), src.Random(n / 3 + 1)},
    };
    for (const auto& p : pairs) {
      const Words want = Gcd(kernel::GcdLehmer, p[0], p[1]);
      ASSERT_EQ(Gcd(kernel::GcdHalf, p[0], p[1]), want) << n << " words";
      ASSERT_EQ(Gcd(kernel::Gcd, p[0], p[1]), want) << n << " words";
    }
  }
}

// The shapes a series' reductions make: a common factor of most of the length, so that the
// remainder sequence ends far above the half-GCD's target, and a first quotient of one limb to
// hundreds of words, on both sides of each switch point. The factor is a product of runs so
// that the tops are long stretches of equal limbs, which is where steps on the tops give up.
TEST(KernelGcdHalf, MatchesLehmerOnLongCommonFactorsAndLongQuotients) {
  WordSource src(24);
  const std::size_t t = kernel::kGcdHalfThreshold;
  const std::size_t r = kernel::kGcdHalfRecursiveThreshold;
  for (const std::size_t n : {2 * r + 1, 4 * r + 3, t - 1, t + 1, 2 * t}) {
    for (const double common : {0.9, 0.99, 0.999}) {
      const auto shared = static_cast<std::size_t>(static_cast<double>(n) * common);
      const Words factor = Product(src.Runs(shared / 2), src.Random(shared - shared / 2));
      for (const std::size_t shorter : {0, 1, 2, 3, 5, 200}) {
        const std::size_t rest = n - shared;
        const Words a = Product(src.Random(rest), factor);
        const Words b = Product(src.Random(rest > shorter + 1 ? rest - shorter : 1), factor);
        const Words want = Gcd(kernel::GcdLehmer, a, b);
        ASSERT_EQ(Gcd(kernel::GcdHalf, a, b), want) << n << " words, " << common << ", " << shorter;
        ASSERT_EQ(Gcd(kernel::Gcd, b, a), want) << n << " words, " << common << ", " << shorter;
      }
    }
  }
}

// a mod b in place as the GCDs' division steps take it, against the general division: quotients
// of one limb to past the in-place estimate's limit, divisors of every shift, and dividends
// just below a multiple of a divisor whose low limbs are all ones, where the estimate from the
// top limbs is one too large.
TEST(KernelGcdDivision, DivideInPlaceMatchesDivision) {
  WordSource src(25);
  const std::size_t limit = kernel::kGcdShortQuotientWords;
  for (int trial = 0; trial < 400; ++trial) {
    const std::size_t bn = 2 * (1 + src.Below(20)) + (trial % 2);
    const std::size_t qn = 1 + src.Below(limit + 4);
    Words b = trial % 3 == 0 ? src.Runs(bn) : src.Random(bn);
    b[bn - 1] = trial % 4 == 0 ? ~Word{0} : b[bn - 1] >> src.Below(32);
    Trim(b);
    if (b.empty() || b.size() < 3) {
      continue;
    }
    Words a = trial % 2 == 0 ? src.Runs(b.size() + qn) : src.Random(b.size() + qn);
    if (trial % 5 == 0) {
      // b's low limbs all ones and a = q b - 1: the tops see the quotient q, one too large.
      std::fill(b.begin(), b.end() - 3, ~Word{0});
      a = Difference(Product(src.Random(qn), b), Words{1});
    }
    Words q_want(a.size() - b.size() + 1);
    Words r_want(b.size());
    kernel::Div(q_want.data(), r_want.data(), a.data(), a.size(), b.data(), b.size());
    // Limb arrays: an even number of words, the top half of an odd length zero.
    const std::size_t an = (a.size() + 1) / 2;
    const std::size_t bl = (b.size() + 1) / 2;
    Words x(2 * an, 0);
    Words y(2 * bl, 0);
    std::copy(a.begin(), a.end(), x.begin());
    std::copy(b.begin(), b.end(), y.begin());
    Words q(2 * (an - bl + 1), 0);
    const std::size_t rn = kernel::DivideInPlaceLimbs(q.data(), x.data(), an, y.data(), bl);
    Trim(x);
    Trim(q);
    Trim(q_want);
    Trim(r_want);
    ASSERT_EQ(x, r_want) << a.size() << " by " << b.size() << " words";
    ASSERT_EQ(q, q_want) << a.size() << " by " << b.size() << " words";
    ASSERT_EQ(rn, (r_want.size() + 1) / 2);
  }
}

// The remainder by one limb against the division, for the value high B^n + a: lengths of none
// to 40 limbs and long ones, divisors at every class of the fold's bounds (the leading zeros
// below 2, where it divides limb by limb, and from 2 up; 1 and other powers of two; all ones),
// and operands of all-one and zero runs, where the sums of the folds come closest to their
// bounds.
TEST(KernelGcdRemainder, RemainderByOneLimbMatchesDivision) {
  WordSource src(26);
  const kernel::Limb random = (kernel::Limb{src.Next()} << 32) | src.Next();
  std::vector<kernel::Limb> divisors = {1,
                                        2,
                                        3,
                                        5,
                                        ~kernel::Limb{0},
                                        0xFFFFFFFFu,
                                        kernel::Limb{1} << 31,
                                        kernel::Limb{1} << 32,
                                        kernel::Limb{1} << 63,
                                        (kernel::Limb{1} << 62) - 1,
                                        (kernel::Limb{1} << 62) + 1,
                                        ~kernel::Limb{0} >> 2};
  for (const unsigned shift : {0, 1, 2, 3, 31, 32, 33, 61, 62}) {
    divisors.push_back((random >> shift) | (kernel::Limb{1} << (63 - shift)));
  }
  std::vector<std::size_t> lengths = {200, 1001};
  for (std::size_t n = 0; n <= 40; ++n) {
    lengths.push_back(n);
  }
  for (const kernel::Limb d : divisors) {
    for (const std::size_t n : lengths) {
      for (const kernel::Limb high : {kernel::Limb{0}, random, ~kernel::Limb{0}}) {
        Words a = n == 0 ? Words{} : (n % 3 == 0 ? src.Runs(2 * n) : src.Random(2 * n));
        if (n % 4 == 1) {
          std::fill(a.begin(), a.end(), ~Word{0});
        }
        Words value = a;
        value.push_back(static_cast<Word>(high));
        value.push_back(static_cast<Word>(high >> 32));
        Trim(value);
        Words divisor = {static_cast<Word>(d), static_cast<Word>(d >> 32)};
        Trim(divisor);
        Words want = value;
        if (Compare(value, divisor) >= 0) {
          Words q(value.size() - divisor.size() + 1);
          want.assign(divisor.size(), 0);
          kernel::Div(q.data(), want.data(), value.data(), value.size(), divisor.data(),
                      divisor.size());
        }
        want.resize(2, 0);
        const kernel::Limb expected = (kernel::Limb{want[1]} << 32) | want[0];
        ASSERT_EQ(kernel::Remainder1(a.data(), n, high, d), expected)
            << n << " limbs by " << d << ", high " << high;
      }
    }
  }
}

// Any length against one to four words, where the GCD takes the remainder on the operand as it
// lies: random and structured operands, the short one a divisor of the long one, powers of two
// on both sides, and zero words above the short one, which the result's length must not count.
TEST(KernelGcd, LongAgainstShortMatchesBinaryGcd) {
  WordSource src(27);
  std::vector<std::size_t> lengths = {200};
  for (std::size_t n = 1; n <= 40; ++n) {
    lengths.push_back(n);
  }
  for (const std::size_t n : lengths) {
    for (const std::size_t m : {1, 2, 3, 4}) {
      const Words d = src.Random(m);
      const Words cases[][2] = {
          {src.Random(n), d},
          {src.Runs(n), src.Runs(m)},
          {Product(src.Random(n), d), d},
          {ShiftedLeft(src.Random(n), 37), ShiftedLeft(d, 5)},
          {Product(src.Random(n), Words{3}), Words{static_cast<Word>(3u << 30), 0, 0}},
          {src.Random(n), Words(m, ~Word{0})},
          {src.Random(n), Power2(32 * m - 1 - src.Below(32))},
      };
      for (const auto& c : cases) {
        const Words want = BinaryGcd(c[0], c[1]);
        for (const NamedGcd& g : kGcds) {
          ASSERT_EQ(Gcd(g.f, c[0], c[1]), want) << g.name << ": " << n << " and " << m << " words";
          ASSERT_EQ(Gcd(g.f, c[1], c[0]), want) << g.name << " with the operands swapped";
        }
      }
    }
  }
}

// The remainder alone by divisors of one and two limbs, which the division steps take without
// forming a quotient: every shift of the divisor's top limb, all-one divisors, and dividends of
// one limb to long ones.
TEST(KernelGcdDivision, RemainderByShortDivisorsMatchesDivision) {
  WordSource src(28);
  std::vector<std::size_t> lengths = {200};
  for (std::size_t n = 1; n <= 24; ++n) {
    lengths.push_back(n);
  }
  for (const std::size_t bl : {1, 2}) {
    for (const unsigned shift : {0, 1, 2, 17, 31, 32, 33, 63}) {
      for (const std::size_t an : lengths) {
        if (an < bl) {
          continue;
        }
        Words b = shift == 17 ? Words(2 * bl, ~Word{0}) : src.Random(2 * bl);
        b.back() |= 0x80000000u;
        // b >> shift, by a shift up by the rest of a limb and the low limb dropped.
        b = ShiftedLeft(b, 64 - shift);
        b.erase(b.begin(), b.begin() + 2);
        b.resize(2 * bl, 0);
        const Words a = an % 3 == 0 ? src.Runs(2 * an) : src.Random(2 * an);
        Words divisor = b;
        Trim(divisor);
        Words q(a.size() - divisor.size() + 1);
        Words want(divisor.size());
        kernel::Div(q.data(), want.data(), a.data(), a.size(), divisor.data(), divisor.size());
        Trim(want);
        Words x = a;
        const std::size_t rn = kernel::DivideInPlaceLimbs(nullptr, x.data(), an, b.data(), bl);
        Trim(x);
        ASSERT_EQ(x, want) << an << " limbs by " << bl << ", shift " << shift;
        ASSERT_EQ(rn, (Length(want) + 1) / 2) << an << " limbs by " << bl << ", shift " << shift;
      }
    }
  }
}

// The binary GCD of two limbs against Lehmer's steps on the same values: equal operands, one a
// multiple of the other, powers of two, all ones, top bits set, one-limb values and zero, and
// products with a common factor, each pair also shifted up by a shared power of two.
TEST(KernelGcd, TwoLimbBinaryGcdMatchesLehmer) {
  using kernel::High;
  using kernel::Join;
  using kernel::Limb;
  using kernel::Low;
  using kernel::Wide;
  WordSource src(29);
  const auto random = [&src] { return (Limb{src.Next()} << 32) | src.Next(); };
  const auto random_bits = [&] { return random() >> src.Below(64); };
  const Wide r = Join(random() | (Limb{1} << 63), random());
  const Wide s = Join(random() >> 7, random());
  const Wide all_ones = ~Wide{0};
  const Wide top = Wide{1} << 127;
  std::vector<std::pair<Wide, Wide>> cases = {
      {r, r},
      {s, s * 3},
      {r / 5, (r / 5) * 5},
      {all_ones, all_ones >> 1},
      {all_ones, all_ones - 2},
      {all_ones, 3},
      {top, top >> 64},
      {top, Wide{1} << 5},
      {top | 1, top + 3},
      {top | 1, ~Limb{0}},
      {Join(1, 0), ~Limb{0}},
      {random(), random()},
      {r, 1},
      {r, 0},
      {0, s},
  };
  for (int trial = 0; trial < 200; ++trial) {
    cases.emplace_back(Join(random_bits(), random()), Join(random_bits(), random()));
    const Wide g = random_bits();
    cases.emplace_back(g * random_bits(), g * random_bits());
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    for (const int twos : {0, 1, 40}) {
      const Wide x = cases[i].first << twos;
      const Wide y = cases[i].second << twos;
      if (x >> twos != cases[i].first || y >> twos != cases[i].second || (x | y) == 0) {
        continue;
      }
      Word u[4];
      Word v[4];
      Word spare[4] = {};
      kernel::SetLimbAt(u, 0, Low(x));
      kernel::SetLimbAt(u, 1, High(x));
      kernel::SetLimbAt(v, 0, Low(y));
      kernel::SetLimbAt(v, 1, High(y));
      std::size_t gn = 0;
      const Word* g = kernel::GcdLehmerLimbs(u, kernel::NormalizedLimbs(u, 2), v,
                                             kernel::NormalizedLimbs(v, 2), spare, gn);
      const Wide want = Join(gn == 2 ? kernel::LimbAt(g, 1) : 0, kernel::LimbAt(g, 0));
      ASSERT_EQ(kernel::Gcd2(x, y), want) << "case " << i << ", shifted by " << twos;
      ASSERT_EQ(kernel::Gcd2(y, x), want) << "case " << i << " swapped, shifted by " << twos;
    }
  }
}

}  // namespace
}  // namespace quilix::test
