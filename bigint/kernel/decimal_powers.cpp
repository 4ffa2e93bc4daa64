/*
 * Starts from 10^19 in one limb; each further power squares the last one stored, doubles its zero
 * count and strips the new zero limbs.
 */
#include "bigint/kernel/decimal_powers.h"

#include "bigint/kernel/div_internal.h"
#include "bigint/kernel/limb_ops.h"

namespace quilix::kernel {
namespace {

// v[0..n) B^zeros with v's zero low limbs moved into the count.
DecimalPower Stripped(const Word* v, std::size_t n, std::size_t zeros) {
  std::size_t low = 0;
  // Nothing bounds this scan, so v must have a non-zero limb.
  while (LimbAt(v, low) == 0) {
    ++low;
  }
  DecimalPower p{zeros + low, n - low, std::make_unique<ScratchWords>(WordsOf(n - low))};
  CopyWords(p.value->data(), v + WordsOf(low), WordsOf(p.n));
  return p;
}

}  // namespace

std::vector<DecimalPower> DecimalPowers(std::size_t count) {
  std::vector<DecimalPower> powers;
  const Word ten19[2] = {static_cast<Word>(kTen19), static_cast<Word>(kTen19 >> 32)};
  powers.push_back(Stripped(ten19, 1, 0));
  while (powers.size() < count) {
    const DecimalPower& p = powers.back();
    ScratchWords square(WordsOf(2 * p.n));
    MulLimbs(square.data(), p.value->data(), p.n, p.value->data(), p.n);
    // 10^76 squares to four limbs, the lowest zero, leaving n = 3 and zeros = 1. Growing the
    // vector may invalidate p, so it is read before that.
    powers.push_back(Stripped(square.data(), NormalizedLimbs(square.data(), 2 * p.n), 2 * p.zeros));
  }
  return powers;
}

}  // namespace quilix::kernel
