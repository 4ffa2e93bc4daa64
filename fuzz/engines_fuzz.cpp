// The fast big-integer engine against the reference one on decoded operands and a short
// sequence of value operations: every step must leave the same values in the same words, the
// same word counts on its operands, the same texts and the same errors.
//
// Four slots hold the operands; the second may start as a copy of the first, sharing its
// block. Steps read and write the slots, so later steps see the word counts that earlier ones
// left. A step whose inputs are over its size bound is recorded as skipped, which both engines
// agree on while their word counts agree.
#include <bit>
#include <cmath>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <quilix/bigint.h>
#include "fuzz/byte_reader.h"
#include "fuzz/differential.h"
#include "fuzz/operand_words.h"

namespace quilix::fuzz {
namespace {

constexpr std::uint32_t kSlots = 4;
constexpr std::uint32_t kOperandWords = 64;
constexpr std::size_t kMaxSteps = 12;

// Bounds on each step's inputs, in words. The allocation budget caps the reference engine's
// work on a whole case; these cap the size of each of its blocks, and how far values grow.
constexpr std::uint32_t kProductWords = 64;
constexpr std::uint32_t kDividendWords = 32;
constexpr std::uint32_t kGcdWords = 16;
constexpr std::uint32_t kTextWords = 16;
constexpr std::uint32_t kSumWords = 160;

enum class Op : std::uint8_t {
  kCopy,
  kProduct,
  kProduct64,
  kProduct32,
  kMulAssign,
  kMulAssign64,
  kMulAssign32,
  kDiv,
  kDivAssign,
  kDivExact,
  kGcd,
  kGcdCommonFactor,
  kToString,
  kPow10,
  kFactorial,
  kMulPow10,
  kAddAssign,
  kSubAssign,
  kSum,
  kDifference,
  kShiftLeft,
  kShiftLeftAssign,
  kShiftRight,
  kNegateAbs,
  kCompare,
  kAssignInt,
  kFromDouble,
  kAssignDouble,
  kFresh,
  kNearMultiple,
  kOrder,
  kDivMod,
  kParseText,
  kParseBytes,
  kToInt64,
  kToDouble,
  kAssignInt64,
  kFromUnsigned,
  kProductUnsigned,
  kCount
};

constexpr const char* kOpNames[] = {
    "copy",
    "a*b",
    "a*s64",
    "a*s32",
    "a*=b",
    "a*=s64",
    "a*=s32",
    "Div",
    "a/=b",
    "DivExact",
    "NodNok",
    "NodNok(af,bf)",
    "ToString",
    "Pow10",
    "Factorial",
    "MulPow10",
    "a+=b",
    "a-=b",
    "a+b",
    "a-b",
    "a<<k",
    "a<<=k",
    "a>>k",
    "Abs/-a",
    "a>=b,a<=b",
    "a=int",
    "BigInt(double)",
    "a=double",
    "FromWords",
    "near multiple",
    "a<=>b",
    "DivMod",
    "Parse(ToString)",
    "Parse",
    "ToInt64",
    "ToDouble",
    "a=int64",
    "BigInt(uint64)",
    "a*u64",
};
static_assert(std::size(kOpNames) == static_cast<std::size_t>(Op::kCount));

struct Step {
  Op op;
  std::uint32_t x;  // slots read
  std::uint32_t y;
  std::uint32_t z;
  std::uint32_t d;   // slot written
  std::int64_t s;    // 64-bit factor, small count or shift
  double real;       // for the conversions from floating point
  Words fresh;       // for kFresh
  std::string text;  // for kParseBytes
};

struct Case {
  Words operands[kSlots];
  bool shared = false;
  std::vector<Step> steps;
};

// Mostly what a decimal integer is made of, so that the parser's edges come up often.
std::string DecodeText(ByteReader& in) {
  static constexpr char kAlphabet[] = "0123456789-+ .e0";
  std::string text(in.Below(64), '0');
  for (char& c : text) {
    c = kAlphabet[in.Below(16)];
  }
  return text;
}

// Finite doubles only: the conversion's contract ends there.
double DecodeDouble(ByteReader& in) {
  const double d = std::bit_cast<double>(in.Word64());
  return std::isfinite(d) ? d : 0.0;
}

Case Decode(ByteReader& in) {
  Case c;
  c.shared = (in.Byte() & 1) != 0;
  for (auto& w : c.operands) {
    w = DecodeWords(in, kOperandWords);
  }
  while (!in.Empty() && c.steps.size() < kMaxSteps) {
    Step s{};
    s.op = static_cast<Op>(in.Below(static_cast<std::uint32_t>(Op::kCount)));
    const std::uint8_t slots = in.Byte();
    s.x = slots & 3;
    s.y = (slots >> 2) & 3;
    s.z = (slots >> 4) & 3;
    s.d = (slots >> 6) & 3;
    switch (s.op) {
      case Op::kProduct64:
      case Op::kMulAssign64:
        s.s = static_cast<std::int64_t>(in.Word64());
        break;
      case Op::kProduct32:
      case Op::kMulAssign32:
      case Op::kAssignInt:
        s.s = static_cast<std::int32_t>(in.Word());
        break;
      case Op::kPow10:
        s.s = static_cast<std::int64_t>(in.Byte()) - 4;
        break;
      case Op::kFactorial:
        s.s = static_cast<std::int64_t>(in.Below(128)) - 4;
        break;
      case Op::kMulPow10:
        s.s = in.Below(24);
        break;
      case Op::kShiftLeft:
      case Op::kShiftLeftAssign:
      case Op::kShiftRight:
        s.s = in.Byte() + (in.Byte() & 0x1F) * 32;
        break;
      case Op::kNegateAbs:
        s.s = in.Byte() & 1;
        break;
      case Op::kFromDouble:
      case Op::kAssignDouble:
        s.real = DecodeDouble(in);
        break;
      case Op::kFresh:
        s.fresh = DecodeWords(in, kOperandWords);
        break;
      case Op::kNearMultiple:
        s.s = in.Below(64) | std::int64_t{in.Byte()} << 8;
        break;
      case Op::kAssignInt64:
      case Op::kFromUnsigned:
      case Op::kProductUnsigned:
        s.s = static_cast<std::int64_t>(in.Word64());
        break;
      case Op::kParseBytes:
        s.text = DecodeText(in);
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

// Records a step's inputs as they are left and its results; sizes over the bound skip it.
void RunStep(const Step& s, BigInt (&v)[kSlots], Trace& t) {
  t.Begin(std::string(kOpNames[static_cast<int>(s.op)]) + " x" + std::to_string(s.x) + " y" +
          std::to_string(s.y) + " z" + std::to_string(s.z) + " d" + std::to_string(s.d) + " s" +
          std::to_string(s.s));
  BigInt& x = v[s.x];
  BigInt& y = v[s.y];
  BigInt& z = v[s.z];
  BigInt& d = v[s.d];
  const auto skip = [&] {
    t.Text("skipped", "");
    return false;
  };
  const auto within = [&](std::uint32_t words, std::initializer_list<const BigInt*> values) {
    for (const BigInt* value : values) {
      if (value->Size() > words) {
        return skip();
      }
    }
    return true;
  };
  // The reference product shifts the whole first factor once per bit of the second.
  const auto product_within = [&] {
    return within(kProductWords, {&x, &y}) &&
           (y.Size() * (x.Size() + y.Size()) <= 32 * kProductWords || skip());
  };
  t.Guarded([&] {
    switch (s.op) {
      case Op::kCopy:
        d = x;
        break;
      case Op::kProduct:
        if (product_within()) {
          d = x * y;
        }
        break;
      case Op::kProduct64:
        if (within(kProductWords, {&x})) {
          d = x * s.s;
        }
        break;
      case Op::kProduct32:
        if (within(kProductWords, {&x})) {
          d = x * static_cast<std::int32_t>(s.s);
        }
        break;
      case Op::kMulAssign:
        if (product_within()) {
          x *= y;
        }
        break;
      case Op::kMulAssign64:
        if (within(kProductWords, {&x})) {
          x *= s.s;
        }
        break;
      case Op::kMulAssign32:
        if (within(kProductWords, {&x})) {
          x *= static_cast<std::int32_t>(s.s);
        }
        break;
      case Op::kDiv:
        if (within(kDividendWords, {&x, &y})) {
          // The remainder destination starts as a copy of a third slot, sharing its block.
          BigInt r = z;
          const BigInt q = BigInt::Div(x, y, r);
          t.Value("q", q);
          t.Value("r", r);
          d = q;
          v[(s.d + 1) % kSlots] = r;
        }
        break;
      case Op::kDivAssign:
        if (within(kDividendWords, {&x, &y})) {
          x /= y;
        }
        break;
      case Op::kDivExact:
        if (within(kDividendWords / 2, {&x, &y})) {
          const BigInt p = x * y;
          t.Value("p", p);
          d = BigInt::DivExact(p, y);
          t.Value("p/y", d);
          t.Value("p/x", BigInt::DivExact(p, x));
          t.Value("p", p);
        }
        break;
      case Op::kGcd:
        if (within(kGcdWords, {&x, &y})) {
          t.Value("gcd", BigInt::NodNok(x, y, nullptr));
          // The LCM lands in a value with words of its own, which a zero x keeps.
          BigInt lcm = z;
          d = BigInt::NodNok(x, y, &lcm);
          t.Value("lcm", lcm);
        }
        break;
      case Op::kGcdCommonFactor:
        // A long common factor makes the reductions long.
        if (within(kGcdWords / 2, {&x, &y, &z})) {
          const BigInt a = x * z;
          const BigInt b = y * z;
          t.Value("a", a);
          t.Value("b", b);
          d = BigInt::NodNok(a, b, nullptr);
        }
        break;
      case Op::kNearMultiple:
        // y (2^k + m) + e with m in {0, 1} and e in {-1, 0, 1}: the equalities and off-by-ones at
        // which the reference division's and GCD's doubling trials stop, which random operands
        // almost never hit.
        if (within(kGcdWords / 2, {&y})) {
          const auto k = static_cast<std::uint32_t>(s.s & 63);
          const std::int64_t flags = s.s >> 8;
          BigInt a = y << k;
          if ((flags & 1) != 0) {
            a += y;
          }
          a += BigInt(static_cast<std::int32_t>((flags >> 1) % 3) - 1);
          if ((flags & 8) != 0) {
            a = -a;
          }
          t.Value("a", a);
          BigInt r;
          t.Value("q", BigInt::Div(a, y, r));
          t.Value("r", r);
          t.Value("gcd(a,y)", BigInt::NodNok(a, y, nullptr));
          d = BigInt::NodNok(y, a, nullptr);
        }
        break;
      case Op::kToString:
        if (within(kTextWords, {&x})) {
          t.Text("text", ToString(x));
        }
        break;
      case Op::kPow10:
        d = Pow10(static_cast<std::int32_t>(s.s));
        break;
      case Op::kFactorial:
        d = Factorial(static_cast<std::int32_t>(s.s));
        break;
      case Op::kMulPow10:
        if (within(kProductWords, {&x})) {
          d = MulPow10(x, static_cast<std::int32_t>(s.s));
        }
        break;
      case Op::kAddAssign:
        if (within(kSumWords, {&x, &y})) {
          x += y;
        }
        break;
      case Op::kSubAssign:
        if (within(kSumWords, {&x, &y})) {
          x -= y;
        }
        break;
      case Op::kSum:
        if (within(kSumWords, {&x, &y})) {
          d = x + y;
        }
        break;
      case Op::kDifference:
        if (within(kSumWords, {&x, &y})) {
          d = x - y;
        }
        break;
      case Op::kShiftLeft:
        if (within(kSumWords - 32, {&x})) {
          d = x << static_cast<std::uint32_t>(s.s % 512);
        }
        break;
      case Op::kShiftLeftAssign:
        if (within(kSumWords - 32, {&x})) {
          x <<= static_cast<std::uint32_t>(s.s % 512);
        }
        break;
      case Op::kShiftRight:
        d = x >> static_cast<std::uint32_t>(s.s);
        break;
      case Op::kNegateAbs:
        d = s.s != 0 ? Abs(x) : -x;
        break;
      case Op::kCompare:
        t.Text(">=", x >= y ? "1" : "0");
        t.Text("<=", x <= y ? "1" : "0");
        break;
      case Op::kAssignInt:
        x = static_cast<std::int32_t>(s.s);
        break;
      case Op::kFromDouble:
        d = BigInt(s.real);
        break;
      case Op::kAssignDouble:
        x = s.real;
        break;
      case Op::kFresh:
        d = Make(s.fresh);
        break;
      case Op::kOrder: {
        // The ordering tests extend their operands, so they get copies.
        const std::strong_ordering order = x <=> y;
        const BigInt xc = x;
        const BigInt yc = y;
        if ((xc >= yc) != (order >= 0) || (xc <= yc) != (order <= 0) || (x == y) != (order == 0)) {
          Fail("<=> disagrees with >= and <=");
        }
        if (order == 0 && std::hash<BigInt>{}(x) != std::hash<BigInt>{}(y)) {
          Fail("equal values hash apart");
        }
        t.Text("order", order < 0 ? "-1" : order > 0 ? "1" : "0");
        break;
      }
      case Op::kDivMod:
        if (within(kDividendWords, {&x, &y})) {
          const BigIntDivision qr = DivMod(x, y);
          t.Value("q", qr.quotient);
          t.Value("r", qr.remainder);
          t.Value("a%b", x % y);
          // Div's quotient, and its remainder with the dividend's sign, in Div's words.
          BigInt r;
          const BigInt q = BigInt::Div(x, y, r);
          const BigInt signed_r = y.IsNegative() ? -r : r;
          if (qr.quotient != q || qr.quotient.Size() != q.Size() || qr.remainder != signed_r ||
              qr.remainder.Size() != r.Size()) {
            Fail("DivMod is not Div with the dividend's sign on the remainder");
          }
          d = qr.remainder;
        }
        break;
      case Op::kParseText:
        if (within(kTextWords, {&x})) {
          const BigInt parsed = BigInt::Parse(ToString(x));
          if (parsed != x) {
            Fail("Parse(ToString(x)) is not x");
          }
          d = parsed;
        }
        break;
      case Op::kParseBytes:
        t.Text("text", s.text);
        d = BigInt::Parse(s.text);
        break;
      case Op::kToInt64: {
        const std::int64_t value = x.ToInt64();
        t.Text("int64", std::to_string(value));
        if (BigInt(value) != x) {
          Fail("ToInt64 changed the value");
        }
        break;
      }
      case Op::kToDouble: {
        const double value = x.ToDouble();
        char text[40];
        std::snprintf(text, sizeof text, "%a", value);
        t.Text("double", text);
        // The conversion back truncates, which is exact below 2^53.
        if (std::fabs(value) < 0x1p53 && BigInt(value) != x) {
          Fail("ToDouble is not exact below 2^53");
        }
        break;
      }
      case Op::kAssignInt64:
        x = s.s;
        break;
      case Op::kFromUnsigned:
        d = BigInt(static_cast<std::uint64_t>(s.s));
        break;
      case Op::kProductUnsigned:
        if (within(kProductWords, {&x})) {
          // Both products before d is written, which may be x.
          const auto k = static_cast<std::uint64_t>(s.s);
          const BigInt product = x * k;
          const BigInt by_value = x * BigInt(k);
          if (product != by_value || product.Size() != by_value.Size()) {
            Fail("the product by a uint64_t is not that by its BigInt");
          }
          d = product;
        }
        break;
      case Op::kCount:
        break;
    }
  });
  for (std::uint32_t i = 0; i < kSlots; ++i) {
    t.Value("v" + std::to_string(i), v[i]);
  }
}

void Run(const Case& c, Trace& t) {
  BigInt v[kSlots];
  for (std::uint32_t i = 0; i < kSlots; ++i) {
    v[i] = Make(c.operands[i]);
  }
  if (c.shared) {
    v[1] = v[0];
  }
  t.Begin("start");
  for (const BigInt& value : v) {
    t.Value("v", value);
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
  const Case c = Decode(in);
  CompareEngines([&c](Trace& t) { Run(c, t); });
  return 0;
}
