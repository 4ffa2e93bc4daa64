// Subquadratic GCD by the half-GCD recursion (Schonhage, Moller). Hgcd reduces two numbers of n
// limbs, with the matrix M of the Euclid steps it took, to two numbers of about n / 2 limbs, using
// only the upper halves: the upper half of the upper half gives a first matrix, which is applied
// to the rest of the numbers with a few products by Mul, and the upper part of the result
// gives the second. The GCD loop calls Hgcd until the numbers are short enough for Lehmer, and
// divides instead where a quotient is a limb or longer or the remainder sequence has ended.
// The matrix products, where nearly all the time goes, are in gcd_half_matrix.cpp.
//
// Every reduction keeps both numbers at least B^s, s = floor(n / 2) + 1 (B = 2^64). Then M's
// entries are below B^(n - s), and by the condition of gcd_internal.h a matrix found on
// the upper part of two numbers is also a reduction of the whole numbers, which stay above
// B^(p + s' - 1) >= B^s when the upper part starts at limb p and its own bound was B^s'.
#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include <quilix/cancellation.h>
#include "bigint/kernel/contracts.h"
#include "bigint/kernel/div_internal.h"
#include "bigint/kernel/gcd_half_matrix.h"
#include "bigint/kernel/gcd_internal.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/limb_ops.h"
#include "bigint/kernel/scratch.h"
#include "bigint/kernel/thresholds.h"
#include "bigint/kernel/word_ops.h"
#include "platform/check.h"

namespace quilix::kernel {
namespace {

// x >= B^s.
bool AtLeastPower(const Word* x, std::size_t n, std::size_t s) {
  return NormalizedLimbs(x, n) > s;
}

// (a; b) = M (alpha; beta) as four limb arrays of `cap` limbs each, zero above `n`.
class Matrix {
 public:
  explicit Matrix(std::size_t cap)
      : cap_(cap), storage_(WordsOf(4 * cap)), words_(storage_.data()) {
    ZeroWords(words_, WordsOf(4 * cap));
    SetLimbAt(At(0, 0), 0, 1);
    SetLimbAt(At(1, 1), 0, 1);
  }
  Word* At(int row, int col) { return words_ + WordsOf((2 * row + col) * cap_); }
  const Word* At(int row, int col) const { return words_ + WordsOf((2 * row + col) * cap_); }
  std::size_t cap() const { return cap_; }
  std::size_t n() const { return n_; }
  // The entries of `other`, whose length must fit.
  void CopyFrom(const Matrix& other) {
    for (int i = 0; i < 4; ++i) {
      Word* e = At(i / 2, i % 2);
      CopyWords(e, other.At(i / 2, i % 2), WordsOf(other.n()));
      ZeroWords(e + WordsOf(other.n()), WordsOf(cap_ - other.n()));
    }
    n_ = other.n();
  }
  void Resize() {
    n_ = 1;
    for (int i = 0; i < 4; ++i) {
      n_ = std::max(n_, NormalizedLimbs(At(i / 2, i % 2), cap_));
    }
  }

