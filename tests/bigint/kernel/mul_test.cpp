// Product kernels: the schoolbook product against a word-by-word reference, and each faster
// algorithm against the next simpler one on both sides of its threshold, on random and
// structured operands, balanced and unbalanced, squares included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <quilix/allocator.h>
#include <quilix/errors.h>
#include "bigint/kernel/cpu.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/mul_internal.h"
#include "bigint/kernel/thresholds.h"
#include "bigint/kernel/word_ops.h"
#include "tests/bigint/kernel/kernel_words.h"

namespace quilix::test {
namespace {

using namespace kernel;
using MulFn = void (*)(Word*, const Word*, std::size_t, const Word*, std::size_t);

constexpr Word kGuard = 0xDEADBEEF;
constexpr std::size_t kGuardWords = 4;

// f(x, y) in exactly xn + yn words, with guard words around the output that must survive. With
// square set, y is ignored and x is passed as both operands (the same pointer).
Words Multiplied(MulFn f, const Words& x, const Words& y, bool square = false) {
  const Words& second = square ? x : y;
  const std::size_t zn = x.size() + second.size();
  Words buffer(zn + 2 * kGuardWords, kGuard);
  Word* z = buffer.data() + kGuardWords;
  f(z, x.data(), x.size(), second.data(), second.size());
  for (std::size_t i = 0; i < kGuardWords; ++i) {
    EXPECT_EQ(buffer[i], kGuard) << "written below the output";
    EXPECT_EQ(buffer[kGuardWords + zn + i], kGuard) << "written above the output";
  }
  return Words(z, z + zn);
}

// Index of the first differing word, or "equal"; keeps failure messages short.
std::string FirstDifference(const Words& a, const Words& b) {
  if (a.size() != b.size()) {
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) {
      return "word " + std::to_string(i) + " of " + std::to_string(a.size());
    }
  }
  return "equal";
}

Words AllOnes(std::size_t n) {
  return Words(n, ~Word{0});
}

Words TopBit(std::size_t n) {
  Words w(n, 0);
  w[n - 1] = 0x80000000u;
  return w;
}

// Random words with a run of zero words in the middle and zero words at the bottom.
Words ZerosInside(WordSource& src, std::size_t n) {
  Words w = src.Random(n);
  for (std::size_t i = n / 4; i < n / 2; ++i) {
    w[i] = 0;
  }
  for (std::size_t i = 0; i < n / 8; ++i) {
    w[i] = 0;
  }
  return w;
}

// The operand pairs every comparison runs for a length n: balanced, nearly balanced, the
// lengths where the split algorithms change from one step to chunks, and structured values.
struct Pair {
  Words x;
  Words y;
  bool square = false;
};

std::vector<Pair> PairsFor(WordSource& src, std::size_t n) {
  std::vector<Pair> pairs;
  pairs.push_back({src.Random(n), src.Random(n)});
  pairs.push_back({src.Random(n), {}, true});
  pairs.push_back({src.Random(n), src.Random(n - 1)});
  for (std::size_t m : {n / 2, n / 2 + 1, 2 * n / 3, 2 * n / 3 + 2}) {
    if (m >= 1 && m < n) {
      pairs.push_back({src.Random(n), src.Random(m)});
    }
  }
  pairs.push_back({AllOnes(n), AllOnes(n)});
  pairs.push_back({AllOnes(n), {}, true});
  pairs.push_back({TopBit(n), AllOnes(n - n / 3)});
  pairs.push_back({ZerosInside(src, n), src.Runs(n)});
  pairs.push_back({src.Runs(n), {}, true});
  return pairs;
}

void ExpectSame(MulFn fast, MulFn reference, const std::vector<std::size_t>& lengths,
                std::uint64_t seed) {
  WordSource src(seed);
  for (std::size_t n : lengths) {
    for (const Pair& p : PairsFor(src, n)) {
      const Words expected = Multiplied(reference, p.x, p.square ? p.x : p.y);
      const Words got = Multiplied(fast, p.x, p.y, p.square);
      ASSERT_EQ(FirstDifference(got, expected), "equal")
          << p.x.size() << " x " << (p.square ? p.x.size() : p.y.size())
          << (p.square ? " square" : "");
    }
  }
}

// Lengths from lo to hi in about count even steps.
std::vector<std::size_t> Spread(std::size_t lo, std::size_t hi, std::size_t count) {
  std::vector<std::size_t> lengths;
  const std::size_t step = std::max<std::size_t>(1, (hi - lo) / count);
  for (std::size_t n = lo; n <= hi; n += step) {
    lengths.push_back(n);
  }
  return lengths;
}

Words Reference(const Words& x, const Words& y) {
  Words z = Product(x, y);
  z.resize(x.size() + y.size(), 0);
  return z;
}

// The transform on the general registers for as long as it lives, where the processor would
// take the one on eight residues at a time (AVX-512 IFMA): the tests of that transform's
// lengths and switch points run it on every machine.
class GeneralRegisters {
 public:
  GeneralRegisters() { kernel::AllowIfma(false); }
  ~GeneralRegisters() { kernel::AllowIfma(true); }
  GeneralRegisters(const GeneralRegisters&) = delete;
  GeneralRegisters& operator=(const GeneralRegisters&) = delete;
};

TEST(KernelsMul, SchoolbookMatchesWordByWordProduct) {
  WordSource src(11);
  for (std::size_t xn = 1; xn <= 12; ++xn) {
    for (std::size_t yn = 1; yn <= 12; ++yn) {
      for (const Words& x : {src.Random(xn), AllOnes(xn), TopBit(xn)}) {
        const Words y = src.Runs(yn);
        EXPECT_EQ(FirstDifference(Multiplied(MulSchoolbook, x, y), Reference(x, y)), "equal")
            << xn << " x " << yn;
      }
    }
  }
  // Longer rows, and the squaring rows on both sides of their threshold.
  for (std::size_t n : {1, 2, 3, 17, 18, 19, 33, 64, 101}) {
    const Words x = src.Random(n);
    const Words y = src.Runs(n / 3 + 1);
    EXPECT_EQ(FirstDifference(Multiplied(MulSchoolbook, x, y), Reference(x, y)), "equal") << n;
    EXPECT_EQ(FirstDifference(Multiplied(Mul, x, {}, true), Reference(x, x)), "equal") << n;
  }
}

// Machines without BMI2 and ADX run the portable rows; so does this test, on any machine.
TEST(KernelsMul, PortableRowsMatchWordByWordProduct) {
  struct PortableRows {
    PortableRows() { kernel::AllowAdx(false); }
    ~PortableRows() { kernel::AllowAdx(true); }
  } portable;
  WordSource src(12);
  for (std::size_t n : {1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 31, 40, 64, 99}) {
    const Words x = src.Random(n);
    const Words y = src.Runs(n / 2 + 1);
    EXPECT_EQ(FirstDifference(Multiplied(MulSchoolbook, x, y), Reference(x, y)), "equal") << n;
    EXPECT_EQ(FirstDifference(Multiplied(Mul, x, {}, true), Reference(x, x)), "equal") << n;
    EXPECT_EQ(
        FirstDifference(Multiplied(Mul, AllOnes(n), AllOnes(n)), Reference(AllOnes(n), AllOnes(n))),
        "equal")
        << n;
  }
}

TEST(KernelsMul, KaratsubaMatchesSchoolbook) {
  const std::size_t t = std::min(kMulKaratsubaThreshold, kSqrKaratsubaThreshold);
  const std::size_t top = 3 * std::max(kMulKaratsubaThreshold, kSqrKaratsubaThreshold);
  ExpectSame(MulKaratsuba, MulSchoolbook, Spread(t / 2, top, 60), 21);
  ExpectSame(MulKaratsuba, MulSchoolbook, {2, 3, 4, 5, 7, 9}, 22);
}

TEST(KernelsMul, Toom3MatchesKaratsuba) {
  const std::size_t t = std::min(kMulToom3Threshold, kSqrToom3Threshold);
  const std::size_t top = 2 * std::max(kMulToom3Threshold, kSqrToom3Threshold);
  ExpectSame(MulToom3, MulKaratsuba, Spread(t / 2, top, 24), 31);
  ExpectSame(MulToom3, MulKaratsuba, {15, 16, 17, 18, 20, 23}, 32);
}

TEST(KernelsMul, Toom4MatchesToom3) {
  const std::size_t t = std::min(kMulToom4Threshold, kSqrToom4Threshold);
  const std::size_t top = 2 * std::max(kMulToom4Threshold, kSqrToom4Threshold);
  ExpectSame(MulToom4, MulToom3, Spread(t / 2, top, 16), 35);
  // The shortest operands it splits, and those just too short or too unbalanced for it.
  ExpectSame(MulToom4, MulToom3, {47, 48, 49, 50, 51, 65}, 36);
}

TEST(KernelsMul, NttMatchesToom4) {
  const GeneralRegisters general;
  // Below, at and above both thresholds; the lengths also fall on both sides of powers of two.
  const std::size_t t = std::min(kMulNttThreshold, kSqrNttThreshold);
  const std::size_t top = std::max(kMulNttThreshold, kSqrNttThreshold);
  ExpectSame(MulNtt, MulToom4,
             {kNttFilledThreshold / 2 + 1, kNttFilledThreshold + 3, t + 3, top + 5}, 41);
  // Short operands: transforms of length 2 and 4, odd words at the top.
  ExpectSame(MulNtt, MulSchoolbook, {2, 3, 4, 5, 8, 9}, 42);
}

// The interpolations divide exactly by 3 and 15 modulo a power of two, also values that stand
// for negative numbers in two's complement; with the BMI2 and ADX loop and with the portable one.
TEST(KernelsMul, ExactDivisionByFactorsOfTheLimbMaximum) {
  WordSource src(37);
  for (const bool adx : {true, false}) {
    kernel::AllowAdx(adx);
    for (const Limb d : {Limb{3}, Limb{5}, Limb{15}, Limb{17}, Limb{255}, Limb{65537}}) {
      for (const std::size_t n : {2, 4, 10, 64}) {
        for (const Words& y : {src.Random(n - 1), AllOnes(n - 1), src.Random(n), AllOnes(n)}) {
          // x = d y modulo 2^(32n); y of n words may carry out of it.
          Words x = Product(y, {static_cast<Word>(d), static_cast<Word>(d >> 32)});
          const bool fits = Normalized(x.data(), x.size()) <= n;
          x.resize(n);
          Words padded = y;
          padded.resize(n, 0);
          Words q(n);
          const Limb left = detail::DivExactByFactor(q.data(), x.data(), n, d);
          EXPECT_EQ(FirstDifference(q, padded), "equal") << d << " " << n << " " << adx;
          EXPECT_EQ(left == 0, fits) << d << " " << n << " " << adx;
        }
      }
    }
  }
  kernel::AllowAdx(true);
}

// The word helpers under the product steps: every length around the four-limb rounds, the
// result in place of either operand, carries and borrows running through whole arrays.
TEST(KernelsMul, AddAndSubtractWordArrays) {
  WordSource src(38);
  for (std::size_t n = 1; n <= 40; ++n) {
    for (const Words& x : {src.Random(n), AllOnes(n)}) {
      for (const Words& y : {src.Random(n), AllOnes(n), Words(n, 0)}) {
        // Word by word, the carry as a separate word.
        Words sum(n + 1);
        Words difference(n + 1);
        std::uint64_t carry = 0;
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < n; ++i) {
          const std::uint64_t s = std::uint64_t{x[i]} + y[i] + carry;
          sum[i] = static_cast<Word>(s);
          carry = s >> 32;
          const std::uint64_t d = std::uint64_t{x[i]} - y[i] - borrow;
          difference[i] = static_cast<Word>(d);
          borrow = (d >> 32) & 1;
        }
        sum[n] = static_cast<Word>(carry);
        difference[n] = static_cast<Word>(borrow);
        Words z(n + 1);
        z[n] = AddN(z.data(), x.data(), y.data(), n);
        EXPECT_EQ(FirstDifference(z, sum), "equal") << "x + y, " << n;
        z[n] = SubN(z.data(), x.data(), y.data(), n);
        EXPECT_EQ(FirstDifference(z, difference), "equal") << "x - y, " << n;
        Words in_place = x;
        in_place.push_back(AddN(in_place.data(), in_place.data(), y.data(), n));
        EXPECT_EQ(FirstDifference(in_place, sum), "equal") << "x += y, " << n;
        in_place = y;
        in_place.push_back(SubN(in_place.data(), x.data(), in_place.data(), n));
        EXPECT_EQ(FirstDifference(in_place, difference), "equal") << "y = x - y, " << n;
      }
    }
  }
}

