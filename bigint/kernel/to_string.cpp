// Picks the decimal conversion by length: repeated division by 10^19 for short values, divide
// and conquer above the threshold.
#include <string>

#include "bigint/kernel/kernel.h"
#include "bigint/kernel/thresholds.h"

namespace quilix::kernel {

std::string ToString(const Word* x, std::size_t n) {
  n = Normalized(x, n);
  if (n < kToStringDivideConquerThreshold) {
    return ToStringSchoolbook(x, n);
  }
  return ToStringDivideConquer(x, n);
}

}  // namespace quilix::kernel
