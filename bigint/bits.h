// Bit lengths and the word counts that follow from them: the terms in which the size rules of
// the fast engine and the arguments of the series are stated. Two counts must not be confused:
// FewestWords holds a value in two's complement (-2^31 fits one word), MagnitudeWords holds its
// magnitude with a clear sign bit (2^31 needs two), which is the count a fresh non-negative
// result of that magnitude takes. Internal.
#pragma once

#include <cstddef>
#include <cstdint>

#include <quilix/bigint.h>

namespace quilix::detail {

// Bits of |v|; 0 for zero, 32 for -2^31.
std::uint64_t BitLength(const BigInt& v) noexcept;
// Bits of the magnitude mag[0, len); 0 for zero.
std::uint64_t BitLength(const std::uint32_t* mag, std::size_t len) noexcept;
// Fewest words that hold a magnitude of `bits` bits with a clear sign bit; one for zero.
constexpr std::uint64_t WordsForBits(std::uint64_t bits) noexcept {
  return bits / 32 + 1;
}
// Fewest words that hold |v| with a clear sign bit.
std::uint64_t MagnitudeWords(const BigInt& v) noexcept;
// Fewest words that hold v in two's complement: the normal form that new values take.
std::uint32_t FewestWords(const BigInt& v) noexcept;
// The word count of Abs(v): v's own, one more for the most negative value of that count.
std::uint32_t AbsSize(const BigInt& v) noexcept;
// The index of the lowest set bit of |v|, v nonzero.
std::uint64_t LowestSetBit(const BigInt& v) noexcept;
// |v| mod 2^64.
std::uint64_t LowBits64(const BigInt& v);
// The leading 64 bits of |v| >= 2^63: floor(|v| / 2^(BitLength(v) - 64)).
std::uint64_t LeadingBits64(const BigInt& v);
// Cuts v's redundant sign words off; v must hold its block alone.
void ToFewestWords(BigInt& v);

}  // namespace quilix::detail