// x y modulo 2^(64n) - 1, the cyclic transform, against the whole product folded: both
// reduced to the canonical residue, as the all-ones value stands for zero too.
TEST(KernelsMul, CyclicTransformMatchesTheProductModuloTwoToTheLimbsMinusOne) {
  WordSource src(39);
  const auto canonical = [](Words v) {
    if (std::all_of(v.begin(), v.end(), [](Word w) { return w == ~Word{0}; })) {
      std::fill(v.begin(), v.end(), 0);
    }
    return v;
  };
  for (const bool ifma : {true, false}) {
    kernel::AllowIfma(ifma);
    for (const std::size_t n : {2, 4, 64, 1024}) {
      const std::size_t w = 2 * n;
      for (const auto& [x, y] :
           std::vector<std::pair<Words, Words>>{{src.Random(w), src.Random(w)},
                                                {AllOnes(w), AllOnes(w)},
                                                {src.Random(w), src.Random(w / 2 + 1)},
                                                {AllOnes(w), src.Runs(w - 1)},
                                                {TopBit(w), TopBit(w)}}) {
        const Words whole = Multiplied(Mul, x, y);
        Words folded(whole.begin(), whole.begin() + w);
        Word up = AddInto(folded.data(), w, whole.data() + w, whole.size() - w);
        while (up != 0) {
          up = AddWord(folded.data(), folded.data(), w, up);
        }
        Words z(w);
        detail::MulCyclicNtt(z.data(), n, x.data(), x.size(), y.data(), y.size());
        EXPECT_EQ(FirstDifference(canonical(z), canonical(folded)), "equal")
            << n << " limbs, " << x.size() << " x " << y.size() << (ifma ? "" : ", general");
      }
    }
  }
  kernel::AllowIfma(true);
}

