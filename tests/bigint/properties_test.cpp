// Algebraic properties over seeded random operands of 1 to 40 words, both signs and redundant
// sign words, checked against sign-and-magnitude arithmetic written here on plain vectors, with
// the word-count rules of every result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <quilix/bigint.h>
#include "tests/support/values.h"

namespace quilix {
namespace {

using Mag = std::vector<std::uint32_t>;  // little-endian, no zero words on top; zero is empty

// ---- Reference arithmetic on sign and magnitude -------------------------------------------

struct Ref {
  // Zero has to keep this flag false. The defaulted comparison looks at the sign as well as the
  // words, so a negative zero would differ from a plain one. Make and Negated both see to it.
  bool negative = false;
  Mag mag;
  bool operator==(const Ref&) const = default;
};

// Prints eight hex digits per word, top word first, so -5 reads -0x00000005 and zero reads +0x0.
// The assertions stream operands through it when they fail.
std::ostream& operator<<(std::ostream& os, const Ref& r) {
  os << (r.negative ? "-" : "+") << "0x";
  if (r.mag.empty()) {
    return os << "0";
  }
  for (auto it = r.mag.rbegin(); it != r.mag.rend(); ++it) {
    constexpr char kHex[] = "0123456789abcdef";
    for (int shift = 28; shift >= 0; shift -= 4) {
      os << kHex[(*it >> shift) & 0xF];
    }
  }
  return os;
}

void Trim(Mag& m) {
  while (!m.empty() && m.back() == 0) {
    m.pop_back();
  }
}

// Trimming comes first because the sign depends on whether any word is left: a negative zero comes
// out positive. The braces evaluate left to right, so mag.empty() is read before the words are
// moved away.
Ref Make(bool negative, Mag mag) {
  Trim(mag);
  return Ref{negative && !mag.empty(), std::move(mag)};
}

// Turns two's complement into sign and magnitude by inverting the words and adding one. For -5 in
// two words, {0xFFFFFFFB, 0xFFFFFFFF} becomes {4, 0}, then {5, 0}, and Make trims it to {5}.
// Redundant sign words vanish, so comparing two Refs compares values and says nothing about word
// counts.
Ref RefOf(const BigInt& v) {
  Mag w = test::WordsOf(v);
  const bool negative = v.IsNegative();
  if (negative) {
    std::uint64_t carry = 1;
    for (auto& x : w) {
      // The sum is taken in 64 bits so that the carry shows in bit 32: a word of 0 inverts to
      // 0xFFFFFFFF, plus one gives word 0 and carry 1. A negative value has a nonzero word, so no
      // carry leaves the top.
      const std::uint64_t t = std::uint64_t{static_cast<std::uint32_t>(~x)} + carry;
      x = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
  }
  return Make(negative, std::move(w));
}

// Deciding by length first is valid only for trimmed operands, because a zero word on top would
// make the smaller number look larger.
int CompareMag(const Mag& a, const Mag& b) {
  if (a.size() != b.size()) {
    return a.size() < b.size() ? -1 : 1;
  }
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) {
      return a[i] < b[i] ? -1 : 1;
    }
  }
  return 0;
}

Mag AddMag(const Mag& a, const Mag& b) {
  // One word more than the longer operand leaves room for the last carry. The extra word is often
  // zero, and Make trims it afterwards.
  Mag z(std::max(a.size(), b.size()) + 1, 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < z.size(); ++i) {
    const std::uint64_t t = (i < a.size() ? a[i] : 0ull) + (i < b.size() ? b[i] : 0ull) + carry;
    z[i] = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  return z;
}

Mag SubMag(const Mag& a, const Mag& b) {  // a >= b
  Mag z(a.size(), 0);
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // t lies between -2^32 and 2^32 - 1, so adding 2^32 once brings a negative t back into a word.
    // {0, 1} minus {1} gives -1 in the low word, stored as 0xFFFFFFFF with a borrow, and then 1 -
    // 0 - 1 = 0 on top.
    std::int64_t t = std::int64_t{a[i]} - (i < b.size() ? b[i] : 0) - borrow;
    borrow = t < 0 ? 1 : 0;
    z[i] = static_cast<std::uint32_t>(t + (borrow << 32));
  }
  return z;
}

Ref Add(const Ref& a, const Ref& b) {
  if (a.negative == b.negative) {
    return Make(a.negative, AddMag(a.mag, b.mag));
  }
  // With unlike signs the smaller magnitude is taken from the larger, which keeps SubMag's
  // precondition, and the larger one gives the sign. Equal magnitudes leave zero, whose sign Make
  // clears.
  return CompareMag(a.mag, b.mag) >= 0 ? Make(a.negative, SubMag(a.mag, b.mag))
                                       : Make(b.negative, SubMag(b.mag, a.mag));
}

Ref Magnitude(Ref a) {
  a.negative = false;
  return a;
}

Ref Negated(Ref a) {
  a.negative = !a.negative && !a.mag.empty();
  return a;
}

Ref Mul(const Ref& a, const Ref& b) {
  Mag z(a.mag.size() + b.mag.size(), 0);
  for (std::size_t i = 0; i < a.mag.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.mag.size(); ++j) {
      // The largest case just fits: (2^32 - 1)^2 plus two addends of 2^32 - 1 is exactly 2^64 - 1,
      // so t cannot overflow.
      const std::uint64_t t = std::uint64_t{a.mag[i]} * b.mag[j] + z[i + j] + carry;
      z[i + j] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    // Plain assignment is enough here, since earlier rows end one word lower and this word is
    // still zero.
    z[i + b.mag.size()] = static_cast<std::uint32_t>(carry);
  }
  return Make(a.negative != b.negative, std::move(z));
}

// Whole words of the shift move the index and the remaining bits shift inside 64 bits. Shifting
// {0x80000001} by 33 gives t = 0x100000002, so z becomes {0, 2, 1}. The two halves that meet in
// one word occupy different bits, which is why OR can join them.
Ref ShiftedLeft(const Ref& a, std::uint32_t k) {
  Mag z(a.mag.size() + k / 32 + 1, 0);
  for (std::size_t i = 0; i < a.mag.size(); ++i) {
    const std::uint64_t t = std::uint64_t{a.mag[i]} << (k % 32);
    z[i + k / 32] |= static_cast<std::uint32_t>(t);
    z[i + k / 32 + 1] |= static_cast<std::uint32_t>(t >> 32);
  }
  return Make(a.negative, std::move(z));
}

// floor(a / 2^k).
Ref ShiftedRight(const Ref& a, std::uint32_t k) {
  Mag z;
  // Records whether a nonzero bit lies below position k. Only then does a negative value need the
  // step from truncation down to the floor.
  bool dropped = false;
  for (std::size_t i = 0; i < a.mag.size(); ++i) {
    const std::uint64_t bit = std::uint64_t{i} * 32;
    if (bit + 32 <= k) {
      dropped = dropped || a.mag[i] != 0;
    } else if (bit < k) {
      // Here k falls inside the word, so k - bit is between 1 and 31 and the mask covers just the
      // bits shifted out.
      dropped = dropped || (a.mag[i] & ((1u << (k - bit)) - 1)) != 0;
    }
  }
  for (std::size_t j = k / 32; j < a.mag.size(); ++j) {
    std::uint64_t t = a.mag[j] >> (k % 32);
    if (k % 32 != 0 && j + 1 < a.mag.size()) {
      t |= std::uint64_t{a.mag[j + 1]} << (32 - k % 32);
    }
    z.push_back(static_cast<std::uint32_t>(t));
  }
  Ref r = Make(a.negative, std::move(z));
  // Shifting the magnitude rounds toward zero, so an inexact negative result goes one lower. For
  // -5 >> 1 the magnitude 5 becomes 2 with a bit dropped, and -2 - 1 = -3. A value shifted out
  // entirely, such as -1 >> 200, ends at -1 in the same way.
  return a.negative && dropped ? Add(r, Ref{true, {1}}) : r;
}

// Needs a trimmed magnitude, because __builtin_clz is undefined for 0. {0, 1} gives 32 + 32 - 31 =
// 33.
std::uint32_t BitLength(const Mag& m) {
  return m.empty() ? 0
                   : static_cast<std::uint32_t>(32 * (m.size() - 1) + 32 - __builtin_clz(m.back()));
}

bool IsPowerOfTwo(const Mag& m) {
  if (m.empty() || (m.back() & (m.back() - 1)) != 0) {
    return false;
  }
  return std::all_of(m.begin(), m.end() - 1, [](std::uint32_t w) { return w == 0; });
}

// Index of the highest bit that differs from the sign bit; -1 for 0 and -1.
int SignificantBit(const Ref& x) {
  if (!x.negative) {
    return static_cast<int>(BitLength(x.mag)) - 1;
  }
  // A negative power of two needs one bit less than its magnitude: -4 is ...100, whose highest
  // zero is bit 1 = 3 - 2, while -5 is ...1011 with its highest zero at bit 2 = 3 - 1.
  return static_cast<int>(BitLength(x.mag)) - (IsPowerOfTwo(x.mag) ? 2 : 1);
}

// Fewest words that hold x in two's complement.
std::uint32_t Fewest(const Ref& x) {
  // Counts the bits up to the significant one plus a sign bit. 2^31 - 1 gives 31 / 32 + 1 = 1
  // word, 2^31 gives 32 / 32 + 1 = 2, and -2^31 stays at 1. Adding one before the cast turns the
  // -1 for 0 and -1 into 0.
  return static_cast<std::uint32_t>(SignificantBit(x) + 1) / 32 + 1;
}
// Words for |x| with a clear sign bit on top. It differs from Fewest at the most negative values:
// -2^31 gives 2 here and 1 there.
std::uint32_t FewestMagnitude(const Ref& x) {
  return BitLength(x.mag) / 32 + 1;
}

// The word count of Abs(v): one more for the most negative value of v's count.
std::uint32_t AbsWords(const BigInt& v) {
  const Ref r = RefOf(v);
  const bool most_negative = r.negative && IsPowerOfTwo(r.mag) && BitLength(r.mag) == 32 * v.Size();
  return v.Size() + (most_negative ? 1 : 0);
}

bool IsUnit(const Ref& x) {
  return x.mag == Mag{1};
}

// ---- Random operands ----------------------------------------------------------------------

class RandomValues {
 public:
  // A fixed seed repeats the same operands on each run, so a failing iteration can be reproduced.
  explicit RandomValues(std::uint64_t seed) : rng_(seed) {}

