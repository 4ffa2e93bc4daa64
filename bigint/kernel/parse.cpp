// Picks the decimal parsing by length: 19 digits at a time for short texts, divide and conquer
// above the threshold.
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/thresholds.h"

namespace quilix::kernel {

std::size_t ParseDecimal(Word* z, const char* d, std::size_t len) {
  // 9.63 digits a word.
  if (len * 100 < kParseDivideConquerThreshold * 963) {
    return ParseDecimalSchoolbook(z, d, len);
  }
  return ParseDecimalDivideConquer(z, d, len);
}

}  // namespace quilix::kernel
