/*
 * Checks the arithmetic operators, Pow, MulPow2 and Abs on fractions by the digits and the stored
 * word counts of numerator and denominator, since the word counts depend on operand order. Frac
 * builds operands from Parts, and HasParts compares a result with the Parts expected. GcdThreshold
 * is shared state that decides whether an operator reduces its result: in the tables 0 gives
 * lowest terms for nonzero results, and 512 leaves these small ones as computed. Snapshots taken
 * before an operation and compared after it show that the operands kept their value and their
 * blocks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <quilix/errors.h>
#include <quilix/fixed_point.h>
#include "tests/rational/fraction_checks.h"
#include "tests/support/values.h"

namespace quilix {
namespace {

using test::Big;
using test::BlockOf;
using test::Describe;
using test::Frac;
using test::FractionName;
using test::HasParts;
using test::Parts;

enum class Op { kAdd, kSub, kMul, kDiv };

std::string OpName(Op op) {
  switch (op) {
    case Op::kAdd:
      return "Plus";
    case Op::kSub:
      return "Minus";
    case Op::kMul:
      return "Times";
    case Op::kDiv:
      break;
  }
  return "DividedBy";
}

FixedPoint Apply(Op op, const FixedPoint& a, const FixedPoint& b) {
  switch (op) {
    case Op::kAdd:
      return a + b;
    case Op::kSub:
      return a - b;
    case Op::kMul:
      return a * b;
    case Op::kDiv:
      return a / b;
  }
  return a;
}

FixedPoint& ApplyInPlace(Op op, FixedPoint& a, const FixedPoint& b) {
  switch (op) {
    case Op::kAdd:
      return a += b;
    case Op::kSub:
      return a -= b;
    case Op::kMul:
      return a *= b;
    case Op::kDiv:
      return a /= b;
  }
  return a;
}

// Value, block and stored size of both fields, to show that an operation left a value alone.
struct Snapshot {
  // Keeps plain pointers and owns nothing, so compare it while x is alive. Equal digits in a newly
  // made block still count as a change.
  explicit Snapshot(const FixedPoint& x)
      : text(Describe(x)), num(BlockOf(x.numerator)), den(BlockOf(x.denominator)) {}
  bool operator==(const Snapshot&) const = default;
  std::string text;
  const BigIntContainer* num;
  const BigIntContainer* den;
};

// Parts gives the numerator's text and words, then the denominator's; the threshold goes into
// GcdThreshold before the operands are built.
struct BinaryCase {
  Op op;
  std::uint32_t threshold;
  Parts a;
  Parts b;
  Parts want;
};

void PrintTo(const BinaryCase& c, std::ostream* os) {
  *os << Describe(c.a) << " " << OpName(c.op) << " " << Describe(c.b) << " under threshold "
      << c.threshold;
}

class FixedPointBinary : public test::ThresholdRestoredWithParam<BinaryCase> {};

TEST_P(FixedPointBinary, BuildsEachFieldInOperandOrderAndLeavesOperandsAlone) {
  const auto& c = GetParam();
  GcdThreshold = c.threshold;
  const FixedPoint a = Frac(c.a);
  const FixedPoint b = Frac(c.b);
  const Snapshot beforeA(a);
  const Snapshot beforeB(b);

  EXPECT_TRUE(HasParts(Apply(c.op, a, b), c.want));
  EXPECT_EQ(Snapshot(a), beforeA);
  EXPECT_EQ(Snapshot(b), beforeB);

  FixedPoint target = a;  // shares a's blocks, which must keep their value
  EXPECT_EQ(&ApplyInPlace(c.op, target, b), &target);
  EXPECT_TRUE(HasParts(target, c.want));
  // Fails if the compound form wrote through the blocks that target got from a instead of taking
  // its own.
  EXPECT_EQ(Snapshot(a), beforeA);
  EXPECT_EQ(Snapshot(b), beforeB);
}

// Words are signed and 32 bits wide, hence 2147483647 + 1 takes two. For 1/2 with a three-word
// denominator plus 1/3 with a two-word numerator, d = 2 * 3 keeps three words, q = 1 * 2 keeps
// two, and the sum 3 + 2 takes the wider count, two. A zero product shrinks to one word, and a
// zero difference stays 0/4 even under threshold 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedPointBinary,
    ::testing::ValuesIn(std::vector<BinaryCase>{
        {Op::kAdd, 512, {"1", 1, "2", 1}, {"1", 1, "3", 1}, {"5", 1, "6", 1}},
        // The common denominator is the plain product, so equal halves give 4/4.
        {Op::kAdd, 512, {"1", 1, "2", 1}, {"1", 1, "2", 1}, {"4", 1, "4", 1}},
        {Op::kAdd, 0, {"1", 1, "2", 1}, {"1", 1, "2", 1}, {"1", 1, "1", 1}},
        {Op::kAdd, 512, {"1", 1, "6", 1}, {"1", 1, "3", 1}, {"9", 1, "18", 1}},
        {Op::kAdd, 0, {"1", 1, "6", 1}, {"1", 1, "3", 1}, {"1", 1, "2", 1}},
        // Products keep the left factor's size: d = a.den * b.den, q = b.num * a.den.
        {Op::kAdd, 512, {"1", 1, "2", 3}, {"1", 2, "3", 1}, {"5", 2, "6", 3}},
        // p = a.num * b.den.
        {Op::kAdd, 512, {"1", 2, "2", 1}, {"1", 1, "3", 1}, {"5", 2, "6", 1}},
        {Op::kAdd, 512, {"2147483647", 1, "1", 1}, {"1", 1, "1", 1}, {"2147483648", 2, "1", 1}},
        {Op::kSub, 512, {"1", 1, "2", 1}, {"1", 1, "2", 1}, {"0", 1, "4", 1}},
        {Op::kSub, 0, {"1", 1, "2", 1}, {"1", 1, "2", 1}, {"0", 1, "4", 1}},
        {Op::kSub, 512, {"1", 1, "3", 1}, {"1", 1, "2", 1}, {"-1", 1, "6", 1}},
        {Op::kSub, 512, {"1", 1, "2", 3}, {"1", 2, "3", 1}, {"1", 2, "6", 3}},
        {Op::kSub, 512, {"-2147483648", 1, "1", 1}, {"1", 1, "1", 1}, {"-2147483649", 2, "1", 1}},
        {Op::kMul, 512, {"2", 1, "3", 1}, {"3", 1, "4", 1}, {"6", 1, "12", 1}},
        {Op::kMul, 0, {"2", 1, "3", 1}, {"3", 1, "4", 1}, {"1", 1, "2", 1}},
        {Op::kMul, 512, {"7", 3, "2", 2}, {"6", 1, "5", 1}, {"42", 3, "10", 2}},
        {Op::kMul, 512, {"6", 1, "5", 1}, {"7", 3, "2", 2}, {"42", 1, "10", 1}},
        {Op::kMul, 512, {"5", 3, "1", 1}, {"0", 1, "7", 2}, {"0", 1, "7", 1}},
        {Op::kMul, 512, {"0", 1, "1", 1}, {"5", 3, "1", 1}, {"0", 1, "1", 1}},
        {Op::kDiv, 512, {"-1", 1, "2", 1}, {"1", 1, "3", 1}, {"-3", 1, "2", 1}},
        {Op::kDiv, 512, {"1", 1, "2", 1}, {"-1", 1, "3", 1}, {"-3", 1, "2", 1}},
        {Op::kDiv, 512, {"-1", 1, "2", 1}, {"-1", 1, "3", 1}, {"3", 1, "2", 1}},
        {Op::kDiv, 512, {"0", 1, "1", 1}, {"-1", 1, "3", 1}, {"0", 1, "1", 1}},
        // d = a.den * |b.num|, n = |a.num| * b.den, then the sign.
        {Op::kDiv, 512, {"-3", 3, "2", 2}, {"5", 1, "7", 1}, {"-21", 3, "10", 2}},
        {Op::kDiv, 512, {"5", 1, "7", 1}, {"-3", 3, "2", 2}, {"-10", 1, "21", 1}},
        // The magnitude of -2^31 needs a second word, in either position.
        {Op::kDiv, 512, {"-2147483648", 1, "1", 1}, {"1", 1, "1", 1}, {"-2147483648", 2, "1", 1}},
        {Op::kDiv, 512, {"1", 1, "1", 1}, {"-2147483648", 1, "1", 1}, {"-1", 1, "2147483648", 2}},
        {Op::kDiv, 0, {"2", 1, "3", 1}, {"4", 1, "9", 1}, {"3", 1, "2", 1}},
    }),
    [](const auto& info) {
      const BinaryCase& c = info.param;
      return FractionName(c.a) + "_" + OpName(c.op) + "_" + FractionName(c.b) + "_Threshold" +
             std::to_string(c.threshold);
    });

struct SelfCase {
  Op op;
  Parts want;
};

void PrintTo(const SelfCase& c, std::ostream* os) {
  *os << OpName(c.op);
}

class FixedPointSelf : public ::testing::TestWithParam<SelfCase> {};

// Both operands are one object, so an operator must finish reading the right side before it
// overwrites the left. For 1/3 += 1/3 the parts are 3 + 3 and 3 * 3, giving 6/9; a denominator
// stored too early would be read back as 9. No threshold is set here, and the unreduced 6/9 relies
// on the one in force.
TEST_P(FixedPointSelf, CompoundFormTakesItselfAsOperand) {
  FixedPoint a(BigInt(1), BigInt(3));
  ApplyInPlace(GetParam().op, a, a);
  EXPECT_TRUE(HasParts(a, GetParam().want));
}

INSTANTIATE_TEST_SUITE_P(OneThird, FixedPointSelf,
                         ::testing::ValuesIn(std::vector<SelfCase>{
                             {Op::kAdd, {"6", 1, "9", 1}},
                             {Op::kSub, {"0", 1, "9", 1}},
                             {Op::kMul, {"1", 1, "9", 1}},
                             {Op::kDiv, {"3", 1, "3", 1}},
                         }),
                         [](const auto& info) { return OpName(info.param.op); });

// One zero has the denominator 5 and the other a numerator of three words, so the check for zero
// has to go by the value and not by the stored size.
TEST(FixedPointDivision, ZeroDivisorRaisesBeforeAnythingChanges) {
  const FixedPoint zeros[] = {FixedPoint(BigInt(0), BigInt(5)), FixedPoint(Big("0", 3), BigInt(1))};
  for (const FixedPoint& zero : zeros) {
    FixedPoint a(BigInt(-2), BigInt(7));
    const Snapshot beforeA(a);
    const Snapshot beforeZero(zero);
    try {
      (void)(a / zero);
      ADD_FAILURE() << "no error for a / " << Describe(zero);
    } catch (const EDivByZero& e) {
      EXPECT_EQ(e.Message(), "FixedPoint::operator /");
    }
    EXPECT_THROW(a /= zero, EDivByZero);
    EXPECT_EQ(Snapshot(a), beforeA);
    EXPECT_EQ(Snapshot(zero), beforeZero);
  }
}

struct PowCase {
  Parts base;
  std::int32_t k;
  Parts want;
};

void PrintTo(const PowCase& c, std::ostream* os) {
  *os << "(" << Describe(c.base) << ")^" << c.k;
}

class FixedPointPow : public ::testing::TestWithParam<PowCase> {};

// The expected parts follow from an accumulator that starts at 1/1 and takes one step per unit of
// k, dividing when k is negative: (2/3)^-2 goes 1/1, 3/2, 9/4. With k = 0 no step is taken, so 0^0
// is 1/1 and a wide base gives one-word parts.
TEST_P(FixedPointPow, SingleStepsFromOneOverOne) {
  const FixedPoint base = Frac(GetParam().base);
  const Snapshot before(base);
  EXPECT_TRUE(HasParts(Pow(base, GetParam().k), GetParam().want));
  EXPECT_EQ(Snapshot(base), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedPointPow,
    ::testing::ValuesIn(std::vector<PowCase>{
        {{"2", 1, "3", 1}, 2, {"4", 1, "9", 1}},
        {{"2", 1, "3", 1}, -2, {"9", 1, "4", 1}},
        {{"0", 1, "1", 1}, 0, {"1", 1, "1", 1}},
        {{"5", 3, "7", 2}, 0, {"1", 1, "1", 1}},
        {{"-2", 1, "3", 1}, -1, {"-3", 1, "2", 1}},
        {{"-1", 1, "1", 1}, 3, {"-1", 1, "1", 1}},
        // The accumulator is the left operand, so the base's extra words never show.
        {{"2", 3, "3", 2}, 2, {"4", 1, "9", 1}},
        {{"2", 3, "3", 2}, -1, {"3", 1, "2", 1}},
    }),
    [](const auto& info) {
      return FractionName(info.param.base) + "_Pow" +
             test::DecimalName(std::to_string(info.param.k));
    });

// The message is the division operator's, since the first step divides 1/1 by 0.
TEST(FixedPointPow, ZeroToANegativePowerRaises) {
  try {
    (void)Pow(FixedPoint(0), -1);
    FAIL() << "no error";
  } catch (const EDivByZero& e) {
    EXPECT_EQ(e.Message(), "FixedPoint::operator /");
  }
}

// Threshold 0 makes the operators reduce small results, so a common factor left in place here
// shows that these functions do not reduce.
class FixedPointUnreduced : public test::ThresholdRestored {};

TEST_F(FixedPointUnreduced, MulPow2ShiftsTheNumeratorOnly) {
  GcdThreshold = 0;
  const FixedPoint a(BigInt(3), BigInt(5));
  const Snapshot before(a);
  const FixedPoint r = MulPow2(a, 2);
  EXPECT_TRUE(HasParts(r, {"12", 1, "5", 1}));
  // The denominator's block can be shared because only the numerator changes; the numerator needs
  // a block of its own, or a would change with it.
  EXPECT_EQ(BlockOf(r.denominator), BlockOf(a.denominator));
  EXPECT_NE(BlockOf(r.numerator), BlockOf(a.numerator));
  EXPECT_EQ(Snapshot(a), before);

  EXPECT_TRUE(HasParts(MulPow2(FixedPoint(BigInt(2), BigInt(4)), 2), {"8", 1, "4", 1}));
  EXPECT_TRUE(HasParts(MulPow2(FixedPoint(1), 31), {"2147483648", 2, "1", 1}));
  EXPECT_TRUE(HasParts(MulPow2(Frac({"-3", 2, "5", 1}), 31), {"-6442450944", 2, "5", 1}));
  EXPECT_TRUE(HasParts(MulPow2(a, 0), {"3", 1, "5", 1}));
}

TEST_F(FixedPointUnreduced, AbsKeepsTheDenominatorShared) {
  GcdThreshold = 0;
  const FixedPoint a(BigInt(-6), BigInt(4));
  const Snapshot before(a);
  const FixedPoint r = Abs(a);
  EXPECT_TRUE(HasParts(r, {"6", 1, "4", 1}));
  EXPECT_EQ(BlockOf(r.denominator), BlockOf(a.denominator));
  EXPECT_EQ(Snapshot(a), before);

  EXPECT_TRUE(HasParts(Abs(Frac({"3", 2, "5", 1})), {"3", 2, "5", 1}));
  // The magnitude 2^31 does not fit the signed word that held -2^31, so the result grows to two.
  EXPECT_TRUE(HasParts(Abs(Frac({"-2147483648", 1, "1", 1})), {"2147483648", 2, "1", 1}));
}

}  // namespace
}  // namespace quilix
