#include "bigint/bigint.h"
#include "bigint/plain.h"

namespace quilix {

std::string ToString(const BigInt& x) {
  return plain::ToString(x);
}

}  // namespace quilix
