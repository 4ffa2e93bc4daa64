#include "bigint/bigint.h"
#include "bigint/engine.h"
#include "bigint/fast.h"
#include "bigint/plain.h"

namespace quilix {

std::string ToString(const BigInt& x) {
  return CurrentEngine() == Engine::kFast ? fast::ToString(x) : plain::ToString(x);
}

}  // namespace quilix