 private:
  std::size_t cap_;
  std::size_t n_ = 1;
  ScratchWords storage_;
  Word* words_;
};

// M = M C for a matrix C of single limbs: each row (x, y) becomes (x c00 + y c10, x c01 + y c11),
// up to two limbs longer, by the row kernels of the product. tp holds n + 2 limbs.
void TimesCofactors(Matrix& m, const Cofactors& c, Word* tp) {
  const std::size_t n = m.n();
  for (int row = 0; row < 2; ++row) {
    Word* x = m.At(row, 0);
    Word* y = m.At(row, 1);
    // Each sum of two limb products carries out less than 2^65: a limb and a bit.
    const Limb x0 = Mul1(tp, x, n, c.u00);
    const Limb x1 = AddMul1(tp, y, n, c.u10);
    SetLimbAt(tp, n, x0 + x1);
    SetLimbAt(tp, n + 1, x0 + x1 < x0 ? 1 : 0);
    const Limb y0 = Mul1(y, y, n, c.u11);
    const Limb y1 = AddMul1(y, x, n, c.u01);
    SetLimbAt(y, n, y0 + y1);
    SetLimbAt(y, n + 1, y0 + y1 < y0 ? 1 : 0);
    CopyWords(x, tp, WordsOf(n + 2));
  }
  m.Resize();
}

// Column `to` of M += q times column `from`.
void AddColumnMultiple(Matrix& m, int to, int from, const Word* q, std::size_t qn) {
  const std::size_t n = m.n();
  ScratchWords tp(WordsOf(n + qn));
  for (int row = 0; row < 2; ++row) {
    Word* target = m.At(row, to);
    MulLimbs(tp.data(), m.At(row, from), n, q, qn);
    const std::size_t pn = NormalizedLimbs(tp.data(), n + qn);
    if (pn > 0) {
      Add(target, target, WordsOf(m.cap()), tp.data(), WordsOf(pn));
    }
  }
  m.Resize();
}

// M = L R.
void Multiply(Matrix& out, const Matrix& l, const Matrix& r) {
  Word* const entries[4] = {out.At(0, 0), out.At(0, 1), out.At(1, 0), out.At(1, 1)};
  const Word* const left[4] = {l.At(0, 0), l.At(0, 1), l.At(1, 0), l.At(1, 1)};
  const Word* const right[4] = {r.At(0, 0), r.At(0, 1), r.At(1, 0), r.At(1, 1)};
  MatrixProduct(entries, out.cap(), left, l.n(), right, r.n());
  out.Resize();
}

// One Euclid step on the whole numbers, the larger reduced by the smaller, kept only when the
// result stays >= B^s; a quotient that would go below is taken one smaller. Updates M.
bool ExactStep(Word* a, std::size_t& an, Word* b, std::size_t& bn, std::size_t s, Matrix* m) {
  if (an == bn) {
    // Numbers that agree above limb s differ by less than B^s, the quotient is one and no
    // step is left: the last step tried, found without touching the numbers.
    std::size_t k = an;
    while (k > s && LimbAt(a, k - 1) == LimbAt(b, k - 1)) {
      --k;
    }
    if (k <= s) {
      return false;
    }
  }
  const bool a_larger = CompareLimbs(a, an, b, bn) >= 0;
  Word* x = a_larger ? a : b;
  Word* y = a_larger ? b : a;
  std::size_t& xn = a_larger ? an : bn;
  const std::size_t yn = a_larger ? bn : an;
  // x < 2 y when the top limbs say so: the quotient is one, a subtraction. Most steps that the
  // tops could not decide are of this kind, and the last one tried, which fails, always is.
  if (xn == yn && LimbAt(x, xn - 1) >> 1 < LimbAt(y, yn - 1)) {
    SubN(x, x, y, WordsOf(xn));
    const std::size_t rn = NormalizedLimbs(x, xn);
    if (rn <= s) {
      AddN(x, x, y, WordsOf(xn));
      return false;
    }
    xn = rn;
    if (m != nullptr) {
      const Word one[2] = {1, 0};
      AddColumnMultiple(*m, a_larger ? 1 : 0, a_larger ? 0 : 1, one, 1);
    }
    return true;
  }
  ScratchWords qs(WordsOf(xn - yn + 1));
  Word* q = qs.data();
  std::size_t qn = xn - yn + 1;
  const std::size_t rn = DivideInPlaceLimbs(q, x, xn, y, yn);
  if (rn <= s) {
    // One quotient less leaves x = r + y, which is >= B^s.
    Add(x, x, WordsOf(xn), y, WordsOf(yn));
    SubWord(q, q, WordsOf(qn), 1);
    if (NormalizedLimbs(q, qn) == 0) {
      return false;
    }
    xn = NormalizedLimbs(x, xn);
  } else {
    xn = rn;
  }
  if (m != nullptr) {
    qn = NormalizedLimbs(q, qn);
    AddColumnMultiple(*m, a_larger ? 1 : 0, a_larger ? 0 : 1, q, qn);
  }
  return true;
}

// Single reductions of a[0..n), b[0..n) that keep both >= B^s: a reduction of the top 128 bits
// applied to the whole numbers (the double-digit step of Lehmer's GCD), or a division where
// the tops cannot supply one, that is where a quotient is a limb or longer. Each updates M when
// one is given. The results alternate between a and a spare array, so the value of a is back in
// the caller's array only after Settle.
class Steps {
 public:
  Steps(Word* a, Word* b, std::size_t n, std::size_t s, Matrix* m)
      : a_(a),
        b_(b),
        a0_(a),
        n_(n),
        s_(s),
        an_(NormalizedLimbs(a, n)),
        bn_(NormalizedLimbs(b, n)),
        m_(m),
        spares_(WordsOf(n + (m != nullptr ? m->cap() + 2 : 0))),
        spare_(spares_.data()),
        tp_(spare_ + WordsOf(n)) {}
  ~Steps() = default;
  Steps(const Steps&) = delete;
  Steps& operator=(const Steps&) = delete;

