// Decimal text kernels: the schoolbook conversion against repeated division by ten, the divide-
// and-conquer conversion against the schoolbook one around its threshold, on values whose
// digits meet the boundaries of the powers of ten it divides by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bigint/kernel/kernel.h"
#include "bigint/kernel/thresholds.h"
#include "tests/bigint/kernel/kernel_words.h"

namespace quilix::test {
namespace {

// One digit per division by ten: the oracle.
std::string ByTens(Words x) {
  std::string digits;
  do {
    std::uint64_t r = 0;
    for (std::size_t i = x.size(); i-- > 0;) {
      const std::uint64_t t = (r << 32) | x[i];
      x[i] = static_cast<Word>(t / 10);
      r = t % 10;
    }
    digits.push_back(static_cast<char>('0' + r));
    Trim(x);
  } while (Length(x) > 0);
  std::reverse(digits.begin(), digits.end());
  return digits;
}

Words PowerOfTen(std::size_t k) {
  Words p{1};
  for (std::size_t i = 0; i < k; ++i) {
    p = Product(p, Words{10});
  }
  return p;
}

std::string Schoolbook(const Words& x) {
  return kernel::ToStringSchoolbook(x.data(), x.size());
}
std::string DivideConquer(const Words& x) {
  return kernel::ToStringDivideConquer(x.data(), x.size());
}
std::string Dispatched(const Words& x) {
  return kernel::ToString(x.data(), x.size());
}

TEST(KernelDecimal, KnownValues) {
  struct Case {
    Words x;
    const char* text;
  };
  const Case cases[] = {
      {Words{}, "0"},
      {Words{0, 0, 0}, "0"},
      {Words{7}, "7"},
      {Words{10}, "10"},
      {Words{0xFFFFFFFF}, "4294967295"},
      {Words{0, 1}, "4294967296"},
      {Words{0x89E7FFFF, 0x8AC72304}, "9999999999999999999"},
      {Words{0x89E80000, 0x8AC72304}, "10000000000000000000"},
      {Words{0, 0, 1}, "18446744073709551616"},
      {Words{5, 0, 0}, "5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kernel::ToStringSchoolbook(c.x.data(), c.x.size()), c.text);
    EXPECT_EQ(kernel::ToStringDivideConquer(c.x.data(), c.x.size()), c.text);
    EXPECT_EQ(kernel::ToString(c.x.data(), c.x.size()), c.text);
  }
}

TEST(KernelDecimal, SchoolbookMatchesDivisionByTen) {
  WordSource src(31);
  std::vector<Words> values;
  for (std::size_t n = 1; n <= 40; n += 1 + n / 8) {
    values.push_back(src.Random(n));
    values.push_back(src.Runs(n));
    values.push_back(Words(n, ~Word{0}));
    values.push_back(Power2(32 * n - 1));
  }
  for (std::size_t k : {18, 19, 20, 37, 38, 39, 57, 95, 190}) {
    values.push_back(PowerOfTen(k));
    values.push_back(Difference(PowerOfTen(k), Words{1}));
  }
  for (const Words& x : values) {
    const std::string want = ByTens(x);
    ASSERT_EQ(Schoolbook(x), want) << x.size() << " words";
    ASSERT_EQ(DivideConquer(x), want) << x.size() << " words";
  }
}

// Values at the powers the recursion divides by, 10^(19 2^k): exactly one, one below, one
// above, and multiples, so that the halves meet every padding case.
std::vector<Words> PowerBoundaries(WordSource& src, std::size_t max_digits) {
  std::vector<Words> out;
  for (std::size_t d = 19; d <= max_digits; d *= 2) {
    const Words p = PowerOfTen(d);
    out.push_back(p);
    out.push_back(Difference(p, Words{1}));
    out.push_back(Sum(p, Words{1}));
    out.push_back(Product(p, src.Random(1 + src.Below(3))));
    out.push_back(Product(p, p));
    out.push_back(Difference(Product(p, p), Words{1}));
  }
  return out;
}

TEST(KernelDecimal, DivideConquerMatchesSchoolbookAroundItsThreshold) {
  WordSource src(32);
  const std::size_t t = kernel::kToStringDivideConquerThreshold;
  std::vector<Words> values = PowerBoundaries(src, 20 * t);
  for (std::size_t n = t / 2; n <= 3 * t; n += 1 + n / 5) {
    values.push_back(src.Random(n));
    values.push_back(src.Runs(n));
    values.push_back(Words(n, ~Word{0}));
  }
  for (std::size_t n : {8 * t + 1, std::size_t{2000}}) {
    values.push_back(src.Random(n));
  }
  for (const Words& x : values) {
    const std::string want = Schoolbook(x);
    ASSERT_EQ(DivideConquer(x), want) << x.size() << " words";
    ASSERT_EQ(Dispatched(x), want) << x.size() << " words";
  }
}

// Texts up to three quarters of their padded length come in three pieces of a quarter, the top
// one by a second division; the largest values of the word counts on both sides of that switch,
// and random ones, against the schoolbook conversion.
TEST(KernelDecimal, DivideConquerInThreePiecesMatchesSchoolbook) {
  WordSource src(33);
  for (std::size_t quarter = 38; quarter <= 608; quarter *= 2) {
    // The most words whose digits, 9.64 a word at most, fit in three quarters.
    const std::size_t words = (3 * quarter - 1) * 100 / 964;
    for (std::size_t n : {words - 1, words, words + 1, words + 2}) {
      for (const Words& x : {Words(n, ~Word{0}), src.Random(n)}) {
        ASSERT_EQ(DivideConquer(x), Schoolbook(x)) << n << " words";
      }
    }
  }
}

}  // namespace
}  // namespace quilix::test