// Transform lengths step from 2^k to 3 * 2^(k - 1) and on to 2^(k + 1). The coefficients are
// pieces of 80 bits, so balanced operands of n words have 2 ceil(2n / 5) - 1 terms: the lengths
// n below, around 5/4 of each step, put the terms on both sides of it.
TEST(KernelsMul, NttMatchesAcrossTransformLengths) {
  const GeneralRegisters general;
  std::vector<std::size_t> lengths;
  for (const std::size_t step : {8, 12, 16, 24, 32, 48, 64, 96, 128, 192}) {
    for (const std::size_t n : {5 * step / 4 - 1, 5 * step / 4, 5 * step / 4 + 1}) {
      lengths.push_back(n);
    }
  }
  ExpectSame(MulNtt, MulSchoolbook, lengths, 43);
  ExpectSame(MulNtt, MulToom3, {3839, 3840, 3841, 5119, 5120, 5121, 7681}, 44);
}

// 5125 + 5125 words make 2050 + 2050 pieces and 4099 terms, just past 4096, and 7685 + 7685
// words 3074 + 3074 pieces and 6147 terms, just past 3 * 2048: the cyclic product of 4096 or
// 3 * 2048 terms and the low words. With 128 words of y (52 pieces), x's pieces pass the half
// of the length, 2048 or 3072, that the product just passes: the transform takes the low words
// of x and the general product the rest.
TEST(KernelsMul, NttSplitsProductsJustPastATransformLength) {
  const GeneralRegisters general;
  WordSource src(45);
  for (const std::size_t n : {5125, 7685}) {
    const Words x = src.Random(n);
    for (const Words& y : {src.Random(n), src.Random(n - 3), AllOnes(n), src.Random(128)}) {
      EXPECT_EQ(FirstDifference(Multiplied(MulNtt, x, y), Multiplied(MulToom3, x, y)), "equal")
          << n << " x " << y.size();
    }
    EXPECT_EQ(FirstDifference(Multiplied(MulNtt, x, {}, true), Multiplied(MulToom3, x, x)), "equal")
        << n;
  }
}

