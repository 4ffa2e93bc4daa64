// One of the four series by name, and what a run of it gives: the words of both parts and the
// text, for the tests that compare two ways of computing the same result.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <quilix/configuration.h>
#include <quilix/fixed_point.h>
#include "run/functions.h"
#include "tests/support/values.h"

namespace quilix {

// The series' names in parameterised tests' names and messages: the tool's words.
inline void PrintTo(Function f, std::ostream* os) {
  *os << Describe(f).name;
}

namespace test {

using quilix::Function;

inline std::string Name(Function f) {
  return std::string(Describe(f).name);
}

// Under the configuration in force.
inline FixedPoint Evaluate(Function function, long double argument, std::uint32_t passes) {
  return Describe(function).evaluate(argument, passes);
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

}  // namespace test
}  // namespace quilix
