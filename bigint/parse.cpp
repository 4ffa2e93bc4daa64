// Decimal text to a value. The digits are gathered nine at a time into a magnitude in the
// value's own block, sized for the digits, which the sign then applies to; the value ends in its
// fewest words.
#include <cstddef>

#include <quilix/bigint.h>
#include <quilix/errors.h>
#include "bigint/access.h"
#include "bigint/bits.h"
#include "bigint/blocks.h"

namespace quilix {

using detail::BigIntAccess;
namespace {

constexpr std::size_t kChunkDigits = 9;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

[[noreturn]] void RaiseNotAnInteger(std::string_view text) {
  throw EConvertError("BigInt::Parse: '" + std::string(text) + "' is not a valid integer value");
}

// A block holds at most 2^32 - 1 words.
std::uint32_t BlockWords(std::uint64_t count) {
  if (count > UINT32_MAX) {
    throw EOutOfMemory("BigIntContainer::CreateNew");
  }
  return static_cast<std::uint32_t>(count);
}

// mag[0, len) = mag * scale + add; len grows by a word when the carry needs it.
void MulAdd(std::uint32_t* mag, std::size_t& len, std::uint32_t scale, std::uint32_t add) {
  std::uint64_t carry = add;
  for (std::size_t i = 0; i < len; ++i) {
    const std::uint64_t t = std::uint64_t{mag[i]} * scale + carry;
    mag[i] = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  if (carry != 0) {
    mag[len++] = static_cast<std::uint32_t>(carry);
  }
}

}  // namespace

BigInt BigInt::Parse(std::string_view text) {
  std::string_view digits = text;
  const bool negative = !digits.empty() && digits.front() == '-';
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
    digits.remove_prefix(1);
  }
  if (digits.empty()) {
    RaiseNotAnInteger(text);
  }
  for (const char c : digits) {
    if (!IsDigit(c)) {
      RaiseNotAnInteger(text);
    }
  }
  // Each chunk below 10^9 < 2^30 adds fewer than 30 bits, and one word more keeps the sign bit
  // of the magnitude clear.
  const std::uint32_t capacity = BlockWords(digits.size() / kChunkDigits + 2);
  BigInt v = BigIntAccess::Adopt(blocks::CreateNew(capacity));
  std::uint32_t* mag = BigIntAccess::Block(v)->words();
  std::size_t len = 0;
  // The first chunk takes the odd digits, so that every later one is a full nine.
  std::size_t chunk = digits.size() % kChunkDigits;
  if (chunk == 0) {
    chunk = kChunkDigits;
  }
  for (std::size_t i = 0; i < digits.size(); i += chunk, chunk = kChunkDigits) {
    std::uint32_t value = 0;
    std::uint32_t scale = 1;
    for (const char c : digits.substr(i, chunk)) {
      value = value * 10 + static_cast<std::uint32_t>(c - '0');
      scale *= 10;
    }
    MulAdd(mag, len, scale, value);
  }
  for (std::size_t i = len; i < capacity; ++i) {
    mag[i] = 0;
  }
  if (negative) {
    blocks::Negate(BigIntAccess::Block(v));
  }
  detail::ToFewestWords(v);
  return v;
}

}  // namespace quilix