  // n words in all, the top ones possibly redundant sign words; some structured shapes.
  BigInt Next(std::uint32_t max_words) {
    const auto n = static_cast<std::uint32_t>(1 + rng_() % max_words);
    const auto m = static_cast<std::uint32_t>(1 + rng_() % n);
    Mag w(m);
    switch (rng_() % 8) {
      case 0:  // sparse bits
        for (auto& x : w) {
          x = rng_() % 3 == 0 ? 1u << (rng_() % 32) : 0;
        }
        break;
      case 1:  // runs of ones and zeros
        for (auto& x : w) {
          x = rng_() % 2 == 0 ? 0xFFFFFFFF : 0;
        }
        break;
      case 2:  // the most negative value of m words, or a power of two
        std::fill(w.begin(), w.end(), 0);
        // The shift stops at bit 30, so the power of two keeps a clear sign bit; only 0x80000000
        // makes the value negative.
        w.back() = rng_() % 2 == 0 ? 0x80000000 : 1u << (rng_() % 31);
        break;
      case 3:  // small
        std::fill(w.begin(), w.end(), rng_() % 2 == 0 ? 0 : 0xFFFFFFFF);
        // The low word is between -10 and 10 in two's complement. The fill above it is drawn
        // separately, so with more than one word the value can also lie near 2^32 or -2^32: low
        // word -5 under a zero word is 4294967291.
        w[0] = static_cast<std::uint32_t>(static_cast<std::int32_t>(rng_() % 21) - 10);
        break;
      default:
        for (auto& x : w) {
          x = static_cast<std::uint32_t>(rng_());
        }
    }
    // The m drawn words are extended to n with copies of their sign, which leaves the value alone
    // and makes the upper n - m words redundant.
    w.resize(n, (w.back() >> 31) != 0 ? 0xFFFFFFFF : 0);
    return BigInt::FromWords(w.data(), n);
  }

