// Whether the processor has the instructions of the assembly kernels.
#pragma once

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace quilix::kernel {

// BMI2 (mulx) and ADX (adcx, adox): CPUID leaf 7, bits 8 and 19 of EBX. Both use the general
// registers only, so the processor's word is enough. False off x86-64.
inline bool CpuHasAdx() noexcept {
#if defined(__x86_64__)
  static const bool has = [] {
    unsigned a = 0;
    unsigned b = 0;
    unsigned c = 0;
    unsigned d = 0;
    if (__get_cpuid_count(7, 0, &a, &b, &c, &d) == 0) {
      return false;
    }
    return (b & (1u << 8)) != 0 && (b & (1u << 19)) != 0;
  }();
  return has;
#else
  return false;
#endif
}

namespace detail {
inline bool adx_allowed = true;
}  // namespace detail

// Whether the rows (limb_ops.h) and the schoolbook products may take those instructions where the
// processor has them (the default). Turned off, every machine runs the portable loops, which is
// how the tests cover them.
inline void AllowAdx(bool allow) noexcept {
  detail::adx_allowed = allow;
}
inline bool UseAdx() noexcept {
  return CpuHasAdx() && detail::adx_allowed;
}

}  // namespace quilix::kernel
