#include "bigint/algorithms.h"
#include "bigint/bigint.h"

namespace quilix {

std::string ToString(const BigInt& x) {
  return detail::CurrentIntegerAlgorithms().to_string(x);
}

}  // namespace quilix