  std::size_t Length() const { return std::max(an_, bn_); }

  // False when no step keeps both numbers >= B^s, and then none of any length does either.
  bool Take() {
    platform::ThrowIfCancelled();
    if (an_ <= s_ || bn_ <= s_) {
      return false;
    }
    const std::size_t len = Length();
    const auto shift =
        static_cast<unsigned>(std::countl_zero(LimbAt(a_, len - 1) | LimbAt(b_, len - 1)));
    // The top window starts at bit p; a result >= lo 2^p above the entries is >= B^s.
    const long p = 64 * static_cast<long>(len) - static_cast<long>(shift) - 128;
    const long lo_bits = 64 * static_cast<long>(s_) - p;
    Cofactors c;
    if (lo_bits < 126 && ReduceTop(TopLimbs(a_, len, shift), TopLimbs(b_, len, shift),
                                   lo_bits <= 0 ? Wide{1} : Wide{1} << lo_bits, c)) {
      ApplyInverseLimbs(spare_, a_, b_, len, c);
      std::swap(a_, spare_);
      an_ = NormalizedLimbs(a_, len);
      bn_ = NormalizedLimbs(b_, len);
      if (m_ != nullptr) {
        TimesCofactors(*m_, c, tp_);
      }
      return true;
    }
    return ExactStep(a_, an_, b_, bn_, s_, m_);
  }

  // a's value into the caller's array, with zeros above it as in b's.
  void Settle() {
    if (a_ != a0_) {
      CopyWords(a0_, a_, WordsOf(an_));
      spare_ = a_;
      a_ = a0_;
    }
    ZeroWords(a_ + WordsOf(an_), WordsOf(n_ - an_));
  }

