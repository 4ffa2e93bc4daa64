#include "engine/configuration.h"
#include "rational/fixed_point.h"

namespace quilix {
namespace {

// Long division of |r| / d, one digit per step: each digit costs a multiplication by ten and a
// division, and the loop stops after limit + 1 digits or when the remainder runs out.
std::string FractionDigitsByLongDivision(BigInt r, const BigInt& d, std::size_t limit) {
  BigInt next;
  std::string fraction;
  for (;;) {
    r = MulPow10(r, 1);
    const BigInt digit = BigInt::Div(r, d, next);
    fraction += ToString(digit);
    r = next;
    if (fraction.size() > limit || r.IsZero()) {
      break;
    }
  }
  return fraction;
}

// The same digits from one division: the first limit + 1 digits of |r| / d are the quotient
// of |r| * 10^(limit + 1) by d, padded with leading zeros. When that division is exact the
// long division would have stopped at the last nonzero digit, so trailing zeros go, down to the
// one digit that is always printed.
std::string FractionDigitsByOneDivision(const BigInt& r, const BigInt& d, std::size_t limit) {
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

}  // namespace

std::string ToString(const FixedPoint& x) {
  const BigInt& n = x.numerator;
  const BigInt& d = x.denominator;
  // The digit budget follows the stored sizes of x's own fields, not its value.
  const std::size_t limit = 5 * (std::size_t{n.Size()} + std::size_t{d.Size()});

  BigInt r;
  const BigInt whole = BigInt::Div(n, d, r);
  std::string text = ToString(whole);
  // An integer part of zero carries no sign of its own: -1/3 must still print as -0.3...
  if (r.IsNegative()) {
    if (text[0] != '-') {
      text.insert(text.begin(), '-');
    }
    r = Abs(r);
  }
  const std::string fraction = CurrentEngine() == Engine::kFast
                                   ? FractionDigitsByOneDivision(r, d, limit)
                                   : FractionDigitsByLongDivision(r, d, limit);
  return text + "." + fraction;
}

}  // namespace quilix
