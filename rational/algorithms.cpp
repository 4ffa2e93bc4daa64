#include "rational/algorithms.h"

#include <quilix/configuration.h>

namespace quilix::detail {
namespace {

// The reference reduces every result by the full GCD of its two parts.
void PlainReduceOver(FixedPoint& r, const BigInt& /*d1*/, const BigInt& /*d2*/) {
  r.Simplify();
}

constexpr FractionAlgorithms kPlain = {PlainReduceOver, plain::FractionDigits};
constexpr FractionAlgorithms kFast = {fast::ReduceOver, fast::FractionDigits};

}  // namespace

const FractionAlgorithms& CurrentFractionAlgorithms() noexcept {
  return CurrentEngine() == Engine::kFast ? kFast : kPlain;
}

}  // namespace quilix::detail
