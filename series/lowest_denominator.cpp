/*
 * Tracks, term by term, how often each prime divides the lowest-terms denominator of a partial
 * sum, and turns those exponents into a log2 bound. ArcTan and TaylorSums share one scheme: the
 * constructor sets apart the primes of b up to 2 * passes + 1, Advance updates residues of the
 * scaled sum, and the change in each exponent goes into an ExponentLog2. When a residue vanishes
 * and too few digits were kept to tell the exponent, the prime is counted in unknown_, and Log2
 * returns nothing until that count is zero again.
 */
#include "series/lowest_denominator.h"

#include <cmath>
#include <limits>
#include <memory>

#include "series/small_primes.h"
#include "series/term_model.h"

namespace quilix::detail {
namespace {

constexpr long double kEpsilon = std::numeric_limits<long double>::epsilon();

std::uint64_t MulMod(std::uint64_t a, std::uint64_t b, std::uint64_t m) {
  return a * b % m;  // moduli stay below 2^32
}

std::uint64_t PowMod(std::uint64_t b, std::uint64_t e, std::uint64_t m) {
  std::uint64_t r = 1 % m;
  for (b %= m; e != 0; e >>= 1) {
    if ((e & 1u) != 0) {
      r = MulMod(r, b, m);
    }
    b = MulMod(b, b, m);
  }
  return r;
}

// The inverse of a unit u modulo m.
std::uint64_t InvMod(std::uint64_t u, std::uint64_t m) {
  // Extended Euclid keeps s0 * u = r0 modulo m, so when r1 reaches 0 and r0 is the gcd 1, s0 is
  // the inverse, possibly negative. For u = 3, m = 7 it ends with s0 = -2, returned as 5. The
  // caller must pass u coprime to m.
  std::int64_t r0 = static_cast<std::int64_t>(m), r1 = static_cast<std::int64_t>(u % m);
  std::int64_t s0 = 0, s1 = 1;
  while (r1 != 0) {
    const std::int64_t q = r0 / r1;
    std::int64_t t = r0 - q * r1;
    r0 = r1;
    r1 = t;
    t = s0 - q * s1;
    s0 = s1;
    s1 = t;
  }
  const auto mm = static_cast<std::int64_t>(m);
  return static_cast<std::uint64_t>(((s0 % mm) + mm) % mm);
}

// v mod m in [0, m).
std::uint64_t ModOf(const BigInt& v, std::uint64_t m) {
  BigInt r = v % BigInt(m);
  if (r.IsNegative()) {
    r += BigInt(m);
  }
  const std::uint64_t high = r.Size() > 1 ? r.Words()[1] : 0;
  return r.Words()[0] | high << 32;
}

std::uint64_t ValuationOf(std::uint64_t x, std::uint64_t p, std::uint64_t cap) {
  std::uint64_t v = 0;
  // Zero is divisible by every p, so cap is what ends the loop for x = 0 and is then the result.
  for (; x % p == 0 && v < cap; x /= p) {
    ++v;
  }
  return v;
}

// The largest power of p below 2^31, and its exponent.
std::uint64_t WordPower(std::uint64_t p, std::uint64_t& exponent) {
  std::uint64_t pm = 1;
  exponent = 0;
  // Testing against 2^31 / p before multiplying holds pm within 2^31: for p = 3 it stops at 3^19 =
  // 1162261467 with exponent 19.
  while (pm <= (std::uint64_t{1} << 31) / p) {
    pm *= p;
    ++exponent;
  }
  return pm;
}

// Smallest prime factors up to n.
std::vector<std::uint32_t> SmallestFactors(std::uint64_t n) {
  std::vector<std::uint32_t> spf(n + 1, 0);
  for (std::uint64_t i = 2; i <= n; ++i) {
    if (spf[i] == 0) {
      for (std::uint64_t j = i; j <= n; j += i) {
        // The first prime to reach j is its smallest, so later ones leave it alone: 15 keeps 3. An
        // entry equal to its own index marks a prime.
        if (spf[j] == 0) {
          spf[j] = static_cast<std::uint32_t>(i);
        }
      }
    }
  }
  return spf;
}

// A sum of e_p log2 p that moves by whole multiples of log2 p, with a bound on its error: the
// compensated sum's own, and each logarithm's times how often it entered.
class ExponentLog2 {
 public:
  void Add(std::uint64_t p, std::int64_t times) {
    if (times == 0) {
      return;
    }
    // Powers of two are counted as an integer, which keeps their logarithm exact and out of the
    // rounded sum.
    if (p == 2) {
      twos_ += times;
      return;
    }
    const long double l = std::log2(static_cast<long double>(p));
    const long double v = static_cast<long double>(times) * l;
    const long double y = v - carry_;
    const long double t = sum_ + y;
    carry_ = (t - sum_) - y;
    sum_ = t;
    error_ += std::fabs(v) * 32 * kEpsilon;
  }
  // Exact when only twos entered: the integer is a power of two.
  Log2Bound Total() const {
    const Log2Bound twos = Log2Bound::Of(std::uint64_t{2}).Times(static_cast<std::uint64_t>(twos_));
    if (sum_ == 0 && error_ == 0) {
      return twos;
    }
    const long double slack = error_ + 4 * kEpsilon * std::fabs(sum_);
    return twos + Log2Bound::Between(sum_ - slack, sum_ + slack);
  }

