/*
 * Converts between decimal text and 32-bit words, lowest first in two's complement, with its own
 * word arithmetic. Text becomes a magnitude, is negated if needed, trimmed or sign-extended to a
 * width, and handed to BigInt::FromWords. Reading back copies the words, negates a negative value
 * and divides by ten until nothing is left. Literals that are malformed, and widths too small for
 * the value, throw std::invalid_argument.
 */
#include "tests/support/values.h"

#include <algorithm>
#include <stdexcept>

#include "bigint/access.h"

namespace quilix::test {
namespace {

// Magnitude words times 10 plus a digit, in place.
void MulAddSmall(std::vector<std::uint32_t>& mag, std::uint32_t mul, std::uint32_t add) {
  // The digit enters as the first carry; a 32-bit product plus a 32-bit carry cannot overflow 64
  // bits.
  std::uint64_t carry = add;
  for (auto& w : mag) {
    const std::uint64_t t = std::uint64_t{w} * mul + carry;
    w = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  if (carry != 0) {
    mag.push_back(static_cast<std::uint32_t>(carry));
  }
}

// Inverts and adds one, lowest word first. The width stays fixed and a carry out of the top word
// is dropped, so zero stays zero.
void NegateWords(std::vector<std::uint32_t>& w) {
  std::uint64_t carry = 1;
  for (auto& x : w) {
    const std::uint64_t t = std::uint64_t{static_cast<std::uint32_t>(~x)} + carry;
    x = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
}

std::vector<std::uint32_t> TwosComplement(std::string_view decimal) {
  bool negative = false;
  if (!decimal.empty() && (decimal[0] == '-' || decimal[0] == '+')) {
    negative = decimal[0] == '-';
    decimal.remove_prefix(1);
  }
  if (decimal.empty()) {
    throw std::invalid_argument("empty decimal literal");
  }
  std::vector<std::uint32_t> mag{0};
  for (char c : decimal) {
    if (c < '0' || c > '9') {
      throw std::invalid_argument("bad decimal literal");
    }
    MulAddSmall(mag, 10, static_cast<std::uint32_t>(c - '0'));
  }
  // Room for the sign bit, then trim to the fewest words.
  mag.push_back(0);
  if (negative) {
    NegateWords(mag);
  }
  const std::uint32_t sign = negative ? 0xFFFFFFFFu : 0u;
  // A top word goes only if the word below already shows the same sign: -1 shrinks from two words
  // to one, but 2147483648 keeps its zero word, without which it would read as negative.
  while (mag.size() > 1 && mag.back() == sign && ((mag[mag.size() - 2] >> 31) == (sign & 1u))) {
    mag.pop_back();
  }
  return mag;
}

}  // namespace

BigInt Big(std::string_view decimal) {
  const auto w = TwosComplement(decimal);
  return BigInt::FromWords(w.data(), static_cast<std::uint32_t>(w.size()));
}

BigInt Big(std::string_view decimal, std::uint32_t words) {
  auto w = TwosComplement(decimal);
  if (words < w.size()) {
    throw std::invalid_argument("value needs more words");
  }
  const std::uint32_t sign = (w.back() >> 31) != 0 ? 0xFFFFFFFFu : 0u;
  w.resize(words, sign);
  return BigInt::FromWords(w.data(), words);
}

BigInt InWords(const BigInt& v, std::uint32_t words) {
  std::vector<std::uint32_t> w(v.Words(), v.Words() + v.Size());
  if (words < w.size()) {
    throw std::invalid_argument("value needs more words");
  }
  w.resize(words, v.IsNegative() ? 0xFFFFFFFFu : 0u);
  return BigInt::FromWords(w.data(), words);
}

std::vector<std::uint32_t> WordsOf(const BigInt& v) {
  return std::vector<std::uint32_t>(v.Words(), v.Words() + v.Size());
}

std::string Dec(const BigInt& v) {
  auto w = WordsOf(v);
  const bool negative = v.IsNegative();
  if (negative) {
    NegateWords(w);  // the most negative value reads correctly as unsigned
  }
  std::string digits;
  while (std::any_of(w.begin(), w.end(), [](std::uint32_t x) { return x != 0; })) {
    std::uint64_t rem = 0;
    for (auto it = w.rbegin(); it != w.rend(); ++it) {
      // Long division from the highest word down. As rem is below 10, the quotient fits a word:
      // for 2^32, the top word 1 leaves 1, then the low word becomes 429496729 and the first digit
      // is 6.
      const std::uint64_t cur = (rem << 32) | *it;
      *it = static_cast<std::uint32_t>(cur / 10);
      rem = cur % 10;
    }
    digits.push_back(static_cast<char>('0' + rem));
  }
  if (digits.empty()) {
    digits.push_back('0');
  }
  if (negative) {
    digits.push_back('-');
  }
  std::reverse(digits.begin(), digits.end());
  return digits;
}

::testing::AssertionResult Holds(const BigInt& v, std::string_view dec, std::uint32_t words) {
  // The text must match Dec's form, without a plus sign or leading zeros.
  if (Dec(v) == dec && v.Size() == words) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "holds " << Dec(v) << " in " << v.Size()
                                       << " words, expected " << dec << " in " << words;
}

const BigIntContainer* BlockOf(const BigInt& v) {
  return detail::BigIntAccess::Block(v);
}

}  // namespace quilix::test
