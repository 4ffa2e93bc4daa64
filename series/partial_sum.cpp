#include "series/partial_sum.h"

#include <algorithm>

#include <quilix/configuration.h>
#include "bigint/bits.h"
#include "engine/parallel.h"
#include "series/known_gcd.h"
#include "series/rising_progress.h"
#include "series/split_progress.h"
#include "series/sum_denominators.h"
#include "series/term_model.h"

namespace quilix::detail {
namespace {

// A copy of v in a block of its own, for another thread.
BigInt Own(const BigInt& v) {
  BigInt copy = v;
  copy.MakeUnique();
  return copy;
}

// The sum over j in [0, n) of prod_{k=1..j} (P(k) / Q(k)) / R(j), by binary splitting. For a
// range [l, r) of j, with P, Q the products of P(k), Q(k) over k in (l, r] and R that of R(j)
// over j in [l, r): t = (the range's sum, its products taken from l + 1) * Q * R, and the
// splitting keeps pr = P R and qr = Q R. The sum of [l, r) is that of [l, m) plus P_left /
// Q_left times that of [m, r), so t = t_left Q_right R_right + P_left R_left t_right
// = t_left qr_right + pr_left t_right, while pr and qr are the products of their halves': four
// products a join, where P, Q and R apart would take seven.
struct Split {
  BigInt pr;
  BigInt qr;
  BigInt t;
};

// Ranges shorter than this are split on one thread: their products are too short to be worth
// a thread of their own.
constexpr std::uint64_t kParallelTerms = 512;

// With `only_t` the products pr and qr of the whole range are left out. With spare threads the
// halves, and then the products that join them, go to threads of their own: the series' values
// are detached for the other thread, and the products only read their operands.
template <class Series>
Split SplitSum(const Series& s, std::uint64_t l, std::uint64_t r, SplitProgress& progress,
               bool only_t) {
  if (r - l == 1) {
    const BigInt q = s.Q(r);
    const BigInt rr = s.R(l);
    return {s.P(r) * rr, q * rr, q};
  }
  const std::uint64_t m = l + (r - l) / 2;
  Split left;
  Split right;
  const bool parallel = r - l >= kParallelTerms && SpareThreads() >= 2;
  if (parallel) {
    const Series mine = s.Detached();
    InParallel([&] { left = SplitSum(mine, l, m, progress, false); },
               [&] { right = SplitSum(s, m, r, progress, false); }, [&] { progress.Report(); });
  } else {
    left = SplitSum(s, l, m, progress, false);
    right = SplitSum(s, m, r, progress, false);
  }
  Split whole;
  BigInt first;
  BigInt second;
  const auto product = [&](std::size_t i) {
    switch (i) {
      case 0:
        first = left.t * right.qr;
        break;
      case 1:
        second = left.pr * right.t;
        break;
      case 2:
        whole.qr = left.qr * right.qr;
        break;
      default:
        whole.pr = left.pr * right.pr;
        break;
    }
  };
  if (parallel) {
    ForEachInParallel(only_t ? 2 : 4, product);
  } else {
    // Each operand goes once its last product is made, so that a long join holds little more
    // than its halves' results.
    product(0);
    left.t = BigInt();
    if (!only_t) {
      product(2);
      left.qr = BigInt();
    }
    right.qr = BigInt();
    product(1);
    right.t = BigInt();
    if (!only_t) {
      product(3);
    }
  }
  first += second;
  whole.t = std::move(first);
  progress.Joined(r - l);
  return whole;
}

// c_num / c_den times the sum of n terms, not reduced.
template <class Series>
FixedPoint ExactSum(const Series& s, std::uint64_t n, const BigInt& c_num, const BigInt& c_den,
                    std::uint64_t first_pass, std::uint64_t total) {
  if (n == 0) {
    return FixedPoint(0);
  }
  SplitProgress progress(n, first_pass, total);
  const Split whole = SplitSum(s, 0, n, progress, false);
  return FixedPoint(c_num * whole.t, c_den * whole.qr);
}

// c_num t / (c_den qr) in lowest terms, where `known` describes the denominator D = c_den qr.
// With `divide` D is made and divided by the GCD; otherwise the lowest denominator is made from
// its factors, which costs less where the GCD is most of D.
FixedPoint Reduced(BigInt t, BigInt qr, const BigInt& c_num, const BigInt& c_den,
                   const KnownDenominator& known, bool divide, Factored* factors) {
  BigInt top = c_num.IsOne() ? std::move(t) : c_num * t;
  if (top.IsZero()) {
    return FixedPoint(0);
  }
  BigInt product = divide ? c_den * qr : BigInt(1);
  qr = BigInt();
  const CommonFactorRemoved reduced =
      RemoveCommonFactor(std::move(top), known, divide ? &product : nullptr);
  Factored bottom = ReducedDenominator(known, reduced.in_gcd);
  FixedPoint sum(InMagnitudeWords(reduced.numerator),
                 InMagnitudeWords(divide ? reduced.companion : ValueOf(bottom)));
  if (factors != nullptr) {
    *factors = std::move(bottom);
  }
  return sum;
}

// The sum of n terms in lowest terms; known(m) describes the denominator of m terms' splitting.
// With `fewer` and n >= 2 also that of n - 1 terms: their split, with its products, joined with
// the last term's, t = t' q_n r_n + p' r' t_n and qr = q' r' q_n r_n, each a long part by a
// short one.
template <class Series, class Known>
FixedPoint LowestSum(const Series& s, std::uint64_t n, const BigInt& c_num, const BigInt& c_den,
                     std::uint64_t first_pass, std::uint64_t total, const Known& known, bool divide,
                     Factored* factors, FewerSum* fewer) {
  if (n == 0) {
    return FixedPoint(0);
  }
  if (fewer == nullptr || n < 2) {
    SplitProgress progress(n, first_pass, total);
    Split whole = SplitSum(s, 0, n, progress, !divide);
    return Reduced(std::move(whole.t), std::move(whole.qr), c_num, c_den, known(n), divide,
                   factors);
  }
  SplitProgress progress(n - 1, first_pass, total);
  Split before = SplitSum(s, 0, n - 1, progress, false);
  SplitProgress none(1, 0, 0);
  const Split last = SplitSum(s, n - 1, n, none, false);
  BigInt t = before.t * last.qr + before.pr * last.t;
  BigInt qr = divide ? before.qr * last.qr : BigInt(1);
  fewer->sum = Reduced(std::move(before.t), std::move(before.qr), c_num, c_den, known(n - 1),
                       divide, &fewer->factors);
  before = Split();
  return Reduced(std::move(t), std::move(qr), c_num, c_den, known(n), divide, factors);
}

// The arctangent's sum without its factor x: terms (-a^2 / b^2)^j / (2j + 1).
struct ArcTanSeries {
  BigInt minus_a2;
  BigInt b2;
  ArcTanSeries Detached() const { return {Own(minus_a2), Own(b2)}; }
  BigInt P(std::uint64_t) const { return minus_a2; }
  BigInt Q(std::uint64_t) const { return b2; }
  BigInt R(std::uint64_t j) const { return BigInt(2 * j + 1); }
};

// Terms prod_{k=1..j} (-a^2 / (b^2 (2k + first) (2k + first + 1))): the sine's without its
// factor x (first 0) and the cosine's (first -1).
struct TaylorSeries {
  BigInt minus_a2;
  BigInt b2;
  std::int64_t first;
  TaylorSeries Detached() const { return {Own(minus_a2), Own(b2), first}; }
  BigInt P(std::uint64_t) const { return minus_a2; }
  BigInt Q(std::uint64_t k) const {
    const auto low = static_cast<std::int64_t>(2 * k) + first;
    return b2 * low * (low + 1);
  }
  BigInt R(std::uint64_t) const { return BigInt(1); }
};

}  // namespace

namespace {

// The product of factor(i) over i in [lo, hi), by halves.
template <class Factor>
BigInt ProductOf(std::uint64_t lo, std::uint64_t hi, const Factor& factor) {
  if (hi - lo == 1) {
    return factor(lo);
  }
  const std::uint64_t mid = lo + (hi - lo) / 2;
  return ProductOf(lo, mid, factor) * ProductOf(mid, hi, factor);
}

}  // namespace

FixedPoint ZeroArgumentSum(bool sine, const FixedPoint& x, std::uint64_t passes) {
  if (passes == 0) {
    return FixedPoint(0);
  }
  const std::uint64_t top_words = sine ? 1 : std::max<std::uint64_t>(1, x.numerator.Size());
  // Sine: d^(N^2) times (2N - 1)! (2N - 3)! ... 1!, that is k to the power of the count of
  // odd m >= k with m < 2N. Arctangent: d^(N^2) times the odd numbers below 2N.
  const BigInt odd_part =
      sine ? ProductOf(1, 2 * passes,
                       [passes](std::uint64_t k) { return Power(BigInt(k), passes - k / 2); })
           : ProductOf(0, passes, [](std::uint64_t i) { return BigInt(2 * i + 1); });
  const BigInt denominator = Power(x.denominator, passes * passes) * odd_part;
  return FixedPoint(InWords(BigInt(0), top_words), InMagnitudeWords(denominator));
}

PartialSums::Entry* PartialSums::Find(std::uint64_t passes) {
  for (Entry& e : sums_) {
    if (e.passes == passes) {
      return &e;
    }
  }
  return nullptr;
}

const FixedPoint& PartialSums::Lowest(std::uint64_t passes) {
  if (const Entry* found = Find(passes)) {
    return found->sum;
  }
  Factored factors;
  if (passes >= 1 && passes + 1 == passes_ && Find(passes_) == nullptr) {
    FewerSum fewer;
    FixedPoint whole = lowest_(passes_, total_, &factors, &fewer);
    total_ = 0;
    sums_.push_back({passes_, std::move(whole), std::move(factors)});
    sums_.push_back({passes, std::move(fewer.sum), std::move(fewer.factors)});
    return sums_.back().sum;
  }
  FixedPoint sum = lowest_(passes, total_, &factors, nullptr);
  total_ = 0;
  sums_.push_back({passes, std::move(sum), std::move(factors)});
  return sums_.back().sum;
}

std::optional<Factored> PartialSums::TakeFactors(std::uint64_t passes) {
  Entry* found = Find(passes);
  if (found == nullptr) {
    return std::nullopt;
  }
  return std::move(found->factors);
}

BigInt InMagnitudeWords(const BigInt& v) {
  return InWords(v, MagnitudeWords(v));
}

FixedPoint InLowestTerms(const BigInt& n, const BigInt& d) {
  if (n.IsZero()) {
    return FixedPoint(0);
  }
  const BigInt g = BigInt::NodNok(n, d, nullptr);
  BigInt top = BigInt::DivExact(n, g);
  BigInt bottom = BigInt::DivExact(d, g);
  if (bottom.IsNegative()) {
    top = -top;
    bottom = -bottom;
  }
  return FixedPoint(InMagnitudeWords(top), InMagnitudeWords(bottom));
}

FixedPoint ExactTaylorSum(Taylor f, const BigInt& a, const BigInt& b, std::uint64_t passes,
                          std::uint64_t total) {
  const TaylorSeries series{-(a * a), b * b, f == Taylor::kSine ? 0 : -1};
  return f == Taylor::kSine ? ExactSum(series, passes, a, b, 1, total)
                            : ExactSum(series, passes + 1, BigInt(1), BigInt(1), 0, total);
}

FixedPoint ExactArcTanSum(const BigInt& a, const BigInt& b, std::uint64_t passes,
                          std::uint64_t total) {
  return ExactSum(ArcTanSeries{-(a * a), b * b}, passes, a, b, 1, total);
}

FixedPoint LowestTaylorSum(Taylor f, const BigInt& a, const BigInt& b, std::uint64_t passes,
                           std::uint64_t total, Factored* factors, FewerSum* fewer) {
  const TaylorSeries series{-(a * a), b * b, f == Taylor::kSine ? 0 : -1};
  // The cosine's sum starts with its constant term.
  const std::uint64_t terms = f == Taylor::kSine ? passes : passes + 1;
  const auto known = [&](std::uint64_t m) { return TaylorSumDenominator(f, a, b, m); };
  if (passes < 2) {
    fewer = nullptr;
  }
  // The sums' GCD is short next to the factorials: dividing by it costs less than making the
  // lowest denominator anew.
  return f == Taylor::kSine ? LowestSum(series, terms, a, b, 1, total, known, true, factors, fewer)
                            : LowestSum(series, terms, BigInt(1), BigInt(1), 0, total, known, true,
                                        factors, fewer);
}

FixedPoint LowestArcTanSum(const BigInt& a, const BigInt& b, std::uint64_t passes,
                           std::uint64_t total, Factored* factors, FewerSum* fewer) {
  const auto known = [&](std::uint64_t m) { return ArcTanSumDenominator(a, b, m); };
  // The odd numbers' product is mostly GCD, of which the lowest denominator keeps about their
  // least common multiple.
  return LowestSum(ArcTanSeries{-(a * a), b * b}, passes, a, b, 1, total, known, false, factors,
                   fewer);
}

}  // namespace quilix::detail
