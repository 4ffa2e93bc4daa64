// The exact partial sums of the four series on GMP, the straightforward best way: binary
// splitting on integers, one canonicalisation, both parts to decimal. The yardstick for the
// fast engine's direct route, whose result is this sum in lowest terms wherever its last pass
// reduces. Shares nothing with the library.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <string>

namespace bench {

// The sum over j in [0, n) of prod_{k=1..j} (p / q(k)) / r(j), as T / (Q R) by binary splitting:
// for a range [l, r) of j, P and Q are the products of p and q(k) over k in (l, r], R that of
// r(j) over j in [l, r), and T the range's sum times Q R.
struct Split {
  mpz_class p;
  mpz_class q;
  mpz_class r;
  mpz_class t;
};

template <class Q, class R>
Split SplitSum(const mpz_class& p, const Q& q, const R& r, std::uint64_t lo, std::uint64_t hi) {
  if (hi - lo == 1) {
    Split s{p, q(hi), r(lo), 0};
    s.t = s.q;
    return s;
  }
  const std::uint64_t mid = lo + (hi - lo) / 2;
  const Split a = SplitSum(p, q, r, lo, mid);
  const Split b = SplitSum(p, q, r, mid, hi);
  return {a.p * b.p, a.q * b.q, a.r * b.r, a.t * b.q * b.r + a.p * b.t * a.r};
}

// The first n terms of f's series at x, in lowest terms.
inline mpq_class SplitPartialSum(const std::string& f, const mpq_class& x, std::uint64_t n) {
  const mpz_class& a = x.get_num();
  const mpz_class& b = x.get_den();
  const mpz_class minus_a2 = -a * a;
  const mpz_class b2 = b * b;
  const auto one = [](std::uint64_t) -> mpz_class { return mpz_class(1); };
  mpq_class sum;
  if (f == "arctan") {
    if (n == 0) {
      return 0;
    }
    const Split s = SplitSum(
        minus_a2, [&b2](std::uint64_t) -> mpz_class { return b2; },
        [](std::uint64_t j) -> mpz_class { return mpz_class(2 * j + 1); }, 0, n);
    sum = mpq_class(a * s.t, b * s.q * s.r);
  } else if (f == "sin") {
    if (n == 0) {
      return 0;
    }
    const Split s = SplitSum(
        minus_a2,
        [&b2](std::uint64_t k) -> mpz_class {
          return b2 * mpz_class(2 * k) * mpz_class(2 * k + 1);
        },
        one, 0, n);
    sum = mpq_class(a * s.t, b * s.q);
  } else {
    const Split s = SplitSum(
        minus_a2,
        [&b2](std::uint64_t k) -> mpz_class {
          return b2 * mpz_class(2 * k - 1) * mpz_class(2 * k);
        },
        one, 0, n + 1);
    sum = mpq_class(s.t, s.q);
  }
  sum.canonicalize();
  return sum;
}

// Machin's 4 (4 arctan(1/5) - arctan(1/239)), both to n terms.
inline mpq_class SplitPi(std::uint64_t n) {
  const mpq_class a5 = SplitPartialSum("arctan", mpq_class(1, 5), n);
  const mpq_class a239 = SplitPartialSum("arctan", mpq_class(1, 239), n);
  return 4 * (4 * a5 - a239);
}

// The decimal texts quilix --json prints of a sum: the value to as many places as quilix would
// print it and both parts. Returns their characters in all.
inline std::size_t SplitSumTexts(const mpq_class& sum) {
  const std::size_t words = mpz_sizeinbase(sum.get_num_mpz_t(), 2) / 32 + 1 +
                            mpz_sizeinbase(sum.get_den_mpz_t(), 2) / 32 + 1;
  mpz_class q, r;
  mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), sum.get_num_mpz_t(), sum.get_den_mpz_t());
  mpz_class scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, 5 * words + 1);
  const mpz_class digits = abs(r) * scale / sum.get_den();
  const std::string text = q.get_str() + "." + digits.get_str();
  const std::string top = sum.get_num().get_str();
  const std::string bottom = sum.get_den().get_str();
  return text.size() + top.size() + bottom.size();
}

}  // namespace bench
