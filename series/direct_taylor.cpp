// The sine and the cosine by the direct route (series/direct.h). A pass of f's series at x adds
// t = (s * p) / m!, with the sign s = (-1)^k held as +-1/1 in one word per part, the power
// p = x^m in the form series/term_model.h gives it (built from 1/1 by products with x on the
// right), and the factorial m! in its fewest words, as its products by machine integers leave
// it. The term itself then comes from the operators.
#include <quilix/configuration.h>
#include "engine/progress.h"
#include "series/algorithms.h"
#include "series/direct.h"
#include "series/partial_sum.h"
#include "series/rising_progress.h"
#include "series/small_primes.h"
#include "series/taylor_walk.h"
#include "series/term_model.h"
#include "series/term_sizes.h"

namespace quilix::detail::fast {
namespace {

// lo * (lo + 1) * ... * hi by halves; 1 for an empty range.
BigInt ProductOfRange(std::int64_t lo, std::int64_t hi) {
  if (lo > hi) {
    return BigInt(1);
  }
  if (hi - lo < 16) {
    BigInt r(lo);
    for (std::int64_t i = lo + 1; i <= hi; ++i) {
      r = r * i;
    }
    return r;
  }
  const std::int64_t mid = lo + (hi - lo) / 2;
  return ProductOfRange(lo, mid) * ProductOfRange(mid + 1, hi);
}

// m! in its fewest words, as the walk's products by each factor in turn leave it.
BigInt FactorialOf(std::int64_t m) {
  return InMagnitudeWords(ProductOfRange(2, m));
}

// The size walk follows every prime up to 2N at every pass; past this it costs more than the
// direct route saves.
constexpr std::uint64_t kMostSizedTaylorPasses = 30000;

class TaylorCourse {
 public:
  TaylorCourse(Taylor f, const FixedPoint& x, std::uint32_t passes)
      : f_(f),
        x_(x),
        split_(x),
        powers_(split_, PowerForm{}, 1, 1),
        passes_(passes),
        sums_(
            [this](std::uint64_t n, std::uint64_t total, Factored* factors, FewerSum* fewer) {
              return LowestTaylorSum(f_, split_.a, split_.b, n, total, factors, fewer);
            },
            passes) {}

  // The term of pass r has the value +-a^m / (b^m m!). For a prime p dividing b, its p-adic
  // valuation -m v_p(b) - v_p(m!) falls with every pass; for b = 1 and a prime p of (m - 1) m
  // that does not divide a, -v_p(m!) at the term of degree m is below that of every term of
  // lower degree. Either way the term of pass N - 1 alone has the lowest valuation of the sum's
  // terms (the cosine's constant 1 has valuation 0), and it is negative, so p divides the
  // denominator of V(N - 1) in lowest terms; it divides every denominator of the term of pass
  // N too, whose degree is larger, and which the GCD with a^m cannot touch.
  bool SharesPrime(std::uint64_t pass) const {
    if (pass < 2) {
      return false;
    }
    if (!split_.b.IsOne()) {
      return true;
    }
    const std::int64_t m = Degree(pass - 1);
    if (m < 2) {
      return false;
    }
    for (const std::uint64_t n : {m - 1, m}) {
      for (const std::uint64_t p : PrimeFactors(n)) {
        if (!Divides(p, split_.a)) {
          return true;
        }
      }
    }
    return false;
  }

  bool Adds(std::uint64_t) const { return true; }

  FixedPoint Term(std::uint64_t pass) {
    const std::int64_t m = Degree(pass);
    const FixedPoint power = powers_.Value(powers_.After(static_cast<std::uint64_t>(m)));
    return (Sign(pass) * power) / FixedPoint(FactorialOf(m));
  }

  BigInt TermDenominators(std::uint64_t from, std::uint64_t to) const {
    return sizes_->Denominators(from, to);
  }

  FixedPoint Lowest(std::uint64_t passes) { return sums_.Lowest(passes); }

