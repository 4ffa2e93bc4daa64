// Partial sums of the series in closed form, term by term, on plain pairs of big integers: an
// account of the exact values that shares nothing with the fraction type under test.
#pragma once

#include <cstdint>

#include "bigint/bigint.h"
#include "rational/fixed_point.h"
#include "tests/support/values.h"

namespace quilix::test {

struct Ratio {
  BigInt num;
  BigInt den;
};

inline Ratio Plus(const Ratio& a, const Ratio& b) {
  return {a.num * b.den + b.num * a.den, a.den * b.den};
}

inline BigInt IntPow(const BigInt& b, std::int32_t k) {
  BigInt r(1);
  for (std::int32_t i = 0; i < k; ++i) {
    r = r * b;
  }
  return r;
}

inline BigInt IntFactorial(std::int32_t n) {
  BigInt r(1);
  for (std::int32_t i = 2; i <= n; ++i) {
    r = r * BigInt(i);
  }
  return r;
}

// sign * x^k / divisor
inline Ratio Term(const Ratio& x, std::int32_t k, bool negative, const BigInt& divisor) {
  const BigInt num = IntPow(x.num, k);
  return {negative ? BigInt(0) - num : num, IntPow(x.den, k) * divisor};
}

inline Ratio SinSum(const Ratio& x, std::int32_t passes) {
  Ratio sum{BigInt(0), BigInt(1)};
  for (std::int32_t i = 1; i <= passes; ++i) {
    sum = Plus(sum, Term(x, 2 * i - 1, i % 2 == 0, IntFactorial(2 * i - 1)));
  }
  return sum;
}

inline Ratio CosSum(const Ratio& x, std::int32_t passes) {
  Ratio sum{BigInt(1), BigInt(1)};
  for (std::int32_t i = 1; i <= passes; ++i) {
    sum = Plus(sum, Term(x, 2 * i, i % 2 == 1, IntFactorial(2 * i)));
  }
  return sum;
}

inline Ratio ArcTanSum(const Ratio& x, std::int32_t passes) {
  Ratio sum{BigInt(0), BigInt(1)};
  for (std::int32_t i = 0; i < passes; ++i) {
    sum = Plus(sum, Term(x, 2 * i + 1, i % 2 == 1, BigInt(2 * i + 1)));
  }
  return sum;
}

// 16 arctan(1/5) - 4 arctan(1/239)
inline Ratio MachinSum(std::int32_t passes) {
  const Ratio a5 = ArcTanSum({BigInt(1), BigInt(5)}, passes);
  const Ratio a239 = ArcTanSum({BigInt(1), BigInt(239)}, passes);
  return Plus({a5.num * BigInt(16), a5.den}, {BigInt(0) - a239.num * BigInt(4), a239.den});
}

// Equal values by cross-multiplication; both denominators are positive.
inline bool SameValue(const FixedPoint& x, const Ratio& r) {
  return Dec(x.numerator * r.den) == Dec(r.num * x.denominator);
}

}  // namespace quilix::test
