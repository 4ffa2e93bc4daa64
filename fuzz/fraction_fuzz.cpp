// The fast engine against the reference one under the fraction layer: decoded fractions, a
// reduction threshold and a short sequence of FixedPoint operations, now and then a short
// series. Every step must leave the same numerators and denominators in the same words, the
// same texts and the same errors.
//
// Denominators are made positive, as every constructor of the system makes them. A step whose
// inputs are over its size bound is recorded as skipped.
#include <bit>
#include <cmath>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include <quilix/bigint.h>
#include <quilix/fixed_point.h>
#include <quilix/series.h>
#include "fuzz/byte_reader.h"
#include "fuzz/differential.h"
#include "fuzz/operand_words.h"

namespace quilix::fuzz {
namespace {

constexpr std::uint32_t kSlots = 3;
constexpr std::uint32_t kFieldWords = 8;
constexpr std::size_t kMaxSteps = 10;
// The values serve both the case's starting GcdThreshold and the kThreshold steps. The latter
// carry them in the signed Step::k, so each entry has to fit in 31 bits.
constexpr std::uint32_t kThresholds[] = {0, 3, 4, 8, 64, 512};

// Bounds on each step's inputs, in words. The allocation budget caps the reference engine's
// work on a whole case; these cap the size of each of its blocks, and how far values grow.
constexpr std::uint32_t kArithmeticWords = 16;
// Lower than the arithmetic bound because a power multiplies the size: with exponents up to 4, an
// 8-word part can grow to about 32 words.
constexpr std::uint32_t kPowerWords = 8;
constexpr std::uint32_t kTextWords = 16;

// An enumerator's value is both its index in kOpNames and the number decoded from the input.
// Inserting or moving one therefore changes what saved inputs do; kCount has to stay last.
enum class Op : std::uint8_t {
  kCopy,
  kSum,
  kDifference,
  kProduct,
  kQuotient,
  kAddAssign,
  kSubAssign,
  kMulAssign,
  kDivAssign,
  kPow,
  kMulPow2,
  kAbs,
  kToString,
  kSimplify,
  kThreshold,
  kFresh,
  kFromReal,
  kSeries,
  kOrder,
  kParseText,
  kParseBytes,
  kLowestTerms,
  kRoundedText,
  kCount
};

constexpr const char* kOpNames[] = {
    "copy",
    "a+b",
    "a-b",
    "a*b",
    "a/b",
    "a+=b",
    "a-=b",
    "a*=b",
    "a/=b",
    "Pow",
    "MulPow2",
    "Abs",
    "ToString",
    "Simplify",
    "GcdThreshold",
    "fraction",
    "FixedPoint(long double)",
    "series",
    "a<=>b",
    "Parse(ToString)",
    "Parse",
    "LowestTerms",
    "ToString(a,k)",
};
// This catches a missing name, which would let the lookup in RunStep read past the table. It
// cannot catch two names in the wrong order.
static_assert(std::size(kOpNames) == static_cast<std::size_t>(Op::kCount));

enum class Series : std::uint8_t { kSin, kCos, kArcTan, kPi };

// Plain words rather than BigInt values, so the decoded case can be shared while each engine's run
// builds its own numbers from it.
struct Fraction {
  Words numerator;
  Words denominator;
};

// Decode value-initialises each step and fills only the fields its operation needs; the rest stay
// zero or empty.
struct Step {
  Op op;
  std::uint32_t x;  // slots read
  std::uint32_t y;
  std::uint32_t d;  // slot written
  // Ranges by operation: -3 to 4 for Pow, 0 to 40 for MulPow2 and the rounded text, an entry of
  // kThresholds for kThreshold, 0 to 8 for Pi and 0 to 6 for the other series.
  std::int32_t k;   // power, bit count, threshold or passes
  Series series;
  long double real;
  Fraction fresh;    // for kFresh and the argument of kSeries
  std::string text;  // for kParseBytes
};

struct Case {
  std::uint32_t threshold;
  Fraction fractions[kSlots];
  std::vector<Step> steps;
};

Fraction DecodeFraction(ByteReader& in, std::uint32_t max_words) {
  Fraction f;
  f.numerator = DecodeWords(in, max_words);
  f.denominator = PositiveWords(DecodeWords(in, max_words));
  return f;
}

// Mostly what a decimal number is made of, so that the parser's edges come up often.
std::string DecodeText(ByteReader& in) {
  // Sixteen characters for the sixteen indices drawn below; the point stands twice, so it comes up
  // twice as often as any other character.
  static constexpr char kAlphabet[] = "0123456789-+..e ";
  std::string text(in.Below(48), '0');
  for (char& c : text) {
    c = kAlphabet[in.Below(16)];
  }
  return text;
}

// A double of modest exponent, so that its decimal expansion stays short.
long double DecodeReal(ByteReader& in) {
  // Only the sign and the 52 fraction bits are taken from this word. The exponent field is
  // overwritten, so no zero, infinity or NaN can come out.
  const auto bits = in.Word64();
  // The cast comes before the subtraction so that the result can go negative. The exponent runs
  // from -40 to 20: a significand of 1.5 with a draw of 0 gives 1.5 * 2^-40, and with a draw of 60
  // gives 1.5 * 2^20.
  const int exponent = static_cast<int>(in.Below(61)) - 40;
  const double significand =
      std::bit_cast<double>((bits & 0x800FFFFFFFFFFFFFull) | 0x3FF0000000000000ull);  // +-[1, 2)
  return std::ldexp(significand, exponent);
}

// The order of the reads is the input format: threshold, three fractions, then steps. Changing it,
// or how many bytes an operation takes, gives saved inputs another meaning.
Case Decode(ByteReader& in) {
  Case c;
  c.threshold = kThresholds[in.Below(std::size(kThresholds))];
  for (auto& f : c.fractions) {
    f = DecodeFraction(in, kFieldWords);
  }
  // Emptiness is tested only between steps, so a step begun on the last byte still makes all its
  // reads.
  while (!in.Empty() && c.steps.size() < kMaxSteps) {
    Step s{};
    s.op = static_cast<Op>(in.Below(static_cast<std::uint32_t>(Op::kCount)));
    const std::uint8_t slots = in.Byte();
    // Two bits give 0 to 3 and the remainder folds 3 onto slot 0. A byte of 0x1E gives x = 2, y =
    // 3 % 3 = 0 and d = 1; its top two bits are ignored. The slots may coincide, which exercises
    // operations on aliased operands.
    s.x = (slots & 3) % kSlots;
    s.y = ((slots >> 2) & 3) % kSlots;
    s.d = ((slots >> 4) & 3) % kSlots;
    switch (s.op) {
      case Op::kPow:
        s.k = static_cast<std::int32_t>(in.Below(8)) - 3;
        break;
      case Op::kMulPow2:
        s.k = static_cast<std::int32_t>(in.Below(41));
        break;
      case Op::kThreshold:
        s.k = static_cast<std::int32_t>(kThresholds[in.Below(std::size(kThresholds))]);
        break;
      case Op::kFresh:
        s.fresh = DecodeFraction(in, kFieldWords);
        break;
      case Op::kFromReal:
        s.real = DecodeReal(in);
        break;
      case Op::kSeries:
        s.series = static_cast<Series>(in.Below(4));
        // The series has to be decoded first, since the range of passes depends on it.
        s.k = static_cast<std::int32_t>(in.Below(s.series == Series::kPi ? 9 : 7));
        s.fresh = DecodeFraction(in, 1);
        break;
      case Op::kParseBytes:
        s.text = DecodeText(in);
        break;
      case Op::kRoundedText:
        s.k = static_cast<std::int32_t>(in.Below(41));
        break;
      default:
        break;
    }
    c.steps.push_back(std::move(s));
  }
  return c;
}

BigInt Make(const Words& w) {
  return BigInt::FromWords(w.data(), static_cast<std::uint32_t>(w.size()));
}

FixedPoint Make(const Fraction& f) {
  return FixedPoint(Make(f.numerator), Make(f.denominator));
}

// Appends to the trace's current line, so a Begin must have come before.
void Record(Trace& t, const std::string& name, const FixedPoint& f) {
  t.Value(name + ".num", f.numerator);
  t.Value(name + ".den", f.denominator);
}

// Begin opens the line, the action runs under Guarded, and then every slot is recorded, including
// after a library error, so whatever a failed operation left in its operands is compared too. x, y
// and d are references into v and may name the same slot.
void RunStep(const Step& s, FixedPoint (&v)[kSlots], Trace& t) {
  t.Begin(std::string(kOpNames[static_cast<int>(s.op)]) + " x" + std::to_string(s.x) + " y" +
          std::to_string(s.y) + " d" + std::to_string(s.d) + " k" + std::to_string(s.k));
  FixedPoint& x = v[s.x];
  FixedPoint& y = v[s.y];
  FixedPoint& d = v[s.d];
  // Bounds inputs, not results. A product of two 16-word parts may leave about 32 words in a slot;
  // later arithmetic on that slot is then skipped until something smaller is written there.
  const auto within = [&](std::uint32_t words, std::initializer_list<const FixedPoint*> values) {
    for (const FixedPoint* value : values) {
      if (value->numerator.Size() > words || value->denominator.Size() > words) {
        t.Text("skipped", "");
        return false;
      }
    }
    return true;
  };
  t.Guarded([&] {
    switch (s.op) {
      case Op::kCopy:
        d = x;
        break;
      case Op::kSum:
        if (within(kArithmeticWords, {&x, &y})) {
          d = x + y;
        }
        break;
      case Op::kDifference:
        if (within(kArithmeticWords, {&x, &y})) {
          d = x - y;
        }
        break;
      case Op::kProduct:
        if (within(kArithmeticWords, {&x, &y})) {
          d = x * y;
        }
        break;
      case Op::kQuotient:
        if (within(kArithmeticWords, {&x, &y})) {
          d = x / y;
        }
        break;
      case Op::kAddAssign:
        if (within(kArithmeticWords, {&x, &y})) {
          x += y;
        }
        break;
      case Op::kSubAssign:
        if (within(kArithmeticWords, {&x, &y})) {
          x -= y;
        }
        break;
      case Op::kMulAssign:
        if (within(kArithmeticWords, {&x, &y})) {
          x *= y;
        }
        break;
      case Op::kDivAssign:
        if (within(kArithmeticWords, {&x, &y})) {
          x /= y;
        }
        break;
      case Op::kPow:
        if (within(kPowerWords, {&x})) {
          d = Pow(x, s.k);
        }
        break;
      case Op::kMulPow2:
        if (within(kArithmeticWords, {&x})) {
          d = MulPow2(x, static_cast<std::uint32_t>(s.k));
        }
        break;
      case Op::kAbs:
        d = Abs(x);
        break;
      case Op::kToString:
        if (within(kTextWords, {&x})) {
          t.Text("text", ToString(x));
        }
        break;
      case Op::kSimplify:
        if (within(kArithmeticWords, {&x})) {
          x.Simplify();
        }
        break;
      case Op::kThreshold:
        // A global, so the new value holds for all later steps of this run; Run sets it back at
        // the start of the next one.
        GcdThreshold = static_cast<std::uint32_t>(s.k);
        break;
      case Op::kFresh:
        d = Make(s.fresh);
        break;
      case Op::kFromReal:
        d = FixedPoint(s.real);
        break;
      case Op::kSeries: {
        const FixedPoint argument = Make(s.fresh);
        const auto passes = static_cast<std::uint32_t>(s.k);
        switch (s.series) {
          case Series::kSin:
            d = Sin(argument, passes);
            break;
          case Series::kCos:
            d = Cos(argument, passes);
            break;
          case Series::kArcTan:
            d = ArcTan(argument, passes);
            break;
          case Series::kPi:
            d = Pi(s.k);
            break;
        }
        // Recorded after the call, so the line shows the argument's words and share counts as the
        // series left them.
        Record(t, "arg", argument);
        // Here the bound applies to the result and skips only its text; d keeps the value and is
        // recorded below.
        if (within(kTextWords, {&d})) {
          t.Text("text", ToString(d));
        }
        break;
      }
      case Op::kOrder:
        if (within(kArithmeticWords, {&x, &y})) {
          const std::strong_ordering order = x <=> y;
          t.Text("order", order < 0 ? "-1" : order > 0 ? "1" : "0");
          // The sign of the difference, and the same order with the signs of x's parts swapped.
          const BigInt difference = (x - y).numerator;
          // The numerator's sign is the sign of x - y only while the difference has a positive
          // denominator. For 1/2 and 2/3 the numerator is negative, so x must order as less, and
          // so must the same value written as -1/-2.
          const std::strong_ordering by_difference =
              difference.IsZero()       ? std::strong_ordering::equal
              : difference.IsNegative() ? std::strong_ordering::less
                                        : std::strong_ordering::greater;
          const FixedPoint swapped(-x.numerator, -x.denominator);
          if (order != by_difference || (swapped <=> y) != order || (x == y) != (order == 0)) {
            Fail("<=> disagrees with the sign of the difference");
          }
        }
        break;
      case Op::kParseText:
        if (within(kTextWords, {&x})) {
          // The text cuts its digits toward zero.
          const FixedPoint parsed = FixedPoint::Parse(ToString(x));
          // The check is one-sided: for 2/3 the parsed value may fall below x but not above it,
          // and for -2/3 it may lie above x but not below. Zero takes the second branch.
          if (x.numerator.IsNegative() ? parsed < x : parsed > x) {
            Fail("the text of x reads back beyond x");
          }
          d = parsed;
        }
        break;
      case Op::kParseBytes:
        // Written before parsing, so the text is in the line even when Parse throws.
        t.Text("text", s.text);
        d = FixedPoint::Parse(s.text);
        break;
      case Op::kLowestTerms:
        if (within(kArithmeticWords, {&x})) {
          // Kept apart from d, which may be the same slot as x, until the comparison with x is
          // done.
          const FixedPoint lowest = LowestTerms(x);
          if (lowest != x) {
            Fail("LowestTerms changed the value");
          }
          d = lowest;
        }
        break;
      case Op::kRoundedText:
        if (within(kTextWords, {&x})) {
          t.Text("text", ToString(x, static_cast<std::uint32_t>(s.k)));
        }
        break;
      // Never decoded; listed so that the switch, which has no default, names every enumerator and
      // a compiler can warn about a new one left out.
      case Op::kCount:
        break;
    }
  });
  for (std::uint32_t i = 0; i < kSlots; ++i) {
    Record(t, "v" + std::to_string(i), v[i]);
  }
}

void Run(const Case& c, Trace& t) {
  // Set before any fraction is built, because a kThreshold step of the previous run may have left
  // another value; otherwise the second engine would start from a different state than the first.
  GcdThreshold = c.threshold;
  // Locals of the run, so they are released on return and also when Stop unwinds through here, as
  // the leak check in CompareEngines needs.
  FixedPoint v[kSlots] = {Make(c.fractions[0]), Make(c.fractions[1]), Make(c.fractions[2])};
  t.Begin("start threshold " + std::to_string(c.threshold));
  for (const FixedPoint& f : v) {
    Record(t, "v", f);
  }
  for (const Step& s : c.steps) {
    RunStep(s, v, t);
  }
}

}  // namespace
}  // namespace quilix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quilix::fuzz;
  ByteReader in(data, size);
  // Decoded once and const: both engines replay the same steps, and nothing in one run can alter
  // the input of the other.
  const Case c = Decode(in);
  CompareEngines([&c](Trace& t) { Run(c, t); });
  return 0;
}
