// Bit scans of a 64-bit value given as its two halves, and of word arrays. An array's indices
// pass 2^31 from 2^26 words on, so they are 64-bit; 0x7FFFFFFF for no set bit is then a valid
// index too, and callers take the lowest bit only where the highest is not -1.
#pragma once

#include <cstdint>

namespace quilix {

std::int32_t LowestBit64(std::uint32_t low, std::uint32_t high) noexcept;   // 0x7FFFFFFF for 0
std::int32_t HighestBit64(std::uint32_t low, std::uint32_t high) noexcept;  // -1 for 0
std::int64_t LowestBit(const std::uint32_t* w, std::uint32_t count) noexcept;
std::int64_t HighestBit(const std::uint32_t* w, std::uint32_t count) noexcept;

}  // namespace quilix
