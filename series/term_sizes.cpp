#include "series/term_sizes.h"

#include "rational/reduction.h"
#include "series/small_primes.h"

namespace quilix::detail {
namespace {

// The term's numerator counts one word more when it is the most negative value of its count.
std::uint64_t AbsSize(std::uint64_t words, const Log2Bound& magnitude, bool negative) {
  const bool lowest = negative && magnitude.lo() == magnitude.hi() &&
                      magnitude.lo() + 1 == 32 * static_cast<long double>(words);
  return words + (lowest ? 1 : 0);
}

RealInterval MinusSquare(const SplitArgument& x) {
  return -RealInterval::Quotient(RealInterval::Of(x.a * x.a), RealInterval::Of(x.b * x.b));
}

}  // namespace

TaylorTermSizes::TaylorTermSizes(Taylor f, const SplitArgument& x, PowerSequence& powers,
                                 std::uint64_t passes)
    : f_(f),
      x_(x),
      powers_(powers),
      threshold_(ReductionThreshold()),
      a_primes_(PrimesDividing(x.a, 2 * passes + 1)),
      denominators_(TaylorDenominators(f, x.a, x.b, passes)),
      minus_square_(MinusSquare(x)),
      sum_(RealInterval::Of(f == Taylor::kSine ? 0 : 1)) {
  term_ = f == Taylor::kSine ? RealInterval::Quotient(RealInterval::Of(x.a), RealInterval::Of(x.b))
                             : RealInterval::Of(1);
}

std::optional<PassSizes> TaylorTermSizes::Next() {
  ++pass_;
  const auto m = static_cast<std::uint64_t>(2 * static_cast<std::int64_t>(pass_) + Offset(f_));
  for (std::uint64_t k = m < 2 ? 2 : m - 1; k <= m; ++k) {
    log2_factorial_.Add(Log2Bound::Of(k));
  }
  if (f_ == Taylor::kCosine || pass_ > 1) {
    term_ = RealInterval::Quotient(term_ * minus_square_,
                                   RealInterval::Of(static_cast<std::int64_t>((m - 1) * m)));
  }
  sum_ = sum_ + term_;
  denominators_->Advance();

  const PowerForm& power = powers_.After(m);
  // s * p reduces by c^e, leaving no power of c.
  std::uint64_t e = power.e;
  if (4 * x_.NumeratorWords(e, m) > threshold_ && !x_.c.IsOne()) {
    e = 0;
  }
  const Log2Bound log2_factorial = log2_factorial_.Total();
  Log2Bound top = x_.log2_c.Times(e) + x_.log2_a.Times(m);
  Log2Bound bottom = x_.log2_c.Times(e) + x_.log2_b.Times(m) + log2_factorial;
  const std::uint64_t top_words = x_.NumeratorWords(e, m);
  const std::optional<std::uint64_t> bottom_words = bottom.Words();
  if (!bottom_words) {
    return std::nullopt;
  }
  PassSizes s;
  s.sum = sum_;
  s.term_numerator_negative = term_.Negative();
  s.term_numerator_words = AbsSize(top_words, top, s.term_numerator_negative);
  s.term_denominator_words = *bottom_words;
  if (4 * top_words > threshold_) {
    Log2Sum shared;
    for (const std::uint64_t p : a_primes_) {
      if (p > m) {
        break;
      }
      shared.Add(Log2Bound::Of(p).Times(FactorialValuation(m, p)));
    }
    const bool divides = e > 0 && !x_.c.IsOne();
    if (divides || (!a_primes_.empty() && a_primes_.front() <= m)) {
      const Log2Bound g = shared.Total();
      top = x_.log2_a.Times(m) - g;
      bottom = x_.log2_b.Times(m) + log2_factorial - g;
      const std::optional<std::uint64_t> t = top.Words();
      const std::optional<std::uint64_t> b = bottom.Words();
      if (!t || !b) {
        return std::nullopt;
      }
      s.term_numerator_words = *t;
      s.term_denominator_words = *b;
    }
  }
  s.term_numerator = top;
  s.term_denominator = bottom;
  return s;
}

ArcTanTermSizes::ArcTanTermSizes(const SplitArgument& x, PowerSequence& powers,
                                 std::uint64_t passes)
    : x_(x),
      powers_(powers),
      threshold_(ReductionThreshold()),
      a_primes_(PrimesDividing(x.a, 2 * passes + 1)),
      denominators_(ArcTanDenominators(x.a, x.b, passes)),
      minus_square_(MinusSquare(x)),
      term_(RealInterval::Quotient(RealInterval::Of(x.a), RealInterval::Of(x.b))) {}

std::optional<PassSizes> ArcTanTermSizes::Next() {
  ++pass_;
  const std::uint64_t q = 2 * pass_ - 1;
  if (pass_ > 1) {
    term_ = RealInterval::Quotient(
        term_ * minus_square_ * RealInterval::Of(static_cast<std::int64_t>(q - 2)),
        RealInterval::Of(static_cast<std::int64_t>(q)));
  }
  sum_ = sum_ + term_;
  denominators_->Advance();

  const PowerForm& power = powers_.After(pass_ - 1);
  const bool negative = x_.a.IsNegative();
  const Log2Bound power_top = x_.log2_c.Times(power.e) + x_.log2_a.Times(q);
  // |p's numerator| takes its AbsSize count; the product by 1 keeps it.
  const std::uint64_t top_words = AbsSize(power.numerator_words, power_top, negative);
  Log2Bound top = power_top;
  Log2Bound bottom = x_.log2_c.Times(power.e) + x_.log2_b.Times(q) + Log2Bound::Of(q);
  const std::optional<std::uint64_t> w = bottom.Words();
  if (!w) {
    return std::nullopt;
  }
  PassSizes s;
  s.sum = sum_;
  s.term_numerator_negative = negative;
  s.term_numerator_words = AbsSize(top_words, top, negative);
  s.term_denominator_words = std::max<std::uint64_t>(power.denominator_words, *w);
  if (4 * top_words > threshold_) {
    std::uint64_t shared = 1;
    for (const std::uint64_t p : a_primes_) {
      for (std::uint64_t r = q; p <= r && r % p == 0; r /= p) {
        shared *= p;
      }
    }
    if ((power.e > 0 && !x_.c.IsOne()) || shared > 1) {
      const Log2Bound g = Log2Bound::Of(shared);
      top = x_.log2_a.Times(q) - g;
      bottom = x_.log2_b.Times(q) + Log2Bound::Of(q) - g;
      const std::optional<std::uint64_t> t = top.Words();
      const std::optional<std::uint64_t> b = bottom.Words();
      if (!t || !b) {
        return std::nullopt;
      }
      s.term_numerator_words = *t;
      s.term_denominator_words = *b;
    }
  }
  s.term_numerator = top;
  s.term_denominator = bottom;
  return s;
}

}  // namespace quilix::detail
