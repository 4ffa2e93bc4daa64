#include "bigint/container.h"

namespace quilix {

std::int32_t LowestBit64(std::uint32_t low, std::uint32_t high) noexcept {
  if (low != 0) {
    return __builtin_ctz(low);
  }
  if (high != 0) {
    return 32 + __builtin_ctz(high);
  }
  return 0x7FFFFFFF;
}

std::int32_t HighestBit64(std::uint32_t low, std::uint32_t high) noexcept {
  if (high != 0) {
    return 32 + (31 - __builtin_clz(high));
  }
  if (low != 0) {
    return 31 - __builtin_clz(low);
  }
  return -1;
}

std::int32_t LowestBit(const std::uint32_t* w, std::uint32_t count) noexcept {
  for (std::uint32_t i = 0; i < count; ++i) {
    if (w[i] != 0) {
      return static_cast<std::int32_t>(32 * i) + __builtin_ctz(w[i]);
    }
  }
  return 0x7FFFFFFF;
}

std::int32_t HighestBit(const std::uint32_t* w, std::uint32_t count) noexcept {
  for (std::uint32_t i = count; i-- > 0;) {
    if (w[i] != 0) {
      return static_cast<std::int32_t>(32 * i) + (31 - __builtin_clz(w[i]));
    }
  }
  return -1;
}

}  // namespace quilix
