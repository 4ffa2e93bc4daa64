// One of the four series by name, and what a run of it gives: the words of both parts and the
// text, for the tests that compare two ways of computing the same result.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <quilix/configuration.h>
#include <quilix/fixed_point.h>
#include <quilix/series.h>
#include "tests/support/values.h"

namespace quilix::test {

enum class Function { kSin, kCos, kArcTan, kPi };

inline std::string Name(Function f) {
  switch (f) {
    case Function::kSin:
      return "Sin";
    case Function::kCos:
      return "Cos";
    case Function::kArcTan:
      return "ArcTan";
    case Function::kPi:
      break;
  }
  return "Pi";
}

inline void PrintTo(Function f, std::ostream* os) {
  *os << Name(f);
}

// Under the configuration in force.
inline FixedPoint Evaluate(Function function, long double argument, std::uint32_t passes) {
  const FixedPoint x(argument);
  switch (function) {
    case Function::kSin:
      return Sin(x, passes);
    case Function::kCos:
      return Cos(x, passes);
    case Function::kArcTan:
      return ArcTan(x, passes);
    case Function::kPi:
      break;
  }
  return Pi(static_cast<std::int32_t>(passes));
}

struct Outcome {
  std::vector<std::uint32_t> numerator;
  std::vector<std::uint32_t> denominator;
  std::string text;
  bool operator==(const Outcome&) const = default;
};

inline Outcome OutcomeUnder(const Configuration& configuration, Function function,
                            long double argument, std::uint32_t passes) {
  const ConfigurationScope scope(configuration);
  const FixedPoint value = Evaluate(function, argument, passes);
  return {WordsOf(value.numerator), WordsOf(value.denominator), ToString(value)};
}

}  // namespace quilix::test
