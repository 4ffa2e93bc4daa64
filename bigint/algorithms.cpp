#include "bigint/algorithms.h"

#include <quilix/cancellation.h>
#include <quilix/configuration.h>
#include "bigint/fast/fast.h"
#include "bigint/plain/plain.h"
#include "platform/check.h"

namespace quilix::detail {
namespace {

BigInt PlainGcd(const BigInt& a, const BigInt& b) {
  return plain::NodNok(a, b, nullptr);
}

BigInt PlainGcdLcm(const BigInt& a, const BigInt& b, BigInt& lcm) {
  return plain::NodNok(a, b, &lcm);
}

// The reference has no exact division of its own: it is the division with its remainder dropped.
BigInt PlainDivExact(const BigInt& dividend, const BigInt& divisor) {
  BigInt remainder;
  BigInt quotient = plain::Div(dividend, divisor, remainder);
  QUILIX_CHECK(remainder.IsZero());
  return quotient;
}

constexpr IntegerAlgorithms kPlain = {plain::Mul, plain::Mul,  plain::Div,      PlainDivExact,
                                      PlainGcd,   PlainGcdLcm, plain::ToString, plain::Pow10};
constexpr IntegerAlgorithms kFast = {fast::Mul, fast::Mul,    fast::Div,      fast::DivExact,
                                     fast::Gcd, fast::GcdLcm, fast::ToString, fast::Pow10};

}  // namespace

const IntegerAlgorithms& CurrentIntegerAlgorithms() {
  platform::ThrowIfCancelled();
  return CurrentEngine() == Engine::kFast ? kFast : kPlain;
}

}  // namespace quilix::detail
