// Decimal text by divide and conquer: a value below 10^(2m) is split by one division by 10^m
// into an upper and a lower half of m digits each, recursively, down to the schoolbook
// conversion. The divisors are the powers 10^(19 2^k) of decimal_powers.h without their zero
// limbs, so each division works on a divisor about a third shorter and the dividend's low limbs
// go straight into the remainder.
//
// A text that fills at most three quarters of its padded length is cut into three quarters by
// two divisions by the power of a quarter instead. The values of 2^j words, with 9.63 digits a
// word against 19 a chunk, fill just over half of it: the halves' power would be a square of the
// quarter's length, made only for a division with a short quotient.
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <quilix/cancellation.h>
#include "bigint/kernel/decimal_powers.h"
#include "bigint/kernel/div_internal.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/limb_ops.h"
#include "bigint/kernel/scratch.h"
#include "bigint/kernel/thresholds.h"
#include "bigint/kernel/word_ops.h"

namespace quilix::kernel {
namespace {

// A power 10^(19 2^k) as a divisor: its value shifted left by `shift` bits, so that its top bit
// is set.
struct Power {
  std::size_t zeros;
  std::size_t n;
  unsigned shift;
  const Word* value;
  std::unique_ptr<ScratchWords> divisor;
  // Every division at one level is by the same power: its reciprocal is made once, by the
  // first division that takes one.
  mutable KeptReciprocal reciprocal;
};

// The divisors for 10^(19 2^k), k = 0 .. count - 1, over the powers themselves.
std::vector<Power> MakePowers(const std::vector<DecimalPower>& tens) {
  std::vector<Power> powers;
  powers.reserve(tens.size());
  for (const DecimalPower& t : tens) {
    // Made in place: the analyser loses the divisor's owner in a move of the whole entry.
    Power& p = powers.emplace_back();
    p.zeros = t.zeros;
    p.n = t.n;
    p.shift = static_cast<unsigned>(std::countl_zero(LimbAt(t.value->data(), t.n - 1)));
    p.value = t.value->data();
    p.divisor = std::make_unique<ScratchWords>(WordsOf(t.n));
    if (p.shift != 0) {
      ShiftLeftLimbs(p.divisor->data(), p.value, p.n, p.shift);
    } else {
      CopyWords(p.divisor->data(), p.value, WordsOf(p.n));
    }
  }
  return powers;
}

// Whether x[0..n) (normalized) is below p's value.
bool Below(const Power& p, const Word* x, std::size_t n) {
  return n < p.zeros + p.n || CompareLimbs(x + WordsOf(p.zeros), n - p.zeros, p.value, p.n) < 0;
}

// Limbs of the quotient of x[0..n) (normalized, not below p) by p, with one for the shift.
std::size_t QuotientLimbs(const Power& p, std::size_t n) {
  return n - p.zeros - p.n + 2;
}

// q = floor(x / p) (QuotientLimbs limbs) for x[0..n) normalized and not below p; x mod p replaces
// x's low p.zeros + p.n limbs. x's limbs above the zeros are divided, shifted as the divisor is,
// and the remainder goes back in place above x's own low limbs.
void DivideByPower(const Power& p, Word* q, Word* x, std::size_t n) {
  const std::size_t len = n - p.zeros + 1;
  ScratchWords buffer(WordsOf(len));
  Word* a = buffer.data();
  CopyWords(a, x + WordsOf(p.zeros), WordsOf(len - 1));
  SetLimbAt(a, len - 1, p.shift != 0 ? ShiftLeftLimbs(a, a, len - 1, p.shift) : 0);
  SetLimbAt(q, len - p.n, DivLimbs(q, a, len, p.divisor->data(), p.n, &p.reciprocal));
  if (p.shift != 0) {
    ShiftRightLimbs(a, a, p.n, p.shift);
  }
  CopyWords(x + WordsOf(p.zeros), a, WordsOf(p.n));
}

// Writes x[0..n) (consumed), x < 10^width, as exactly `width` digits, width = 2 digits(powers[k]).
// `split` forces one division also below the threshold.
void Fill(const std::vector<Power>& powers, char* out, std::size_t width, Word* x, std::size_t n,
          std::size_t k, bool split) {
  platform::ThrowIfCancelled();
  n = NormalizedLimbs(x, n);
  if (n < 2 || (n < LimbsOf(kToStringDivideConquerThreshold) && !split)) {
    WriteDecimalSchoolbookLimbs(out, width, x, n);
    return;
  }
  const Power& p = powers[k];
  const std::size_t half = width / 2;
  // x has two limbs or more, so it is above 10^19 when k is 0.
  if (Below(p, x, n)) {
    std::memset(out, '0', half);
    Fill(powers, out + half, half, x, n, k - 1, false);
    return;
  }
  const std::size_t qn = QuotientLimbs(p, n);
  ScratchWords buffer(WordsOf(qn));
  Word* q = buffer.data();
  DivideByPower(p, q, x, n);
  if (k == 0) {
    WriteDecimalSchoolbookLimbs(out, half, q, qn);
    WriteDecimalSchoolbookLimbs(out + half, half, x, p.zeros + p.n);
  } else {
    Fill(powers, out, half, q, qn, k - 1, false);
    Fill(powers, out + half, half, x, p.zeros + p.n, k - 1, false);
  }
}

// Limbs to hold the quotient of x[0..n) (normalized) by p: one, left zero, when x is below p.
std::size_t SplitLimbs(const Power& p, const Word* x, std::size_t n) {
  return Below(p, x, n) ? 1 : QuotientLimbs(p, n);
}

// q = floor(x / p) and x = x mod p for x[0..n) normalized, q of SplitLimbs limbs; returns q's
// normalized limbs, and n becomes the remainder's (x and n stay when x is below p).
std::size_t SplitByPower(const Power& p, Word* q, Word* x, std::size_t& n) {
  if (Below(p, x, n)) {
    return 0;
  }
  const std::size_t qn = QuotientLimbs(p, n);
  DivideByPower(p, q, x, n);
  n = p.zeros + p.n;
  return NormalizedLimbs(q, qn);
}

// Writes x[0..n) (consumed), x < 10^(3 width), as exactly 3 width digits, width the digits of
// powers[k + 1]: x = (h P + m) P + l for P = 10^width, each piece below P, by two divisions by P.
void FillThree(const std::vector<Power>& powers, char* out, std::size_t width, Word* x,
               std::size_t n, std::size_t k) {
  const Power& p = powers[k + 1];
  n = NormalizedLimbs(x, n);
  ScratchWords buffer(WordsOf(SplitLimbs(p, x, n)));
  Word* m = buffer.data();
  std::size_t mn = SplitByPower(p, m, x, n);
  ScratchWords top(WordsOf(SplitLimbs(p, m, mn)));
  Word* h = top.data();
  const std::size_t hn = SplitByPower(p, h, m, mn);
  Fill(powers, out, width, h, hn, k, false);
  Fill(powers, out + width, width, m, mn, k, false);
  Fill(powers, out + 2 * width, width, x, n, k, false);
}

}  // namespace

std::string ToStringDivideConquer(const Word* x, std::size_t n) {
  n = Normalized(x, n);
  if (n == 0) {
    return "0";
  }
  // 32 log10(2) < 9.64 digits a word; the text is padded to 19 2^levels digits.
  const std::size_t digits = n * 964 / 100 + 1;
  std::size_t levels = 0;
  while (kTen19Digits << levels < digits) {
    ++levels;
  }
  if (levels == 0) {
    return ToStringSchoolbook(x, n);
  }
  const std::size_t ln = LimbsOf(n);
  ScratchWords copy(WordsOf(ln));
  CopyToLimbs(copy.data(), x, n);
  // Up to three quarters of the padded length, the text is three pieces of a quarter.
  const std::size_t quarter = levels >= 3 ? kTen19Digits << (levels - 2) : 0;
  if (digits <= 3 * quarter) {
    const std::vector<DecimalPower> tens = DecimalPowers(levels - 1);
    const std::vector<Power> powers = MakePowers(tens);
    std::string text(3 * quarter, '0');
    FillThree(powers, text.data(), quarter, copy.data(), ln, levels - 3);
    text.erase(0, text.find_first_not_of('0'));
    return text;
  }
  const std::vector<DecimalPower> tens = DecimalPowers(levels);
  const std::vector<Power> powers = MakePowers(tens);
  std::string text(kTen19Digits << levels, '0');
  Fill(powers, text.data(), text.size(), copy.data(), ln, levels - 1, true);
  text.erase(0, text.find_first_not_of('0'));
  return text;
}

}  // namespace quilix::kernel
