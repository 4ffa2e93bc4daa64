// The product kernels on their own, each algorithm's step against the next simpler one, on
// lengths drawn around the switch points of bigint/kernel/thresholds.h, and the division by the
// reciprocal on a dividend built from its quotient and remainder: the engine targets go through
// BigInt with operands far below them. The operands' words come from a seeded generator
// or are the shapes that stress carries and signs in the evaluations: all ones, the top bit
// alone, runs of zero and all-one words. The second operand is the first itself (a square), as
// long, a little shorter or much shorter.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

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
const Pair kPairs[] = {
    {"Karatsuba", MulKaratsuba, MulSchoolbook, kMulKaratsubaThreshold / 2,
     2 * kSqrKaratsubaThreshold},
    {"Toom3", MulToom3, MulKaratsuba, kSqrToom3Threshold / 2, 2 * kMulToom3Threshold},
    {"Toom4", MulToom4, MulToom3, kMulToom4Threshold / 2, 2 * kSqrToom4Threshold},
    {"Ntt", MulNtt, MulToom4, kNttFilledThreshold / 2, 2 * kNttFilledThreshold},
    {"Mul", Mul, MulToom4, kNttFilledThreshold / 2, kSqrNttThreshold + kSqrNttThreshold / 4},
    // Short transforms, far below their use, walk every step of the transform's lengths (powers
    // of two and three times one, and the splits just past each) at a fuzzer's pace.
    {"NttShort", MulNtt, MulToom3, 2, 2 * kMulToom3Threshold},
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

// Div on a = b m + r, r < b, with divisors around the reciprocal's switch point for quotients of
// two blocks or more, where each block's remainder comes from a cyclic transform: Div must give
// back m and r.
void DivisionGivesBackQuotientAndRemainder(ByteReader& in) {
  const std::size_t lo = kDivNewtonBlocksThreshold / 2;
  const std::size_t bn = lo + in.Word() % (3 * lo + 1);
  std::vector<Word> b = Operand(in, bn);
  b[bn - 1] |= 1;
  const std::vector<Word> m = Operand(in, 1 + in.Word() % (3 * bn));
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

}  // namespace
}  // namespace quilix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quilix::fuzz;
  ByteReader in(data, size);
  const std::uint32_t choice = in.Below(std::size(kPairs) + 1);
  if (choice == std::size(kPairs)) {
    DivisionGivesBackQuotientAndRemainder(in);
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