// The tables of roots are shared between threads, which take and drop them from the cache while
// the others use them: threads that each cycle through the lengths of both transforms in
// different orders must all get exact products.
TEST(KernelsMul, NttOnSeveralThreadsAtOnce) {
  WordSource src(47);
  const std::vector<std::size_t> lengths = {40,  60,  90,  130,  190,  260,
                                            380, 540, 760, 1100, 1500, 2100};
  std::vector<std::pair<Words, Words>> operands;
  std::vector<Words> expected;
  for (const std::size_t n : lengths) {
    operands.emplace_back(src.Random(n), src.Random(n));
    expected.push_back(Reference(operands.back().first, operands.back().second));
  }
  std::vector<int> wrong(4, 0);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < wrong.size(); ++t) {
    threads.emplace_back([&, t] {
      for (std::size_t round = 0; round < 20; ++round) {
        for (std::size_t k = 0; k < lengths.size(); ++k) {
          const std::size_t i = (k * (2 * t + 1) + round) % lengths.size();
          const auto& [x, y] = operands[i];
          Words z(x.size() + y.size());
          MulNtt(z.data(), x.data(), x.size(), y.data(), y.size());
          wrong[t] += z == expected[i] ? 0 : 1;
        }
      }
    });
  }
  for (std::thread& t : threads) {
    t.join();
  }
  EXPECT_EQ(wrong, std::vector<int>(wrong.size(), 0));
}

