// Division kernels: each algorithm against a bit-by-bit long division on small operands, and each
// fast algorithm against the next simpler one on both sides of its threshold.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bigint/kernel/cpu.h"
#include "bigint/kernel/div_internal.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/thresholds.h"
#include "tests/bigint/kernel/kernel_words.h"

namespace quilix::test {
namespace {

using DivFn = void (*)(Word*, Word*, const Word*, std::size_t, const Word*, std::size_t);

struct QuotientRemainder {
  Words q;
  Words r;
};

// One quotient bit per step: the oracle for small operands.
QuotientRemainder LongDivision(const Words& a, const Words& b) {
  Words q(a.size(), 0);
  Words r(b.size() + 1, 0);
  for (std::size_t bit = 32 * a.size(); bit-- > 0;) {
    Word in = (a[bit / 32] >> (bit % 32)) & 1;
    for (Word& w : r) {
      const Word out = w >> 31;
      w = (w << 1) | in;
      in = out;
    }
    if (Compare(r, b) >= 0) {
      std::uint64_t borrow = 0;
      for (std::size_t i = 0; i < r.size(); ++i) {
        const std::uint64_t t = std::uint64_t{r[i]} - (i < b.size() ? b[i] : 0) - borrow;
        r[i] = static_cast<Word>(t);
        borrow = (t >> 32) & 1;
      }
      q[bit / 32] |= Word{1} << (bit % 32);
    }
  }
  Trim(q);
  Trim(r);
  return {q, r};
}

// Runs f with outputs of exactly the contracted sizes, filled with garbage first.
QuotientRemainder Divided(DivFn f, const Words& a, const Words& b) {
  Words q(a.size() - b.size() + 1, 0xA5A5A5A5);
  Words r(b.size(), 0x5A5A5A5A);
  f(q.data(), r.data(), a.data(), a.size(), b.data(), b.size());
  Trim(q);
  Trim(r);
  return {q, r};
}

// a = q b + r with r < b, checked with the plain product.
void ExpectDivision(const Words& a, const Words& b, const QuotientRemainder& got) {
  ASSERT_LT(Compare(got.r, b), 0) << "remainder not below the divisor";
  Words back = Sum(Product(got.q, b), got.r);
  Words expected = a;
  Trim(expected);
  ASSERT_EQ(back, expected) << "q b + r differs from a";
}

void ExpectSame(const QuotientRemainder& got, const QuotientRemainder& want) {
  ASSERT_EQ(got.q, want.q) << "quotient";
  ASSERT_EQ(got.r, want.r) << "remainder";
}

Words AllOnes(std::size_t n) {
  return Words(n, ~Word{0});
}

// Divisors whose top two limbs (two words each, top bit set) are x and whose lower limbs are all
// ones, with a = (q + 1) d - 1: the three-by-two estimate of the first quotient limb is then one
// too large, and the recursive estimates are off by the most they can be.
struct Overestimate {
  Words a;
  Words b;
};
Overestimate MakeOverestimate(WordSource& src, std::size_t low_limbs, Word top) {
  Words b = AllOnes(2 * low_limbs);
  for (int i = 0; i < 3; ++i) {
    b.push_back(src.Next());
  }
  b.push_back(top | 0x80000000u);
  Words q1 = {src.Next() | 1, src.Next() >> 1};  // q + 1 below 2^63
  Words a = Difference(Product(b, q1), Words{1});
  return {a, b};
}

std::vector<Words> SmallDividends(WordSource& src) {
  std::vector<Words> out;
  for (std::size_t n = 1; n <= 17; ++n) {
    out.push_back(src.Random(n));
    out.push_back(src.Runs(n));
    out.push_back(AllOnes(n));
    out.push_back(Power2(32 * n - 1 - src.Below(32)));
  }
  Words leading_zeros = src.Random(3);
  leading_zeros.resize(6, 0);
  out.push_back(leading_zeros);
  return out;
}

TEST(KernelDivWord, MatchesLongDivisionInPlaceAndApart) {
  WordSource src(11);
  const Words divisors = {1,          2,          3,          7,
                          10,         1000000000, 0x10000,    0x7FFFFFFF,
                          0x80000000, 0xFFFFFFFF, src.Next(), src.Next() >> 20};
  for (const Words& a : SmallDividends(src)) {
    for (Word d : divisors) {
      const QuotientRemainder want = LongDivision(a, Words{d});
      Words q(a.size(), 0xA5A5A5A5);
      const Word r = kernel::DivWord(q.data(), a.data(), a.size(), d);
      Trim(q);
      ASSERT_EQ(q, want.q) << "d = " << d << ", " << a.size() << " words";
      ASSERT_EQ(Words{r}, want.r);
      Words in_place = a;
      ASSERT_EQ(kernel::DivWord(in_place.data(), in_place.data(), in_place.size(), d), r);
      Trim(in_place);
      ASSERT_EQ(in_place, want.q);
    }
  }
}

// Algorithm D and the exact division take their inner loop from BMI2 and ADX instructions when
// the processor has them; the tests that can run both ways do.
class InnerLoops {
 public:
  explicit InnerLoops(bool adx) { kernel::AllowAdx(adx); }
  ~InnerLoops() { kernel::AllowAdx(true); }
  InnerLoops(const InnerLoops&) = delete;
  InnerLoops& operator=(const InnerLoops&) = delete;
};

std::string InnerLoopsName(const testing::TestParamInfo<bool>& info) {
  return info.param ? "AdxAllowed" : "Portable";
}

struct NamedDivision {
  const char* name;
  DivFn f;
};
const NamedDivision kDivisions[] = {{"schoolbook", kernel::DivSchoolbook},
                                    {"burnikel", kernel::DivBurnikel},
                                    {"divide", kernel::Div}};

class KernelDivisionLoops : public testing::TestWithParam<bool> {};

TEST_P(KernelDivisionLoops, EveryAlgorithmMatchesLongDivisionOnSmallOperands) {
  const InnerLoops loops(GetParam());
  WordSource src(12);
  std::vector<Words> divisors = {Words{1},
                                 Words{0xFFFFFFFF},
                                 Words{0, 1},
                                 Words{5, 0x80000000},
                                 AllOnes(2),
                                 AllOnes(3),
                                 Words{0, 0, 0x80000000},
                                 Words{0xFFFFFFFF, 0xFFFFFFFF, 0x80000000}};
  for (std::size_t n = 1; n <= 9; ++n) {
    divisors.push_back(src.Random(n));
    divisors.push_back(src.Runs(n));
    divisors.push_back(Power2(32 * (n - 1) + src.Below(32)));
  }
  for (const Words& b : divisors) {
    for (const Words& a : SmallDividends(src)) {
      if (a.size() < b.size()) {
        continue;
      }
      const QuotientRemainder want = LongDivision(a, b);
      for (const NamedDivision& d : kDivisions) {
        ASSERT_NO_FATAL_FAILURE(ExpectSame(Divided(d.f, a, b), want))
            << d.name << ": " << a.size() << " / " << b.size() << " words";
      }
    }
  }
}

TEST_P(KernelDivisionLoops, StructuredOperandsSatisfyTheDivisionIdentity) {
  const InnerLoops loops(GetParam());
  WordSource src(13);
  struct Case {
    Words a;
    Words b;
  };
  std::vector<Case> cases;
  for (std::size_t bn : {2, 3, 4, 7, 12, 33}) {
    const Words b = src.Random(bn);
    const Words q = src.Random(bn + 5);
    cases.push_back({Product(b, q), b});                          // remainder zero
    cases.push_back({Sum(Product(b, AllOnes(9)), Words{7}), b});  // quotient of all-one words
    cases.push_back({Difference(Product(b, Power2(320)), Words{1}), b});
    cases.push_back({src.Random(bn), b});  // an == bn
    cases.push_back({AllOnes(2 * bn + 1), AllOnes(bn)});
    cases.push_back({src.Random(3 * bn), Power2(32 * bn - 32)});  // top word 1, single bit
    Words top_one = src.Random(bn);
    top_one.back() = 1;
    cases.push_back({src.Runs(2 * bn + 3), top_one});
    Words qhat = AllOnes(bn);
    qhat.back() = 0x80000000;
    cases.push_back({src.Runs(2 * bn), qhat});
    cases.push_back({Difference(Product(qhat, src.Random(bn)), Words{1}), qhat});
  }
  for (std::size_t low : {1, 2, 5, 20}) {
    for (Word top : {Word{0}, Word{0x7FFFFFFF}, src.Next()}) {
      const Overestimate o = MakeOverestimate(src, low, top);
      cases.push_back({o.a, o.b});
    }
    // Top two limbs of the remainder equal to the divisor's: the estimate would overflow.
    Words b = AllOnes(2 * low);
    Words a(2 * low + 2, 0);
    for (int i = 0; i < 4; ++i) {
      const Word w = i == 3 ? (src.Next() | 0x80000000u) : src.Next();
      b.push_back(w);
      a.push_back(w);
    }
    cases.push_back({a, b});
  }
  for (const Case& c : cases) {
    for (const NamedDivision& d : kDivisions) {
      ASSERT_NO_FATAL_FAILURE(ExpectDivision(c.a, c.b, Divided(d.f, c.a, c.b)))
          << d.name << ": " << c.a.size() << " / " << c.b.size() << " words";
    }
  }
}

TEST_P(KernelDivisionLoops, SchoolbookSatisfiesTheDivisionIdentityOnMediumOperands) {
  const InnerLoops loops(GetParam());
  WordSource src(14);
  for (int trial = 0; trial < 60; ++trial) {
    const std::size_t bn = 1 + src.Below(120);
    const std::size_t an = bn + src.Below(150);
    const Words a = trial % 3 == 0 ? src.Runs(an) : src.Random(an);
    const Words b = trial % 4 == 0 ? src.Runs(bn) : src.Random(bn);
    ASSERT_NO_FATAL_FAILURE(ExpectDivision(a, b, Divided(kernel::DivSchoolbook, a, b)))
        << an << " / " << bn << " words";
  }
}

INSTANTIATE_TEST_SUITE_P(AdxAndPortable, KernelDivisionLoops, testing::Bool(), InnerLoopsName);

// Burnikel-Ziegler against algorithm D from half the threshold to three times it, with quotients
// shorter than, as long as and several times longer than the divisor.
TEST(KernelDivBurnikel, MatchesSchoolbookAroundItsThreshold) {
  WordSource src(15);
  const std::size_t t = kernel::kDivBurnikelThreshold;
  for (std::size_t bn = t / 2; bn <= 3 * t; bn += 1 + bn / 7) {
    for (std::size_t qn : {std::size_t{1}, t / 3, bn - 1, bn, bn + 1, 3 * bn + 5}) {
      const std::size_t an = bn + qn;
      const int kind = static_cast<int>(src.Below(3));
      const Words a = kind == 0 ? src.Random(an) : src.Runs(an);
      const Words b = kind == 2 ? src.Runs(bn) : src.Random(bn);
      const QuotientRemainder want = Divided(kernel::DivSchoolbook, a, b);
      ASSERT_NO_FATAL_FAILURE(ExpectSame(Divided(kernel::DivBurnikel, a, b), want))
          << an << " / " << bn << " words";
      ASSERT_NO_FATAL_FAILURE(ExpectSame(Divided(kernel::Div, a, b), want))
          << an << " / " << bn << " words";
    }
  }
  // Dividends just below b 2^(32 qn): the upper halves of dividend and divisor agree at every
  // level, so the half-size estimates reach their top limb. Even qn keeps the agreement in
  // whole limbs.
  for (std::size_t bn : {t, 2 * t + 3}) {
    const Words b = src.Random(bn);
    for (std::size_t qn : {bn + bn % 2, 2 * (3 * t / 4), 4 * bn}) {
      const Words below = Sum(Product(Difference(b, Words{1}), Power2(32 * qn)), src.Random(qn));
      const Words all_ones = Sum(Product(b, AllOnes(qn)), Difference(b, Words{1}));
      for (const Words& a : {below, all_ones}) {
        ASSERT_NO_FATAL_FAILURE(
            ExpectSame(Divided(kernel::DivBurnikel, a, b), Divided(kernel::DivSchoolbook, a, b)));
      }
    }
  }
  for (std::size_t low : {t / 4, t, 2 * t}) {
    const Overestimate o = MakeOverestimate(src, low, src.Next());
    const Words a = Sum(Product(o.a, Power2(32 * low)), src.Random(low));
    ASSERT_NO_FATAL_FAILURE(
        ExpectSame(Divided(kernel::DivBurnikel, a, o.b), Divided(kernel::DivSchoolbook, a, o.b)));
  }
}

TEST(KernelDivBurnikel, SatisfiesTheDivisionIdentityOnLargeOperands) {
  WordSource src(16);
  for (std::size_t bn : {700, 1500}) {
    const Words b = src.Random(bn);
    const Words q = src.Runs(bn + 37);
    const Words r = src.Random(bn - 1);
    const Words a = Sum(Product(b, q), r);
    const QuotientRemainder got = Divided(kernel::Div, a, b);
    ASSERT_EQ(got.q, q);
    ASSERT_EQ(got.r, r);
  }
}

// Division by the reciprocal, which Div uses for the longest divisors, in one block, in
// blocks below a short top block, and with the largest quotient and remainder there are.
TEST(KernelDivNewton, SatisfiesTheDivisionIdentityAboveItsThreshold) {
  WordSource src(18);
  const std::size_t bn = kernel::kDivNewtonThreshold + 1001;
  const Words b = src.Random(bn);
  for (std::size_t qn : {bn, 2 * bn + 3}) {
    const Words a = src.Random(bn + qn);
    const QuotientRemainder got = Divided(kernel::Div, a, b);
    ASSERT_LT(Compare(got.r, b), 0);
    Words back(got.q.size() + b.size());
    kernel::Mul(back.data(), got.q.data(), got.q.size(), b.data(), b.size());
    ASSERT_EQ(Sum(back, got.r), a) << qn << " quotient words";
  }
  // Divisors that fill a power of two limbs, around that switch, with quotients of one and of
  // one and a half divisors: blocks of half the divisor, the reciprocal's error from the cyclic
  // transform. Then divisors two limbs and an eighth past that power, whose blocks take their
  // remainders from its transform, and one word beyond, which Burnikel-Ziegler divides.
  const std::size_t filled = std::bit_ceil(kernel::kDivNewtonFilledThreshold);
  for (std::size_t dn : {kernel::kDivNewtonFilledThreshold - 2, filled, filled - 3, filled + 4,
                         filled + filled / 8, filled + filled / 8 + 1}) {
    for (const Words& d : {src.Random(dn), AllOnes(dn)}) {
      for (std::size_t an : {2 * dn + 1, 2 * dn + dn / 2}) {
        const Words a = src.Random(an);
        const QuotientRemainder got = Divided(kernel::Div, a, d);
        const QuotientRemainder want = Divided(kernel::DivBurnikel, a, d);
        ASSERT_EQ(got.q, want.q) << dn << " divisor words";
        ASSERT_EQ(got.r, want.r) << dn << " divisor words";
      }
    }
  }
  // Long enough for the reciprocal's square-shaped product to be split below its power of two.
  const std::size_t pn = std::bit_ceil(4 * kernel::kNttFilledThreshold);
  for (const Words& d : {src.Random(pn), AllOnes(pn)}) {
    const Words a = src.Random(2 * pn + 1);
    const QuotientRemainder got = Divided(kernel::Div, a, d);
    ASSERT_LT(Compare(got.r, d), 0);
    Words back(got.q.size() + d.size());
    kernel::Mul(back.data(), got.q.data(), got.q.size(), d.data(), d.size());
    ASSERT_EQ(Sum(back, got.r), a) << pn << " divisor words";
  }
  // Around the switch for quotients of eight divisors or more: as Burnikel-Ziegler divides.
  for (std::size_t dn :
       {kernel::kDivNewtonManyBlocksThreshold - 2, kernel::kDivNewtonManyBlocksThreshold + 1}) {
    const Words d = src.Runs(dn);
    const Words a = src.Random(9 * dn + 5);
    const QuotientRemainder got = Divided(kernel::Div, a, d);
    const QuotientRemainder want = Divided(kernel::DivBurnikel, a, d);
    ASSERT_EQ(got.q, want.q) << dn << " divisor words";
    ASSERT_EQ(got.r, want.r) << dn << " divisor words";
  }
  // Quotients of 32 divisors and more, around that switch, with odd and even limbs (the product
  // modulo B^L - 1 by halves needs an even L); then, in two blocks of divisors long enough to
  // fill their power of two, both sides of the blocks' switch to the transform, and in eight
  // blocks both sides of the share of a power of two from which shorter blocks take it.
  const std::size_t filled_power =
      std::bit_ceil(kernel::kDivCyclicFilledThreshold) * kernel::kDivCyclicFilledEighths / 8;
  struct Shape {
    std::size_t dn;
    std::size_t blocks;
  };
  for (const Shape s :
       {Shape{kernel::kDivNewtonLongQuotientThreshold - 2, 34},
        Shape{kernel::kDivNewtonLongQuotientThreshold + 1, 34},
        Shape{kernel::kDivNewtonLongQuotientThreshold + 3, 34},
        Shape{kernel::kDivCyclicThreshold - 3, 3}, Shape{kernel::kDivCyclicThreshold + 1, 3},
        Shape{filled_power - 2, 9}, Shape{filled_power, 9}}) {
    const std::size_t dn = s.dn;
    for (const Words& d : {src.Runs(dn), AllOnes(dn)}) {
      const Words a = src.Random(s.blocks * dn + 7);
      const QuotientRemainder got = Divided(kernel::Div, a, d);
      const QuotientRemainder want = Divided(kernel::DivBurnikel, a, d);
      ASSERT_EQ(got.q, want.q) << dn << " divisor words";
      ASSERT_EQ(got.r, want.r) << dn << " divisor words";
    }
  }
  // A divisor of a power of two limbs, whose blocks take their remainders from a cyclic
  // transform of exactly their length, with exact multiples among them (remainder zero).
  const Words c = src.Random(std::bit_ceil(kernel::kDivCyclicFilledThreshold));
  for (const Words& m : {src.Random(2 * c.size() + 3), AllOnes(3 * c.size())}) {
    Words cm(c.size() + m.size());
    kernel::Mul(cm.data(), c.data(), c.size(), m.data(), m.size());
    const QuotientRemainder got = Divided(kernel::Div, Sum(cm, Words{7}), c);
    ASSERT_EQ(got.q, m) << c.size() << " divisor words";
    ASSERT_EQ(got.r, Words{7});
    ASSERT_EQ(Divided(kernel::Div, cm, c).q, m);
  }
  // b 2^(32 qn) - 1 = b (2^(32 qn) - 1) + (b - 1).
  const std::size_t qn = bn + bn / 2;
  const Words a = Difference(ShiftedLeft(b, 32 * qn), Words{1});
  const QuotientRemainder got = Divided(kernel::Div, a, b);
  ASSERT_EQ(got.q, AllOnes(qn));
  ASSERT_EQ(got.r, Difference(b, Words{1}));
}

// Division by the reciprocal on normalized limbs against Burnikel-Ziegler, for divisors whose
// blocks of half their length take the remainder from the whole product (600 limbs, where its
// transform is no longer) or from the cyclic transform of their length (1024) or longer (1500),
// and quotients of one, one and a half, and three divisors (blocks of the whole length). Then
// reciprocals a limb past a power of two (2049 and 4097 limbs, and 4097's half), which take
// their error from the transform of that power, up to an eighth past it (2304), and just beyond
// it (2305), where the whole product gives it.
TEST(KernelDivNewton, MatchesBurnikelZieglerOnLimbs) {
  WordSource src(41);
  for (std::size_t dn : {std::size_t{600}, std::size_t{1024}, std::size_t{1500}, std::size_t{2049},
                         std::size_t{2304}, std::size_t{2305}, std::size_t{4097}}) {
    for (std::size_t qn : {dn, dn + dn / 2, 3 * dn}) {
      for (int kind = 0; kind < 2; ++kind) {
        Words d = kind == 0 ? src.Random(2 * dn) : AllOnes(2 * dn);
        d.back() |= 0x80000000u;
        const Words a = src.Random(2 * (dn + qn));
        Words want_a = a;
        Words want_q(2 * qn);
        const kernel::Limb want_top =
            kernel::DivRecursiveLimbs(want_q.data(), want_a.data(), dn + qn, d.data(), dn);
        Words got_a = a;
        Words got_q(2 * qn, 0xA5A5A5A5);
        const kernel::Limb got_top =
            kernel::DivNewtonLimbs(got_q.data(), got_a.data(), dn + qn, d.data(), dn);
        const std::string where =
            std::to_string(dn) + " divisor limbs, " + std::to_string(qn) + " quotient limbs";
        ASSERT_EQ(got_top, want_top) << where;
        ASSERT_EQ(got_q, want_q) << where;
        ASSERT_TRUE(std::equal(got_a.begin(), got_a.begin() + static_cast<std::ptrdiff_t>(2 * dn),
                               want_a.begin()))
            << where;
      }
    }
  }
}

// One divisor for a run of divisions with its reciprocal kept, as the decimal text divides by
// each power: quotients a limb or a few longer or shorter than the first, which take the kept
// reciprocal and leave their odd limbs to Burnikel-Ziegler, and some far from it, which make a
// new one; each division must be the one Burnikel-Ziegler makes alone.
TEST(KernelDivNewton, KeptReciprocalServesLaterDivisions) {
  WordSource src(43);
  const std::size_t dn = 700;
  Words d = src.Random(2 * dn);
  d.back() |= 0x80000000u;
  kernel::KeptReciprocal kept;
  for (const std::size_t qn : {1000, 1001, 998, 1006, 993, 1300, 1300, 1299, 701, 1000}) {
    const Words a = src.Random(2 * (dn + qn));
    Words want_a = a;
    Words want_q(2 * qn);
    const kernel::Limb want_top =
        kernel::DivRecursiveLimbs(want_q.data(), want_a.data(), dn + qn, d.data(), dn);
    Words got_a = a;
    Words got_q(2 * qn, 0xA5A5A5A5);
    const kernel::Limb got_top =
        kernel::DivNewtonLimbs(got_q.data(), got_a.data(), dn + qn, d.data(), dn, &kept);
    ASSERT_EQ(got_top, want_top) << qn << " quotient limbs";
    ASSERT_EQ(got_q, want_q) << qn << " quotient limbs";
    ASSERT_TRUE(std::equal(got_a.begin(), got_a.begin() + static_cast<std::ptrdiff_t>(2 * dn),
                           want_a.begin()))
        << qn << " quotient limbs";
  }
}

Words Exact(const Words& a, const Words& b) {
  Words q(a.size() - b.size() + 1, 0xA5A5A5A5);
  kernel::DivExact(q.data(), a.data(), a.size(), b.data(), b.size());
  Trim(q);
  return q;
}

Words MultipleOf(const Words& b, const Words& q) {
  Words a(b.size() + q.size());
  kernel::Mul(a.data(), b.data(), b.size(), q.data(), q.size());
  Trim(a);
  return a;
}

// Multiples b q with b odd and even (zero words and bits at the bottom), quotients shorter and
// longer than b, on both sides of the recursive threshold. The multiples come from Mul,
// tested on its own.
class KernelDivExactLoops : public testing::TestWithParam<bool> {};

TEST_P(KernelDivExactLoops, RecoversTheQuotientOfEveryMultiple) {
  const InnerLoops loops(GetParam());
  WordSource src(17);
  const std::size_t t = kernel::kDivExactRecursiveThreshold;
  std::vector<std::size_t> sizes = {1, 2, 3, 4, 5, 8, 13, 40, t / 2, t - 1, t, t + 3, 2 * t + 7};
  for (std::size_t qn : sizes) {
    for (std::size_t bn : {std::size_t{1}, std::size_t{2}, std::size_t{7}, qn, 2 * qn + 5}) {
      for (int kind = 0; kind < 4; ++kind) {
        Words b = kind == 1 ? src.Runs(bn) : src.Random(bn);
        if (kind == 2) {
          b = ShiftedLeft(b, 32 * (1 + src.Below(3)) + src.Below(32));
        }
        const Words q = kind == 3 ? AllOnes(qn) : src.Random(qn);
        ASSERT_EQ(Exact(MultipleOf(b, q), b), q)
            << qn << " quotient words, " << b.size() << " divisor words";
      }
    }
  }
  for (const Words& b : {Words{1}, Words{2}, Power2(100), AllOnes(4)}) {
    ASSERT_EQ(Exact(b, b), Words{1});
    Words zero(b.size() + 3, 0);
    ASSERT_EQ(Exact(zero, b), Words{0});
  }
}

INSTANTIATE_TEST_SUITE_P(AdxAndPortable, KernelDivExactLoops, testing::Bool(), InnerLoopsName);

// Exact division from both ends against the low-end form, from two quotient words up and
// around its threshold. A quotient whose low half is all ones, over a divisor whose dropped low
// words are all ones, puts the top division's estimate one too high, so the correction runs.
TEST(KernelDivExactBidirectional, MatchesTheLowEndForm) {
  WordSource src(19);
  const std::size_t t = kernel::kDivExactBidirectionalThreshold;
  for (std::size_t qn :
       {std::size_t{2}, std::size_t{3}, std::size_t{9}, std::size_t{64}, t - 1, t}) {
    for (std::size_t bn : {std::size_t{1}, std::size_t{5}, qn / 2 + 1, qn + 7}) {
      for (int kind = 0; kind < 3; ++kind) {
        Words b = src.Random(bn);
        Words q = src.Random(qn);
        if (kind == 1) {
          std::fill(q.begin(), q.begin() + static_cast<std::ptrdiff_t>(qn / 2), ~Word{0});
          std::fill(b.begin(), b.end() - 1, ~Word{0});
        } else if (kind == 2) {
          b = ShiftedLeft(b, 32 + src.Below(32));
        }
        const Words a = MultipleOf(b, q);
        const std::string where =
            std::to_string(qn) + " quotient words, " + std::to_string(b.size()) + " divisor words";
        Words both(a.size() - b.size() + 1);
        kernel::DivExactBidirectional(both.data(), a.data(), a.size(), b.data(), b.size());
        Trim(both);
        Words low(a.size() - b.size() + 1);
        kernel::DivExactLowWords(low.data(), low.size(), a.data(), a.size(), b.data(), b.size());
        Trim(low);
        ASSERT_EQ(both, q) << where;
        ASSERT_EQ(low, q) << where;
        ASSERT_EQ(Exact(a, b), q) << where;
      }
    }
  }
}

// A product from the cyclic transform and its known low limbs against the whole product, on both
// sides of the switch to the transform, with operands whose products put the cyclic residue at
// its edges: zero (which the transform may give as 2^(64L) - 1), all ones, and a known part as
// long as the shorter operand or shorter.
TEST(KernelMulKnownLow, MatchesTheWholeProduct) {
  WordSource src(23);
  const std::size_t t = kernel::LimbsOf(kernel::kDivExactCyclicThreshold);
  const std::size_t l = std::bit_ceil(t);
  struct Shape {
    std::size_t xn;
    std::size_t yn;
    std::size_t kn;
  };
  for (const Shape& s :
       {Shape{l / 2, l, l / 2}, Shape{l / 2 + 3, l - 5, l / 2}, Shape{l, l, l},
        Shape{l / 4, l, l / 8}, Shape{l - 1, l / 2 + 1, l / 2}, Shape{l / 4, l / 2, l / 4}}) {
    for (int kind = 0; kind < 3; ++kind) {
      Words x = kind == 1 ? AllOnes(2 * s.xn) : src.Random(2 * s.xn);
      const Words y = kind == 1 ? AllOnes(2 * s.yn) : src.Runs(2 * s.yn);
      if (kind == 2) {
        std::fill(x.begin(), x.end(), Word{0});
      }
      Words whole(x.size() + y.size());
      kernel::Mul(whole.data(), x.data(), x.size(), y.data(), y.size());
      Words got(whole.size(), 0xA5A5A5A5);
      kernel::MulKnownLowLimbs(got.data(), x.data(), s.xn, y.data(), s.yn, whole.data(), s.kn);
      ASSERT_EQ(got, whole) << s.xn << " x " << s.yn << " limbs, " << s.kn << " known, kind "
                            << kind;
    }
  }
}

// The 2-adic inverse by Newton's iteration, on both sides of the length from which it iterates:
// b inv = 1 modulo 2^(64n).
TEST(KernelInverseHensel, InvertsModuloAPowerOfTwo) {
  WordSource src(29);
  const std::size_t t = kernel::LimbsOf(kernel::kDivExactNewtonThreshold);
  for (std::size_t n : {std::size_t{1}, std::size_t{5}, t - 1, t, t + 1, 2 * t + 3}) {
    for (int kind = 0; kind < 2; ++kind) {
      Words b = kind == 0 ? src.Random(2 * n + 2) : AllOnes(2 * n + 2);
      b[0] |= 1;
      Words inv(2 * n);
      kernel::InverseHenselLimbs(inv.data(), b.data(), n);
      Words p(2 * n + inv.size());
      kernel::Mul(p.data(), b.data(), 2 * n, inv.data(), inv.size());
      p.resize(2 * n);
      Trim(p);
      ASSERT_EQ(p, Words{1}) << n << " limbs";
    }
  }
}

// Exact division by the inverse against the recursion by halves, around its threshold and at
// twice it (where the inverse of half the quotient takes a step of Newton's iteration), for
// divisors shorter than the quotient (several blocks, the last one short), about half as long,
// as long and longer.
TEST(KernelDivExactNewton, MatchesTheRecursion) {
  WordSource src(31);
  const std::size_t t = kernel::LimbsOf(kernel::kDivExactNewtonThreshold);
  for (std::size_t qn : {t - 1, t, t + 1, 2 * t + 3}) {
    for (std::size_t bn : {qn / 3 + 1, qn / 2 + 1, qn, qn + 9}) {
      for (int kind = 0; kind < 2; ++kind) {
        Words b = kind == 0 ? src.Random(2 * bn) : src.Runs(2 * bn);
        b[0] |= 1;
        const Words a = src.Random(2 * qn);
        const kernel::Limb binv = kernel::InverseOdd(kernel::LimbAt(b.data(), 0));
        Words work = a;
        Words want(2 * qn);
        Words tp(2 * (qn + std::min(bn, qn)));
        kernel::DivExactRecursiveLimbs(want.data(), work.data(), qn, b.data(), bn, binv, tp.data());
        work = a;
        Words got(2 * qn, 0xA5A5A5A5);
        kernel::DivExactNewtonLimbs(got.data(), work.data(), qn, b.data(), bn);
        ASSERT_EQ(got, want) << qn << " quotient limbs, " << bn << " divisor limbs";
      }
    }
  }
}

// DivExact on long quotients: one just past a power of two limbs takes its top words from a short
// division, whose estimate the all-ones shape puts one too high; others go to the halves and the
// inverse.
TEST(KernelDivExact, RecoversLongQuotients) {
  WordSource src(37);
  const std::size_t p = std::bit_ceil(kernel::kDivExactTopThreshold);
  for (std::size_t qn : {p + 1, p + 2, p + p / 8, p + p / 4, kernel::kDivExactNewtonThreshold}) {
    for (std::size_t bn : {std::size_t{3}, qn / 2, qn + 1}) {
      for (int kind = 0; kind < 3; ++kind) {
        Words b = src.Random(bn);
        Words q = src.Random(qn);
        if (kind == 1) {
          std::fill(q.begin(), q.end() - 3, ~Word{0});
          std::fill(b.begin(), b.end() - 1, ~Word{0});
        }
        if (kind == 2) {  // a divisor ending in zero words, as the series' denominators do
          b = ShiftedLeft(b, 32 * 70 + 5);
        }
        ASSERT_EQ(Exact(MultipleOf(b, q), b), q)
            << qn << " quotient words, " << bn << " divisor words";
      }
    }
  }
}

// Products modulo B^n - 1 from two of half the length against the whole product folded, for even
// lengths in limbs, operands shorter than n and as long, and the values at the folds' edges:
// zero, B^n - 1 (zero as well), B^(n/2) (-1 modulo B^(n/2) + 1), and one whose halves differ by
// -1 (B^(n/2) modulo B^(n/2) + 1).
TEST(KernelMulWrap, MatchesTheWholeProductFolded) {
  WordSource src(47);
  // p modulo 2^(32 w) - 1, below it.
  const auto residue = [](Words p, std::size_t w) {
    Trim(p);
    while (p.size() > w) {
      Words low(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(w));
      Trim(low);
      p = Sum(low, Words(p.begin() + static_cast<std::ptrdiff_t>(w), p.end()));
    }
    return p == AllOnes(w) ? Words{} : p;
  };
  // 128 and 1000 limbs take their products modulo B^(n/2) - 1 by halves again.
  for (std::size_t n : {2, 4, 6, 10, 34, 128, 402, 1000}) {
    const std::size_t w = kernel::WordsOf(n);
    const std::size_t half = w / 2;
    const std::vector<Words> operands = {
        src.Random(w),
        src.Random(half / 2 + 1),
        AllOnes(w),
        Power2(32 * half),
        Sum(ShiftedLeft(Words{2}, 32 * half), Words{1}),
        Words{1},
        Words{0},
    };
    for (const Words& x : operands) {
      for (const Words& y : operands) {
        // Whole limbs, zero above the values.
        const std::size_t xn = kernel::LimbsOf(std::max<std::size_t>(x.size(), 1));
        const std::size_t yn = kernel::LimbsOf(std::max<std::size_t>(y.size(), 1));
        Words xx(kernel::WordsOf(xn), 0);
        Words yy(kernel::WordsOf(yn), 0);
        std::copy(x.begin(), x.end(), xx.begin());
        std::copy(y.begin(), y.end(), yy.begin());
        Words z(w, 0xA5A5A5A5);
        kernel::MulWrapLimbs(z.data(), n, xx.data(), xn, yy.data(), yn);
        ASSERT_EQ(residue(z, w), residue(Product(x, y), w))
            << n << " limbs, " << x.size() << " by " << y.size() << " words";
      }
    }
  }
}

}  // namespace
}  // namespace quilix::test
