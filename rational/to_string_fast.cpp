#include "rational/algorithms.h"

namespace quilix::detail::fast {

// The first limit + 1 digits of r / d are the quotient of r * 10^(limit + 1) by d, padded with
// leading zeros. When that division is exact the long division would have stopped at the last
// nonzero digit, so trailing zeros go, down to the one digit that is always printed.
std::string FractionDigits(const BigInt& r, const BigInt& d, std::size_t limit) {
  const auto places = static_cast<std::int32_t>(limit + 1);
  const BigInt scaled = r * Pow10(places);
  BigInt rest;
  std::string digits = ToString(BigInt::Div(scaled, d, rest));
  digits.insert(0, static_cast<std::size_t>(places) - digits.size(), '0');
  if (rest.IsZero()) {
    const std::size_t last = digits.find_last_not_of('0');
    digits.resize(last == std::string::npos ? 1 : last + 1);
  }
  return digits;
}

}  // namespace quilix::detail::fast