TEST(KernelsMul, MultiplyMatchesAlgorithmsAtLargeSizes) {
  const GeneralRegisters general;
  WordSource src(51);
  // Between the transform thresholds the choice depends on how full the transform is: 9340 words
  // fill 91% of theirs, 10507 words 68% (products of that length past their threshold, squares
  // not).
  for (const std::size_t m : {std::size_t{9340}, std::size_t{10507}}) {
    const Words x = src.Random(m);
    const Words y = src.Random(m);
    EXPECT_EQ(FirstDifference(Multiplied(Mul, x, y), Multiplied(MulToom4, x, y)), "equal") << m;
    EXPECT_EQ(FirstDifference(Multiplied(Mul, x, {}, true), Multiplied(MulToom4, x, x)), "equal")
        << m;
  }
  const std::size_t n = 2 * std::max(kMulNttThreshold, kSqrNttThreshold) + 17;
  const Words x = src.Random(n);
  const Words y = src.Random(n - 1001);
  EXPECT_EQ(FirstDifference(Multiplied(Mul, x, y), Multiplied(MulToom3, x, y)), "equal");
  EXPECT_EQ(FirstDifference(Multiplied(Mul, x, {}, true), Multiplied(MulToom3, x, x)), "equal");
}

// One operand far longer than the other: every algorithm must cut the long one.
TEST(KernelsMul, VeryUnbalancedOperands) {
  WordSource src(61);
  const Words word = src.Random(1);
  const Words shorter = src.Random(300);
  const Words longer = src.Random(100000);
  const Words medium = src.Random(20000);
  for (MulFn f : {MulSchoolbook, MulKaratsuba, MulToom3, MulToom4, MulNtt, Mul}) {
    EXPECT_EQ(FirstDifference(Multiplied(f, word, longer), Reference(word, longer)), "equal");
    EXPECT_EQ(FirstDifference(Multiplied(f, longer, word), Reference(word, longer)), "equal");
  }
  const Words expected = Multiplied(MulSchoolbook, medium, shorter);
  for (MulFn f : {MulKaratsuba, MulToom3, MulToom4, MulNtt, Mul}) {
    EXPECT_EQ(FirstDifference(Multiplied(f, medium, shorter), expected), "equal");
    EXPECT_EQ(FirstDifference(Multiplied(f, shorter, medium), expected), "equal");
  }
}

