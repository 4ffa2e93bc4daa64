// The processor's features, from cpuid. Built with the x86-64 rows (arch.h).
#include <cpuid.h>

#include "bigint/kernel/arch.h"

namespace quilix::kernel {

// BMI2 (mulx) and ADX (adcx, adox): CPUID leaf 7, bits 8 and 19 of EBX. Both use the general
// registers only, so the processor's word is enough.
bool CpuHasAdx() noexcept {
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
}

// AVX-512 F and IFMA (CPUID leaf 7, bits 16 and 21 of EBX), with the operating system saving
// the vector registers and masks (leaf 1's OSXSAVE, and bits 1, 2 and 5 to 7 of XCR0).
bool CpuHasIfma() noexcept {
  static const bool has = [] {
    unsigned a = 0;
    unsigned b = 0;
    unsigned c = 0;
    unsigned d = 0;
    if (__get_cpuid(1, &a, &b, &c, &d) == 0 || (c & (1u << 27)) == 0) {
      return false;
    }
    unsigned lo = 0;
    unsigned hi = 0;
    __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    if ((lo & 0xE6) != 0xE6) {
      return false;
    }
    if (__get_cpuid_count(7, 0, &a, &b, &c, &d) == 0) {
      return false;
    }
    return (b & (1u << 16)) != 0 && (b & (1u << 21)) != 0;
  }();
  return has;
}

}  // namespace quilix::kernel