 private:
  std::int64_t twos_ = 0;
  long double sum_ = 0;
  long double carry_ = 0;
  long double error_ = 0;
};

class ArcTan final : public LowestDenominators {
 public:
  ArcTan(const BigInt& a, const BigInt& b, std::uint64_t passes)
      : a_(a), b_(b), limit_(2 * passes + 1), spf_(SmallestFactors(limit_)) {
    state_.resize(limit_ + 1);
    BigInt rest = b;
    // Divides every prime up to limit_ out of rest. What stays has only primes above each q of the
    // passes, so Log2 can charge it whole to the last term.
    for (std::uint64_t p = 2; p <= limit_; ++p) {
      if (spf_[p] != p || !Divides(p, rest)) {
        continue;
      }
      BPrime bp;
      bp.p = p;
      while (Divides(p, rest)) {
        rest = BigInt::DivExact(rest, BigInt(p));
        ++bp.v;
      }
      bp.pm = WordPower(p, bp.m);
      const std::uint64_t cofactor = ModOf(BigInt::DivExact(b, Power(BigInt(p), bp.v)), bp.pm);
      bp.b_inverse = InvMod(cofactor, bp.pm);
      bp.a_mod = ModOf(a, bp.pm);
      bp.a_power = bp.a_mod;
      bp.b_power = bp.b_inverse;
      b_primes_.push_back(bp);
      // AdvancePrime would otherwise also meet p when it divides q and count its exponent twice.
      state_[p].skip = true;
    }
    log2_rest_ = rest.IsOne() ? Log2Bound() : Log2Bound::Of(rest);
  }

  void Advance() override {
    const std::uint64_t q = 2 * terms_ + 1;
    const bool negative = (terms_ & 1u) != 0;
    for (BPrime& bp : b_primes_) {
      AdvanceBPrime(bp, q, negative);
    }
    for (std::uint64_t n = q; n > 1;) {
      const std::uint64_t p = spf_[n];
      std::uint64_t v = 0;
      for (; n % p == 0; n /= p) {
        ++v;
      }
      AdvancePrime(p, v, q, negative);
    }
    ++terms_;
  }

  std::optional<Log2Bound> Log2() const override {
    if (unknown_ != 0) {
      return std::nullopt;
    }
    return terms_ == 0 ? Log2Bound() : total_.Total() + log2_rest_.Times(2 * terms_ - 1);
  }

