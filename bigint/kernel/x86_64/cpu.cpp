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

}  // namespace quilix::kernel
