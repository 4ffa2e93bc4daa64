// Decimal text of a BigInt: digits of the magnitude, a minus sign, nothing else, whatever the
// word count.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <quilix/bigint.h>
#include "tests/support/values.h"

namespace quilix {
namespace {

using test::Big;
using test::BlockOf;

TEST(DecimalText, Table) {
  // Some rows use more words than the value needs, such as 5 in three words, to show that the
  // width has no effect on the text.
  const struct {
    const char* value;
    std::uint32_t words;
    const char* text;
  } cases[] = {
      {"0", 1, "0"},
      {"0", 3, "0"},
      {"7", 1, "7"},
      {"-7", 1, "-7"},
      {"10", 1, "10"},
      {"100", 1, "100"},
      {"-1234567890", 1, "-1234567890"},
      {"2147483648", 2, "2147483648"},
      {"-2147483648", 1, "-2147483648"},
      {"-2147483649", 2, "-2147483649"},
      {"18446744073709551616", 3, "18446744073709551616"},
      {"5", 3, "5"},
      {"-1", 4, "-1"},
      {"-9223372036854775808", 2, "-9223372036854775808"},
      {"1000000000000000000000000000000", 7, "1000000000000000000000000000000"},
  };
  for (const auto& c : cases) {
    const BigInt x = Big(c.value, c.words);
    // The second holder makes the expected count 2. Together with the block and size checks, it
    // shows that printing leaves the shared words as they were.
    const BigInt holder = x;
    const BigIntContainer* block = BlockOf(x);
    EXPECT_EQ(ToString(x), c.text) << c.value << " in " << c.words << " words";
    EXPECT_EQ(test::Dec(x), c.value);
    EXPECT_EQ(x.Size(), c.words);
    EXPECT_EQ(BlockOf(x), block);
    EXPECT_EQ(x.RefCount(), 2u);
  }
}

TEST(DecimalText, RedundantSignWordsPrintNothing) {
  for (const char* value : {"0", "9", "-9", "4294967295", "-4294967296", "99999999999999999999"}) {
    EXPECT_EQ(ToString(Big(value)), value);
    for (std::uint32_t extra = 1; extra <= 4; ++extra) {
      // The extra words come on top of the size parsing picks: 4294967295 needs two words for its
      // sign, so it is printed from three to six.
      EXPECT_EQ(ToString(Big(value, Big(value).Size() + extra)), value) << extra << " more words";
    }
  }
}

TEST(DecimalText, EveryDigitAndPowerOfTen) {
  std::string nines;
  std::string power = "1";
  // Each step tests both sides of a change in length, such as 999 and -1000, where a lost inner
  // zero or an extra leading one would show.
  for (int n = 1; n <= 40; ++n) {
    nines += '9';
    power += '0';
    EXPECT_EQ(ToString(Big(nines)), nines);
    EXPECT_EQ(ToString(Big("-" + power)), "-" + power);
  }
  for (char d = '0'; d <= '9'; ++d) {
    // The leading 1 keeps the repeated digit in place even when it is zero: the texts run from 100
    // and 111 to 199.
    const std::string text = std::string("1") + d + d;
    EXPECT_EQ(ToString(Big(text)), text);
  }
}

}  // namespace
}  // namespace quilix