// Unbalanced products cut x into pieces of 3k words for Toom-3.2 (k = ceil(yn / 2)) from
// kMulToom32Threshold on, of 4k words for Toom-4.2 (the same k) from kMulToom42Threshold and of
// 5k words for Toom-5.3 (k = ceil(yn / 3)) from kMulToom53Threshold: lengths of y around each
// threshold in every residue, with x one piece long, a word short of or past a piece, and many
// pieces with a shorter last one, against the rows.
TEST(KernelsMul, UnbalancedPiecesMatchSchoolbook) {
  struct Shape {
    std::size_t threshold;
    std::size_t pieces;  // of x
    std::size_t parts;   // of y
  };
  WordSource src(67);
  for (const Shape s : {Shape{kMulToom32Threshold, 3, 2}, Shape{kMulToom42Threshold, 4, 2},
                        Shape{kMulToom53Threshold, 5, 3}}) {
    const std::size_t t = s.threshold;
    for (std::size_t yn : {t - 1, t, t + 1, t + 2, t + 3 * s.parts / 2 + 1}) {
      const std::size_t piece = s.pieces * ((yn + s.parts - 1) / s.parts);
      for (std::size_t xn :
           {piece - 1, piece, piece + 1, 2 * piece - 1, 2 * piece, 2 * piece + 7, 6 * piece + 3}) {
        const std::vector<Pair> pairs = {{src.Random(xn), src.Random(yn)},
                                         {AllOnes(xn), AllOnes(yn)},
                                         {src.Runs(xn), TopBit(yn)}};
        for (const Pair& p : pairs) {
          EXPECT_EQ(FirstDifference(Multiplied(Mul, p.x, p.y), Multiplied(MulSchoolbook, p.x, p.y)),
                    "equal")
              << xn << " x " << yn;
        }
      }
    }
  }
}

// Products at least twice as long as their shorter operand take the transform from
// kMulNttUnbalancedThreshold words of it on, once the whole product has kMulNttUnbalancedWords:
// shapes on both sides of the three conditions, against Toom-4, whose pieces of y's length never
// reach the transform below kNttFilledThreshold.
TEST(KernelsMul, UnbalancedTransformMatchesToom4) {
  const GeneralRegisters general;
  WordSource src(71);
  const std::size_t t = kMulNttUnbalancedThreshold;
  const std::size_t total = kMulNttUnbalancedWords;
  struct Shape {
    std::size_t xn;
    std::size_t yn;
  };
  for (const Shape s : {Shape{total - t, t}, Shape{total - t, t - 1}, Shape{total - t - 1, t},
                        Shape{2 * (t + 900), t + 900}, Shape{2 * (t + 900) - 1, t + 900},
                        Shape{5 * t + 3, t + 1}, Shape{3 * kNttFilledThreshold, t + 1500}}) {
    const std::vector<Pair> pairs = {{src.Random(s.xn), src.Random(s.yn)},
                                     {AllOnes(s.xn), AllOnes(s.yn)}};
    for (const Pair& p : pairs) {
      EXPECT_EQ(FirstDifference(Multiplied(Mul, p.x, p.y), Multiplied(MulToom4, p.x, p.y)), "equal")
          << s.xn << " x " << s.yn;
    }
  }
}

// (2^(32n) - 1)(2^(32m) - 1) = 2^(32(n+m)) - 2^(32n) - 2^(32m) + 1 for n >= m has a closed
// form, and all-one operands give the largest coefficients the transform has to hold exactly.
Words AllOnesProduct(std::size_t n, std::size_t m) {
  Words z(n + m, ~Word{0});
  z[0] = 1;
  for (std::size_t i = 1; i < m; ++i) {
    z[i] = 0;
  }
  z[n] = 0xFFFFFFFEu;
  return z;
}

