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
  return 10 * NttTerms(xn, yn) >=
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
  MulDispatch(z, x, yn, y, yn, scratch + 2 * yn);
  for (std::size_t at = yn; at < xn; at += yn) {
    const std::size_t n = std::min(yn, xn - at);
    Word* piece = scratch;
    MulDispatch(piece, x + at, n, y, yn, scratch + 2 * yn);
    // The piece's low yn words overlap the top of what is already there; its rest is new.
    const Word carry = AddN(z + at, z + at, piece, yn);
    AddWord(z + at + yn, piece + yn, n, carry);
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