 private:
  struct Prime {
    bool skip = false;        // a prime of b, or (once known) of a
    bool checked = false;     // whether a and b have been read modulo the power below
    std::uint8_t k = 0;       // the largest v_p(q) so far
    std::uint8_t e = 0;       // its exponent in the lowest denominator
    std::uint32_t x = 0;      // V p^k mod p^k
    std::uint32_t a_mod = 0;  // a and b modulo the largest power of p up to 2N + 1
    std::uint32_t b_mod = 0;
  };
  struct BPrime {
    std::uint64_t p = 0;
    std::uint64_t v = 0;   // v_p(b)
    std::uint64_t m = 0;   // digits kept
    std::uint64_t pm = 0;  // p^m
    std::uint64_t b_inverse = 0;
    std::uint64_t a_mod = 0;
    std::uint64_t a_power = 0;  // a^q mod p^m
    std::uint64_t b_power = 0;  // (b / p^v)^-q mod p^m
    std::uint64_t w = 0;        // the largest weight so far
    std::uint64_t x = 0;        // V p^w mod p^m
    std::uint64_t e = 0;
    bool known = true;
  };

  void AdvancePrime(std::uint64_t p, std::uint64_t v, std::uint64_t q, bool negative) {
    Prime& s = state_[p];
    if (s.skip) {
      return;
    }
    if (!s.checked) {
      s.checked = true;
      std::uint64_t top = p;
      while (top <= limit_ / p) {
        top *= p;
      }
      s.a_mod = static_cast<std::uint32_t>(ModOf(a_, top));
      s.b_mod = static_cast<std::uint32_t>(ModOf(b_, top));
      if (s.a_mod % p == 0) {
        s.skip = true;
        return;
      }
    }
    std::uint64_t pv = 1;
    for (std::uint64_t i = 0; i < v; ++i) {
      pv *= p;
    }
    // The term's unit modulo p^v: +-a^q b^-q (q / p^v)^-1.
    std::uint64_t unit =
        MulMod(PowMod(s.a_mod % pv, q, pv), PowMod(InvMod(s.b_mod % pv, pv), q, pv), pv);
    unit = MulMod(unit, InvMod((q / pv) % pv, pv), pv);
    if (negative) {
      unit = (pv - unit) % pv;
    }
    std::uint64_t x = s.x;
    std::uint64_t k = s.k;
    if (v > k) {
      // A new largest exponent rescales V p^k to V p^v before the unit is added. With a = b = 1
      // and p = 3, q = 3 leaves x = 2 modulo 3; at q = 9, x becomes 2 * 3 + 1 = 7 modulo 9, and
      // the exponent is 2, as in 263/315.
      for (std::uint64_t i = k; i < v; ++i) {
        x *= p;
      }
      x = (x + unit) % pv;
      k = v;
    } else {
      std::uint64_t pk = 1;
      std::uint64_t shift = 1;
      for (std::uint64_t i = 0; i < k; ++i) {
        pk *= p;
      }
      // A term with a smaller power of p enters times p^(k - v), which makes its unit modulo p^v
      // enough for a result modulo p^k.
      for (std::uint64_t i = v; i < k; ++i) {
        shift *= p;
      }
      x = (x + shift * unit) % pk;
    }
    const std::uint64_t e = x == 0 ? 0 : k - ValuationOf(x, p, k);
    total_.Add(p, static_cast<std::int64_t>(e) - s.e);
    s.x = static_cast<std::uint32_t>(x);
    s.k = static_cast<std::uint8_t>(k);
    s.e = static_cast<std::uint8_t>(e);
  }

