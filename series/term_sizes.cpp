/*
 * Predicts, pass by pass, how large the terms of the sine, cosine and arctangent series come out,
 * without forming the terms themselves. The constructors lay down an interval for each pass's term
 * by a recurrence, Anchor() turns these into bounds on the running sums, and Next() then steps one
 * pass on, working in base-2 logarithms and counts of 32-bit words. Next() gives no sizes when its
 * bounds leave a word count open. It also notes how the term was reduced, and Denominators()
 * replays those notes to build the exact product of denominators over a span of passes already
 * stepped through.
 */
#include "series/term_sizes.h"

#include <algorithm>

#include "rational/reduction.h"
#include "series/small_primes.h"

namespace quilix::detail {
namespace {

// The product of base(i)^exponent(i) over i in [lo, hi), by halves; 1 for an empty range.
template <class Base, class Exponent>
BigInt ProductOfPowers(std::uint64_t lo, std::uint64_t hi, const Base& base,
                       const Exponent& exponent) {
  if (lo >= hi) {
    return BigInt(1);
  }
  if (hi - lo == 1) {
    const std::uint64_t e = exponent(lo);
    return e == 0 ? BigInt(1) : Power(BigInt(base(lo)), e);
  }
  // Two or more factors remain here, so neither half is empty and the recursion ends; [2, 7)
  // splits into [2, 4) and [4, 7). Halving keeps the two products of like size, which suits the
  // multiplication of large numbers.
  const std::uint64_t mid = lo + (hi - lo) / 2;
  return ProductOfPowers(lo, mid, base, exponent) * ProductOfPowers(mid, hi, base, exponent);
}

// The term's numerator counts one word more when it is the most negative value of its count.
std::uint64_t AbsSize(std::uint64_t words, const Log2Bound& magnitude, bool negative) {
  // Equal bounds mean the logarithm is known exactly. With one word, a magnitude of 2^31 gives 31
  // + 1 = 32 and counts as two words.
  const bool lowest = negative && magnitude.lo() == magnitude.hi() &&
                      magnitude.lo() + 1 == 32 * static_cast<long double>(words);
  return words + (lowest ? 1 : 0);
}

// A term divided by a GCD above one holds both parts in their fewest words; false when the
// bounds do not settle them.
bool InFewestWords(PassSizes& s, const Log2Bound& top, const Log2Bound& bottom) {
  const std::optional<std::uint64_t> t = top.Words();
  const std::optional<std::uint64_t> b = bottom.Words();
  if (!t || !b) {
    return false;
  }
  s.term_numerator_words = *t;
  s.term_denominator_words = *b;
  return true;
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
      start_(RealInterval::Of(f == Taylor::kSine ? 0 : 1)) {
  // Each term is the one before times -x^2 / ((m - 1) m); the sine's first is x itself.
  const RealInterval minus_square = MinusSquare(x);
  RealInterval term = f == Taylor::kSine
                          ? RealInterval::Quotient(RealInterval::Of(x.a), RealInterval::Of(x.b))
                          : RealInterval::Of(1);
  terms_.reserve(passes);
  for (std::uint64_t pass = 1; pass <= passes; ++pass) {
    const auto m = static_cast<std::int64_t>(2 * pass) + Offset(f);
    // The sine's first pass keeps x as it is: with m = 1 the divisor (m - 1) m would be zero. Its
    // second has m = 3 and gives -x^3 / 6.
    if (f == Taylor::kCosine || pass > 1) {
      term = RealInterval::Quotient(term * minus_square, RealInterval::Of((m - 1) * m));
    }
    terms_.push_back(term);
  }
}

void TaylorTermSizes::Anchor(const FixedPoint& last_sum) {
  sums_.emplace(start_, terms_,
                RealInterval::Quotient(RealInterval::Of(last_sum.numerator),
                                       RealInterval::Of(last_sum.denominator)));
}

std::optional<PassSizes> TaylorTermSizes::Next() {
  ++pass_;
  const auto m = static_cast<std::uint64_t>(2 * static_cast<std::int64_t>(pass_) + Offset(f_));
  // Brings the logarithm from the last degree's factorial up to m!: m = 5 adds 4 and 5. For m = 1
  // the loop starts at 2 and adds nothing, as 1! = 1.
  for (std::uint64_t k = m < 2 ? 2 : m - 1; k <= m; ++k) {
    log2_factorial_.Add(Log2Bound::Of(k));
  }
  denominators_->Advance();

  const PowerForm power = powers_.After(m);
  // s * p reduces by c^e, leaving no power of c.
  std::uint64_t e = power.e;
  // With a threshold of 512 the reduction begins at 129 words, since 4 * 128 does not exceed it.
  // The e set here feeds both parts of the term below.
  if (4 * x_.NumeratorWords(e, m) > threshold_ && !x_.c.IsOne()) {
    e = 0;
  }
  const Log2Bound log2_factorial = log2_factorial_.Total();
  Log2Bound top = x_.log2_c.Times(e) + x_.log2_a.Times(m);
  Log2Bound bottom = x_.log2_c.Times(e) + x_.log2_b.Times(m) + log2_factorial;
  const std::uint64_t top_words = x_.NumeratorWords(e, m);
  const std::optional<std::uint64_t> bottom_words = bottom.Words();
  if (!bottom_words) {
    // pass_ has already moved on but no recipe is stored, so the walk cannot resume after an empty
    // answer.
    return std::nullopt;
  }
  DenominatorRecipe recipe{e, false};
  PassSizes s;
  s.sum = sums_->After(pass_);
  s.term_numerator_negative = terms_[pass_ - 1].Negative();
  s.term_numerator_words = AbsSize(top_words, top, s.term_numerator_negative);
  s.term_denominator_words = *bottom_words;
  if (4 * top_words > threshold_) {
    Log2Sum shared;
    // The early exit relies on ascending primes; one above m does not divide m!. For a = 6 and m =
    // 5, 5! = 120 holds 2^3 and 3, so the shared factor is 24.
    for (const std::uint64_t p : a_primes_) {
      if (p > m) {
        break;
      }
      shared.Add(Log2Bound::Of(p).Times(FactorialValuation(m, p)));
    }
    const bool divides = e > 0 && !x_.c.IsOne();
    if (divides || (!a_primes_.empty() && a_primes_.front() <= m)) {
      recipe = {0, true};
      const Log2Bound g = shared.Total();
      top = x_.log2_a.Times(m) - g;
      bottom = x_.log2_b.Times(m) + log2_factorial - g;
      if (!InFewestWords(s, top, bottom)) {
        return std::nullopt;
      }
    }
  }
  s.term_numerator = top;
  s.term_denominator = bottom;
  recipes_.push_back(recipe);
  return s;
}

BigInt TaylorTermSizes::Denominators(std::uint64_t from, std::uint64_t to) const {
  const std::int64_t offset = Offset(f_);
  const auto degree = [offset](std::uint64_t pass) {
    return static_cast<std::uint64_t>(2 * static_cast<std::int64_t>(pass) + offset);
  };
  std::uint64_t c_exponent = 0;
  std::uint64_t b_exponent = 0;
  for (std::uint64_t pass = from + 1; pass <= to; ++pass) {
    c_exponent += recipes_[pass - 1].c_exponent;
    b_exponent += degree(pass);
  }
  // The factorials: k enters once for each pass whose degree reaches it, the passes from
  // ceil((k - offset) / 2) on.
  const BigInt factorials = ProductOfPowers(
      2, degree(to) + 1, [](std::uint64_t k) { return k; },
      [&](std::uint64_t k) {
        // Sine passes 1 to 3 have degrees 1, 3 and 5: k = 3 gives (3 + 1 + 1) / 2 = 2, so it
        // enters for passes 2 and 3, and the whole product is 2^2 * 3^2 * 4 * 5 = 720 = 1! 3! 5!.
        const auto reach =
            static_cast<std::uint64_t>((static_cast<std::int64_t>(k) - offset + 1) / 2);
        const std::uint64_t first = std::max(from + 1, reach);
        return first <= to ? to - first + 1 : 0;
      });
  BigInt shared(1);
  for (const std::uint64_t p : a_primes_) {
    std::uint64_t v = 0;
    for (std::uint64_t pass = from + 1; pass <= to; ++pass) {
      if (recipes_[pass - 1].shared_removed) {
        v += FactorialValuation(degree(pass), p);
      }
    }
    shared = shared * Power(BigInt(p), v);
  }
  const BigInt product = Power(x_.c, c_exponent) * Power(x_.b, b_exponent) * factorials;
  // The division leaves no remainder, because the factor taken out for a pass divides that pass's
  // own m!, which is among the factorials.
  return shared.IsOne() ? product : BigInt::DivExact(product, shared);
}

ArcTanTermSizes::ArcTanTermSizes(const SplitArgument& x, PowerSequence& powers,
                                 std::uint64_t passes)
    : x_(x),
      powers_(powers),
      threshold_(ReductionThreshold()),
      a_primes_(PrimesDividing(x.a, 2 * passes + 1)),
      denominators_(ArcTanDenominators(x.a, x.b, passes)) {
  // Each term is the one before times -x^2 (q - 2) / q; the first is x itself.
  const RealInterval minus_square = MinusSquare(x);
  RealInterval term = RealInterval::Quotient(RealInterval::Of(x.a), RealInterval::Of(x.b));
  terms_.reserve(passes);
  for (std::uint64_t pass = 1; pass <= passes; ++pass) {
    const auto q = static_cast<std::int64_t>(2 * pass - 1);
    if (pass > 1) {
      // The factor q - 2 cancels the divisor of the term before: -x^3 / 3 times -x^2 * 3 / 5 is
      // x^5 / 5.
      term = RealInterval::Quotient(term * minus_square * RealInterval::Of(q - 2),
                                    RealInterval::Of(q));
    }
    terms_.push_back(term);
  }
}

void ArcTanTermSizes::Anchor(const FixedPoint& last_sum) {
  sums_.emplace(RealInterval(), terms_,
                RealInterval::Quotient(RealInterval::Of(last_sum.numerator),
                                       RealInterval::Of(last_sum.denominator)));
}

std::optional<PassSizes> ArcTanTermSizes::Next() {
  ++pass_;
  const std::uint64_t q = 2 * pass_ - 1;
  denominators_->Advance();

  const PowerForm power = powers_.After(pass_ - 1);
  // q is odd, so a^q has the sign of a. The alternation of the series shows in terms_, not in this
  // flag.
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
  DenominatorRecipe recipe{power.e, false};
  PassSizes s;
  s.sum = sums_->After(pass_);
  s.term_numerator_negative = negative;
  s.term_numerator_words = AbsSize(top_words, top, negative);
  s.term_denominator_words = std::max<std::uint64_t>(power.denominator_words, *w);
  if (4 * top_words > threshold_) {
    std::uint64_t shared = 1;
    for (const std::uint64_t p : a_primes_) {
      // Takes the full power of p out of q: q = 45 with p = 3 passes through 15 and 5 and leaves 9
      // in shared.
      for (std::uint64_t r = q; p <= r && r % p == 0; r /= p) {
        shared *= p;
      }
    }
    if ((power.e > 0 && !x_.c.IsOne()) || shared > 1) {
      recipe = {0, true};
      const Log2Bound g = Log2Bound::Of(shared);
      top = x_.log2_a.Times(q) - g;
      bottom = x_.log2_b.Times(q) + Log2Bound::Of(q) - g;
      if (!InFewestWords(s, top, bottom)) {
        return std::nullopt;
      }
    }
  }
  s.term_numerator = top;
  s.term_denominator = bottom;
  recipes_.push_back(recipe);
  return s;
}

BigInt ArcTanTermSizes::Denominators(std::uint64_t from, std::uint64_t to) const {
  std::uint64_t c_exponent = 0;
  std::uint64_t b_exponent = 0;
  for (std::uint64_t pass = from + 1; pass <= to; ++pass) {
    c_exponent += recipes_[pass - 1].c_exponent;
    b_exponent += 2 * pass - 1;
  }
  // The odd divisors, each without its share of a where the term reduced by it.
  const BigInt odd = ProductOfPowers(
      from + 1, to + 1,
      [&](std::uint64_t pass) {
        // Dividing here, before the multiplication, spares the exact division that the factorials
        // need. For pass 23, with 3 the one prime in a_primes_, 45 goes in as 5.
        std::uint64_t q = 2 * pass - 1;
        if (recipes_[pass - 1].shared_removed) {
          for (const std::uint64_t p : a_primes_) {
            while (q % p == 0) {
              q /= p;
            }
          }
        }
        return q;
      },
      [](std::uint64_t) { return std::uint64_t{1}; });
  return Power(x_.c, c_exponent) * Power(x_.b, b_exponent) * odd;
}

}  // namespace quilix::detail
