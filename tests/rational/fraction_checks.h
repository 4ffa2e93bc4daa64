// Checks on fractions by value and stored word count, and a fixture for tests that change the
// process-wide reduction threshold.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include <quilix/fixed_point.h>
#include "tests/support/names.h"
#include "tests/support/values.h"

namespace quilix::test {

// A fraction as decimal texts with the word count of each field.
struct Parts {
  std::string num;
  std::uint32_t numWords;
  std::string den;
  std::uint32_t denWords;
};

inline std::string Describe(const FixedPoint& x) {
  return Dec(x.numerator) + "@" + std::to_string(x.numerator.Size()) + " / " + Dec(x.denominator) +
         "@" + std::to_string(x.denominator.Size());
}

inline std::string Describe(const Parts& p) {
  return p.num + "@" + std::to_string(p.numWords) + " / " + p.den + "@" +
         std::to_string(p.denWords);
}

inline void PrintTo(const Parts& p, std::ostream* os) {
  *os << Describe(p);
}

// The fraction in a test name: "Minus1Over3", "1In2WordsOver3".
inline std::string FractionName(const Parts& p) {
  return DecimalName(p.num, p.numWords) + "Over" + DecimalName(p.den, p.denWords);
}

inline ::testing::AssertionResult HasParts(const FixedPoint& x, const Parts& want) {
  if (Dec(x.numerator) == want.num && x.numerator.Size() == want.numWords &&
      Dec(x.denominator) == want.den && x.denominator.Size() == want.denWords) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "got " << Describe(x) << ", want " << Describe(want);
}

inline FixedPoint Frac(const Parts& p) {
  return FixedPoint(Big(p.num, p.numWords), Big(p.den, p.denWords));
}

// Restores GcdThreshold after each test, whatever the test set it to.
class ThresholdRestored : public ::testing::Test {
 protected:
  ~ThresholdRestored() override { GcdThreshold = saved_; }

 private:
  std::uint32_t saved_ = GcdThreshold;
};

template <class Param>
class ThresholdRestoredWithParam : public ThresholdRestored,
                                   public ::testing::WithParamInterface<Param> {};

}  // namespace quilix::test