TEST(KernelsMul, NttExactOnAllOnes) {
  EXPECT_EQ(FirstDifference(Reference(AllOnes(5), AllOnes(3)), AllOnesProduct(5, 3)), "equal");
  for (const bool ifma : {true, false}) {
    kernel::AllowIfma(ifma);
    for (std::size_t n : {std::size_t{1} << 16, (std::size_t{1} << 16) + 1}) {
      EXPECT_EQ(
          FirstDifference(Multiplied(MulNtt, AllOnes(n), AllOnes(n - 3)), AllOnesProduct(n, n - 3)),
          "equal")
          << n << " " << ifma;
      EXPECT_EQ(FirstDifference(Multiplied(MulNtt, AllOnes(n), {}, true), AllOnesProduct(n, n)),
                "equal")
          << n << " " << ifma;
    }
  }
  kernel::AllowIfma(true);
}

// Restores the memory limit however the test ends.
class MemoryLimitGuard {
 public:
  explicit MemoryLimitGuard(std::size_t bytes) : saved_(platform::MemoryLimit()) {
    platform::SetMemoryLimit(bytes);
  }
  ~MemoryLimitGuard() { platform::SetMemoryLimit(saved_); }
  MemoryLimitGuard(const MemoryLimitGuard&) = delete;
  MemoryLimitGuard& operator=(const MemoryLimitGuard&) = delete;

 private:
  std::size_t saved_;
};

TEST(KernelsMul, WorkingMemoryPastTheLimitRaisesOutOfMemory) {
  WordSource src(71);
  const Words x = src.Random(kMulToom3Threshold * 2);
  const Words y = src.Random(kMulToom3Threshold * 2);
  const MemoryLimitGuard guard(platform::MemoryInUse());
  for (MulFn f : {MulKaratsuba, MulToom3, MulToom4, MulNtt}) {
    Words z(x.size() + y.size());
    try {
      f(z.data(), x.data(), x.size(), y.data(), y.size());
      ADD_FAILURE() << "no error";
    } catch (const EOutOfMemory& e) {
      EXPECT_STREQ(e.what(), "BigIntContainer::CreateNew");
    }
  }
}

// Products just past a transform's length come from the cyclic product of the length below and
// their low words (the rotation of A - L). The lengths straddle each switch: the terms just past
// 256 (a transform of 3 * 128 below), just past 384 (2^9 above) and past 3072 (2^12 above),
// up to the last length the wrap takes and the first it leaves to the whole transform.
TEST(KernelsMul, NttWrapMatchesWholeTransform) {
  const GeneralRegisters general;
  const auto last = [](std::size_t below, std::size_t saved) {
    // The longest n whose low words, 2n + 1 - 5 below / 2, are at most the share of saved.
    return (5 * below / 2 + kNttWrappedTenths * saved / 10 - 1) / 2;
  };
  std::vector<std::size_t> lengths = {323, 350, 481, 4096};
  for (const auto& [below, saved] :
       {std::pair<std::size_t, std::size_t>{256, 128}, {384, 128}, {3072, 1024}}) {
    lengths.push_back(last(below, saved));
    lengths.push_back(last(below, saved) + 1);
  }
  ExpectSame(MulNtt, detail::MulNttWhole, lengths, 48);
}

// K = 80 * 4096 bits (10240 words), y of 1000 words: long enough that x is not split instead.
// x = 2^K - 1 makes x y a multiple of 2^K - 1, whose cyclic part comes out as 2^K - 1 itself;
// x = floor(2^K (y - 1) / y) puts x y just below 2^K (y - 1), so that its low K bits and the
// words above them add up past 2^K - 1 and A - L borrows and wraps round; a zero x makes both
// parts zero.
TEST(KernelsMul, NttWrapOnMultiplesOfTheCyclicModulus) {
  const GeneralRegisters general;
  constexpr std::size_t kw = 10240;
  WordSource src(49);
  const Words y = src.Random(1000);
  Words shifted(kw, 0);
  shifted.insert(shifted.end(), y.begin(), y.end());
  SubWord(shifted.data() + kw, shifted.data() + kw, y.size(), 1);
  Words q(kw + 1);
  Words r(y.size());
  DivSchoolbook(q.data(), r.data(), shifted.data(), shifted.size(), y.data(), y.size());
  ASSERT_EQ(q[kw], 0u);
  q.pop_back();
  for (const Words& x : {AllOnes(kw), q}) {
    EXPECT_EQ(FirstDifference(Multiplied(MulNtt, x, y), Multiplied(MulToom3, x, y)), "equal");
  }
  const Words zero(kw, 0);
  EXPECT_EQ(FirstDifference(Multiplied(MulNtt, zero, y), Words(kw + y.size(), 0)), "equal");
}

