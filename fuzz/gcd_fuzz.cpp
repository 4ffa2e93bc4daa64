// The GCD kernels against one another on operands of up to 800 words: the half-GCD, which
// reduces by its recursion whatever the size, Lehmer's GCD and the dispatcher must give the same
// value, and it must divide both operands. The operands have the shapes of a series'
// reductions: a common factor of a decoded share of the length, one operand shorter by a decoded
// number of words so that the first quotient is long, and words that are random, runs of
// all-ones and zero words, or all ones, where steps on the tops meet their limits; and each
// operand times a decoded power of two. All three share the reduction of the tops, so it is
// checked on its own as well: exact by the condition of gcd_internal.h on 128-bit tops of the
// same kinds, and so are the remainders by one and two limbs and the binary GCD of two limbs on
// which they end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "bigint/kernel/gcd_internal.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/limb_ops.h"
#include "fuzz/byte_reader.h"

namespace quilix::fuzz {
namespace {

using kernel::Word;
using Words = std::vector<Word>;

constexpr std::uint32_t kMaxWords = 800;
constexpr std::uint32_t kCommonShares[] = {0, 500, 900, 990, 999};
// Powers of two put on the operands, up to this many bits each.
constexpr std::uint32_t kMaxPowerBits = 4096;

std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

// n >= 1 words of the decoded kind, the top one non-zero.
Words Generate(std::size_t n, std::uint8_t kind, std::uint64_t& state) {
  Words w(n);
  std::size_t i = 0;
  while (i < n) {
    const std::uint64_t r = SplitMix(state);
    switch (kind % 3) {
      case 0:
        w[i++] = static_cast<Word>(r);
        break;
      case 1:
        for (std::size_t run = 1 + r % 12; run > 0 && i < n; --run) {
          w[i++] = (r >> 8) % 3 == 0   ? 0
                   : (r >> 8) % 3 == 1 ? ~Word{0}
                                       : static_cast<Word>(r >> 16);
        }
        break;
      default:
        w[i++] = ~Word{0};
        break;
    }
  }
  w[n - 1] |= 1u << 31;
  return w;
}

Words Product(const Words& x, const Words& y) {
  Words z(x.size() + y.size());
  kernel::Mul(z.data(), x.data(), x.size(), y.data(), y.size());
  z.resize(kernel::Normalized(z.data(), z.size()));
  return z;
}

// x 2^bits: the powers of two that the half-GCD takes out first and puts back at the end, as
// a series' denominators carry them.
Words TimesPowerOfTwo(const Words& x, std::size_t bits) {
  Words power(bits / 32 + 1, 0);
  power.back() = Word{1} << (bits % 32);
  return Product(x, power);
}

Words Gcd(std::size_t (*f)(Word*, const Word*, std::size_t, const Word*, std::size_t),
          const Words& a, const Words& b) {
  Words g(std::min(a.size(), b.size()));
  g.resize(f(g.data(), a.data(), a.size(), b.data(), b.size()));
  return g;
}

bool Divides(const Words& g, const Words& x) {
  if (x.size() < g.size()) {
    return false;
  }
  Words q(x.size() - g.size() + 1);
  Words r(g.size());
  kernel::Div(q.data(), r.data(), x.data(), x.size(), g.data(), g.size());
  return kernel::Normalized(r.data(), r.size()) == 0;
}

using kernel::Limb;
using kernel::Wide;

// Whether p x - q y >= v + lo, the 192-bit products compared as a high limb and 128 bits.
bool AtLeastAbove(Limb p, Wide x, Limb q, Wide y, Limb v, Wide lo) {
  const auto times = [](Limb m, Wide z, Limb& high) {
    const Wide low = static_cast<Wide>(m) * kernel::Low(z);
    const Wide mid = static_cast<Wide>(m) * kernel::High(z) + kernel::High(low);
    high = kernel::High(mid);
    return (mid << 64) | kernel::Low(low);
  };
  Limb ph = 0;
  Limb qh = 0;
  const Wide pl = times(p, x, ph);
  Wide ql = times(q, y, qh);
  const Wide add = lo + v;  // lo < 2^126
  ql += add;
  qh += ql < add ? 1 : 0;
  return ph > qh || (ph == qh && pl >= ql);
}

// The top reduction both GCDs take their steps from, in two passes or three, on two 128-bit
// tops of the decoded kinds (random, runs, all ones) with the bounds lo that Lehmer's GCD and
// the half-GCD give it: the matrix must have determinant one and leave both values at least lo
// above their columns' entries, which is what makes its application to the whole numbers exact.
bool TopReductionHolds(std::uint8_t a_kind, std::uint8_t b_kind, std::uint8_t lo_bits,
                       std::uint64_t& state) {
  const Words x = Generate(4, a_kind, state);
  Words y = Generate(4, b_kind, state);
  y[3] >>= state % 64 < 32 ? state % 32 : 0;
  const auto top = [](const Words& w) {
    return kernel::Join(static_cast<Limb>(w[3]) << 32 | w[2], static_cast<Limb>(w[1]) << 32 | w[0]);
  };
  Wide a = top(x);
  Wide b = top(y);
  if ((state >> 8) % 2 != 0) {
    std::swap(a, b);
  }
  const Wide lo = lo_bits % 128 < 126 ? Wide{1} << (lo_bits % 128) : Wide{0};
  kernel::Cofactors m{};
  if (!kernel::ReduceTop(a, b, lo, m, 2 + static_cast<int>((state >> 9) % 2))) {
    return true;
  }
  return static_cast<Wide>(m.u00) * m.u11 - static_cast<Wide>(m.u01) * m.u10 == 1 &&
         AtLeastAbove(m.u11, a, m.u01, b, std::max(m.u01, m.u11), lo) &&
         AtLeastAbove(m.u00, b, m.u10, a, std::max(m.u00, m.u10), lo);
}

// The remainders by one and two limbs that the GCDs end on, against the division: a by d, a
// decoded divisor of one limb or two with any number of leading zeros.
bool RemainderHolds(const Words& a, std::uint64_t& state) {
  const std::uint64_t r = SplitMix(state);
  const bool two = r % 2 != 0 && a.size() >= 2;
  const Limb d0 = (SplitMix(state) >> (r % 64)) | 2;
  const Limb d1 = two ? SplitMix(state) >> (r / 64 % 64) | 1 : 0;
  const Words divisor = {static_cast<Word>(d0), static_cast<Word>(d0 >> 32), static_cast<Word>(d1),
                         static_cast<Word>(d1 >> 32)};
  const std::size_t dn = kernel::Normalized(divisor.data(), divisor.size());
  Words rem(4, 0);
  if (a.size() < dn) {
    std::copy(a.begin(), a.end(), rem.begin());
  } else {
    Words q(a.size() - dn + 1);
    kernel::Div(q.data(), rem.data(), a.data(), a.size(), divisor.data(), dn);
  }
  const Limb want0 = static_cast<Limb>(rem[1]) << 32 | rem[0];
  const Limb want1 = static_cast<Limb>(rem[3]) << 32 | rem[2];
  const Limb high = a.size() % 2 != 0 ? a.back() : 0;
  if (!two) {
    return want1 == 0 && kernel::Remainder1(a.data(), a.size() / 2, high, d0) == want0;
  }
  return kernel::Remainder2(a.data(), a.size() / 2, high, d1, d0) == kernel::Join(want1, want0);
}

// The binary GCD of two limbs that short operands end on, against Lehmer's steps on the same
// two values of the decoded kinds, one of them shortened, both with the same low bits cleared.
bool TwoLimbGcdHolds(std::uint8_t a_kind, std::uint8_t b_kind, std::uint64_t& state) {
  const std::uint64_t r = SplitMix(state);
  const auto value = [](const Words& w) {
    return kernel::Join(static_cast<Limb>(w[3]) << 32 | w[2], static_cast<Limb>(w[1]) << 32 | w[0]);
  };
  const auto twos = static_cast<unsigned>(r % 64);
  const Wide x = value(Generate(4, a_kind, state)) >> twos << twos;
  const Wide y = value(Generate(4, b_kind, state)) >> (r / 64 % 128) >> twos << twos;
  Word u[4] = {static_cast<Word>(x), static_cast<Word>(x >> 32), static_cast<Word>(x >> 64),
               static_cast<Word>(x >> 96)};
  Word v[4] = {static_cast<Word>(y), static_cast<Word>(y >> 32), static_cast<Word>(y >> 64),
               static_cast<Word>(y >> 96)};
  Word spare[4] = {};
  if (y == 0) {
    return kernel::Gcd2(x, y) == x;
  }
  std::size_t gn = 0;
  const Word* g = kernel::GcdLehmerLimbs(u, 2, v, kernel::Normalized(v, 4) > 2 ? 2 : 1, spare, gn);
  Words gw(g, g + 2 * gn);
  gw.resize(4, 0);
  return kernel::Gcd2(x, y) == value(gw) && kernel::Gcd2(y, x) == value(gw);
}

[[noreturn]] void Fail(const char* what, std::size_t an, std::size_t bn) {
  std::fprintf(stderr, "GCD kernels: %s on %zu and %zu words\n", what, an, bn);
  std::abort();
}

}  // namespace
}  // namespace quilix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quilix::fuzz;
  ByteReader in(data, size);
  const std::size_t n = 1 + (in.Word() % kMaxWords);
  const std::uint32_t share = kCommonShares[in.Below(std::size(kCommonShares))];
  const std::size_t shorter = in.Byte();
  const std::uint8_t factor_kind = in.Byte();
  const std::uint8_t a_kind = in.Byte();
  const std::uint8_t b_kind = in.Byte();
  std::uint64_t state = in.Word64();

  const std::size_t shared = n * share / 1000;
  const std::size_t rest = n - shared;
  Words a = Generate(rest, a_kind, state);
  Words b = Generate(rest > shorter + 1 ? rest - shorter : 1, b_kind, state);
  if (shared > 0) {
    const Words factor = Generate(shared, factor_kind, state);
    a = Product(a, factor);
    b = Product(b, factor);
  }
  a = TimesPowerOfTwo(a, in.Word() % kMaxPowerBits);
  b = TimesPowerOfTwo(b, in.Word() % kMaxPowerBits);
  const Words want = Gcd(quilix::kernel::GcdLehmer, a, b);
  if (!Divides(want, a) || !Divides(want, b)) {
    Fail("Lehmer's GCD does not divide the operands", a.size(), b.size());
  }
  if (Gcd(quilix::kernel::GcdHalf, a, b) != want || Gcd(quilix::kernel::GcdHalf, b, a) != want) {
    Fail("the half-GCD differs from Lehmer's", a.size(), b.size());
  }
  if (Gcd(quilix::kernel::Gcd, b, a) != want) {
    Fail("the dispatcher differs from Lehmer's", a.size(), b.size());
  }
  if (!RemainderHolds(a, state)) {
    Fail("the remainder by one or two limbs differs from the division's", a.size(), 4);
  }
  if (!TwoLimbGcdHolds(a_kind, b_kind, state)) {
    Fail("the binary GCD of two limbs differs from Lehmer's", 4, 4);
  }
  if (!TopReductionHolds(a_kind, b_kind, factor_kind, state)) {
    Fail("the top reduction is not exact", 4, 4);
  }
  return 0;
}
