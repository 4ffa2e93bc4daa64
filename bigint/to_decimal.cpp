// Picks the decimal conversion by length: repeated division by 10^19 for short values, divide
// and conquer above the threshold.
#include <string>

#include "bigint/kernels.h"
#include "bigint/thresholds.h"

namespace quilix::kernel {

std::string ToDecimal(const Word* x, std::size_t n) {
  n = Normalized(x, n);
  if (n < kToDecimalDivideConquerThreshold) {
    return ToDecimalSchoolbook(x, n);
  }
  return ToDecimalDivideConquer(x, n);
}

}  // namespace quilix::kernel
