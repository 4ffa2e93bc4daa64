/*
 * Finds the lowest or highest set bit by skipping zero words from that end, then counting zeros
 * inside the first nonzero one.
 */
#include "bigint/bit_scan.h"

#include <bit>

namespace quilix {

std::int32_t LowestBit64(std::uint32_t low, std::uint32_t high) noexcept {
  if (low != 0) {
    return std::countr_zero(low);
  }
  if (high != 0) {
    return 32 + std::countr_zero(high);
  }
  return 0x7FFFFFFF;
}

std::int32_t HighestBit64(std::uint32_t low, std::uint32_t high) noexcept {
  if (high != 0) {
    // For high = 0x10, countl_zero gives 27, so the index is 32 + 4 = 36.
    return 32 + (31 - std::countl_zero(high));
  }
  if (low != 0) {
    return 31 - std::countl_zero(low);
  }
  return -1;
}

std::int64_t LowestBit(const std::uint32_t* w, std::uint32_t count) noexcept {
  for (std::uint32_t i = 0; i < count; ++i) {
    if (w[i] != 0) {
      return 32 * std::int64_t{i} + std::countr_zero(w[i]);
    }
  }
  return 0x7FFFFFFF;
}

std::int64_t HighestBit(const std::uint32_t* w, std::uint32_t count) noexcept {
  // The test comes before the decrement, so word 0 is still scanned and a zero count skips the
  // loop.
  for (std::uint32_t i = count; i-- > 0;) {
    if (w[i] != 0) {
      return 32 * std::int64_t{i} + (31 - std::countl_zero(w[i]));
    }
  }
  return -1;
}

}  // namespace quilix