  void AdvanceBPrime(BPrime& bp, std::uint64_t q, bool negative) {
    const std::uint64_t vq = ValuationOf(q, bp.p, 64);
    std::uint64_t qp = q;
    for (std::uint64_t i = 0; i < vq; ++i) {
      qp /= bp.p;
    }
    std::uint64_t unit =
        MulMod(MulMod(bp.a_power, bp.b_power, bp.pm), InvMod(qp % bp.pm, bp.pm), bp.pm);
    if (negative) {
      unit = (bp.pm - unit) % bp.pm;
    }
    const std::uint64_t w = q * bp.v + vq;
    if (terms_ == 0 || w > bp.w) {
      // The first term replaces x, and a gap of m digits or more does the same, since the old sum
      // times p^shift is 0 modulo p^m.
      const std::uint64_t shift = terms_ == 0 ? bp.m : w - bp.w;
      bp.x =
          shift >= bp.m ? unit : (MulMod(bp.x, PowMod(bp.p, shift, bp.pm), bp.pm) + unit) % bp.pm;
      bp.w = w;
    } else if (bp.w - w < bp.m) {
      // The weight can fall: with v_p(b) = 1 and p = 3, q = 27 weighs 30 but q = 29 only 29, so
      // that unit enters times 3. A gap of m or more adds nothing modulo p^m.
      bp.x = (bp.x + MulMod(unit, PowMod(bp.p, bp.w - w, bp.pm), bp.pm)) % bp.pm;
    }
    const std::uint64_t old = bp.known ? bp.e : 0;
    bp.e = 0;
    if (bp.x != 0) {
      const std::uint64_t vx = ValuationOf(bp.x, bp.p, bp.m);
      bp.e = vx < bp.w ? bp.w - vx : 0;
    }
    // With x zero the valuation of V p^w is at least m; if w is below m, V has no p in its
    // denominator and e = 0 is certain, otherwise the digits kept cannot tell.
    const bool known = bp.x != 0 || bp.w < bp.m;
    // Adds 1 when the prime becomes unknown and takes 1 off when it is known again. An unknown
    // prime stands at 0 in total_, hence old is 0 for it.
    unknown_ += (known ? 0 : 1) - (bp.known ? 0 : 1);
    bp.known = known;
    total_.Add(bp.p, static_cast<std::int64_t>(known ? bp.e : 0) - static_cast<std::int64_t>(old));
    // The running powers for the next term, q + 2.
    const std::uint64_t a2 = MulMod(bp.a_mod, bp.a_mod, bp.pm);
    bp.a_power = MulMod(bp.a_power, a2, bp.pm);
    bp.b_power = MulMod(bp.b_power, MulMod(bp.b_inverse, bp.b_inverse, bp.pm), bp.pm);
  }

  BigInt a_;
  BigInt b_;
  // Must be declared before spf_, whose initializer reads it, as members are initialized in
  // declaration order.
  std::uint64_t limit_;
  std::vector<std::uint32_t> spf_;
  std::vector<Prime> state_;
  std::vector<BPrime> b_primes_;
  Log2Bound log2_rest_;
  ExponentLog2 total_;
  std::uint64_t terms_ = 0;
  int unknown_ = 0;
};

class TaylorSums final : public LowestDenominators {
 public:
  // kSine starts at degree -1, so its first Advance takes a / b with a plus sign. kCosine starts
  // at 0 with the constant 1 already in the sum, so its first Advance subtracts a^2 / (b^2 2!).
  TaylorSums(Taylor f, const BigInt& a, const BigInt& b, std::uint64_t passes)
      : m_(f == Taylor::kSine ? -1 : 0),
        next_negative_(f == Taylor::kCosine),
        log2_b_(Log2Bound::Of(b)) {
    const std::uint64_t most = 2 * passes + 1;
    const std::vector<std::uint32_t> spf = SmallestFactors(most);
    for (std::uint64_t p = 2; p <= most; ++p) {
      if (spf[p] != p) {
        continue;
      }
      if (Divides(p, b)) {
        b_primes_.push_back(p);
        continue;
      }
      Prime s;
      s.p = p;
      s.pm = WordPower(p, s.digits);
      s.a_mod = ModOf(a, s.pm);
      // A prime of a is dropped: a^m holds it at least m times and m! fewer than m times, so it
      // stays out of the denominator.
      if (s.a_mod % p == 0) {
        continue;
      }
      const std::uint64_t b_mod = ModOf(b, s.pm);
      s.b_squared = MulMod(b_mod, b_mod, s.pm);
      s.a_squared = MulMod(s.a_mod, s.a_mod, s.pm);
      primes_.push_back(s);
    }
  }

