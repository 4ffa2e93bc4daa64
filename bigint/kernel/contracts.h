// Conditions for the kernels' checked contracts (platform/check.h), on plain word arrays so that
// they share nothing with the code they check. Each costs at most one pass over its operands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "bigint/kernel/kernel.h"
#include "bigint/kernel/wide.h"

namespace quilix::kernel::contracts {

// x[0..xn) and y[0..yn) share no word.
inline bool Disjoint(const Word* x, std::size_t xn, const Word* y, std::size_t yn) noexcept {
  const std::less<const Word*> before;
  return !before(x, y + yn) || !before(y, x + xn);
}

// The operands of a product z = x y: neither empty, and z, of xn + yn words, apart from both.
inline bool ProductOperands(const Word* z, const Word* x, std::size_t xn, const Word* y,
                            std::size_t yn) noexcept {
  return xn >= 1 && yn >= 1 && Disjoint(z, xn + yn, x, xn) && Disjoint(z, xn + yn, y, yn);
}

// x[0..n) < y[0..n).
inline bool Less(const Word* x, const Word* y, std::size_t n) noexcept {
  while (n > 0) {
    --n;
    if (x[n] != y[n]) {
      return x[n] < y[n];
    }
  }
  return false;
}

// Products are compared modulo the prime 2^61 - 1, in one pass over each operand: z == x y + r is
// then wrongly taken as true only when z - x y - r is a non-zero multiple of the prime. So an
// error below 2^60 at any one place, such as one wrong word of z or a remainder of one, always
// shows; a wrong x (a quotient) passes only when y is itself a multiple of the prime.
constexpr std::uint64_t kResidueModulus = (std::uint64_t{1} << 61) - 1;

// v mod 2^61 - 1 for v < 2^125.
inline std::uint64_t Reduce(Wide v) noexcept {
  std::uint64_t r =
      static_cast<std::uint64_t>(v & kResidueModulus) + static_cast<std::uint64_t>(v >> 61);
  r = (r & kResidueModulus) + (r >> 61);
  return r >= kResidueModulus ? r - kResidueModulus : r;
}

inline std::uint64_t Residue(const Word* x, std::size_t n) noexcept {
  std::uint64_t r = 0;
  for (std::size_t i = n; i-- > 0;) {
    r = Reduce(static_cast<Wide>(r) << 32 | x[i]);
  }
  return r;
}

// z == x y + r modulo 2^61 - 1, r left out when rn is 0.
inline bool ProductHolds(const Word* z, std::size_t zn, const Word* x, std::size_t xn,
                         const Word* y, std::size_t yn, const Word* r = nullptr,
                         std::size_t rn = 0) noexcept {
  const auto product = static_cast<Wide>(Residue(x, xn)) * Residue(y, yn);
  return Residue(z, zn) == Reduce(product + Residue(r, rn));
}

}  // namespace quilix::kernel::contracts