  FixedPoint WalkFrom(std::uint64_t done, const FixedPoint& sum) {
    const std::int64_t m = Degree(done);
    TaylorWalkState state{.sum = sum,
                          .factorial = FactorialOf(m),
                          .factorial_of = m < 1 ? 1 : m,
                          .power = powers_.Value(powers_.After(static_cast<std::uint64_t>(m))),
                          .power_of = m,
                          .sign = Sign(done),
                          .sign_of = static_cast<std::int64_t>(done) + SignShift(f_)};
    WalkTaylor(f_, state, x_, static_cast<std::uint32_t>(done), passes_);
    return state.sum;
  }

  // A zero argument's terms have no logarithm; the cosine's sum stays 1 all the same.
  std::optional<SizedWalk> WalkSizes() {
    if (passes_ > kMostSizedTaylorPasses || split_.a.IsZero()) {
      return std::nullopt;
    }
    prefix_passes_ = std::min<std::uint32_t>(passes_, kWalkedPrefix);
    TaylorWalkState state{.sum = FixedPoint(f_ == Taylor::kSine ? 0 : 1)};
    {
      const ProgressSpan prefix(0, passes_);
      WalkTaylor(f_, state, x_, 0, prefix_passes_);
    }
    prefix_ = state.sum;
    sized_powers_.emplace(split_, PowerForm{}, 1, 1);
    sizes_.emplace(f_, split_, *sized_powers_, passes_);
    sizes_->Anchor(sums_.Lowest(passes_));
    return detail::WalkSizes(*sizes_, prefix_, prefix_passes_, passes_, ReductionThreshold());
  }

  FixedPoint Prefix() const { return prefix_; }
  std::uint64_t PrefixPasses() const { return prefix_passes_; }

  FixedPoint Walk() { return f_ == Taylor::kSine ? Sin(x_, passes_) : Cos(x_, passes_); }

 private:
  std::int64_t Degree(std::uint64_t pass) const {
    return 2 * static_cast<std::int64_t>(pass) + Offset(f_);
  }
  FixedPoint Sign(std::uint64_t pass) const {
    const std::int64_t k = static_cast<std::int64_t>(pass) + SignShift(f_);
    return FixedPoint(k <= 0 || (k & 1) == 0 ? 1 : -1);
  }

  Taylor f_;
  const FixedPoint& x_;
  SplitArgument split_;
  PowerSequence powers_;
  std::uint32_t passes_;
  PartialSums sums_;
  FixedPoint prefix_ = FixedPoint(0);
  std::uint32_t prefix_passes_ = 0;
  std::optional<PowerSequence> sized_powers_;
  std::optional<TaylorTermSizes> sizes_;
};

// A negative denominator's sizes follow no closed form.
FixedPoint TaylorDirect(Taylor f, const FixedPoint& x, std::uint32_t passes) {
  if (passes < 2 || passes > kMostDirectPasses || x.denominator.IsZero() ||
      x.denominator.IsNegative()) {
    RecordRoute({Route::kWalked, 0});
    return f == Taylor::kSine ? Sin(x, passes) : Cos(x, passes);
  }
  if (f == Taylor::kSine && x.numerator.IsZero()) {
    RecordRoute({Route::kZeroArgument, passes});
    FixedPoint result = ZeroArgumentSum(true, x, passes);
    SeriesProgress(passes, passes);
    return result;
  }
  const RisingProgress rising;
  TaylorCourse course(f, x, passes);
  FixedPoint result = TakeDirectRoute(course, passes);
  SeriesProgress(passes, passes);
  return result;
}

}  // namespace

FixedPoint SinDirect(const FixedPoint& x, std::uint32_t passes) {
  return TaylorDirect(Taylor::kSine, x, passes);
}

FixedPoint CosDirect(const FixedPoint& x, std::uint32_t passes) {
  return TaylorDirect(Taylor::kCosine, x, passes);
}

}  // namespace quilix::detail::fast