  void Advance() override {
    const std::int64_t previous = m_;
    m_ += 2;
    const auto m = static_cast<std::uint64_t>(m_);
    const bool negative = next_negative_;
    next_negative_ = !next_negative_;
    for (Prime& s : primes_) {
      // primes_ is in rising order, and a prime above m does not divide m! yet, so the rest can
      // wait.
      if (s.p > m) {
        break;
      }
      if (static_cast<std::int64_t>(s.p) > previous) {
        // Every earlier term enters P times a multiple of m! / m'! with v_p(m'!) = 0.
        s.x = 0;
        s.e = 0;
        s.a_power = PowMod(s.a_mod, m, s.pm);
      } else {
        s.a_power = MulMod(s.a_power, s.a_squared, s.pm);
      }
      // m >= p >= 2, so both new factors are nonzero.
      s.factorial_exponent += ValuationOf(m - 1, s.p, 64) + ValuationOf(m, s.p, 64);
      const std::uint64_t grow = MulMod(s.b_squared, MulMod((m - 1) % s.pm, m % s.pm, s.pm), s.pm);
      const std::uint64_t term = negative ? (s.pm - s.a_power) % s.pm : s.a_power;
      s.x = (MulMod(s.x, grow, s.pm) + term) % s.pm;
      // P is exact modulo p^min(digits, v_p(m!)).
      const std::uint64_t known = std::min(s.digits, s.factorial_exponent);
      const std::uint64_t vx = s.x == 0 ? known : std::min(known, ValuationOf(s.x, s.p, known));
      std::uint64_t e = 0;
      bool sure = true;
      // Below the known digits the valuation is exact. If all known digits are zero and they cover
      // v_p(m!), p cancels completely and e stays 0; if they do not cover it, the exponent is
      // undecided.
      if (vx < known) {
        e = s.factorial_exponent - vx;
      } else if (s.factorial_exponent > s.digits) {
        sure = false;
      }
      unknown_ += (sure ? 0 : 1) - (s.sure ? 0 : 1);
      total_.Add(s.p, static_cast<std::int64_t>(sure ? e : 0) -
                          static_cast<std::int64_t>(s.sure ? s.e : 0));
      s.e = e;
      s.sure = sure;
    }
  }

  std::optional<Log2Bound> Log2() const override {
    if (unknown_ != 0) {
      return std::nullopt;
    }
    if (m_ <= 0) {
      return Log2Bound();
    }
    // The primes of b: the last term's b^m and their share of m!.
    const auto m = static_cast<std::uint64_t>(m_);
    ExponentLog2 b_part;
    for (const std::uint64_t p : b_primes_) {
      std::uint64_t v = 0;
      // Legendre's sum of m / p^i gives v_p(m!): m = 10, p = 3 gives 3 + 1 = 4. The test at the
      // end leaves before q * p could overflow.
      for (std::uint64_t q = p; q <= m; q *= p) {
        v += m / q;
        if (q > m / p) {
          break;
        }
      }
      b_part.Add(p, static_cast<std::int64_t>(v));
    }
    return total_.Total() + b_part.Total() + log2_b_.Times(m);
  }

 private:
  struct Prime {
    std::uint64_t p = 0;
    std::uint64_t pm = 0;  // p^digits, below 2^31
    std::uint64_t digits = 0;
    std::uint64_t a_mod = 0;
    std::uint64_t a_squared = 0;
    std::uint64_t b_squared = 0;
    std::uint64_t a_power = 0;  // a^m mod p^digits
    std::uint64_t x = 0;        // P mod p^digits
    std::uint64_t factorial_exponent = 0;
    std::uint64_t e = 0;
    bool sure = true;
  };

  std::int64_t m_;
  bool next_negative_;
  Log2Bound log2_b_;
  std::vector<Prime> primes_;
  std::vector<std::uint64_t> b_primes_;
  ExponentLog2 total_;
  int unknown_ = 0;
};

}  // namespace

std::unique_ptr<LowestDenominators> ArcTanDenominators(const BigInt& a, const BigInt& b,
                                                       std::uint64_t passes) {
  return std::make_unique<ArcTan>(a, b, passes);
}

std::unique_ptr<LowestDenominators> TaylorDenominators(Taylor f, const BigInt& a, const BigInt& b,
                                                       std::uint64_t passes) {
  return std::make_unique<TaylorSums>(f, a, b, passes);
}

}  // namespace quilix::detail
