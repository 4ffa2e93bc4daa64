// Long series from their exact partial sums: the fast engine's result of N passes without
// walking them, where the argument below shows it is the result of walking them.
//
// Notation. W(v) = floor(bits(|v|) / 32) + 1 is the fewest words holding |v| with a clear top
// bit; "fewest" below means a stored count of W. The facts used, from the operations' size rules:
// (F1) A product a * b, b nonzero, has max(AbsSize(a), W(ab)) words. With |b| >= 1 and a in
//      fewest words that is W(ab); with |b| >= 2^32 and a in at most W(a) + 1 words it is W(ab)
//      as well, since then W(ab) >= W(a) + 1: the product forgets one extra word of its left
//      operand. Its right operand's count never matters.
// (F2) A sum or difference of values in m and m' words has max(m, m') words, one more exactly
//      when the result does not fit; then that is W of the result.
// (F3) Simplify acts when 4 * (stored numerator words) > threshold, and then divides both parts
//      by their GCD g: for g > 1 each part ends in fewest words, for g = 1 each keeps its count.
// (F4) Whatever form a fraction has, its denominator is at least that of its lowest terms.
//
// ArcTan(x, N), x = a/b in lowest terms with 0 < |x| < 1 (so b >= 2), x's parts stored in fewest
// words. Pass i adds or subtracts t_i = x^(2i+1)/(2i+1), whose magnitudes fall, so every partial
// sum S_i, i >= 1, lies between x and x - x^3/3: 2|x|/3 <= |S_i| <= |x|, and |t_i| <= |x|.
// 1. The power starts as x and is multiplied by x * x; by (F1) and (F3) every power, the square
//    and every quotient t_i = power / (2i+1) are in fewest words, whatever common factor they
//    carry, and by (F4) t_i's denominator is at least b^(2i+1).
// 2. The sum of pass i is built from p = Sn * Td, q = Tn * Sd, d = Sd * Td and n = p +- q. Let
//    k0 >= 1 be the first pass with b^(2 k0 + 1) >= 2^32. For i >= k0, if each part of S_i is
//    stored in at most one word more than its fewest, then by (F1) p and d have W(p) and W(d)
//    words and q has W(q). |n| / max(|p|, |q|) = |S_(i+1)| / max(|S_i|, |t_i|) >= 2/3 > 1/2, so n
//    has at most one bit less than the longer of p and q, hence at most one word less: n is
//    stored in at most W(n) + 1 words, and by (F2) and (F3) each part of S_(i+1) too, reduced or
//    not. The first k0 passes (at most 16) are walked and this is checked on what they leave;
//    from there it holds for every pass.
// 3. Pass i's Simplify sees at least count(p) >= W(p) words, and |p| = |S_i| Sd Td >=
//    (2/3) |a| b^(2i) by (F4) and Sd >= 1. So 4 W(floor(2 |a| b^(2i) / 3)) > threshold proves
//    that pass i reduces: S_(i+1) is in lowest terms.
// 4. With i = N - 2 >= k0: S_(N-1) is the exact partial sum in lowest terms, each part in at most
//    one word more than fewest. The last pass meets its parts only as left operands of products
//    by t_(N-1)'s denominator (>= b^(2N-1) >= 2^32, so (F1) forgets the extra word) and as the
//    right operand of Tn * Sd. So that pass gives the same from S_(N-1) in fewest words. The power
//    before it is x^(2N-1) in lowest terms, a^(2N-1) / b^(2N-1) in fewest words: when x is in
//    lowest terms every product of powers is (gcd(a, b) = 1), and otherwise the last product's
//    numerator is a multiple of a^(2N-1), so it reduces once 4 W(a^(2N-1)) > threshold.
// So the strategy computes S_(N-1) by binary splitting and one GCD, builds that power and the
// divisor 2N - 1 (one word, as the walk's sums of 2 leave it), and runs the last pass with the
// operators.
//
// Sin and Cos(x, N), x = a/b in lowest terms with 0 < |x| <= 1. Pass i adds t_i = s p / m!,
// m = 2i - 1 or 2i, with s = +-1/1 in one word per part and p = x^m. The terms fall in
// magnitude, so for the sine 5|x|/6 <= |S_i| <= |x| (i >= 1) with |t_i| <= |x|, and for the
// cosine 1/2 <= |S_i| <= 1 with |t_i| <= 1/2: the ratio in 2 is at least 1/2, which still costs
// n at most one bit. The power starts at 1/1 and takes x as right operand, and s p has s's
// one-word parts on the left, so by (F1) s p and t_i are in fewest words whatever x's counts;
// by (F4) t_i's denominator is at least b^m, or m! when x = +-1. Steps 2 to 4 then go as for the
// arctangent, with k0 the first pass whose next term's least denominator reaches 2^32 and the
// bound of 3 taken from that least denominator times 5|x|/6 or 1/2. The power x^m before the
// last pass: in lowest terms when x is, or when its own product reduces (4 W(a^m) > threshold);
// for an unreduced x = ca / cb with |a| = 1 it is c^e a^m / (c^e b^m), where each product adds
// one factor c and a product reduces exactly when its c^e does: e = m mod E, E the least
// exponent with c^E reducing. The factorial is m! in fewest words, as the walk's products by
// machine integers leave it.
//
// Every other case walks: a zero, negative-denominator or too large argument (|x| >= 1 for the
// arctangent, |x| > 1 for the others, where the terms first grow), an arctangent argument in
// more words than fewest (its power starts as x), too few passes, a threshold that the bound of
// 3 does not pass (large thresholds, where the sums stay unreduced for long), or an unreduced
// power whose form the rules above do not give.
#include <cstdint>
#include <utility>

