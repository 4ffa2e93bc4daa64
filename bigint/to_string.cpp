/*
 * Decimal text is produced by whichever engine's algorithms are current at the call.
 */
#include <quilix/bigint.h>
#include "bigint/algorithms.h"

namespace quilix {

std::string ToString(const BigInt& x) {
  return detail::CurrentIntegerAlgorithms().to_string(x);
}

}  // namespace quilix
