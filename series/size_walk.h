// The walk of a series in sizes alone: for every pass, the stored word counts of the sum and
// whether Simplify reduces it, decided from bounds on the logarithms of quantities known in
// closed form, without building the sums. Internal.
//
// Before pass j the walk holds its sum V(j - 1) as N / D with D = c B, B the denominator of
// V(j - 1) in lowest terms and c >= 1 whole, in word counts nN and nD. From the pass's term
// Tn / Td (series/term_model.h) the pass builds, by the operators' size rules,
//   p = N * Td        in max(AbsSize(N), W(|N| Td)) words,
//   q = Tn * D        in max(AbsSize(Tn), W(|Tn| D)) words,
//   d = D * Td        in max(nD, W(D Td)) words,
//   n = p +- q        in max(words of p, words of q, the fewest two's-complement words of n),
// W(v) being the fewest words holding v >= 0 with a clear top bit and AbsSize a count that takes
// one word more for the most negative value of that count. The values behind those sizes are
// |N| = |V(j - 1)| D, |n| = |V(j)| d, and D itself: the product of the terms' denominators since
// the last reduction, times the lowest denominator left by it. Simplify reduces when n is not
// zero and 4 words(n) exceeds the threshold; it divides by g = d / B(j), and g > 1 leaves both
// parts in their fewest words, g = 1 the AbsSize counts they have. So the word counts of every
// pass follow from log2 |V(j)| (RealInterval), log2 of the terms' parts (Log2Bound) and
// log2 B(j) at the reducing passes (series/lowest_denominator.h). A size that a bound cannot
// settle (a logarithm too close to a word boundary, a value too close to zero) ends the walk
// without an answer, and the caller walks the passes themselves.
#pragma once

#include <cstdint>
#include <optional>

#include <quilix/fixed_point.h>
#include "series/log2_bound.h"
#include "series/real_interval.h"

namespace quilix::detail {

// What the size walk reads of one pass.
struct PassSizes {
  // The sum after the pass.
  RealInterval sum;
  // log2 of the term's parts as the walk builds them, and their word counts: AbsSize for the
  // numerator (which a product takes as its left operand), the stored count for the
  // denominator.
  Log2Bound term_numerator;
  std::uint64_t term_numerator_words = 1;
  bool term_numerator_negative = false;
  Log2Bound term_denominator;
  std::uint64_t term_denominator_words = 1;
};

// The walk's state after a pass that reduced, or after none.
struct ReducedState {
  std::uint64_t pass = 0;
  std::uint64_t numerator_words = 1;
  std::uint64_t denominator_words = 1;
};

// What the size walk found: the last pass that reduced, or the walked prefix's end when none did
// after it, with the counts it left; and the counts after the last pass.
struct SizedWalk {
  ReducedState last;
  std::uint64_t numerator_words = 1;
  std::uint64_t denominator_words = 1;
};

// Series gives the walk, pass after pass from the first:
//   std::optional<PassSizes> Next()             the next pass, when its sizes are known;
//   std::optional<Log2Bound> LowestDenominator() log2 B after that pass, when known.
// `start` is the walk's exact sum after `done` passes: the first passes are walked, since the
// small numbers there can be powers of two that no inexact bound settles.
template <class Series>
std::optional<SizedWalk> WalkSizes(Series& series, const FixedPoint& start, std::uint64_t done,
                                   std::uint64_t passes, std::uint32_t threshold);

}  // namespace quilix::detail

#include "series/size_walk_impl.h"
