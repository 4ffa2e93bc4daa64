/*
 * Binds each engine's integer steps into a constant table of function pointers and selects one on
 * each call. The reference engine has no separate exact division or GCD, so two small adapters
 * here derive them from its general steps.
 */
#include "bigint/algorithms.h"

#include <quilix/cancellation.h>
#include <quilix/configuration.h>
#include "platform/check.h"

namespace quilix::detail {
namespace {

BigInt PlainGcd(const BigInt& a, const BigInt& b) {
  return plain::NodNok(a, b, nullptr);
}

// The reference has no exact division of its own: it is the division with its remainder dropped.
BigInt PlainDivExact(const BigInt& dividend, const BigInt& divisor) {
  BigInt remainder;
  BigInt quotient = plain::Div(dividend, divisor, remainder);
  // Exactness is the caller's promise: 7 by 2 would leave 1 here.
  QUILIX_CHECK(remainder.IsZero());
  return quotient;
}

// Mul is overloaded; each member's pointer type picks the BigInt or the 64-bit version.
constexpr IntegerAlgorithms kPlain = {
    .mul = plain::Mul,
    .mul_small = plain::Mul,
    .div = plain::Div,
    .div_exact = PlainDivExact,
    .gcd = PlainGcd,
    .gcd_lcm = plain::NodNok,
    .to_string = plain::ToString,
    .pow10 = plain::Pow10,
};
constexpr IntegerAlgorithms kFast = {
    .mul = fast::Mul,
    .mul_small = fast::Mul,
    .div = fast::Div,
    .div_exact = fast::DivExact,
    .gcd = fast::Gcd,
    .gcd_lcm = fast::GcdLcm,
    .to_string = fast::ToString,
    .pow10 = fast::Pow10,
};

}  // namespace

const IntegerAlgorithms& CurrentIntegerAlgorithms() {
  platform::ThrowIfCancelled();
  // Any engine other than kFast gets the reference table.
  return CurrentEngine() == Engine::kFast ? kFast : kPlain;
}

}  // namespace quilix::detail
