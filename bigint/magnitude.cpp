/*
 * Turns two's-complement values into unsigned word spans, lowest word first, and spans back into
 * values, applying the sign by negation.
 */
#include "bigint/magnitude.h"

#include <cstring>

#include <quilix/errors.h>
#include "bigint/access.h"
#include "bigint/blocks.h"

namespace quilix::detail {

// For a non-negative v the span points into v's own words, so v must outlive it unchanged.
Magnitude::Magnitude(const BigInt& v) : words_(v.Words()), size_(v.Size()) {
  if (v.IsNegative()) {
    scratch_.emplace(size_);
    std::uint32_t* w = scratch_->data();
    std::uint64_t carry = 1;
    for (std::size_t i = 0; i < size_; ++i) {
      const std::uint64_t t = std::uint64_t{static_cast<std::uint32_t>(~words_[i])} + carry;
      w[i] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    words_ = w;  // -2^(32n-1) reads correctly as an unsigned n-word magnitude
  }
  while (size_ > 0 && words_[size_ - 1] == 0) {
    --size_;
  }
}

std::uint32_t CountOrOutOfMemory(std::uint64_t count) {
  // Without this check 2^32 would narrow to 0.
  if (count > 0xFFFFFFFFu) {
    throw EOutOfMemory("BigIntContainer::CreateNew");
  }
  return static_cast<std::uint32_t>(count);
}

BigInt FromMagnitude(const std::uint32_t* mag, std::size_t len, std::uint32_t count,
                     bool negative) {
  BigInt v = BigIntAccess::Adopt(blocks::CreateNew(count));
  std::uint32_t* w = BigIntAccess::Block(v)->words();
  if (len != 0) {
    std::memcpy(w, mag, len * sizeof(std::uint32_t));
  }
  // Needs len <= count, or the subtraction wraps. A positive 0x80000000 needs count 2: in one word
  // it reads as -2^31.
  std::memset(w + len, 0, (count - len) * sizeof(std::uint32_t));
  if (negative) {
    blocks::Negate(BigIntAccess::Block(v));
  }
  return v;
}

}  // namespace quilix::detail
