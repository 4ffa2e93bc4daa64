/*
 * Predicts the form of any power in a walk from two exponents and two word counts, building big
 * integers only where a logarithm bound is undecided or a value is asked for. SplitArgument
 * separates the common factor c once and answers size questions about c^e a^m and c^e b^m.
 * PowerSequence steps through the forms with Next, which applies the size and reduction rules, and
 * After keeps checkpoints so that going back is cheap. Value turns a form into the actual
 * fraction.
 */
#include "series/term_model.h"

#include <algorithm>
#include <optional>

#include "bigint/bits.h"
#include "rational/reduction.h"

namespace quilix::detail {

BigInt Power(const BigInt& b, std::uint64_t e) {
  BigInt result(1);
  BigInt square = b;
  for (; e != 0; e >>= 1) {
    if ((e & 1u) != 0) {
      result = result * square;
    }
    // The last squaring is left out, as its result, twice as long, would go unused.
    if (e > 1) {
      square = square * square;
    }
  }
  return result;
}

BigInt InWords(const BigInt& v, std::uint64_t words) {
  if (words == v.Size()) {
    return v;
  }
  // Filling with the sign first makes a longer result a sign extension; a shorter one drops the
  // top words, which must hold nothing but sign.
  std::vector<std::uint32_t> w(words, v.IsNegative() ? ~0u : 0u);
  std::copy_n(v.Words(), std::min<std::uint64_t>(words, v.Size()), w.begin());
  return BigInt::FromWords(w.data(), static_cast<std::uint32_t>(words));
}

// The members are initialised in declaration order, and a and b need c. A zero numerator takes the
// whole denominator as c, giving 0 / 1, and has no logarithm to bound.
SplitArgument::SplitArgument(const FixedPoint& x)
    : stored(x),
      c(x.numerator.IsZero() ? x.denominator : BigInt::NodNok(x.numerator, x.denominator, nullptr)),
      a(BigInt::DivExact(x.numerator, c)),
      b(BigInt::DivExact(x.denominator, c)),
      log2_c(Log2Bound::Of(c)),
      log2_a(a.IsZero() ? Log2Bound() : Log2Bound::Of(a)),
      log2_b(Log2Bound::Of(b)) {}

std::uint64_t SplitArgument::NumeratorWords(std::uint64_t e, std::uint64_t m) const {
  // With m = 0 the power is 1 even for a zero a, so that case goes on to the bounds.
  if (a.IsZero() && m > 0) {
    return 1;
  }
  if (const std::optional<std::uint64_t> w = (log2_c.Times(e) + log2_a.Times(m)).Words()) {
    return *w;
  }
  return MagnitudeWords(Power(c, e) * Power(a, m));
}

std::uint64_t SplitArgument::DenominatorWords(std::uint64_t e, std::uint64_t m) const {
  if (const std::optional<std::uint64_t> w = (log2_c.Times(e) + log2_b.Times(m)).Words()) {
    return *w;
  }
  return MagnitudeWords(Power(c, e) * Power(b, m));
}

bool SplitArgument::NumeratorIsLowestOf(std::uint64_t e, std::uint64_t m, std::uint64_t n) const {
  if (a.IsZero() && m > 0) {
    return false;
  }
  // Only a power of two has a logarithm that is a whole number, and its bound is exact.
  const Log2Bound l = log2_c.Times(e) + log2_a.Times(m);
  return l.lo() == l.hi() && l.lo() == static_cast<long double>(32 * n - 1);
}

// Keeps a reference to x, which must outlive the sequence. The first checkpoint is the form after
// no products.
PowerSequence::PowerSequence(const SplitArgument& x, PowerForm start, std::uint64_t f,
                             std::uint64_t k)
    : x_(x), f_(f), k_(k), threshold_(ReductionThreshold()), checkpoints_{start}, last_(start) {}

PowerForm PowerSequence::After(std::uint64_t products) {
  // Going back restarts from the nearest checkpoint below: from 3000 to 2990 it takes the form at
  // 2048 and steps 942 times.
  if (products < last_products_) {
    last_products_ = std::min<std::uint64_t>(products / kStride, checkpoints_.size() - 1) * kStride;
    last_ = checkpoints_[last_products_ / kStride];
  }
  while (last_products_ < products) {
    last_ = Next(last_);
    ++last_products_;
    // Steps repeated after going back add no second checkpoint, so entry i stays the form after i
    // * kStride products.
    if (last_products_ % kStride == 0 && last_products_ / kStride == checkpoints_.size()) {
      checkpoints_.push_back(last_);
    }
  }
  return last_;
}

PowerForm PowerSequence::Next(const PowerForm& p) const {
  const std::uint64_t e = p.e + f_;
  const std::uint64_t m = p.m + k_;
  const bool old_negative = x_.a.IsNegative() && (p.m & 1u) != 0;
  const bool negative = x_.a.IsNegative() && (m & 1u) != 0;
  // A stored -2^31 in one word counts as two here, since its magnitude needs a clear top bit.
  const std::uint64_t abs_size =
      p.numerator_words +
      (old_negative && x_.NumeratorIsLowestOf(p.e, p.m, p.numerator_words) ? 1u : 0u);
  const std::uint64_t top = std::max(abs_size, x_.NumeratorWords(e, m));
  const std::uint64_t bottom =
      std::max<std::uint64_t>(p.denominator_words, x_.DenominatorWords(e, m));
  PowerForm next{m, e, static_cast<std::uint32_t>(top), static_cast<std::uint32_t>(bottom)};
  // The limit itself does not reduce: at a threshold of 40, ten words stay as they are and eleven
  // go on.
  if (x_.a.IsZero() || 4 * top <= threshold_) {
    return next;
  }
  // The GCD is c^e, above one only here; dividing by it resets e to 0 and both counts to the
  // fewest words.
  if (!x_.c.IsOne() && e > 0) {
    return {m, 0, static_cast<std::uint32_t>(x_.NumeratorWords(0, m)),
            static_cast<std::uint32_t>(x_.DenominatorWords(0, m))};
  }
  // A GCD of one: the parts keep their AbsSize counts.
  if (negative && x_.NumeratorIsLowestOf(e, m, top)) {
    ++next.numerator_words;
  }
  return next;
}

FixedPoint PowerSequence::Value(const PowerForm& form) const {
  const BigInt common = Power(x_.c, form.e);
  return FixedPoint(InWords(common * Power(x_.a, form.m), form.numerator_words),
                    InWords(common * Power(x_.b, form.m), form.denominator_words));
}

}  // namespace quilix::detail
