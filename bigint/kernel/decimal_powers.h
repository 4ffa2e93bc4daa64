// The powers of ten that the decimal conversions in both directions split at: 10^(19 2^k), built
// once per conversion by squaring. They end in many zero limbs (10^m = 5^m 2^m), which are kept
// out of the value, so that products and divisions by them work on about a third fewer limbs.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "bigint/kernel/limb.h"
#include "bigint/kernel/scratch.h"

namespace quilix::kernel {

// 10^(19 2^k) = value B^zeros, value of n limbs (its lowest one non-zero).
struct DecimalPower {
  std::size_t zeros;
  std::size_t n;
  std::unique_ptr<ScratchWords> value;
};

// 10^(19 2^k) for k = 0 .. count - 1.
std::vector<DecimalPower> DecimalPowers(std::size_t count);

}  // namespace quilix::kernel
