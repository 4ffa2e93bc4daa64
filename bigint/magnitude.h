// Magnitudes of values as word spans for the kernels, and values built back from them. Internal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include <quilix/bigint.h>
#include "bigint/kernel/scratch.h"

namespace quilix::detail {

// |v| without zero words on top (length 0 for zero): v's own words when it is non-negative,
// a negated scratch copy otherwise.
class Magnitude {
 public:
  explicit Magnitude(const BigInt& v);
  const std::uint32_t* data() const noexcept { return words_; }
  std::size_t size() const noexcept { return size_; }

 private:
  std::optional<ScratchWords> scratch_;
  const std::uint32_t* words_;
  std::size_t size_;
};

// Checked narrowing of a word count; a count past 32 bits cannot be allocated.
std::uint32_t CountOrOutOfMemory(std::uint64_t count);
// The value +-mag held in exactly `count` words (count >= fewest words of mag).
BigInt FromMagnitude(const std::uint32_t* mag, std::size_t len, std::uint32_t count, bool negative);

}  // namespace quilix::detail
