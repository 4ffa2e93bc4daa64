// Partial sums of the series term by term from their definitions, in GMP's exact rationals: an
// account of the values that shares no arithmetic with the library under test.
#pragma once

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "rational/fixed_point.h"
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
