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
  // Pieces of 5k words, k = ceil(yn / 3), through Toom-5.3 or of 3k words, k = ceil(yn / 2),
  // through Toom-3.2 where they pay; the last piece, and every piece below both thresholds,
  // through the balanced algorithms.
  using Step = void (*)(Word*, const Word*, std::size_t, const Word*, std::size_t, Word*);
  Step unbalanced = nullptr;
  std::size_t step = yn;
  if (yn >= kMulToom53Threshold) {
    unbalanced = Toom53Step;
    step = 5 * ((yn + 2) / 3);
  } else if (yn >= kMulToom32Threshold) {
    unbalanced = Toom32Step;
    step = 3 * ((yn + 1) / 2);
  }
  if (xn < step) {
    unbalanced = nullptr;
    step = yn;
  }
  const auto piece_product = [&](Word* out, const Word* piece, std::size_t n, Word* rest) {
    if (unbalanced != nullptr && n == step) {
      unbalanced(out, piece, n, y, yn, rest);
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
