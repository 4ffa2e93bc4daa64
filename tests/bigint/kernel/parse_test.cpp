// Decimal parsing kernels: the schoolbook reading against known values, the divide-and-conquer
// reading against the schoolbook one around its threshold and where its splits meet the powers
// 10^(19 2^k), and both against the decimal text they read back.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "bigint/kernel/kernel.h"
#include "bigint/kernel/thresholds.h"
#include "tests/bigint/kernel/kernel_words.h"

namespace quilix::test {
namespace {

using Parser = std::size_t (*)(Word*, const char*, std::size_t);

// The parser's words for the text, checked for zeros above the value and trimmed to it.
Words Parsed(Parser parse, const std::string& text) {
  Words z(kernel::ParseDecimalWords(text.size()) + 1, 0xDEADBEEF);
  const std::size_t n = parse(z.data(), text.data(), text.size());
  EXPECT_EQ(z.back(), 0xDEADBEEFu) << "wrote past its length, " << text.size() << " digits";
  z.pop_back();
  EXPECT_EQ(n, Length(z)) << text.size() << " digits";
  for (std::size_t i = n; i < z.size(); ++i) {
    EXPECT_EQ(z[i], 0u) << "word " << i << " above the value, " << text.size() << " digits";
  }
  z.resize(n);
  return z;
}

constexpr Parser kParsers[] = {kernel::ParseDecimalSchoolbook, kernel::ParseDecimalDivideConquer,
                               kernel::ParseDecimal};

TEST(KernelParse, KnownValues) {
  struct Case {
    std::string text;
    Words x;
  };
  const Case cases[] = {
      {"0", Words{}},
      {"000", Words{}},
      {"7", Words{7}},
      {"4294967295", Words{0xFFFFFFFF}},
      {"4294967296", Words{0, 1}},
      {"9999999999999999999", Words{0x89E7FFFF, 0x8AC72304}},
      {"10000000000000000000", Words{0x89E80000, 0x8AC72304}},
      {"18446744073709551616", Words{0, 0, 1}},
      {std::string(60, '0') + "42", Words{42}},
  };
  for (const Case& c : cases) {
    for (const Parser parse : kParsers) {
      EXPECT_EQ(Parsed(parse, c.text), c.x) << c.text;
    }
  }
}

std::string RandomDigits(std::mt19937_64& rng, std::size_t n) {
  std::string s(n, '0');
  for (char& c : s) {
    c = static_cast<char>('0' + rng() % 10);
  }
  return s;
}

// Texts whose pieces are all nines, zero in their low or high part, or random.
std::vector<std::string> Texts(std::mt19937_64& rng, std::size_t n) {
  std::string one_then_zeros(n, '0');
  one_then_zeros[0] = '1';
  std::string zeros_then_digits = std::string(n / 2, '0') + RandomDigits(rng, n - n / 2);
  return {RandomDigits(rng, n), std::string(n, '9'), one_then_zeros, zeros_then_digits};
}

TEST(KernelParse, DivideConquerMatchesSchoolbook) {
  std::mt19937_64 rng(41);
  std::vector<std::size_t> lengths;
  // Around the threshold, in digits.
  const std::size_t t = kernel::kParseDivideConquerThreshold * 963 / 100;
  for (std::size_t n = t > 40 ? t - 40 : 1; n <= t + 40; n += 7) {
    lengths.push_back(n);
  }
  // Just below, at and past the lengths 19 2^k at which it splits.
  for (std::size_t k = 1; k <= 9; ++k) {
    for (const std::size_t n : {(19u << k) - 1, 19u << k, (19u << k) + 1}) {
      lengths.push_back(n);
    }
  }
  for (const std::size_t n : lengths) {
    for (const std::string& text : Texts(rng, n)) {
      ASSERT_EQ(Parsed(kernel::ParseDecimalDivideConquer, text),
                Parsed(kernel::ParseDecimalSchoolbook, text))
          << n << " digits: " << text.substr(0, 40);
    }
  }
}

// The text the value prints reads back as the value, at lengths whose products go through the
// subquadratic algorithms, and long enough for the text's divisions at a level to share their
// power's reciprocal.
TEST(KernelParse, ReadsBackTheDecimalText) {
  WordSource src(43);
  for (const std::size_t n : {1000, 9000, 40000}) {
    for (const Words& x : {src.Random(n), src.Runs(n)}) {
      const std::string text = kernel::ToString(x.data(), x.size());
      ASSERT_EQ(Parsed(kernel::ParseDecimal, text), x) << n << " words";
    }
  }
}

}  // namespace
}  // namespace quilix::test