// The transform on eight residues at a time (AVX-512 IFMA, on the general registers where the
// processor lacks it) has limbs for coefficients: balanced operands of n words have
// 2 ceil(n / 2) - 1 terms, so the lengths below put them on both sides of its lengths, powers of
// two and three times them from its shortest (kIfmaMinLength limbs) on, against Toom-3 and
// against the transform on the general registers.
TEST(KernelsMul, VectorNttMatchesAcrossTransformLengths) {
  std::vector<std::size_t> lengths;
  for (const std::size_t step : {64, 96, 128, 192, 256, 384, 1024, 1536}) {
    for (const std::size_t n : {step - 1, step, step + 1, step + 2}) {
      lengths.push_back(n);
    }
  }
  ExpectSame(MulNtt, MulToom3, lengths, 81);
  const auto general = [](Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn) {
    const GeneralRegisters scope;
    MulNtt(z, x, xn, y, yn);
  };
  ExpectSame(MulNtt, general, {6143, 6145, 8193, 12289}, 82);
}

// The wrap with limbs: the cyclic product of length n holds 64 n bits (2n words), and the low
// words it needs besides are 2 ceil(n / 2) + 1 - 2n. The lengths straddle each switch as for
// the 80-bit pieces: terms just past 256 (3 * 128 below), 384 (2^9 above) and 2048 (3 * 1024).
// A y of 128 words with x just past a length is too short for the wrap: the transform takes x's
// low words and the general product its top ones.
TEST(KernelsMul, VectorNttWrapMatchesWholeTransform) {
  const auto last = [](std::size_t below, std::size_t saved) {
    return (2 * below + kNttWrappedTenths * saved / 10 - 1) / 2;
  };
  std::vector<std::size_t> lengths = {258, 386, 2050};
  for (const auto& [below, saved] :
       {std::pair<std::size_t, std::size_t>{256, 128}, {384, 128}, {2048, 1024}}) {
    lengths.push_back(last(below, saved));
    lengths.push_back(last(below, saved) + 1);
  }
  ExpectSame(MulNtt, detail::MulNttWhole, lengths, 83);
  WordSource src(84);
  const Words y = src.Random(128);
  for (const std::size_t xn : {8200, 8320}) {
    const Words x = src.Random(xn);
    EXPECT_EQ(FirstDifference(Multiplied(MulNtt, x, y), Multiplied(MulToom3, x, y)), "equal") << xn;
  }
}

// Its switch points against Toom-4 (whose pieces stay below them): balanced products and
// squares around kMulNttIfmaThreshold and kSqrNttIfmaThreshold, and products at least twice as
// long as y around kMulNttIfmaUnbalancedThreshold words of y and kMulNttIfmaUnbalancedWords in
// all.
TEST(KernelsMul, VectorNttSwitchPointsMatchToom4) {
  ExpectSame(Mul, MulToom4,
             {kMulNttIfmaThreshold - 1, kMulNttIfmaThreshold, kSqrNttIfmaThreshold - 1,
              kSqrNttIfmaThreshold + 1},
             85);
  WordSource src(86);
  const std::size_t t = kMulNttIfmaUnbalancedThreshold;
  const std::size_t total = kMulNttIfmaUnbalancedWords;
  for (const auto& [xn, yn] :
       std::vector<std::pair<std::size_t, std::size_t>>{{total - t, t},
                                                        {total - t, t - 1},
                                                        {total - t - 1, t},
                                                        {2 * t + 600, t + 300},
                                                        {20 * t + 1, t}}) {
    for (const Pair& p :
         std::vector<Pair>{{src.Random(xn), src.Random(yn)}, {AllOnes(xn), AllOnes(yn)}}) {
      EXPECT_EQ(FirstDifference(Multiplied(Mul, p.x, p.y), Multiplied(MulToom4, p.x, p.y)), "equal")
          << xn << " x " << yn;
    }
  }
}

}  // namespace
}  // namespace quilix::test
