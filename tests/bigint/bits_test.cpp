// Bit lengths and word counts, where the two's-complement and the magnitude counts part: the
// most negative value of a word count, powers of two on either side of a word boundary, and
// redundant sign words.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <quilix/bigint.h>
#include "bigint/bits.h"
#include "tests/support/values.h"

namespace quilix {
namespace {

using test::Big;

TEST(Bits, LengthsAndCountsOfValues) {
  const struct {
    const char* value;
    std::uint32_t words;  // as stored
    std::uint64_t bits;   // of the magnitude
    std::uint64_t magnitude_words;
    std::uint32_t fewest;
    std::uint32_t abs_size;
  } cases[] = {
      {"0", 1, 0, 1, 1, 1},
      {"0", 3, 0, 1, 1, 3},
      {"1", 1, 1, 1, 1, 1},
      {"-1", 1, 1, 1, 1, 1},
      {"-1", 4, 1, 1, 1, 4},
      {"2147483647", 1, 31, 1, 1, 1},
      {"2147483648", 2, 32, 2, 2, 2},
      {"-2147483648", 1, 32, 2, 1, 2},
      {"-2147483648", 3, 32, 2, 1, 3},
      {"-2147483647", 1, 31, 1, 1, 1},
      {"-2147483649", 2, 32, 2, 2, 2},
      {"4294967296", 2, 33, 2, 2, 2},
      {"-4294967296", 2, 33, 2, 2, 2},
      {"-9223372036854775808", 2, 64, 3, 2, 3},
      {"-9223372036854775807", 2, 63, 2, 2, 2},
      {"-18446744073709551616", 3, 65, 3, 3, 3},
      {"-18446744073709551615", 3, 64, 3, 3, 3},
  };
  for (const auto& c : cases) {
    const BigInt v = Big(c.value, c.words);
    const std::string what = std::string(c.value) + " in " + std::to_string(c.words);
    EXPECT_EQ(detail::BitLength(v), c.bits) << what;
    EXPECT_EQ(detail::MagnitudeWords(v), c.magnitude_words) << what;
    EXPECT_EQ(detail::FewestWords(v), c.fewest) << what;
    EXPECT_EQ(detail::AbsSize(v), c.abs_size) << what;
    EXPECT_EQ(detail::BitLength(Abs(v).Words(), Abs(v).Size()), c.bits) << what;
  }
}

// The bits of the magnitude, whatever the sign: a negative value's leading bits are its
// magnitude's, not those of its two's-complement shift, which would round them up.
TEST(Bits, LowAndLeadingBitsAreTheMagnitudes) {
  const struct {
    const char* value;
    std::uint64_t lowest_set;
    std::uint64_t low64;
    std::uint64_t leading64;
  } cases[] = {
      {"12", 2, 12, 0},
      {"-12", 2, 12, 0},
      {"18446744073709551615", 0, 0xFFFFFFFFFFFFFFFFu, 0xFFFFFFFFFFFFFFFFu},
      // 2^70 + 1: the leading 64 bits are 2^63, the shift of the negative would give 2^63 + 1.
      {"1180591620717411303425", 0, 1, 0x8000000000000000u},
      {"-1180591620717411303425", 0, 1, 0x8000000000000000u},
      {"-1180591620717411303424", 70, 0, 0x8000000000000000u},
  };
  for (const auto& c : cases) {
    const BigInt v = Big(c.value);
    EXPECT_EQ(detail::LowestSetBit(v), c.lowest_set) << c.value;
    EXPECT_EQ(detail::LowBits64(v), c.low64) << c.value;
    if (c.leading64 != 0) {
      EXPECT_EQ(detail::LeadingBits64(v), c.leading64) << c.value;
    }
  }
}

TEST(Bits, ToFewestWordsKeepsTheValue) {
  for (const char* value : {"0", "-1", "-2147483648", "2147483648", "-9223372036854775808"}) {
    BigInt v = Big(value, 5);
    v.MakeUnique();
    detail::ToFewestWords(v);
    EXPECT_TRUE(test::Holds(v, value, detail::FewestWords(Big(value)))) << value;
  }
}

}  // namespace
}  // namespace quilix