#include <quilix/configuration.h>
#include <quilix/fixed_point.h>
#include "bigint/bits.h"
#include "engine/progress.h"
#include "rational/reduction.h"
#include "series/algorithms.h"

namespace quilix::detail::fast {
namespace {

// lo * (lo + 1) * ... * hi, by halves; 1 for an empty range.
BigInt ProductOfRange(std::uint64_t lo, std::uint64_t hi) {
  if (lo > hi) {
    return BigInt(1);
  }
  if (hi - lo < 8) {
    BigInt r(1);
    for (std::uint64_t i = lo; i <= hi; ++i) {
      r = r * static_cast<std::int64_t>(i);
    }
    return r;
  }
  const std::uint64_t mid = lo + (hi - lo) / 2;
  return ProductOfRange(lo, mid) * ProductOfRange(mid + 1, hi);
}

// No series in the window comes near this; past it the counts below could overflow.
constexpr std::uint32_t kMostDirectPasses = 1u << 28;

bool AtMostOneExtraWord(const BigInt& v) {
  return Abs(v).Size() <= MagnitudeWords(v) + 1;
}

bool InFewestWords(const BigInt& v) {
  return Abs(v).Size() == MagnitudeWords(v);
}

// v's value in its fewest words.
BigInt Fewest(const BigInt& v) {
  const BigInt m = Abs(v);
  const BigInt r = BigInt::FromWords(m.Words(), static_cast<std::uint32_t>(MagnitudeWords(v)));
  return v.IsNegative() ? -r : r;
}

// |x| against 1. Comparisons match their operands' sizes in place, so they get copies: the
// argument must keep its words, which the walk reads.
int CompareMagnitudeWithOne(const FixedPoint& x) {
  const BigInt top = Abs(x.numerator);
  const BigInt bottom = x.denominator;
  return top >= bottom ? (top <= bottom ? 0 : 1) : -1;
}

bool Reduces(const BigInt& bound) {
  return 4 * MagnitudeWords(bound) > ReductionThreshold();
}

BigInt Power(const BigInt& base, std::uint64_t e) {
  BigInt result(1);
  BigInt square = base;
  for (; e != 0; e >>= 1) {
    if ((e & 1u) != 0) {
      result = result * square;
    }
    if (e > 1) {
      square = square * square;
    }
  }
  return result;
}

// The sum over j in [0, n) of prod_{k=1..j} (P(k) / Q(k)) / R(j), by binary splitting. For a
// range [l, r) of j: pp and qq are the products of P(k) and Q(k) over k in (l, r], rr that of
// R(j) over j in [l, r), and t = (the range's sum, its products taken from l + 1) * qq * rr.
struct Split {
  BigInt pp;
  BigInt qq;
  BigInt rr;
  BigInt t;
};

// The leaves go from left to right, so the one of term j reports the passes up to it:
// j + first_pass of `passes`.
template <class Series>
Split SplitSum(const Series& s, std::uint64_t l, std::uint64_t r, std::uint64_t first_pass,
               std::uint64_t passes) {
  if (r - l == 1) {
    ReportProgress(l + first_pass, passes);
    return {s.P(r), s.Q(r), s.R(l), s.Q(r)};
  }
  const std::uint64_t m = l + (r - l) / 2;
  const Split left = SplitSum(s, l, m, first_pass, passes);
  const Split right = SplitSum(s, m, r, first_pass, passes);
  return {left.pp * right.pp, left.qq * right.qq, left.rr * right.rr,
          left.t * right.qq * right.rr + left.pp * right.t * left.rr};
}

// c * (the sum of n >= 1 terms) in lowest terms, each part in fewest words; its leaves report
// progress, the first as pass first_pass of `passes`.
template <class Series>
FixedPoint LowestSum(const Series& s, std::uint64_t n, const BigInt& c_num, const BigInt& c_den,
                     std::uint64_t first_pass, std::uint64_t passes) {
  const Split whole = SplitSum(s, 0, n, first_pass, passes);
  const BigInt num = c_num * whole.t;
  const BigInt den = c_den * whole.qq * whole.rr;
  const BigInt g = BigInt::NodNok(num, den, nullptr);
  return FixedPoint(Fewest(BigInt::DivExact(num, g)), Fewest(BigInt::DivExact(den, g)));
}

// x = a/b in lowest terms; b positive.
struct Lowest {
  BigInt a;
  BigInt b;
  bool was_lowest;
};

Lowest InLowestTerms(const FixedPoint& x) {
  const BigInt g = BigInt::NodNok(x.numerator, x.denominator, nullptr);
  if (g.IsOne()) {
    return {x.numerator, x.denominator, true};
  }
  return {BigInt::DivExact(x.numerator, g), BigInt::DivExact(x.denominator, g), false};
}

// The arctangent's sum without its factor x: terms (-a^2 / b^2)^j / (2j + 1).
struct ArcTanSeries {
  BigInt minus_a2;
  BigInt b2;
  BigInt P(std::uint64_t) const { return minus_a2; }
  BigInt Q(std::uint64_t) const { return b2; }
  BigInt R(std::uint64_t j) const { return BigInt(1) * static_cast<std::int64_t>(2 * j + 1); }
};

// Terms prod_{k=1..j} (-a^2 / (b^2 (2k + first) (2k + first + 1))): the sine's without its
// factor x (first 0) and the cosine's (first -1).
struct TaylorSeries {
  BigInt minus_a2;
  BigInt b2;
  std::int64_t first;
  BigInt P(std::uint64_t) const { return minus_a2; }
  BigInt Q(std::uint64_t k) const {
    const auto low = static_cast<std::int64_t>(2 * k) + first;
    return b2 * low * (low + 1);
  }
  BigInt R(std::uint64_t) const { return BigInt(1); }
};

// The least e >= 1 for which a numerator c^e reduces.
std::uint64_t FirstReducingPower(const BigInt& c) {
  std::uint64_t high = 1;
  while (!Reduces(Power(c, high))) {
    high *= 2;
  }
  std::uint64_t low = high / 2;  // does not reduce, or is 0
  while (high - low > 1) {
    const std::uint64_t mid = low + (high - low) / 2;
    (Reduces(Power(c, mid)) ? high : low) = mid;
  }
  return high;
}

}  // namespace

FixedPoint ArcTanDirect(const FixedPoint& x, std::uint32_t passes) {
  if (passes < 3 || passes > kMostDirectPasses || x.numerator.IsZero() ||
      x.denominator.IsNegative() || x.denominator.IsZero() || !InFewestWords(x.numerator) ||
      !InFewestWords(x.denominator) || CompareMagnitudeWithOne(x) >= 0) {
    return ArcTan(x, passes);
  }
  const Lowest v = InLowestTerms(x);
  const std::uint64_t n = passes;
  std::uint64_t k0 = 1;
  while (BitLength(Power(v.b, 2 * k0 + 1)) <= 32) {
    ++k0;
  }
  if (n < k0 + 2) {
    return ArcTan(x, passes);
  }
  BigInt remainder;
  if (!Reduces(BigInt::Div(Abs(v.a) * Power(v.b, 2 * n - 4) * 2, BigInt(3), remainder))) {
    return ArcTan(x, passes);
  }
  const BigInt top = Power(v.a, 2 * n - 1);
  if (!v.was_lowest && !Reduces(top)) {
    return ArcTan(x, passes);
  }
  FixedPoint walked(0);
  {
    const ProgressSpan prefix(0, n);
    walked = ArcTan(x, static_cast<std::uint32_t>(k0));
  }
  if (!AtMostOneExtraWord(walked.numerator) || !AtMostOneExtraWord(walked.denominator)) {
    return ArcTan(x, passes);
  }
  const FixedPoint sum = LowestSum(ArcTanSeries{-(v.a * v.a), v.b * v.b}, n - 1, v.a, v.b, 1, n);
  const FixedPoint power(Fewest(top), Fewest(Power(v.b, 2 * n - 1)));
  const FixedPoint t = power / FixedPoint(static_cast<std::int32_t>(2 * n - 1));
  FixedPoint result = ((n - 1) & 1u) == 0 ? sum + t : sum - t;
  ReportProgress(n, n);
  return result;
}

FixedPoint TaylorTermsDirect(FixedPoint sum, const FixedPoint& x, std::uint32_t passes,
                             std::int64_t offset, std::int64_t sign_shift) {
  const bool sine = offset == -1 && sign_shift == -1 && sum.numerator.IsZero();
  const bool cosine = offset == 0 && sign_shift == 0 && sum.numerator.IsOne();
  if (!(sine || cosine) || !sum.denominator.IsOne() || passes < 3 || passes > kMostDirectPasses ||
      x.numerator.IsZero() || x.denominator.IsNegative() || x.denominator.IsZero() ||
      CompareMagnitudeWithOne(x) > 0) {
    return TaylorTerms(std::move(sum), x, passes, offset, sign_shift);
  }
  const Lowest v = InLowestTerms(x);
  const std::uint64_t n = passes;
  const auto m_of = [offset](std::uint64_t pass) {
    return static_cast<std::uint64_t>(2 * static_cast<std::int64_t>(pass) + offset);
  };
  // The least denominator of the term with x^m.
  const auto least_denominator = [&v](std::uint64_t m) {
    return v.b.IsOne() ? ProductOfRange(1, m) : Power(v.b, m);
  };
  std::uint64_t k0 = 1;
  while (BitLength(least_denominator(m_of(k0 + 1))) <= 32) {
    ++k0;
  }
  if (n < k0 + 2) {
    return TaylorTerms(std::move(sum), x, passes, offset, sign_shift);
  }
  const std::uint64_t before_last = m_of(n - 1);
  BigInt remainder;
  const BigInt bound = sine ? BigInt::Div(Abs(v.a) *
                                              (v.b.IsOne() ? ProductOfRange(1, before_last)
                                                           : Power(v.b, before_last - 1)) *
                                              5,
                                          BigInt(6), remainder)
                            : BigInt::Div(least_denominator(before_last), BigInt(2), remainder);
  if (!Reduces(bound)) {
    return TaylorTerms(std::move(sum), x, passes, offset, sign_shift);
  }
  const std::uint64_t m = m_of(n);
  const BigInt top = Power(v.a, m);
  std::uint64_t shared = 0;
  if (!v.was_lowest && !Reduces(top)) {
    if (!Abs(v.a).IsOne()) {
      return TaylorTerms(std::move(sum), x, passes, offset, sign_shift);
    }
    const BigInt c = BigInt::DivExact(x.denominator, v.b);
    shared = m % FirstReducingPower(c);
  }
  FixedPoint walked(0);
  {
    const ProgressSpan prefix(0, n);
    walked = TaylorTerms(sum, x, static_cast<std::uint32_t>(k0), offset, sign_shift);
  }
  if (!AtMostOneExtraWord(walked.numerator) || !AtMostOneExtraWord(walked.denominator)) {
    return TaylorTerms(std::move(sum), x, passes, offset, sign_shift);
  }
  const TaylorSeries series{-(v.a * v.a), v.b * v.b, sine ? 0 : -1};
  const FixedPoint partial = sine ? LowestSum(series, n - 1, v.a, v.b, 1, n)
                                  : LowestSum(series, n, BigInt(1), BigInt(1), 0, n);
  const BigInt common = Power(BigInt::DivExact(x.denominator, v.b), shared);
  const FixedPoint power(Fewest(common * top), Fewest(common * Power(v.b, m)));
  const FixedPoint sign(((n + static_cast<std::uint64_t>(sign_shift + 2)) & 1u) == 0 ? 1 : -1);
  const FixedPoint t = (sign * power) / FixedPoint(Fewest(ProductOfRange(1, m)));
  FixedPoint result = partial + t;
  ReportProgress(n, n);
  return result;
}

}  // namespace quilix::detail::fast
