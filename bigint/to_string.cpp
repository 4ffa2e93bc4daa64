#include "bigint/bigint.h"
#include "bigint/fast/fast.h"
#include "bigint/plain/plain.h"
#include "engine/configuration.h"

namespace quilix {

std::string ToString(const BigInt& x) {
  return CurrentEngine() == Engine::kFast ? fast::ToString(x) : plain::ToString(x);
}

}  // namespace quilix
