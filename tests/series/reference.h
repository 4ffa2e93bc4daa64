// Partial sums of the series term by term from their definitions, in GMP's exact rationals: an
// account of the values that shares no arithmetic with the library under test.
#pragma once

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdint>

#include <quilix/fixed_point.h>
#include "tests/support/values.h"

namespace quilix::test {

inline mpq_class Rational(const char* num, const char* den) {
  mpq_class q(mpz_class(num, 10), mpz_class(den, 10));
  q.canonicalize();
  return q;
}

inline mpz_class FactorialOf(std::int32_t n) {
  mpz_class r = 1;
  for (std::int32_t i = 2; i <= n; ++i) {
    r *= i;
  }
  return r;
}

// sign * x^k / divisor
inline mpq_class Term(const mpq_class& x, std::int32_t k, bool negative, const mpz_class& divisor) {
  mpq_class power = 1;
  for (std::int32_t i = 0; i < k; ++i) {
    power *= x;
  }
  const mpq_class t = power / divisor;
  return negative ? mpq_class(-t) : t;
}

inline mpq_class SinSum(const mpq_class& x, std::int32_t passes) {
  mpq_class sum = 0;
  for (std::int32_t i = 1; i <= passes; ++i) {
    sum += Term(x, 2 * i - 1, i % 2 == 0, FactorialOf(2 * i - 1));
  }
  return sum;
}

inline mpq_class CosSum(const mpq_class& x, std::int32_t passes) {
  mpq_class sum = 1;
  for (std::int32_t i = 1; i <= passes; ++i) {
    sum += Term(x, 2 * i, i % 2 == 1, FactorialOf(2 * i));
  }
  return sum;
}

inline mpq_class ArcTanSum(const mpq_class& x, std::int32_t passes) {
  mpq_class sum = 0;
  for (std::int32_t i = 0; i < passes; ++i) {
    sum += Term(x, 2 * i + 1, i % 2 == 1, 2 * i + 1);
  }
  return sum;
}

// 16 arctan(1/5) - 4 arctan(1/239)
inline mpq_class MachinSum(std::int32_t passes) {
  return 16 * ArcTanSum(Rational("1", "5"), passes) - 4 * ArcTanSum(Rational("1", "239"), passes);
}

// The sum over j in [0, n) of prod_{k=1..j} (-x^2 / c(k)) / r(j), in one pass from the innermost
// term outwards over integers (products by short factors only) and one reduction at the end: far
// cheaper than term by term for thousands of passes, and independent of the binary splitting the
// library uses.
template <class C, class R>
mpq_class NestedSum(const mpq_class& x, std::int32_t n, const C& c, const R& r) {
  if (n <= 0) {
    return 0;
  }
  const mpz_class p2 = x.get_num() * x.get_num();
  const mpz_class q2 = x.get_den() * x.get_den();
  mpz_class u = 1;
  mpz_class v = r(n - 1);
  for (std::int32_t j = n - 2; j >= 0; --j) {
    const mpz_class cq2 = c(j + 1) * q2;
    const mpz_class rj = r(j);
    u = cq2 * v - rj * p2 * u;
    v = rj * cq2 * v;
  }
  mpq_class sum(u, v);
  sum.canonicalize();
  return sum;
}

inline mpz_class Product(std::int64_t a, std::int64_t b) {
  return mpz_class(static_cast<long>(a)) * static_cast<long>(b);
}

inline mpq_class NestedSinSum(const mpq_class& x, std::int32_t passes) {
  const auto c = [](std::int64_t k) { return Product(2 * k, 2 * k + 1); };
  const auto r = [](std::int64_t) { return mpz_class(1); };
  return x * NestedSum(x, passes, c, r);
}

inline mpq_class NestedCosSum(const mpq_class& x, std::int32_t passes) {
  const auto c = [](std::int64_t k) { return Product(2 * k - 1, 2 * k); };
  const auto r = [](std::int64_t) { return mpz_class(1); };
  return NestedSum(x, passes + 1, c, r);
}

inline mpq_class NestedArcTanSum(const mpq_class& x, std::int32_t passes) {
  const auto c = [](std::int64_t) { return mpz_class(1); };
  const auto r = [](std::int64_t j) { return Product(2 * j + 1, 1); };
  return x * NestedSum(x, passes, c, r);
}

inline mpq_class NestedMachinSum(std::int32_t passes) {
  return 16 * NestedArcTanSum(Rational("1", "5"), passes) -
         4 * NestedArcTanSum(Rational("1", "239"), passes);
}

// Success when x has the value r, its parts read from their words.
inline ::testing::AssertionResult HasValue(const FixedPoint& x, const mpq_class& r) {
  mpq_class value(mpz_class(Dec(x.numerator), 10), mpz_class(Dec(x.denominator), 10));
  value.canonicalize();
  if (value == r) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "holds " << value.get_str() << ", expected " << r.get_str();
}

}  // namespace quilix::test
