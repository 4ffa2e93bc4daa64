// Decimal text by repeated division by 10^19: each pass over the limbs splits off the lowest 19
// digits, so a limb array of n limbs takes about n passes, each one two-by-one division with a
// precomputed reciprocal per limb. The passes go three at a time, so that the processor overlaps
// their chains of dependent divisions.
#include <cstring>
#include <string>

#include "bigint/kernel/div_internal.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/limb_ops.h"
#include "bigint/kernel/scratch.h"
#include "platform/check.h"

namespace quilix::kernel {
namespace {

constexpr Limb kTen19Reciprocal = Reciprocal(kTen19);
constexpr std::size_t kChains = 3;

constexpr char kPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546"
    "4748495051525354555657585960616263646566676869707172737475767778798081828384858687888990919293"
    "949596979899";

// The 19 digits of r < 10^19, with leading zeros.
void WriteChunk(char* out, Limb r) {
  for (int i = static_cast<int>(kTen19Digits) - 2; i > 0; i -= 2) {
    std::memcpy(out + i, kPairs + 2 * (r % 100), 2);
    r /= 100;
  }
  out[0] = static_cast<char>('0' + r);
}

}  // namespace

void WriteDecimalSchoolbookLimbs(char* out, std::size_t width, Word* x, std::size_t n) {
  QUILIX_CHECK(width % kTen19Digits == 0);
  char* end = out + width;
  n = NormalizedLimbs(x, n);
  while (n > 0) {
    // Digits past the width mean x >= 10^width.
    QUILIX_CHECK(static_cast<std::size_t>(end - out) >= kTen19Digits);
    if (n < kChains || static_cast<std::size_t>(end - out) < kChains * kTen19Digits) {
      const Limb r = DivRem1(x, x, n, kTen19, kTen19Reciprocal, 0);
      n = NormalizedLimbs(x, n);
      end -= kTen19Digits;
      WriteChunk(end, r);
      continue;
    }
    // kChains passes by 10^19 in one: each divides the quotient limbs of the one before as they
    // come, top down as that one makes them.
    Limb r[kChains] = {};
    for (std::size_t i = n; i-- > 0;) {
      Limb y = LimbAt(x, i);
      for (std::size_t c = 0; c < kChains; ++c) {
        y = Div2By1(r[c], r[c], y, kTen19, kTen19Reciprocal);
      }
      SetLimbAt(x, i, y);
    }
    n = NormalizedLimbs(x, n);
    for (std::size_t c = 0; c < kChains; ++c) {
      end -= kTen19Digits;
      WriteChunk(end, r[c]);
    }
  }
  std::memset(out, '0', static_cast<std::size_t>(end - out));
}

namespace {

// Room for every digit of n words, rounded up to whole chunks: 32 log10(2) < 9.64 digits a word.
std::size_t ChunkedWidth(std::size_t n) {
  const std::size_t digits = n * 964 / 100 + 1;
  return (digits + kTen19Digits - 1) / kTen19Digits * kTen19Digits;
}

}  // namespace

std::string ToStringSchoolbook(const Word* x, std::size_t n) {
  n = Normalized(x, n);
  if (n == 0) {
    return "0";
  }
  const std::size_t ln = LimbsOf(n);
  ScratchWords copy(WordsOf(ln));
  CopyToLimbs(copy.data(), x, n);
  std::string text(ChunkedWidth(n), '0');
  WriteDecimalSchoolbookLimbs(text.data(), text.size(), copy.data(), ln);
  text.erase(0, text.find_first_not_of('0'));
  return text;
}

}  // namespace quilix::kernel
