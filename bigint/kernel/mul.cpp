// Picks the product algorithm from one table by the length of the shorter operand; squares have
// their own switch points, as their lower algorithms are cheaper. Adding an algorithm is one row
// here, one threshold in thresholds.h and the step itself.
#include <algorithm>
#include <iterator>
#include <type_traits>
#include <utility>

#include "bigint/kernel/contracts.h"
#include "bigint/kernel/cpu.h"
#include "bigint/kernel/mul_internal.h"
#include "bigint/kernel/scratch.h"
#include "bigint/kernel/thresholds.h"
#include "bigint/kernel/word_ops.h"
#include "platform/check.h"

namespace quilix::kernel {
namespace detail {
namespace {

constexpr std::size_t kFromOne = 1;

void SchoolbookStep(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
                    Scratch) {
  MulSchoolbook(z, x, xn, y, yn);
}

void SquareRowsStep(Word* z, const Word* x, std::size_t xn, const Word*, std::size_t, Scratch) {
  SqrSchoolbook(z, x, xn);
}

void NttStep(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn, Scratch) {
  MulNtt(z, x, xn, y, yn);
}

std::size_t NoScratch(std::size_t, std::size_t) {
  return 0;
}

// Whether the transform beats Toom-4 on operands of xn >= yn words, yn at least the NTT row's
// threshold. A product at least twice as long as its shorter operand takes the transform from a
// shorter operand than balanced ones do, once the whole product is long enough: the transform's
// length follows the whole product's, where the pieces of y's length would each cost a product
// of the Toom range. The transform on eight residues at a time, where the processor has it, has
// switch points of its own, far lower.
bool NttPays(std::size_t xn, std::size_t yn, bool square) {
  if (UseIfma()) {
    if (yn >= (square ? kSqrNttIfmaThreshold : kMulNttIfmaThreshold)) {
      return true;
    }
    return !square && xn >= 2 * yn && xn + yn >= kMulNttIfmaUnbalancedWords;
  }
  if (yn < (square ? kNttFilledThreshold : kMulNttUnbalancedThreshold)) {
    return false;
  }
  if (yn < kNttFilledThreshold) {
    return xn >= 2 * yn && xn + yn >= kMulNttUnbalancedWords;
  }
  if (yn >= (square ? kSqrNttThreshold : kMulNttThreshold)) {
    return true;
  }
  return NttWraps(xn, yn) ||
         10 * NttTerms(xn, yn) >=
             (square ? kSqrNttFilledTenths : kMulNttFilledTenths) * NttLength(xn, yn);
}

// Simplest first; each row's thresholds are at least those of the rows above it, but for the
// transform's: they are those of its form on eight residues at a time, far below Toom-4's and
// below those of its form on the general registers, which NttPays checks on its own.
#if !defined(QUILIX_TUNABLE_THRESHOLDS)
static_assert(kMulNttIfmaUnbalancedThreshold <= kMulNttUnbalancedThreshold &&
              kSqrNttIfmaThreshold <= kNttFilledThreshold);
#endif
constexpr ProductAlgorithm kProducts[] = {
    {&kFromOne, &kFromOne, nullptr, SchoolbookStep, NoScratch},
    {&kNoLength, &kSqrSchoolbookThreshold, nullptr, SquareRowsStep, NoScratch},
    {&kMulKaratsubaThreshold, &kSqrKaratsubaThreshold, nullptr, KaratsubaStep, MulScratchWords},
    {&kMulToom3Threshold, &kSqrToom3Threshold, nullptr, Toom3Step, MulScratchWords},
    {&kMulToom4Threshold, &kSqrToom4Threshold, nullptr, Toom4Step, MulScratchWords},
    {&kMulNttIfmaUnbalancedThreshold, &kSqrNttIfmaThreshold, NttPays, NttStep, NoScratch},
};

// Calls f with the index of the row that a product of xn >= yn words takes, the table walked
// from its last row at compile time, so that the steps are called directly and a short product
// pays a few comparisons for its choice.
template <std::size_t I = std::size(kProducts) - 1, class F>
[[gnu::always_inline]] inline void WithProduct(std::size_t xn, std::size_t yn, bool square, F&& f) {
  if constexpr (I == 0) {
    f(std::integral_constant<std::size_t, 0>{});
  } else {
    constexpr const ProductAlgorithm& a = kProducts[I];
    if (yn >= *(square ? a.square_from : a.product_from)) {
      if constexpr (a.pays == nullptr) {
        f(std::integral_constant<std::size_t, I>{});
        return;
      } else if (a.pays(xn, yn, square)) {
        f(std::integral_constant<std::size_t, I>{});
        return;
      }
    }
    WithProduct<I - 1>(xn, yn, square, f);
  }
}

}  // namespace

void MulDispatch(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
                 Scratch scratch) {
  QUILIX_CHECK(contracts::ProductOperands(z, x, xn, y, yn));
  if (xn < yn) {
    std::swap(x, y);
    std::swap(xn, yn);
  }
  WithProduct(xn, yn, IsSquare(x, xn, y, yn),
              [&](auto row) { kProducts[row].step(z, x, xn, y, yn, scratch); });
}

void MulByChunks(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
                 Scratch scratch) {
  // Pieces of 5k words, k = ceil(yn / 3), through Toom-5.3 and then one of 3k words,
  // k = ceil(yn / 2), through Toom-3.2, where they pay and x is long enough for them; what is
  // left in pieces of yn words through the balanced algorithms. Where what is left is twice y's
  // length or up to a quarter more, one piece of 4k words, k = ceil(yn / 2), through Toom-4.2
  // instead, which leaves no third of y's length over. A piece past the first has its product
  // in the first 3 yn + 2 words of scratch, its own work above them.
  const std::size_t toom53 = yn >= kMulToom53Threshold ? 5 * ((yn + 2) / 3) : 0;
  const std::size_t toom42 = yn >= kMulToom42Threshold ? 4 * ((yn + 1) / 2) : 0;
  const std::size_t toom32 = yn >= kMulToom32Threshold ? 3 * ((yn + 1) / 2) : 0;
  for (std::size_t at = 0; at < xn;) {
    const std::size_t left = xn - at;
    ProductStep step = MulDispatch;
    std::size_t n = std::min(left, yn);
    if (toom42 != 0 && left >= toom42 && 4 * left <= 9 * yn) {
      step = Toom42Step;
      n = toom42;
    } else if (toom53 != 0 && left >= toom53) {
      step = Toom53Step;
      n = toom53;
    } else if (toom32 != 0 && left >= toom32) {
      step = Toom32Step;
      n = toom32;
    }
    QUILIX_CHECK(n + yn <= 3 * yn + 2);
    Word* out = at == 0 ? z : scratch.words;
    step(out, x + at, n, y, yn, at == 0 ? scratch : Take(scratch, 3 * yn + 2));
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
  QUILIX_CHECK(contracts::ProductOperands(z, x, xn, y, yn));
  if (xn < yn) {
    std::swap(x, y);
    std::swap(xn, yn);
  }
  detail::WithProduct(xn, yn, detail::IsSquare(x, xn, y, yn), [&](auto row) {
    constexpr const detail::ProductAlgorithm& a = detail::kProducts[row];
    const std::size_t need = a.scratch(xn, yn);
    if (need == 0) {
      a.step(z, x, xn, y, yn, {nullptr, 0});
      return;
    }
    ScratchWords scratch(need);
    a.step(z, x, xn, y, yn, {scratch.data(), need});
  });
}

}  // namespace quilix::kernel
