/// \file
/// The heap block of one big integer, as far as the inline code of <quilix/bigint.h> and
/// SmartPointer read it. Creating, growing and computing on blocks is the library's own
/// business; a program reaches a value's words through BigInt::Words() and BigInt::Size().
#pragma once

#include <cstdint>

#include <quilix/export.h>

namespace quilix {

/// A block: `refCount`, `size` (n >= 1) and n 32-bit words of two's-complement value, least
/// significant first, 4n + 8 bytes in one allocation.
struct BigIntContainer {
  /// The number of values that hold the block.
  std::uint32_t refCount;
  /// The number n of value words.
  std::uint32_t size;

  /// The n words, which follow the header.
  std::uint32_t* words() noexcept { return reinterpret_cast<std::uint32_t*>(this + 1); }
  /// The n words, which follow the header.
  const std::uint32_t* words() const noexcept {
    return reinterpret_cast<const std::uint32_t*>(this + 1);
  }
  /// True when the top bit of the top word, the sign bit, is set.
  bool IsNegative() const noexcept { return (words()[size - 1] >> 31) != 0; }

  /// Returns the block to the allocator; called by its last holder.
  QUILIX_API static void Free(BigIntContainer* block) noexcept;
};

static_assert(sizeof(BigIntContainer) == 8, "the header is exactly two words");

}  // namespace quilix
