// The life cycle of blocks and the word-level operations on whole blocks. They know nothing of
// sharing; their callers make a block unique before handing it over for writing. Internal: the
// shared library exports none of them.
#pragma once

#include <cstdint>

#include <quilix/detail/container.h>

namespace quilix::blocks {

inline std::uint32_t SignWord(const BigIntContainer* x) noexcept {
  return x->IsNegative() ? 0xFFFFFFFFu : 0u;
}

// CreateNew leaves the words unset; Resize may move the block and fills new words with the old
// sign word. Both raise EOutOfMemory named "BigIntContainer::CreateNew" or "...::Resize".
BigIntContainer* CreateNew(std::uint32_t n);
BigIntContainer* Clone(const BigIntContainer* block);
BigIntContainer* Resize(BigIntContainer* block, std::uint32_t n);

// d = a + b and d = a - b over n equal-sized blocks; d grows by one word when the true result
// needs it and the (possibly moved) d is returned. d may be a, a may be b.
BigIntContainer* Add(BigIntContainer* d, const BigIntContainer* a, const BigIntContainer* b);
BigIntContainer* Sub(BigIntContainer* d, const BigIntContainer* a, const BigIntContainer* b);
BigIntContainer* Negate(BigIntContainer* x) noexcept;
// d = s * 2^k; d is s itself or a block of s's size. Grows d to the words the result needs.
// A block holds up to 2^37 - 32 bits, so counts, like bit indices, are 64-bit here.
BigIntContainer* ShiftLeft(BigIntContainer* d, BigIntContainer* s, std::uint64_t k);
// d = floor(s / 2^k); d has s's size.
BigIntContainer* ShiftRight(BigIntContainer* d, const BigIntContainer* s, std::uint64_t k) noexcept;
// Sign of a - b for equal-sized blocks; exact for every pair of values.
std::int32_t Compare(const BigIntContainer* a, const BigIntContainer* b) noexcept;
bool IsZero(const BigIntContainer* x) noexcept;
bool IsOne(const BigIntContainer* x) noexcept;
// True for -2^(32n-1) in n words, the one value whose magnitude needs one more word.
bool IsMostNegative(const BigIntContainer* x) noexcept;
// Index of the highest bit that differs from the sign bit; -1 for 0 and -1.
std::int64_t SignificantBit(const BigIntContainer* x) noexcept;

}  // namespace quilix::blocks
