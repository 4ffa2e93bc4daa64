// Pieces of parameterised test names. gtest takes only letters, digits and underscores, and a
// name must say which case failed and stay the same from run to run, so that it can be re-run
// with --gtest_filter or ctest -R.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace quilix::test {

// A decimal literal: "7", "Minus7".
std::string DecimalName(std::string_view decimal);
// A value held in `words` words: its decimal name, with the count when it is more than the
// fewest that hold the value: "7", "Minus7In3Words".
std::string DecimalName(std::string_view decimal, std::uint32_t words);
// A floating-point value in the shortest fixed-point text that reads back as it: "-123.456",
// "-NaN".
std::string FloatText(double x);
std::string FloatText(long double x);
// The same as a name: "0p1244", "Minus123p456", "NaN".
std::string FloatName(double x);
std::string FloatName(long double x);
// Words as the tables write them, lowest first, in hexadecimal: "w7FFFFFFF", "wFFFFFFFF_0".
std::string WordsName(const std::vector<std::uint32_t>& words);

// Name generator for suites over the reduction threshold: "Threshold512".
std::string ThresholdName(const ::testing::TestParamInfo<std::uint32_t>& info);

}  // namespace quilix::test
