#include "bigint/algorithms.h"
#include "bigint/kernel/kernel.h"
#include "bigint/magnitude.h"

namespace quilix::detail::fast {

// The text depends on the value alone, so the kernel's digits of the magnitude serve as they are.
std::string ToString(const BigInt& x) {
  const Magnitude m(x);
  std::string text = kernel::ToString(m.data(), m.size());
  if (x.IsNegative()) {
    text.insert(text.begin(), '-');
  }
  return text;
}

}  // namespace quilix::detail::fast
