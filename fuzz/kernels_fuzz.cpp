// The product kernels on their own, each algorithm's step against the next simpler one, on
// lengths drawn around the switch points of bigint/kernel/thresholds.h, the division by the
// reciprocal on a dividend built from its quotient and remainder, the exact division on a
// multiple, and the decimal parsing by divide and conquer against the schoolbook one: the engine
// targets go through BigInt with operands far below them. The operands' words come from a seeded
// generator or are the shapes that stress carries and signs in the evaluations: all ones, the top
// bit alone, runs of zero and all-one words. The second operand is the first itself (a square), as
// long, a little shorter or much shorter.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "bigint/kernel/cpu.h"
#include "bigint/kernel/div_internal.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/thresholds.h"
#include "bigint/kernel/word_ops.h"
#include "fuzz/byte_reader.h"

namespace quilix::fuzz {
namespace {

using kernel::Word;
using Kernel = void (*)(Word*, const Word*, std::size_t, const Word*, std::size_t);

// Lengths of the first operand from lo to hi words: from half the lower switch point of the
// faster algorithm (products and squares) to twice the upper one, so that its sub-products cross
// the switch points below as well.
struct Pair {
  const char* name;
  Kernel fast;
  Kernel simpler;
  std::size_t lo;
  std::size_t hi;
};

using namespace quilix::kernel;

// The transform on the general registers, where the processor would take the one on eight
// residues at a time (AVX-512 IFMA).
void MulNttGeneral(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn) {
  AllowIfma(false);
  MulNtt(z, x, xn, y, yn);
  AllowIfma(true);
}

const Pair kPairs[] = {
    {"Karatsuba", MulKaratsuba, MulSchoolbook, kMulKaratsubaThreshold / 2,
     2 * kSqrKaratsubaThreshold},
    {"Toom3", MulToom3, MulKaratsuba, kSqrToom3Threshold / 2, 2 * kMulToom3Threshold},
    {"Toom4", MulToom4, MulToom3, kMulToom4Threshold / 2, 2 * kSqrToom4Threshold},
    {"Ntt", MulNtt, MulToom4, kNttFilledThreshold / 2, 2 * kNttFilledThreshold},
    // Unbalanced shapes (the short operand a fraction of the long one) reach the pieces of
    // Toom-3.2 and Toom-5.3, which every algorithm above shares, so the rows are the reference.
    {"Unbalanced", Mul, MulSchoolbook, 2 * kMulToom32Threshold, 8 * kMulToom53Threshold},
    {"Mul", Mul, MulToom4, kNttFilledThreshold / 2, kSqrNttThreshold + kSqrNttThreshold / 4},
    // Long operands against much shorter ones reach the transform for unbalanced products, which
    // Toom-4's pieces of the shorter one's length never do below kNttFilledThreshold.
    {"UnbalancedNtt", Mul, MulToom4, kMulNttUnbalancedWords / 2, 3 * kMulNttUnbalancedWords},
    // Short transforms, far below their use, walk every step of the transform's lengths (powers
    // of two and three times one, and the splits just past each) at a fuzzer's pace.
    {"NttShort", MulNtt, MulToom3, 2, 2 * kMulToom3Threshold},
    // The transform on eight residues at a time against the one on the general registers over
    // its lengths from the shortest, and the products around the switch points to it.
    {"NttVector", MulNtt, MulNttGeneral, 64, 4 * kSqrNttIfmaThreshold},
    {"MulVector", Mul, MulToom4, kMulNttIfmaUnbalancedThreshold / 2, 2 * kSqrNttIfmaThreshold},
};

std::vector<Word> Operand(ByteReader& in, std::size_t n) {
  std::vector<Word> w(n, 0);
  std::uint64_t state = in.Word64();
  const auto next = [&state] {
    // splitmix64
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  };
  switch (in.Below(4)) {
    case 0:
      for (Word& v : w) {
        v = static_cast<Word>(next());
      }
      break;
    case 1:
      for (Word& v : w) {
        v = ~Word{0};
      }
      break;
    case 2:
      w[n - 1] = 0x80000000u;
      break;
    default: {
      // Runs of all-one and zero words, each up to 255 long.
      std::size_t i = 0;
      bool ones = true;
      while (i < n) {
        const std::size_t run = 1 + next() % 255;
        for (std::size_t j = 0; j < run && i < n; ++j, ++i) {
          w[i] = ones ? ~Word{0} : 0;
        }
        ones = !ones;
      }
      w[n - 1] |= 1;
    }
  }
  return w;
}

std::vector<Word> Trimmed(std::vector<Word> w) {
  while (!w.empty() && w.back() == 0) {
    w.pop_back();
  }
  return w;
}

// Div on a = b m + r, r < b, with divisors around the reciprocal's switch points for quotients of
// two, eight and 32 blocks or more, where each block's remainder comes from a product modulo
// B^L - 1 (by halves, or by the cyclic transform), or around the one for divisors filling a power
// of two limbs, half of those up to an eighth past one (the reciprocal and the blocks'
// remainders from that power's transform and the low limbs): Div must give back m and r.
void DivisionGivesBackQuotientAndRemainder(ByteReader& in) {
  const bool filled = in.Below(4) == 0;
  const std::size_t lo = filled ? kDivNewtonFilledThreshold : kDivNewtonLongQuotientThreshold / 2;
  const std::size_t hi = filled ? 3 * kDivNewtonFilledThreshold : 2 * kDivNewtonBlocksThreshold;
  std::size_t bn = lo + in.Word() % (hi - lo + 1);
  if (filled && in.Below(2) == 0) {
    const std::size_t power = 2 * std::bit_floor(bn / 2);
    bn = power + 1 + in.Word() % (power / 8);
  }
  std::vector<Word> b = Operand(in, bn);
  b[bn - 1] |= 1;
  const std::size_t blocks = filled ? 2 : bn < kDivNewtonManyBlocksThreshold ? 40 : 9;
  const std::vector<Word> m = Operand(in, 1 + in.Word() % (blocks * bn));
  const std::vector<Word> r = Operand(in, bn - 1);
  std::vector<Word> a(bn + m.size());
  Mul(a.data(), b.data(), bn, m.data(), m.size());
  const Word carry = AddInto(a.data(), a.size(), r.data(), r.size());
  if (carry != 0) {
    std::abort();  // b m + r < b (m + 1) fits
  }
  std::vector<Word> q(a.size() - bn + 1);
  std::vector<Word> rr(bn);
  Div(q.data(), rr.data(), a.data(), a.size(), b.data(), bn);
  if (Trimmed(q) != Trimmed(m) || Trimmed(rr) != Trimmed(r)) {
    std::fprintf(stderr, "Div: %zu by %zu words gives a wrong quotient or remainder\n", a.size(),
                 bn);
    std::abort();
  }
}

// DivExact on a = b m with quotients around the switches to the 2-adic inverse and to the split
// below the top limbs, divisors from a few words to longer than the quotient (the even ones
// shifted by whole and part words): DivExact must give back m, and agree with the low end alone.
void ExactDivisionGivesBackTheQuotient(ByteReader& in) {
  const std::size_t lo = kDivExactNewtonThreshold / 2;
  const std::size_t mn = lo + in.Word() % (2 * kDivExactTopThreshold - lo);
  std::vector<Word> m = Operand(in, mn);
  m[mn - 1] |= 1;
  const std::size_t bn = 1 + in.Word() % (mn + mn / 4);
  std::vector<Word> b = Operand(in, bn);
  b[bn - 1] |= 1;
  const std::size_t shift = in.Below(3) == 0 ? in.Byte() : 0;
  if (shift != 0) {
    std::vector<Word> shifted(bn + shift / 32 + 1, 0);
    for (std::size_t i = 0; i < bn; ++i) {
      const std::uint64_t v = std::uint64_t{b[i]} << (shift % 32);
      shifted[i + shift / 32] |= static_cast<Word>(v);
      shifted[i + shift / 32 + 1] |= static_cast<Word>(v >> 32);
    }
    b = Trimmed(shifted);
  }
  std::vector<Word> a(b.size() + mn);
  Mul(a.data(), b.data(), b.size(), m.data(), mn);
  const std::vector<Word> at = Trimmed(a);
  const std::size_t qw = at.size() - b.size() + 1;
  std::vector<Word> q(qw);
  DivExact(q.data(), at.data(), at.size(), b.data(), b.size());
  std::vector<Word> low(qw);
  DivExactLowWords(low.data(), qw, at.data(), at.size(), b.data(), b.size());
  if (Trimmed(q) != Trimmed(m) || Trimmed(low) != Trimmed(m)) {
    std::fprintf(stderr, "DivExact: %zu by %zu words gives a wrong quotient\n", at.size(),
                 b.size());
    std::abort();
  }
}

// Decimal digits around the divide-and-conquer parsing's switch point and up to where its
// splits go several levels deep: random digits, all nines, a one and zeros, or runs of zeros and
// nines (the pieces' values at their largest, zero, or a piece of zeros below nines). Both
// parsings must give the same value, whose text is the digits without their leading zeros.
void ParsingMatchesTheSchoolbook(ByteReader& in) {
  const std::size_t base = kParseDivideConquerThreshold * 963 / 100;
  const std::size_t len = base / 2 + in.Word() % (8 * base);
  std::string digits(len, '0');
  std::uint64_t state = in.Word64();
  const std::uint32_t kind = in.Below(4);
  for (std::size_t i = 0; i < len; ++i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const auto r = static_cast<unsigned>(state >> 33);
    digits[i] = kind == 0   ? static_cast<char>('0' + r % 10)
                : kind == 1 ? '9'
                : kind == 2 ? (i == 0 ? '1' : '0')
                            : ((i / (1 + r % 97 + i % 61)) % 2 == 0 ? '0' : '9');
  }
  std::vector<Word> fast(ParseDecimalWords(len));
  std::vector<Word> simpler(fast.size());
  ParseDecimalDivideConquer(fast.data(), digits.data(), len);
  const std::size_t n = ParseDecimalSchoolbook(simpler.data(), digits.data(), len);
  const std::size_t first = std::min(digits.find_first_not_of('0'), len - 1);
  if (fast != simpler || ToString(simpler.data(), n) != digits.substr(first)) {
    std::fprintf(stderr, "ParseDecimal: %zu digits of kind %u differ from the schoolbook\n", len,
                 kind);
    std::abort();
  }
}

}  // namespace
}  // namespace quilix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quilix::fuzz;
  ByteReader in(data, size);
  const std::uint32_t choice = in.Below(std::size(kPairs) + 3);
  if (choice == std::size(kPairs)) {
    DivisionGivesBackQuotientAndRemainder(in);
    return 0;
  }
  if (choice == std::size(kPairs) + 1) {
    ExactDivisionGivesBackTheQuotient(in);
    return 0;
  }
  if (choice == std::size(kPairs) + 2) {
    ParsingMatchesTheSchoolbook(in);
    return 0;
  }
  const Pair& pair = kPairs[choice];
  const std::size_t xn = pair.lo + in.Word() % (pair.hi - pair.lo + 1);
  const std::vector<Word> x = Operand(in, xn);
  std::vector<Word> y;
  const std::uint32_t shape = in.Below(4);
  if (shape == 1) {
    y = Operand(in, xn);
  } else if (shape == 2) {
    y = Operand(in, xn - std::min<std::size_t>(xn - 1, in.Byte()));
  } else if (shape == 3) {
    y = Operand(in, 1 + in.Word() % xn);
  }
  const Word* second = shape == 0 ? x.data() : y.data();
  const std::size_t yn = shape == 0 ? xn : y.size();
  std::vector<Word> fast(xn + yn);
  std::vector<Word> simpler(xn + yn);
  pair.fast(fast.data(), x.data(), xn, second, yn);
  pair.simpler(simpler.data(), x.data(), xn, second, yn);
  if (fast != simpler) {
    std::fprintf(stderr, "%s: %zu x %zu words%s differ from the simpler algorithm\n", pair.name, xn,
                 yn, shape == 0 ? " (a square)" : "");
    std::abort();
  }
  return 0;
}
