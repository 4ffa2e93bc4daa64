// The heap block of one big integer and the word-level operations on whole blocks.
//
// A block is `refCount`, `size` (n >= 1) and n 32-bit words of two's-complement value, least
// significant first: 4n + 8 bytes in one allocation. The operations here know nothing of
// sharing; their callers make a block unique before handing it over for writing. The shared
// library exports only the three that the inline code of <quilix/bigint.h> calls.
#pragma once

#include <cstdint>

#include <quilix/export.h>

namespace quilix {

struct BigIntContainer {
  std::uint32_t refCount;
  std::uint32_t size;

  std::uint32_t* words() noexcept { return reinterpret_cast<std::uint32_t*>(this + 1); }
  const std::uint32_t* words() const noexcept {
    return reinterpret_cast<const std::uint32_t*>(this + 1);
  }
  bool IsNegative() const noexcept { return (words()[size - 1] >> 31) != 0; }
  std::uint32_t SignWord() const noexcept { return IsNegative() ? 0xFFFFFFFFu : 0u; }

  // Block life cycle. CreateNew leaves the words unset; Resize may move the block and fills new
  // words with the old sign word.
  static BigIntContainer* CreateNew(std::uint32_t n);
  static BigIntContainer* Clone(const BigIntContainer* block);
  static BigIntContainer* Resize(BigIntContainer* block, std::uint32_t n);
  QUILIX_API static void Free(BigIntContainer* block) noexcept;

  // d = a + b and d = a - b over n equal-sized blocks; d grows by one word when the true result
  // needs it and the (possibly moved) d is returned. d may be a, a may be b.
  static BigIntContainer* Add(BigIntContainer* d, const BigIntContainer* a,
                              const BigIntContainer* b);
  static BigIntContainer* Sub(BigIntContainer* d, const BigIntContainer* a,
                              const BigIntContainer* b);
  static BigIntContainer* Negate(BigIntContainer* x) noexcept;
  // d = s * 2^k; d is s itself or a block of s's size. Grows d to the words the result needs.
  // A block holds up to 2^37 - 32 bits, so counts, like bit indices, are 64-bit here.
  static BigIntContainer* ShiftLeft(BigIntContainer* d, BigIntContainer* s, std::uint64_t k);
  // d = floor(s / 2^k); d has s's size.
  static BigIntContainer* ShiftRight(BigIntContainer* d, const BigIntContainer* s,
                                     std::uint64_t k) noexcept;
  // Sign of a - b for equal-sized blocks; exact for every pair of values.
  static std::int32_t Compare(const BigIntContainer* a, const BigIntContainer* b) noexcept;
  QUILIX_API static bool IsZero(const BigIntContainer* x) noexcept;
  QUILIX_API static bool IsOne(const BigIntContainer* x) noexcept;
  // True for -2^(32n-1) in n words, the one value whose magnitude needs one more word.
  static bool IsMostNegative(const BigIntContainer* x) noexcept;
  // Index of the highest bit that differs from the sign bit; -1 for 0 and -1.
  static std::int64_t SignificantBit(const BigIntContainer* x) noexcept;
};

static_assert(sizeof(BigIntContainer) == 8, "the header is exactly two words");

}  // namespace quilix