  std::uint32_t Below(std::uint32_t bound) { return static_cast<std::uint32_t>(rng_() % bound); }
  std::int64_t Int64() {
    const std::uint64_t r = rng_();
    return static_cast<std::int64_t>(rng_() % 4 == 0 ? r >> (rng_() % 64) : r);
  }

 private:
  // Each draw advances this one state, so an added or reordered draw changes every later operand
  // of the test that owns it.
  std::mt19937_64 rng_;
};

// ---- Properties ---------------------------------------------------------------------------

TEST(Properties, SumsAndDifferencesAreExactAndGrowOnlyWhenNeeded) {
  RandomValues random(1);
  for (int i = 0; i < 300; ++i) {
    const BigInt a = random.Next(40);
    const BigInt b = random.Next(40);
    const Ref ra = RefOf(a);
    const Ref rb = RefOf(b);
    const std::uint32_t n = std::max(a.Size(), b.Size());
    const BigInt sum = a + b;
    const Ref rs = Add(ra, rb);
    ASSERT_EQ(RefOf(sum), rs) << ra << " + " << rb;
    // The result keeps the longer operand's count and takes one more word only when the value does
    // not fit. In one word each, 2147483647 + 1 gives two words; a sum that cancels to zero does
    // not shrink.
    ASSERT_EQ(sum.Size(), Fewest(rs) <= n ? n : n + 1);
    const BigInt difference = a - b;
    const Ref rd = Add(ra, Negated(rb));
    ASSERT_EQ(RefOf(difference), rd) << ra << " - " << rb;
    ASSERT_EQ(difference.Size(), Fewest(rd) <= n ? n : n + 1);
    ASSERT_EQ(RefOf(sum - b), ra);
    BigInt x = a;
    x += b;
    x -= b;
    ASSERT_EQ(RefOf(x), ra);
    // x began as a copy of a, so this also shows that the in-place operators did not write through
    // to a.
    ASSERT_EQ(RefOf(a), ra);
    ASSERT_EQ(RefOf(b), rb);
  }
}

TEST(Properties, ShiftsAreExactWithTheirCounts) {
  RandomValues random(2);
  for (int i = 0; i < 300; ++i) {
    const BigInt a = random.Next(40);
    const std::uint32_t k = random.Below(200);
    const Ref ra = RefOf(a);
    const BigInt left = a << k;
    ASSERT_EQ(RefOf(left), ShiftedLeft(ra, k)) << ra << " << " << k;
    std::uint32_t words = a.Size();
    if (k != 0 && !ra.mag.empty()) {
      const auto b = static_cast<std::uint32_t>(std::max(SignificantBit(ra), 0));
      // The top significant bit b moves to b + k, which takes b + k + 1 bits and a sign bit,
      // rounded up to words. For -1 the bit index is raised from -1 to 0, so -1 << 31 is expected
      // in (0 + 31 + 2 + 31) / 32 = 2 words.
      words = std::max(words, (b + k + 2 + 31) / 32);
    }
    ASSERT_EQ(left.Size(), words) << ra << " << " << k;
    ASSERT_EQ(RefOf(left >> k), ra);
    const BigInt right = a >> k;
    ASSERT_EQ(RefOf(right), ShiftedRight(ra, k)) << ra << " >> " << k;
    ASSERT_EQ(right.Size(), a.Size());
  }
}

TEST(Properties, ProductsAreExactWithTheirCounts) {
  RandomValues random(3);
  for (int i = 0; i < 250; ++i) {
    const BigInt a = random.Next(40);
    const BigInt b = random.Next(40);
    const BigInt c = random.Next(40);
    const auto a_words = test::WordsOf(a);
    const auto b_words = test::WordsOf(b);
    const Ref ra = RefOf(a);
    const Ref rb = RefOf(b);
    const BigInt ab = a * b;
    const Ref rab = Mul(ra, rb);
    ASSERT_EQ(RefOf(ab), rab) << ra << " * " << rb;
    // The rule is not symmetric: a zero b gives one word, while a zero a keeps its own count. That
    // is why b * a below is compared by value only.
    ASSERT_EQ(ab.Size(), rb.mag.empty() ? 1 : std::max(AbsWords(a), FewestMagnitude(rab)));
    ASSERT_EQ(test::WordsOf(a), a_words);
    ASSERT_EQ(test::WordsOf(b), b_words);
    ASSERT_EQ(RefOf(b * a), rab);
    ASSERT_EQ(RefOf(a * (b + c)), RefOf(a * b + a * c));

    const std::int64_t s = random.Int64();
    // The machine integer reaches the reference through its decimal text, apart from the integer
    // overload being tested.
    const Ref rs = RefOf(test::Big(std::to_string(s)));
    const BigInt as = a * s;
    ASSERT_EQ(RefOf(as), Mul(ra, rs)) << ra << " * " << s;
    ASSERT_EQ(as.Size(), s == 0 ? 1 : std::max(AbsWords(a), FewestMagnitude(Mul(ra, rs))));
  }
}

// The remainder's count: at least Abs(dividend)'s; once the loop's tests run, the divisor's
// magnitude's too, and that of the largest trial value, the divisor shifted one bit past the
// quotient's top bit.
std::uint32_t RemainderWords(const BigInt& a, const BigInt& b, const Ref& q) {
  const Ref ra = RefOf(a);
  const Ref rb = RefOf(b);
  std::uint32_t n = AbsWords(a);
  if (ra.mag.empty() || IsUnit(rb)) {
    return n;
  }
  n = std::max(n, AbsWords(b));
  if (!q.mag.empty()) {
    const std::uint32_t top_bit = BitLength(q.mag) - 1;
    // The divisor's top bit plus the shift gives the trial value's highest bit, and two more bits
    // make room for it and a sign. For 2147483647 / 2 the quotient has 30 bits, so (1 + 29 + 1 + 2
    // + 31) / 32 = 2 words, although both operands take one.
    n = std::max(n, (BitLength(rb.mag) - 1 + top_bit + 1 + 2 + 31) / 32);
  }
  return n;
}

TEST(Properties, DivisionSatisfiesTheIdentityAndTheCountRules) {
  RandomValues random(4);
  for (int i = 0; i < 250; ++i) {
    const BigInt a = random.Next(40);
    // Two iterations in three keep the divisor to eight words, which favours long quotients.
    BigInt b = random.Next(i % 3 == 0 ? 40 : 8);
    if (b.IsZero()) {
      b = BigInt(i % 2 == 0 ? 3 : -3);
    }
    const auto a_words = test::WordsOf(a);
    const auto b_words = test::WordsOf(b);
    const Ref ra = RefOf(a);
    const Ref rb = RefOf(b);
    BigInt r;
    const BigInt q = BigInt::Div(a, b, r);
    const Ref rq = RefOf(q);
    const Ref rr = RefOf(r);
    // |a| = |q| |b| + |r|; the signs follow the fraction, so for a negative divisor the
    // remainder is negated along with the quotient.
    ASSERT_EQ(Add(Mul(Magnitude(rq), Magnitude(rb)), Magnitude(rr)), Magnitude(ra))
        << ra << " / " << rb;
    // The signed identity is asked for positive divisors only. For 7 and -2 the expected signs
    // give quotient -3 and remainder -1, and 6 - 1 is not 7, while the magnitudes still satisfy 3
    // * 2 + 1 = 7.
    if (!rb.negative) {
      ASSERT_EQ(Add(Mul(rq, rb), rr), ra) << ra << " / " << rb;
    }
    ASSERT_LT(CompareMag(rr.mag, rb.mag), 0) << ra << " % " << rb;
    if (!rr.mag.empty()) {
      ASSERT_EQ(rr.negative, ra.negative != rb.negative) << ra << " % " << rb;
    }
    if (!rq.mag.empty()) {
      ASSERT_EQ(rq.negative, ra.negative != rb.negative) << ra << " / " << rb;
    }
    const std::uint32_t q_words = ra.mag.empty() ? 1
                                  : IsUnit(rb)   ? AbsWords(a)
                                                 : FewestMagnitude(rq);
    ASSERT_EQ(q.Size(), q_words) << ra << " / " << rb;
    ASSERT_EQ(r.Size(), RemainderWords(a, b, rq)) << ra << " % " << rb;
    ASSERT_EQ(test::WordsOf(a), a_words);
    ASSERT_EQ(test::WordsOf(b), b_words);
  }
}

TEST(Properties, GcdDividesBothAndTimesTheLcmGivesTheProduct) {
  RandomValues random(5);
  for (int i = 0; i < 120; ++i) {
    // A power of two against a small value costs the subtractive Euclid a quadratic number of
    // doublings, so the longest operands are kept to the rarer cases.
    BigInt a = random.Next(i % 30 == 0 ? 40 : 8);
    BigInt b = random.Next(i % 30 == 0 ? 40 : 8);
    if (i % 3 == 0) {  // a large common factor
      const BigInt f = random.Next(6);
      a = a * f;
      b = b * f;
    }
    // Checked after the common factor is applied, because that factor may itself be zero and turn
    // b into zero.
    if (b.IsZero()) {
      b = BigInt(7);
    }
    const auto a_words = test::WordsOf(a);
    const auto b_words = test::WordsOf(b);
    const Ref ra = RefOf(a);
    const Ref rb = RefOf(b);
    BigInt lcm;
    const BigInt g = BigInt::NodNok(a, b, &lcm);
    const BigInt g_alone = BigInt::NodNok(a, b, nullptr);
    ASSERT_EQ(test::WordsOf(g_alone), test::WordsOf(g)) << ra << ", " << rb;
    ASSERT_EQ(test::WordsOf(a), a_words);
    ASSERT_EQ(test::WordsOf(b), b_words);
    const Ref rg = RefOf(g);
    ASSERT_FALSE(rg.negative);
    // A zero first operand gives zero for both results here, not |b| as the usual definition
    // would. The loop moves on because the divisions below need a nonzero g.
    if (ra.mag.empty()) {
      ASSERT_TRUE(rg.mag.empty());
      ASSERT_TRUE(lcm.IsZero());
      continue;
    }
    ASSERT_GE(g.Size(), std::max(AbsWords(a), AbsWords(b)));
    BigInt ra_rem;
    BigInt rb_rem;
    // Dividing both operands by g proves it a common divisor, and coprime quotients prove it the
    // greatest. For 12 and 18, g = 6 leaves 2 and 3; a g of 3 would leave 4 and 6, whose divisor
    // is 2.
    const BigInt a_part = BigInt::Div(a, g, ra_rem);
    const BigInt b_part = BigInt::Div(b, g, rb_rem);
    ASSERT_TRUE(ra_rem.IsZero()) << ra << ", " << rb;
    ASSERT_TRUE(rb_rem.IsZero()) << ra << ", " << rb;
    ASSERT_EQ(RefOf(BigInt::NodNok(a_part, b_part, nullptr)), (Ref{false, {1}}))
        << ra << ", " << rb;
    Ref product = Mul(ra, rb);
    product.negative = false;
    ASSERT_EQ(Mul(rg, RefOf(lcm)), product) << ra << ", " << rb;
  }
}

TEST(Properties, DecimalTextMatchesAndParsesBack) {
  RandomValues random(6);
  for (int i = 0; i < 60; ++i) {
    const BigInt v = random.Next(16);
    const auto words = test::WordsOf(v);
    const std::string text = ToString(v);
    ASSERT_EQ(text, test::Dec(v));
    // Compared by value, since v may carry redundant sign words that its text does not record.
    ASSERT_EQ(RefOf(test::Big(text)), RefOf(v));
    ASSERT_EQ(test::WordsOf(v), words);
  }
}

}  // namespace
}  // namespace quilix
