#include <cstdint>

#include "bigint/algorithms.h"
#include "bigint/bits.h"
#include "bigint/kernel/kernel.h"
#include "bigint/magnitude.h"
#include "engine/parallel.h"

namespace quilix::detail::fast {
namespace {

// Texts of fewer words are not worth a thread for each half.
constexpr std::size_t kParallelWords = std::size_t{1} << 14;

// The digits of v >= 0. With spare threads a long v is first cut as h 10^k + l, k = 19 2^j the
// least such power with 10^(2k) above v, so that h and l fall on the cuts of the kernel's own
// conversion: the digits of h, then those of l padded to k, are the text, and each half is
// converted on a thread of its own.
std::string Digits(const BigInt& v) {
  const Magnitude m(v);
  if (m.size() < kParallelWords || SpareThreads() < 2) {
    return kernel::ToString(m.data(), m.size());
  }
  // 10^(2k) > 2^bits >= v once 2k >= bits log10(2), which this bound exceeds.
  const std::uint64_t digits = BitLength(v) * 30103 / 100000 + 1;
  const std::uint64_t k = (digits / 2 + 18) / 19 * 19;
  BigInt low;
  const BigInt high = BigInt::Div(v, Pow10(static_cast<std::int32_t>(k)), low);
  // The bound can exceed the digits by one, and k then reach them.
  if (high.IsZero()) {
    return kernel::ToString(m.data(), m.size());
  }
  std::string top;
  std::string bottom;
  InParallel([&] { top = Digits(high); }, [&] { bottom = Digits(low); });
  top.append(k - bottom.size(), '0');
  top.append(bottom);
  return top;
}

}  // namespace

// The text depends on the value alone, so the kernel's digits of the magnitude serve as they are.
std::string ToString(const BigInt& x) {
  std::string text = Digits(x.IsNegative() ? Abs(x) : x);
  if (x.IsNegative()) {
    text.insert(text.begin(), '-');
  }
  return text;
}

}  // namespace quilix::detail::fast
