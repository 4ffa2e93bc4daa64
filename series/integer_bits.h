// Bit lengths and bit fields of magnitudes, for the series' size arguments. Internal.
#pragma once

#include <cstdint>

#include <quilix/bigint.h>

namespace quilix::detail {

// floor(log2 |v|) + 1; 0 for zero.
std::uint64_t BitLength(const BigInt& v);
// The fewest words holding |v| with a clear top bit: floor(BitLength / 32) + 1.
inline std::uint64_t MagnitudeWords(const BigInt& v) {
  return BitLength(v) / 32 + 1;
}
// The index of the lowest set bit of |v|, v nonzero.
std::uint64_t LowestSetBit(const BigInt& v);
// |v| mod 2^64.
std::uint64_t LowBits64(const BigInt& v);
// The leading 64 bits of |v|, for |v| >= 2^63: floor(|v| / 2^(BitLength - 64)).
std::uint64_t LeadingBits64(const BigInt& v);

}  // namespace quilix::detail
