// Picks the product algorithm by the length of the shorter operand; squares have their own
// switch points, as their lower algorithms are cheaper.
#include <algorithm>
#include <utility>

#include "bigint/kernel/contracts.h"
#include "bigint/kernel/mul_internal.h"
#include "bigint/kernel/scratch.h"
#include "bigint/kernel/thresholds.h"
#include "bigint/kernel/word_ops.h"
#include "platform/check.h"

namespace quilix::kernel {
namespace detail {
namespace {

// Whether the transform beats Toom-4 on operands of xn >= yn words (see thresholds.h).
bool NttPays(std::size_t xn, std::size_t yn, bool square) {
  if (yn < kNttFilledThreshold) {
    return false;
  }
  if (yn >= (square ? kSqrNttThreshold : kMulNttThreshold)) {
    return true;
  }
  return NttWraps(xn, yn) ||
         10 * NttTerms(xn, yn) >=
             (square ? kSqrNttFilledTenths : kMulNttFilledTenths) * NttLength(xn, yn);
}

}  // namespace

void MulDispatch(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
                 Word* scratch) {
  QUILIX_CHECK(contracts::ProductOperands(z, x, xn, y, yn));
  if (xn < yn) {
    std::swap(x, y);
    std::swap(xn, yn);
  }
  if (IsSquare(x, xn, y, yn)) {
    if (xn < kSqrSchoolbookThreshold) {
      MulSchoolbook(z, x, xn, y, yn);
    } else if (xn < kSqrKaratsubaThreshold) {
      SqrSchoolbook(z, x, xn);
    } else if (xn < kSqrToom3Threshold) {
      KaratsubaStep(z, x, xn, y, yn, scratch);
    } else if (xn < kSqrToom4Threshold) {
      Toom3Step(z, x, xn, y, yn, scratch);
    } else if (!NttPays(xn, yn, true)) {
      Toom4Step(z, x, xn, y, yn, scratch);
    } else {
      MulNtt(z, x, xn, y, yn);
    }
    return;
  }
  if (yn < kMulKaratsubaThreshold) {
    MulSchoolbook(z, x, xn, y, yn);
  } else if (yn < kMulToom3Threshold) {
    KaratsubaStep(z, x, xn, y, yn, scratch);
  } else if (yn < kMulToom4Threshold) {
    Toom3Step(z, x, xn, y, yn, scratch);
  } else if (!NttPays(xn, yn, false)) {
    Toom4Step(z, x, xn, y, yn, scratch);
  } else {
    MulNtt(z, x, xn, y, yn);
  }
}

void MulByChunks(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
                 Word* scratch) {
  // Pieces of 5k words, k = ceil(yn / 3), through Toom-5.3 and then one of 3k words,
  // k = ceil(yn / 2), through Toom-3.2, where they pay and x is long enough for them; what is
  // left in pieces of yn words through the balanced algorithms.
  const std::size_t toom53 = yn >= kMulToom53Threshold ? 5 * ((yn + 2) / 3) : 0;
  const std::size_t toom32 = yn >= kMulToom32Threshold ? 3 * ((yn + 1) / 2) : 0;
  for (std::size_t at = 0; at < xn;) {
    const std::size_t left = xn - at;
    Word* out = at == 0 ? z : scratch;
    Word* rest = at == 0 ? scratch : scratch + 3 * yn;
    std::size_t n = std::min(left, yn);
    if (toom53 != 0 && left >= toom53) {
      n = toom53;
      Toom53Step(out, x + at, n, y, yn, rest);
    } else if (toom32 != 0 && left >= toom32) {
      n = toom32;
      Toom32Step(out, x + at, n, y, yn, rest);
    } else {
      MulDispatch(out, x + at, n, y, yn, rest);
    }
    if (at != 0) {
      // The piece's low yn words overlap the top of what is already there; its rest is new.
      const Word carry = AddN(z + at, z + at, out, yn);
      AddWord(z + at + yn, out + yn, n, carry);
    }
    at += n;
  }
}

}  // namespace detail

void Mul(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn) {
  const std::size_t shorter = std::min(xn, yn);
  if (shorter < std::min(kMulKaratsubaThreshold, kSqrKaratsubaThreshold) ||
      shorter >= std::max(kMulNttThreshold, kSqrNttThreshold)) {
    // No working memory needed: skip the allocation.
    detail::MulDispatch(z, x, xn, y, yn, nullptr);
    return;
  }
  ScratchWords scratch(detail::MulScratchWords(xn, yn));
  detail::MulDispatch(z, x, xn, y, yn, scratch.data());
}

}  // namespace quilix::kernel
