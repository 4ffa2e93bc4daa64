// The arctangent by the direct route (series/direct.h). Pass r (from 1) of the Gregory series
// adds (r odd) or subtracts t = p / k: the power p = x^(2r - 1) in the form series/term_model.h
// gives it (x itself times r - 1 squares x * x, the square with the operators' form), and the
// odd divisor k = (2r - 1)/1 in one word per part, as adding 2/1 leaves it.
#include <quilix/configuration.h>
#include "engine/progress.h"
#include "rational/factored.h"
#include "series/algorithms.h"
#include "series/arctan_steps.h"
#include "series/direct.h"
#include "series/partial_sum.h"
#include "series/rising_progress.h"
#include "series/small_primes.h"
#include "series/term_model.h"
#include "series/term_sizes.h"

namespace quilix::detail::fast {
namespace {

// The square's own common factor: c^2 when its Simplify left it unreduced, else none.
std::uint64_t SquareFactor(const FixedPoint& x, const FixedPoint& square) {
  return square.denominator == x.denominator * x.denominator ? 2 : 0;
}

// The size walk keeps bounds on every pass's term and sum and a sieve to 2N, some 130 bytes a
// pass: past this they would outweigh the answer. So many passes give sums past the thresholds
// up to 99999 in lowest terms alone, where the restart needs no size walk.
constexpr std::uint64_t kMostSizedArcTanPasses = std::uint64_t{1} << 19;

class ArcTanCourse {
 public:
  ArcTanCourse(const FixedPoint& x, std::uint32_t passes)
      : x_(x),
        square_(x * x),
        split_(x),
        powers_(split_, PowerForm{1, 1, x.numerator.Size(), x.denominator.Size()},
                SquareFactor(x, square_), 2),
        passes_(passes),
        sums_(
            [this](std::uint64_t n, std::uint64_t total, Factored* factors, FewerSum* fewer) {
              return LowestArcTanSum(split_.a, split_.b, n, total, factors, fewer);
            },
            passes) {}

  // The term of pass s has the value +-a^(2s - 1) / (b^(2s - 1) (2s - 1)). For a prime p of b
  // with v = v_p(b), its valuation is -((2s - 1) v + v_p(2s - 1)). The term of pass N - 1 has
  // the lowest of the first N - 1 when (2N - 3) v + v_p(2N - 3) exceeds every earlier
  // (2s - 1) v + v_p(2s - 1); for passes s with 2 (N - 1 - s) v > 64 > log2(2N) it does, so only
  // the nearer ones need looking at, and none at all when p > 2N. Then p divides the
  // denominator of V(N - 1) in lowest terms and that of every form of the term of pass N,
  // which holds b^(2N - 1). For b = 1 no such prime is known.
  bool SharesPrime(std::uint64_t pass) const {
    if (pass < 2 || split_.b.IsOne()) {
      return false;
    }
    const std::optional<std::uint64_t> p = LeastPrimeFactorBelow(split_.b, 2 * pass);
    if (!p) {
      return true;
    }
    std::uint64_t v = 0;
    for (BigInt rest = split_.b; Divides(*p, rest); rest = BigInt::DivExact(rest, BigInt(*p))) {
      ++v;
    }
    const auto weight = [&](std::uint64_t s) { return (2 * s - 1) * v + Valuation(2 * s - 1, *p); };
    const std::uint64_t last = weight(pass - 1);
    for (std::uint64_t s = pass - 2; s >= 1 && 2 * (pass - 1 - s) * v <= 64; --s) {
      if (weight(s) >= last) {
        return false;
      }
    }
    return true;
  }

  bool Adds(std::uint64_t pass) const { return (pass & 1u) != 0; }

  FixedPoint Term(std::uint64_t pass) {
    return powers_.Value(powers_.After(pass - 1)) / FixedPoint(2 * pass - 1);
  }

  BigInt TermDenominators(std::uint64_t from, std::uint64_t to) const {
    return sizes_->Denominators(from, to);
  }

  FixedPoint Lowest(std::uint64_t passes) { return sums_.Lowest(passes); }

  std::optional<Factored> TakeFactors(std::uint64_t passes) { return sums_.TakeFactors(passes); }

  FixedPoint WalkFrom(std::uint64_t done, const FixedPoint& sum) {
    const PowerForm form = powers_.After(done);
    const FactoredFraction power =
        FactoredFraction::WithFactor(powers_.Value(form), Power(split_.c, form.e));
    ArcTanWalkState<FactoredFraction> state{sum, power, FixedPoint(2 * done + 1)};
    WalkArcTan(state, FactoredFraction::Found(square_), static_cast<std::uint32_t>(done), passes_);
    return state.sum;
  }

  std::optional<SizedWalk> WalkSizes() {
    if (passes_ > kMostSizedArcTanPasses) {
      return std::nullopt;
    }
    prefix_passes_ = std::min<std::uint32_t>(passes_, kWalkedPrefix);
    {
      const ProgressSpan prefix(0, passes_);
      prefix_ = ArcTan(x_, prefix_passes_);
    }
    sized_powers_.emplace(split_, PowerForm{1, 1, x_.numerator.Size(), x_.denominator.Size()},
                          SquareFactor(x_, square_), 2);
    sizes_.emplace(split_, *sized_powers_, passes_);
    sizes_->Anchor(sums_.Lowest(passes_));
    return detail::WalkSizes(*sizes_, prefix_, prefix_passes_, passes_, ReductionThreshold());
  }

  FixedPoint Prefix() const { return prefix_; }
  std::uint64_t PrefixPasses() const { return prefix_passes_; }

  FixedPoint Walk() { return ArcTan(x_, passes_); }

 private:
  const FixedPoint& x_;
  FixedPoint square_;
  SplitArgument split_;
  PowerSequence powers_;
  std::uint32_t passes_;
  PartialSums sums_;
  FixedPoint prefix_ = FixedPoint(0);
  std::uint32_t prefix_passes_ = 0;
  std::optional<PowerSequence> sized_powers_;
  std::optional<ArcTanTermSizes> sizes_;
};

}  // namespace

// A negative denominator's sizes follow no closed form.
FactoredArcTan ArcTanDirectFactored(const FixedPoint& x, std::uint32_t passes) {
  if (passes < 2 || passes > kMostDirectPasses || x.denominator.IsZero() ||
      x.denominator.IsNegative()) {
    RecordRoute({Route::kWalked, 0});
    return {ArcTan(x, passes), std::nullopt};
  }
  if (x.numerator.IsZero()) {
    RecordRoute({Route::kZeroArgument, passes});
    FixedPoint result = ZeroArgumentSum(false, x, passes);
    SeriesProgress(passes, passes);
    return {std::move(result), std::nullopt};
  }
  const RisingProgress rising;
  ArcTanCourse course(x, passes);
  FactoredArcTan result{TakeDirectRoute(course, passes), std::nullopt};
  if (LastRoute().route == Route::kLastPass) {
    result.denominator = course.TakeFactors(passes);
  }
  SeriesProgress(passes, passes);
  return result;
}

FixedPoint ArcTanDirect(const FixedPoint& x, std::uint32_t passes) {
  return ArcTanDirectFactored(x, passes).value;
}

}  // namespace quilix::detail::fast
