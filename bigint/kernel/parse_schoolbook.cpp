// Decimal digits to a value by the schoolbook method: 19 digits at a time, each group a pass
// over the limbs so far (times 10^19, plus the group), so n digits take about n^2 / 1200 limb
// products.
#include <bit>
#include <cstring>

#include "bigint/kernel/div_internal.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/limb_ops.h"
#include "bigint/kernel/word_ops.h"

namespace quilix::kernel {
namespace {

// The value of the eight digits d[0..8): on a little-endian machine the first digit is the low
// byte of the limb they make, and three steps join neighbours into two, four and eight digits
// (each field holding at most 99, 9999 and 99999999 stays within its width), where digit by
// digit takes a chain of eight multiply-adds.
Limb EightDigits(const char* d) {
  if constexpr (std::endian::native == std::endian::little) {
    Limb v;
    std::memcpy(&v, d, sizeof v);
    v -= 0x3030303030303030u;
    v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFu;
    v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFu;
    return (v * 10000 + (v >> 32)) & 0xFFFFFFFFu;
  } else {
    Limb c = 0;
    for (int j = 0; j < 8; ++j) {
      c = c * 10 + static_cast<Limb>(d[j] - '0');
    }
    return c;
  }
}

}  // namespace

std::size_t ParseDecimalSchoolbookLimbs(Word* x, const char* d, std::size_t len) {
  std::size_t n = 0;
  // The first group takes the odd digits, so that every later one is a full 19.
  std::size_t group = len % kTen19Digits == 0 ? kTen19Digits : len % kTen19Digits;
  for (std::size_t i = 0; i < len; i += group, group = kTen19Digits) {
    Limb c = 0;
    Limb scale = 1;
    std::size_t j = i;
    for (; j + 8 <= i + group; j += 8) {
      c = c * 100000000 + EightDigits(d + j);
      scale *= 100000000;
    }
    for (; j < i + group; ++j) {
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
