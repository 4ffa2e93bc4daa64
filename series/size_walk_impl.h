// The template of series/size_walk.h. Internal.
#pragma once

#include <algorithm>
#include <cmath>

#include <quilix/fixed_point.h>
#include "bigint/bits.h"

namespace quilix::detail {
namespace size_walk {

// Whether a bound may hold 32 n - 1 for some n >= 1, where a power of two is the magnitude of
// the most negative value of n words: an exact bound answers, an inexact one that holds such a
// whole number cannot.
enum class Edge { kNo, kYes, kUnknown };
inline Edge MostNegativeMagnitude(const Log2Bound& l, bool negative) {
  if (!negative) {
    return Edge::kNo;
  }
  if (l.lo() == l.hi()) {
    const long double w = (l.lo() + 1) / 32;
    return w == std::floor(w) ? Edge::kYes : Edge::kNo;
  }
  const long double first = std::ceil((l.lo() + 1) / 32);
  return first * 32 - 1 <= l.hi() ? Edge::kUnknown : Edge::kNo;
}

}  // namespace size_walk

template <class Series>
std::optional<SizedWalk> WalkSizes(Series& series, const FixedPoint& start, std::uint64_t done,
                                   std::uint64_t passes, std::uint32_t threshold) {
  using size_walk::Edge;
  const std::uint64_t most_words = threshold / 4;
  ReducedState last{done, start.numerator.Size(), start.denominator.Size()};
  bool before_zero = start.numerator.IsZero();
  RealInterval before;
  if (!before_zero) {
    before = RealInterval::Quotient(RealInterval::Of(start.numerator),
                                    RealInterval::Of(start.denominator));
  }
  std::uint64_t top_words = start.numerator.Size();
  std::uint64_t bottom_words = start.denominator.Size();
  Log2Sum log2_bottom;
  log2_bottom.Add(Log2Bound::Of(start.denominator));
  // The walked passes still move the series' own account of its terms and valuations.
  for (std::uint64_t j = 1; j <= done; ++j) {
    if (!series.Next()) {
      return std::nullopt;
    }
  }
  for (std::uint64_t j = done + 1; j <= passes; ++j) {
    const std::optional<PassSizes> s = series.Next();
    if (!s) {
      return std::nullopt;
    }
    const Log2Bound d_before = log2_bottom.Total();
    // p = N * Td; a zero N keeps its own count.
    std::uint64_t p_words = top_words;
    if (!before_zero) {
      const std::optional<Log2Bound> v = before.Log2Magnitude();
      if (!v) {
        return std::nullopt;
      }
      const Log2Bound n_size = *v + d_before;
      const Edge edge = size_walk::MostNegativeMagnitude(n_size, before.Negative());
      if (edge == Edge::kUnknown) {
        return std::nullopt;
      }
      // The edge only counts when N is that value in exactly its own count. The exact start
      // knows its own.
      std::uint64_t abs_size = top_words;
      if (j == done + 1) {
        abs_size = AbsSize(start.numerator);
      } else if (edge == Edge::kYes &&
                 n_size.lo() + 1 == 32 * static_cast<long double>(top_words)) {
        ++abs_size;
      }
      const std::optional<std::uint64_t> w = (n_size + s->term_denominator).Words();
      if (!w) {
        return std::nullopt;
      }
      p_words = std::max(abs_size, *w);
    }
    const std::optional<std::uint64_t> q_w = (s->term_numerator + d_before).Words();
    const std::optional<std::uint64_t> d_w = (d_before + s->term_denominator).Words();
    if (!q_w || !d_w) {
      return std::nullopt;
    }
    const std::uint64_t q_words = std::max(s->term_numerator_words, *q_w);
    const std::uint64_t d_words = std::max(bottom_words, *d_w);
    const Log2Bound d_after = d_before + s->term_denominator;
    std::uint64_t n_words = std::max(p_words, q_words);
    const std::optional<Log2Bound> v_after = s->sum.Log2Magnitude();
    if (!v_after) {
      return std::nullopt;
    }
    const Log2Bound n_size = *v_after + d_after;
    const Edge edge = size_walk::MostNegativeMagnitude(n_size, s->sum.Negative());
    const std::optional<std::uint64_t> n_w = n_size.Words();
    if (edge == Edge::kUnknown || !n_w) {
      return std::nullopt;
    }
    // The fewest two's-complement words: one fewer for the most negative value of a count.
    n_words = std::max(n_words, *n_w - (edge == Edge::kYes ? 1 : 0));
    if (n_words > most_words) {
      const std::optional<Log2Bound> lowest = series.LowestDenominator();
      if (!lowest) {
        return std::nullopt;
      }
      // g = d / B is whole: below 2 it is 1, from 2 on above one.
      const Log2Bound g = d_after - *lowest;
      if (g.lo() >= 0.5L) {
        const std::optional<std::uint64_t> a = (*v_after + *lowest).Words();
        const std::optional<std::uint64_t> b = lowest->Words();
        if (!a || !b) {
          return std::nullopt;
        }
        top_words = *a;
        bottom_words = *b;
      } else if (g.hi() < 1) {
        const bool lowest_of_count =
            edge == Edge::kYes && n_size.lo() + 1 == 32 * static_cast<long double>(n_words);
        top_words = n_words + (lowest_of_count ? 1 : 0);
        bottom_words = d_words;
      } else {
        return std::nullopt;
      }
      log2_bottom = Log2Sum();
      log2_bottom.Add(*lowest);
      last = {j, top_words, bottom_words};
    } else {
      top_words = n_words;
      bottom_words = d_words;
      log2_bottom.Add(s->term_denominator);
    }
    before = s->sum;
    before_zero = false;
  }
  return SizedWalk{last, top_words, bottom_words};
}

}  // namespace quilix::detail
