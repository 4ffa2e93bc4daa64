// Shared by the product kernels: the size dispatch with caller-provided working memory, so that
// one allocation at the top serves the whole recursion.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bigint/kernel/kernel.h"
#include "platform/check.h"

namespace quilix::kernel::detail {

// Working memory handed down a product's recursion: the words and how many there are. A step
// takes its own share with Take, which checks that the share is there, and hands the rest on.
struct Scratch {
  Word* words;
  std::size_t size;
};

// The first `used` words of s for the caller, and what is left after them.
inline Scratch Take(Scratch s, std::size_t used) noexcept {
  QUILIX_CHECK(used <= s.size);
  return {s.words + used, s.size - used};
}

// Working memory, in words, that is enough for every recursive product step on operands of xn
// and yn words: each takes its own share and hands the rest down, and Take checks every share.
inline constexpr std::size_t MulScratchWords(std::size_t xn, std::size_t yn) {
  return 6 * (xn + yn);
}

// The length of a piece that a product step cuts its operands into, rounded up to whole limbs:
// the rows of the schoolbook products at the bottom work two words at a time and give an odd
// word a row of its own, which on short pieces costs a tenth of their time.
inline constexpr std::size_t WholeLimbs(std::size_t words) {
  return words + words % 2;
}

// Both operands are the same words: a square, which has cheaper paths.
inline bool IsSquare(const Word* x, std::size_t xn, const Word* y, std::size_t yn) {
  return x == y && xn == yn;
}

// One step of a product algorithm: z[0..xn+yn) = x y for xn >= yn >= 1, its sub-products through
// MulDispatch, its working memory from scratch.
using ProductStep = void (*)(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
                             Scratch scratch);

// A row of the product table (mul.cpp), simplest first. Products whose shorter operand has at
// least *product_from words (squares: *square_from) take the last row that admits them and
// whose `pays`, where there is one, holds too. The pointers let the benchmark build set the
// thresholds at run time (thresholds.h).
struct ProductAlgorithm {
  const std::size_t* product_from;
  const std::size_t* square_from;
  bool (*pays)(std::size_t xn, std::size_t yn, bool square);
  ProductStep step;
  // Words of scratch the step needs on xn by yn words, with everything it hands down.
  std::size_t (*scratch)(std::size_t xn, std::size_t yn);
};

// A length that no product reaches: a row that one kind of product never takes.
inline constexpr std::size_t kNoLength = SIZE_MAX;

// z[0..n) = x / d modulo 2^(32n), for n even, d a factor of 2^64 - 1 and x congruent to d times
// some y (two's complement included). Returns the limb above: zero when x is d times a number
// of n words.
Limb DivExactByFactor(Word* z, const Word* x, std::size_t n, Limb d) noexcept;

// z[0..2n) = x^2.
void SqrSchoolbook(Word* z, const Word* x, std::size_t n);

// The step the product table picks for these sizes, with scratch of at least its row's need.
void MulDispatch(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
                 Scratch scratch);

// One step of each algorithm at the top, the sub-products through MulDispatch. Operands too
// short for the step go to the next simpler algorithm; operands too unbalanced for it go to
// MulByChunks. Each needs MulScratchWords(xn, yn).
void KaratsubaStep(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
                   Scratch scratch);
void Toom3Step(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
               Scratch scratch);
void Toom4Step(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
               Scratch scratch);

// x of xn words as three pieces of k = ceil(xn / 3) words (the top one shorter), y of yn words
// as two, for k < yn <= 2k: a piece of one and a half times y's length, four products of k
// words. Scratch: 20 (k + 1) words.
void Toom32Step(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
                Scratch scratch);

// x of xn words as four pieces of k words (the top one shorter, xn > 3k), y of yn words as
// two, for k < yn <= 2k: a piece of twice y's length, five products of k words where pieces of
// y's length through Toom-3 would take more. Scratch: 24 (k + 1) words.
void Toom42Step(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
                Scratch scratch);

// x of xn words as five pieces of k = ceil(xn / 5) words (the top one shorter), y of yn words
// as three, for 2k < yn <= 3k: a piece of five thirds of y's length, seven products of k words
// where the balanced products of its length would take more. Scratch: 32 (k + 1) words.
void Toom53Step(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
                Scratch scratch);

// The coefficients c0..c4 of a product of degree 4 in B = 2^(32k) from its values at 0 (c0,
// already in z[0..2k)), infinity (c4, of c4n words, already in z[4k..)), and in r, 2k + 2 words
// each, the values at 1, -1 (its magnitude, negative when rm_neg) and 2, which are consumed; zn
// words in all. spare holds c4n + 1 words.
void InterpolateFivePoints(Word* z, std::size_t zn, std::size_t k, Word* r, bool rm_neg,
                           std::size_t c4n, Word* spare) noexcept;

// The coefficients c0..c6 of a product of degree 6 in B = 2^(32k) from its values at 0 (c0,
// already in z[0..2k)), infinity (c6, of c6n words, already in z[6k..)), and in r, 2k + 2 words
// each, the values at 1, -1, 2, -2 (magnitudes; neg1 and neg2 their signs) and 64 W(1/2), which
// are consumed; zn words in all. spare holds 2k + 2 words.
void InterpolateSevenPoints(Word* z, std::size_t zn, std::size_t k, Word* r, bool neg1, bool neg2,
                            std::size_t c6n, Word* spare) noexcept;

// z[0..zn) += x[0..xn) * m (or -= with subtract), modulo 2^(32 zn), for zn > xn and m small
// enough that x's top word times m plus a carry fits in a limb.
void AddMulSmall(Word* z, std::size_t zn, const Word* x, std::size_t xn, Limb m,
                 bool subtract) noexcept;

// The terms of MulNtt's whole product of xn by yn words (its coefficients, pieces of 80 bits),
// and the length of the transform that holds them: the share of it that the terms fill tells
// how well the transform pays.
std::size_t NttTerms(std::size_t xn, std::size_t yn);
std::size_t NttLength(std::size_t xn, std::size_t yn);
// Whether MulNtt takes that product from the cyclic transform of the length below NttLength and
// the product of its low words, at much less than the cost of NttLength.
bool NttWraps(std::size_t xn, std::size_t yn);

// z = x y by one transform of the shortest length that holds the product: MulNtt without
// its cheaper routes for products just past a length (the reference they are measured and
// tested against).
void MulNttWhole(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn);

// z[0..2n) = x y modulo 2^(64n) - 1, for n a power of two limbs, n >= 2, and x, y of at most
// 2n words: the cyclic convolution of the number-theoretic transform, the half of a product's
// cost that a remainder known to be short needs.
void MulCyclicNtt(Word* z, std::size_t n, const Word* x, std::size_t xn, const Word* y,
                  std::size_t yn);

// xn > yn: x cut into pieces multiplied by y: from kMulToom53Threshold pieces of five thirds of
// y's length through Toom53Step, from kMulToom42Threshold one of twice its length through
// Toom42Step where that is about what is left, from kMulToom32Threshold (the rest of them) of
// one and a half times its length through Toom32Step, the rest in pieces of yn words through
// MulDispatch. Needs 3 * yn + 2 words of scratch for one piece's product, plus the pieces' own.
void MulByChunks(Word* z, const Word* x, std::size_t xn, const Word* y, std::size_t yn,
                 Scratch scratch);

}  // namespace quilix::kernel::detail
