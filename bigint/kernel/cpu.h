// Whether the processor has the instructions of the assembly kernels.
#pragma once

#include "bigint/kernel/arch.h"

namespace quilix::kernel {

namespace detail {
inline bool adx_allowed = true;
inline bool ifma_allowed = true;
}  // namespace detail

// Whether the rows (limb_ops.h) and the schoolbook products may take those instructions where the
// processor has them (the default). Turned off, every machine runs the portable loops, which is
// how the tests cover them.
inline void AllowAdx(bool allow) noexcept {
  detail::adx_allowed = allow;
}
inline bool UseAdx() noexcept {
#if defined(QUILIX_KERNEL_X86_64)
  return CpuHasAdx() && detail::adx_allowed;
#else
  return false;
#endif
}

// Whether the transforms of products may take AVX-512 IFMA where the processor has it (the
// default); turned off, they run on the general registers everywhere, as the tests need.
inline void AllowIfma(bool allow) noexcept {
  detail::ifma_allowed = allow;
}
inline bool UseIfma() noexcept {
#if defined(QUILIX_KERNEL_X86_64)
  return CpuHasIfma() && detail::ifma_allowed;
#else
  return false;
#endif
}

}  // namespace quilix::kernel
