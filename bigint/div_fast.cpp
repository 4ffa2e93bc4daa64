// Division by the fast kernels, sized as binary long division sizes its results.
//
// Size rules, with cA = AbsSize(dividend) and cD = AbsSize(divisor). The reference starts the
// remainder R as Abs(dividend) and the quotient Q as a one-word zero.
// - A zero dividend returns at once: Q one word, R cA words.
// - A divisor of magnitude one copies R into Q (cA words) and zeroes R in place (cA words).
// - Otherwise the loop test R >= D runs at least once and matches R and D, so R has at least
//   max(cA, cD) words. Each pass with shift s makes trial values D * 2^k for k up to s + 1 (the
//   first that no longer fits), and each trial is matched against R. The first pass has the
//   largest shift, the top bit of the quotient, so its last trial D * 2^(bits(q)) is the largest
//   of all: R ends with max(cA, cD, fewest words of |D| * 2^bits(q)) words, the last term only
//   when some pass ran (q != 0). The subtractions never need more words.
// - Q is a sum of distinct powers of two below 2^bits(q), the first the largest, so it has the
//   fewest words of its magnitude.
// The sign rule negates both in place and keeps the counts.
#include <algorithm>
#include <cstring>

#include <quilix/errors.h>
#include "bigint/algorithms.h"
#include "bigint/bits.h"
#include "bigint/kernel/kernel.h"
#include "bigint/magnitude.h"
#include "platform/check.h"

namespace quilix::detail::fast {
namespace {

// |a| = q |b| + r for |b| >= 2; q has a.size() - b.size() + 1 words (or one when |a| < |b|).
void DivideMagnitudes(const Magnitude& a, const Magnitude& b, ScratchWords& q, ScratchWords& r,
                      std::size_t& qn, std::size_t& rn) {
  if (a.size() < b.size()) {
    qn = 0;
    rn = a.size();
    std::memcpy(r.data(), a.data(), a.size() * sizeof(std::uint32_t));
    return;
  }
  if (b.size() == 1) {
    r[0] = kernel::DivWord(q.data(), a.data(), a.size(), b.data()[0]);
    rn = r[0] != 0 ? 1 : 0;
  } else {
    kernel::Div(q.data(), r.data(), a.data(), a.size(), b.data(), b.size());
    rn = kernel::Normalized(r.data(), b.size());
  }
  qn = kernel::Normalized(q.data(), a.size() - b.size() + 1);
}

}  // namespace

BigInt Div(const BigInt& dividend_in, const BigInt& divisor_in, BigInt& remainder) {
  if (divisor_in.IsZero()) {
    throw EDivByZero("BigInt::Div");
  }
  const BigInt dividend = dividend_in;
  const BigInt divisor = divisor_in;
  const std::uint32_t c_a = AbsSize(dividend);
  const bool negative = dividend.IsNegative() != divisor.IsNegative();
  if (dividend.IsZero()) {
    remainder = FromMagnitude(nullptr, 0, c_a, false);
    return BigInt(0);
  }
  const Magnitude a(dividend);
  const Magnitude b(divisor);
  if (b.size() == 1 && b.data()[0] == 1) {
    BigInt q = FromMagnitude(a.data(), a.size(), c_a, negative);
    remainder = FromMagnitude(nullptr, 0, c_a, false);
    return q;
  }
  const std::uint32_t c_d = AbsSize(divisor);
  ScratchWords q(std::max<std::size_t>(1, a.size() >= b.size() ? a.size() - b.size() + 1 : 1));
  ScratchWords r(std::max(a.size(), b.size()));
  std::size_t qn = 0;
  std::size_t rn = 0;
  DivideMagnitudes(a, b, q, r, qn, rn);
  std::uint64_t r_count = std::max(c_a, c_d);
  if (qn != 0) {
    const std::uint64_t trial_bits = BitLength(b.data(), b.size()) + BitLength(q.data(), qn);
    r_count = std::max(r_count, WordsForBits(trial_bits));
  }
  const auto q_count = static_cast<std::uint32_t>(WordsForBits(BitLength(q.data(), qn)));
  BigInt quotient = FromMagnitude(q.data(), qn, q_count, negative);
  remainder = FromMagnitude(r.data(), rn, CountOrOutOfMemory(r_count), negative);
  return quotient;
}

BigInt DivExact(const BigInt& dividend, const BigInt& divisor) {
  if (divisor.IsZero()) {
    throw EDivByZero("BigInt::Div");
  }
  const bool negative = dividend.IsNegative() != divisor.IsNegative();
  if (dividend.IsZero()) {
    return BigInt(0);
  }
  const Magnitude a(dividend);
  const Magnitude b(divisor);
  if (b.size() == 1 && b.data()[0] == 1) {
    return FromMagnitude(a.data(), a.size(), AbsSize(dividend), negative);
  }
  // A non-zero multiple is at least as long as the divisor; the kernel checks the rest.
  QUILIX_CHECK(a.size() >= b.size());
  if (a.size() < b.size()) {  // not a multiple after all: give what the division gives
    BigInt scratch;
    return Div(dividend, divisor, scratch);
  }
  const std::size_t qn_max = a.size() - b.size() + 1;
  ScratchWords q(qn_max);
  kernel::DivExact(q.data(), a.data(), a.size(), b.data(), b.size());
  const std::size_t qn = kernel::Normalized(q.data(), qn_max);
  const auto q_count = static_cast<std::uint32_t>(WordsForBits(BitLength(q.data(), qn)));
  return FromMagnitude(q.data(), qn, q_count, negative);
}

}  // namespace quilix::detail::fast
