// Picks the product algorithm by the length of the shorter operand; squares have their own
// switch points, as their lower algorithms are cheaper.
#include <algorithm>
#include <bit>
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
  const std::size_t terms = LimbsOf(xn) + LimbsOf(yn) - 1;
  return 10 * terms >= (square ? kSqrNttFilledTenths : kMulNttFilledTenths) * std::bit_ceil(terms);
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
  // Pieces of 5k words, k = ceil(yn / 3), through Toom-5.3 where it pays; the last piece, and
  // every piece below the threshold, through the balanced algorithms.
  const std::size_t k = (yn + 2) / 3;
  const bool toom53 = yn >= kMulToom53Threshold && xn >= 5 * k;
  const std::size_t step = toom53 ? 5 * k : yn;
  const auto piece_product = [&](Word* out, const Word* piece, std::size_t n, Word* rest) {
    if (toom53 && n == step) {
      Toom53Step(out, piece, n, y, yn, rest);
    } else {
      MulDispatch(out, piece, n, y, yn, rest);
    }
  };
  piece_product(z, x, step, scratch);
  for (std::size_t at = step; at < xn; at += step) {
    const std::size_t n = std::min(step, xn - at);
    Word* piece = scratch;
    piece_product(piece, x + at, n, scratch + 3 * yn);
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