 private:
  Word* a_;
  Word* b_;
  Word* const a0_;
  std::size_t n_;
  std::size_t s_;
  std::size_t an_;
  std::size_t bn_;
  Matrix* m_;
  ScratchWords spares_;
  Word* spare_;
  Word* tp_;
};

// Steps until none keeps the numbers >= B^s: Lehmer's GCD under the size condition.
bool StepToFloor(Word* a, Word* b, std::size_t n, std::size_t s, Matrix* m) {
  Steps steps(a, b, n, s, m);
  bool moved = false;
  while (steps.Take()) {
    moved = true;
  }
  steps.Settle();
  return moved;
}

// M's entries for the products of gcd_half_matrix.h.
void ApplyMatrixToLow(Word* a, Word* b, std::size_t p, std::size_t n, const Matrix& m) {
  const Word* const entries[4] = {m.At(0, 0), m.At(0, 1), m.At(1, 0), m.At(1, 1)};
  ApplyToLow(a, b, p, n, entries, m.n());
}

// Reduces a[0..n), b[0..n) in place; sets m (when given, as the identity) to the matrix of the
// steps. False when no step could be taken.
//
// The first half reduces the numbers from n limbs to about 3n / 4, single steps take them the
// rest of the way when it falls short, and the second half, on the top 2 (len - s) limbs,
// takes them to about s. Falling short is what a long GCD does: the remainders cannot go below
// it, the first half stops there, and the single steps find the end of the sequence at once,
// where a second half on nearly n limbs would recurse on that length again and again.
bool Hgcd(Word* a, Word* b, std::size_t n, Matrix* m) {
  if (n < LimbsOf(kGcdHalfRecursiveThreshold)) {
    return StepToFloor(a, b, n, n / 2 + 1, m);
  }
  const std::size_t s = n / 2 + 1;
  if (!AtLeastPower(a, n, s) || !AtLeastPower(b, n, s)) {
    return false;
  }
  const std::size_t p1 = n / 2;
  const std::size_t n1 = n - p1;
  bool moved = false;
  {
    Matrix m1(n1 - (n1 / 2 + 1) + 2);
    if (Hgcd(a + WordsOf(p1), b + WordsOf(p1), n1, &m1)) {
      ApplyMatrixToLow(a, b, p1, n, m1);
      if (m != nullptr) {
        m->CopyFrom(m1);
      }
      moved = true;
    }
  }
  std::size_t len = 0;
  {
    Steps steps(a, b, n, s, m);
    while (steps.Length() > 3 * n / 4 + 1) {
      if (!steps.Take()) {
        steps.Settle();
        return moved;
      }
      moved = true;
    }
    len = steps.Length();
    steps.Settle();
  }
  if (len > s + 1) {
    const std::size_t p2 = 2 * s - len;
    Matrix m2(len - s + 1);
    if (Hgcd(a + WordsOf(p2), b + WordsOf(p2), len - p2, &m2)) {
      ApplyMatrixToLow(a, b, p2, len, m2);
      if (m != nullptr) {
        Matrix product(m->cap());
        Multiply(product, *m, m2);
        m->CopyFrom(product);
      }
      moved = true;
    }
  }
  return StepToFloor(a, b, n, s, m) || moved;
}

}  // namespace

std::size_t GcdHalf(Word* g, const Word* a, std::size_t an, const Word* b, std::size_t bn) {
  const std::size_t gw = std::min(an, bn);
  QUILIX_CHECK(contracts::Disjoint(g, gw, a, an) && contracts::Disjoint(g, gw, b, bn));
  an = Normalized(a, an);
  bn = Normalized(b, bn);
  QUILIX_CHECK(an >= 1 && bn >= 1);
  const std::size_t cap = LimbsOf(std::max(an, bn));
  ScratchWords buffer(WordsOf(3 * cap));
  Word* x = buffer.data();
  Word* y = x + WordsOf(cap);
  Word* spare = y + WordsOf(cap);
  const PowersOfTwo twos = PowersOfTwoToTakeOut(a, b);
  std::size_t xn = LimbsOf(CopyShiftedDown(x, WordsOf(cap), a, an, twos.a));
  std::size_t yn = LimbsOf(CopyShiftedDown(y, WordsOf(cap), b, bn, twos.b));
  // Lehmer's passes first: a GCD whose cofactors are a few limbs long, as when the operands share
  // all but a thousandth of their length, ends within them, where the half-GCD would pay for
  // every level of its recursion to find the same few steps. For other operands they cost
  // a fraction of a percent.
  if (CompareLimbs(x, xn, y, yn) < 0) {
    std::swap(x, y);
    std::swap(xn, yn);
  }
  for (std::size_t pass = 0; pass < kGcdHalfLehmerPasses && yn >= 2; ++pass) {
    LehmerStep(x, xn, y, yn, spare);
  }
  // The first round reduces by the half-GCD whatever the size, so that the two GCDs can be timed
  // against each other below the threshold.
  bool top = true;
  bool divide = false;
  for (;;) {
    platform::ThrowIfCancelled();
    if (CompareLimbs(x, xn, y, yn) < 0) {
      std::swap(x, y);
      std::swap(xn, yn);
    }
    if (yn == 0 || (yn < LimbsOf(kGcdHalfThreshold) && !top)) {
      break;
    }
    top = false;
    // A quotient of a limb or more costs one division here, where inside the half-GCD it would
    // be found again on the top part at every level. A half-GCD that stopped well above half
    // the length met the end of the remainder sequence, a long GCD, which a division reaches
    // at once, where a second half-GCD would only find that no step is left.
    if (divide || xn > yn + 1 || !Hgcd(x, y, xn, nullptr)) {
      xn = DivideInPlaceLimbs(nullptr, x, xn, y, yn);
      divide = false;
      continue;
    }
    const std::size_t n = xn;
    xn = NormalizedLimbs(x, n);
    yn = NormalizedLimbs(y, n);
    divide = std::max(xn, yn) > 3 * n / 4;
  }
  std::size_t gn = 0;
  const Word* result = GcdLehmerLimbs(x, xn, y, yn, spare, gn);
  return StoreShiftedGcd(g, gw, result, gn, std::min(twos.a, twos.b));
}

}  // namespace quilix::kernel
