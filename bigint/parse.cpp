// Decimal text to a value. The kernel reads the digits into a magnitude in the value's own block,
// sized for the digits, which the sign then applies to; the value ends in its fewest words.
#include <cstddef>

#include <quilix/bigint.h>
#include <quilix/errors.h>
#include "bigint/access.h"
#include "bigint/bits.h"
#include "bigint/blocks.h"
#include "bigint/kernel/kernel.h"
#include "platform/text.h"

namespace quilix {

using detail::BigIntAccess;

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

[[noreturn]] void RaiseNotAnInteger(std::string_view text) {
  throw EConvertError("BigInt::Parse: '" + platform::Escaped(text) +
                      "' is not a valid integer value");
}

// A block holds at most 2^32 - 1 words.
std::uint32_t BlockWords(std::uint64_t count) {
  if (count > UINT32_MAX) {
    throw EOutOfMemory("BigIntContainer::CreateNew");
  }
  return static_cast<std::uint32_t>(count);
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
  // The kernel's length leaves a word to spare, so the magnitude's top bit is clear.
  const std::uint32_t capacity = BlockWords(kernel::ParseDecimalWords(digits.size()));
  BigInt v = BigIntAccess::Adopt(blocks::CreateNew(capacity));
  kernel::ParseDecimal(BigIntAccess::Block(v)->words(), digits.data(), digits.size());
  if (negative) {
    blocks::Negate(BigIntAccess::Block(v));
  }
  detail::ToFewestWords(v);
  return v;
}

}  // namespace quilix
