// The powers and terms of the series as the walk builds them, for any pass, without walking the
// passes before it. Internal.
//
// A walk's terms never depend on its sum: each pass carries the power of the argument, the
// factorial or the odd divisor and the sign over from the pass before, builds the term from
// them, and only then adds it to the sum. The power is the one of these whose form depends on
// the reductions. With the argument stored as x = (c a) / (c b), a / b in lowest terms and c > 0
// the common factor of its stored parts, every power the walk holds is
//   c^e a^m / (c^e b^m)
// for some e >= 0: a product by a factor c^f a^k / (c^f b^k) of the same shape gives
// c^(e+f) a^(m+k) / (c^(e+f) b^(m+k)), and when its Simplify acts the GCD of the two parts is
// exactly c^(e+f), since gcd(a^(m+k), b^(m+k)) = 1. So the form follows from e, m and the word
// counts alone, and those from the size rules of the operators:
// - a product has max(AbsSize(left part), fewest words of the result) words, where AbsSize is
//   the part's own count, one more for the most negative value of that count;
// - Simplify acts when 4 * (numerator words) exceeds the threshold; dividing by a GCD above one
//   leaves both parts in their fewest words, dividing by one leaves them their AbsSize counts.
// The bit lengths of c^e a^m and c^e b^m come from Log2Bound, and from the integers themselves
// where a bound is too close to call.
#pragma once

#include <cstdint>
#include <vector>

#include <quilix/fixed_point.h>
#include "series/log2_bound.h"

namespace quilix::detail {

// x = (c a) / (c b) as described above, for a stored x with a positive denominator.
struct SplitArgument {
  explicit SplitArgument(const FixedPoint& x);

  FixedPoint stored;
  BigInt c;
  BigInt a;
  BigInt b;
  Log2Bound log2_c;
  Log2Bound log2_a;
  Log2Bound log2_b;

  // The fewest words of |c^e a^m| and of c^e b^m.
  std::uint64_t NumeratorWords(std::uint64_t e, std::uint64_t m) const;
  std::uint64_t DenominatorWords(std::uint64_t e, std::uint64_t m) const;
  // Whether c^e |a|^m is 2^(32 n - 1), the magnitude of the most negative value of n words.
  bool NumeratorIsLowestOf(std::uint64_t e, std::uint64_t m, std::uint64_t n) const;
};

// c^e a^m / (c^e b^m) in `numerator_words` and `denominator_words` words.
struct PowerForm {
  std::uint64_t m = 0;
  std::uint64_t e = 0;
  std::uint32_t numerator_words = 1;
  std::uint32_t denominator_words = 1;
};

// The powers a walk holds, from `start`, each the previous one times the factor
// c^f a^k / (c^f b^k), under the threshold in force when it was made.
class PowerSequence {
 public:
  PowerSequence(const SplitArgument& x, PowerForm start, std::uint64_t f, std::uint64_t k);

  // The power after `products` products.
  PowerForm After(std::uint64_t products);
  // Its exact value in its words.
  FixedPoint Value(const PowerForm& form) const;

 private:
  PowerForm Next(const PowerForm& p) const;

  const SplitArgument& x_;
  std::uint64_t f_;
  std::uint64_t k_;
  std::uint32_t threshold_;
  // Every kStride-th form from the start, and the last one asked for: the callers go forward,
  // or back by a few products, through sequences of millions.
  static constexpr std::uint64_t kStride = 1024;
  std::vector<PowerForm> checkpoints_;
  std::uint64_t last_products_ = 0;
  PowerForm last_;
};

// b^e with e >= 0, by squaring; 1 for e = 0.
BigInt Power(const BigInt& b, std::uint64_t e);
// v in exactly `words` words, which must hold it.
BigInt InWords(const BigInt& v, std::uint64_t words);

}  // namespace quilix::detail
