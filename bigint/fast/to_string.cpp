#include "bigint/fast/fast.h"
#include "bigint/fast/magnitude.h"
#include "bigint/kernel/kernel.h"

namespace quilix::fast {

// The text depends on the value alone, so the kernel's digits of the magnitude serve as they are.
std::string ToString(const BigInt& x) {
  const detail::Magnitude m(x);
  std::string text = kernel::ToString(m.data(), m.size());
  if (x.IsNegative()) {
    text.insert(text.begin(), '-');
  }
  return text;
}

}  // namespace quilix::fast
