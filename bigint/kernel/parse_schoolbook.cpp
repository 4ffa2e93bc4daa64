// Decimal digits to a value by the schoolbook method: 19 digits at a time, each group a pass
// over the limbs so far (times 10^19, plus the group), so n digits take about n^2 / 1200 limb
// products.
#include "bigint/kernel/div_internal.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/limb_ops.h"
#include "bigint/kernel/word_ops.h"

namespace quilix::kernel {

std::size_t ParseDecimalSchoolbookLimbs(Word* x, const char* d, std::size_t len) {
  std::size_t n = 0;
  // The first group takes the odd digits, so that every later one is a full 19.
  std::size_t group = len % kTen19Digits == 0 ? kTen19Digits : len % kTen19Digits;
  for (std::size_t i = 0; i < len; i += group, group = kTen19Digits) {
    Limb c = 0;
    Limb scale = 1;
    for (std::size_t j = i; j < i + group; ++j) {
      c = c * 10 + static_cast<Limb>(d[j] - '0');
      scale *= 10;
    }
    Limb top = n == 0 ? 0 : Mul1(x, x, n, scale);
    for (std::size_t j = 0; j < n && c != 0; ++j) {
      const Limb v = LimbAt(x, j) + c;
      c = v < c ? 1 : 0;
      SetLimbAt(x, j, v);
    }
    // x scale + c stays below B^(n + 1), so the carry does not reach past the top limb.
    top += c;
    if (top != 0) {
      SetLimbAt(x, n++, top);
    }
  }
  return n;
}

std::size_t ParseDecimalWords(std::size_t len) noexcept {
  return WordsOf(DecimalLimbs(len));
}

std::size_t ParseDecimalSchoolbook(Word* z, const char* d, std::size_t len) {
  const std::size_t n = ParseDecimalSchoolbookLimbs(z, d, len);
  ZeroWords(z + WordsOf(n), ParseDecimalWords(len) - WordsOf(n));
  return Normalized(z, WordsOf(n));
}

}  // namespace quilix::kernel
