// A broken contract stops the process at its check, which names the place and the condition on
// stderr: for a violated precondition of a kernel and for results that a wrong kernel, or an
// operand outside the contract, would otherwise return as digits.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <quilix/bigint.h>
#include <quilix/configuration.h>
#include "bigint/kernel/div_internal.h"
#include "bigint/kernel/gcd_internal.h"
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/thresholds.h"
#include "platform/check.h"

namespace quilix::test {
namespace {

using kernel::Word;
using Words = std::vector<Word>;

struct Breach {
  std::string name;
  std::function<void()> call;
  std::string condition;  // a regular expression for the failed condition
};

void PrintTo(const Breach& breach, std::ostream* out) {
  *out << breach.name;
}

// Each death test runs in a process started afresh for it rather than in a fork of this one.
class ContractDeathTest : public testing::TestWithParam<Breach> {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(ContractDeathTest, StopsAtTheCheck) {
  EXPECT_DEATH(GetParam().call(), "check failed: .*" + GetParam().condition);
}

// b * q + 1, which no exact division may take for a multiple of b.
Words NotAMultiple(const Words& b, std::size_t qn) {
  Words q(qn);
  for (std::size_t i = 0; i < qn; ++i) {
    q[i] = static_cast<Word>(0x9E3779B9u * (i + 1));
  }
  Words a(b.size() + qn);
  kernel::Mul(a.data(), b.data(), b.size(), q.data(), q.size());
  a[0] += 1;  // b is even below, so the sum carries nowhere
  return a;
}

void DivExactOfNotAMultiple(std::size_t bn, std::size_t qn) {
  Words b(bn, 0x12345678);
  b[0] = 0x10;
  const Words a = NotAMultiple(b, qn);
  Words q(a.size() - b.size() + 1);
  kernel::DivExact(q.data(), a.data(), a.size(), b.data(), b.size());
}

BigInt Power2(int bits) {
  BigInt x(1);
  x <<= static_cast<std::uint32_t>(bits);
  return x;
}

const Breach kPreconditions[] = {
    {"DivWordByZero",
     [] {
       Words a = {5, 7};
       Words q(2);
       kernel::DivWord(q.data(), a.data(), a.size(), 0);
     },
     "d != 0"},
    {"DivisorWithAZeroTopWord",
     [] {
       const Words a = {1, 2, 3, 4};
       const Words b = {1, 2, 0};
       Words q(2);
       Words r(3);
       kernel::Div(q.data(), r.data(), a.data(), a.size(), b.data(), b.size());
     },
     "b\\[bn - 1\\] != 0"},
    {"DividendShorterThanTheDivisor",
     [] {
       const Words a = {1, 2};
       const Words b = {1, 2, 3};
       Words q(1);
       Words r(3);
       kernel::DivSchoolbook(q.data(), r.data(), a.data(), a.size(), b.data(), b.size());
     },
     "an >= bn"},
    {"LimbDivisorNotNormalized",
     [] {
       Words a = {1, 2, 3, 4, 5, 6};
       const Words d = {1, 2, 3, 0x7FFFFFFF};
       Words q(2);
       kernel::DivLimbs(q.data(), a.data(), 3, d.data(), 2);
     },
     ">> 31 != 0"},
    {"ProductOverItsOperand",
     [] {
       Words x = {1, 2, 0, 0};
       const Words y = {3, 4};
       kernel::Mul(x.data(), x.data(), 2, y.data(), y.size());
     },
     "ProductOperands"},
    {"QuotientOverTheDividend",
     [] {
       Words a = {6, 0, 0};
       const Words b = {3};
       kernel::DivExact(a.data() + 1, a.data(), a.size(), b.data(), b.size());
     },
     "Disjoint"},
    {"GcdOfZero",
     [] {
       const Words a = {0, 0};
       const Words b = {3};
       Words g(1);
       kernel::Gcd(g.data(), a.data(), a.size(), b.data(), b.size());
     },
     "an >= 1 && bn >= 1"},
};

INSTANTIATE_TEST_SUITE_P(Preconditions, ContractDeathTest, testing::ValuesIn(kPreconditions),
                         [](const auto& info) { return info.param.name; });

const Breach kResults[] = {
    // From the low end alone, and from both ends.
    {"DivExactOfNotAMultiple", [] { DivExactOfNotAMultiple(3, 5); }, "ProductHolds"},
    {"DivExactBidirectionalOfNotAMultiple",
     [] { DivExactOfNotAMultiple(kernel::kDivExactBidirectionalThreshold, 120); }, "ProductHolds"},
    {"BigIntDivExactOfNotAMultiple",
     [] {
       SetEngine(Engine::kFast);
       BigInt::DivExact(Power2(200) + BigInt(1), Power2(70));
     },
     "ProductHolds"},
    {"BigIntDivExactOfNotAMultipleInThePlainEngine",
     [] {
       const ConfigurationScope plain({.engine = Engine::kPlain});
       BigInt::DivExact(BigInt(7), BigInt(2));
     },
     "remainder.IsZero\\(\\)"},
    {"BigIntDivExactByALongerDivisor",
     [] {
       SetEngine(Engine::kFast);
       BigInt::DivExact(BigInt(12345), Power2(100));
     },
     "a.size\\(\\) >= b.size\\(\\)"},
    // (alpha, beta) = (a - b, b) for a < b: alpha would be negative.
    {"CofactorsThatAreNotAReduction",
     [] {
       const Words a = {1, 0, 0, 1};
       const Words b = {0, 0, 0, 2};
       Words beta = b;
       Words alpha(4);
       kernel::ApplyInverseLimbs(alpha.data(), a.data(), beta.data(), 2, {1, 1, 0, 1});
     },
     "alpha_carry == alpha_borrow"},
};

INSTANTIATE_TEST_SUITE_P(Results, ContractDeathTest, testing::ValuesIn(kResults),
                         [](const auto& info) { return info.param.name; });

TEST(ContractCheckDeathTest, NamesTheFileLineAndCondition) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const int words = 2;
  EXPECT_DEATH(QUILIX_CHECK(words == 3), "contracts_test\\.cpp:[0-9]+: check failed: words == 3");
}

}  // namespace
}  // namespace quilix::test
