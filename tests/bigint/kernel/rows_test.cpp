// The row kernels (Mul1, AddMul1, SubMul1) with the BMI2 and ADX loops against the portable ones
// at every length through a few rounds of their unrolling and at long lengths, so that each
// entry (whole rounds, a half round first, single limbs after) and every carry path is met.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "bigint/kernel/cpu.h"
#include "bigint/kernel/div_internal.h"
#include "bigint/kernel/limb_ops.h"
#include "bigint/kernel/mul_internal.h"
#include "tests/bigint/kernel/kernel_words.h"

namespace quilix::test {
namespace {

using kernel::Limb;
using Row = Limb (*)(Word*, const Word*, std::size_t, Limb) noexcept;

constexpr Word kGuard = 0xC0FFEE11u;

struct RowResult {
  Words z;
  Limb carry;
  bool operator==(const RowResult&) const = default;
};

// The row over n limbs of x into a copy of z with guard limbs on either side.
RowResult RunRow(Row row, bool adx, const Words& z, const Words& x, Limb m) {
  kernel::AllowAdx(adx);
  Words buffer(z.size() + 4, kGuard);
  std::copy(z.begin(), z.end(), buffer.begin() + 2);
  const Limb carry = row(buffer.data() + 2, x.data(), x.size() / 2, m);
  kernel::AllowAdx(true);
  EXPECT_EQ(buffer[0], kGuard);
  EXPECT_EQ(buffer[1], kGuard);
  EXPECT_EQ(buffer[buffer.size() - 2], kGuard);
  EXPECT_EQ(buffer[buffer.size() - 1], kGuard);
  return {Words(buffer.begin() + 2, buffer.end() - 2), carry};
}

TEST(KernelRows, AdxLoopsMatchPortableLoops) {
  if (!kernel::UseAdx()) {
    GTEST_SKIP() << "no BMI2 and ADX on this processor or build";
  }
  struct Case {
    const char* name;
    Row row;
  };
  const Case rows[] = {
      {"Mul1", kernel::Mul1}, {"AddMul1", kernel::AddMul1}, {"SubMul1", kernel::SubMul1}};
  WordSource src(83);
  std::vector<std::size_t> lengths;
  for (std::size_t n = 0; n <= 40; ++n) {
    lengths.push_back(n);
  }
  for (std::size_t n : {63, 64, 65, 1000, 1003}) {
    lengths.push_back(n);
  }
  for (const Case& c : rows) {
    for (std::size_t n : lengths) {
      // All-one operands carry and borrow through every limb; random ones mix the paths.
      for (int shape = 0; shape < 3; ++shape) {
        const Words x = n == 0 ? Words{} : shape == 0 ? Words(2 * n, ~Word{0}) : src.Random(2 * n);
        const Words z = n == 0 ? Words{} : shape == 1 ? Words(2 * n, ~Word{0}) : src.Random(2 * n);
        const Limb m = shape == 0 ? ~Limb{0} : (Limb{src.Next()} << 32) | src.Next();
        EXPECT_EQ(RunRow(c.row, true, z, x, m), RunRow(c.row, false, z, x, m))
            << c.name << " over " << n << " limbs, shape " << shape;
      }
    }
  }
}

// The square's rows in one assembly block (the triangle of products, then the doubling and the
// diagonal in one pass) against the portable square rows, and those against the general rows,
// at every word count through 40 limbs, odd ones included, and long ones: all-one operands
// carry through every limb of both passes. Guard words catch a write past either end.
TEST(KernelRows, AdxSquareMatchesPortableSquare) {
  if (!kernel::UseAdx()) {
    GTEST_SKIP() << "no BMI2 and ADX on this processor or build";
  }
  WordSource src(89);
  std::vector<std::size_t> lengths;
  for (std::size_t n = 1; n <= 81; ++n) {
    lengths.push_back(n);
  }
  for (std::size_t n : {127, 128, 129, 270, 2001}) {
    lengths.push_back(n);
  }
  const auto square = [](bool adx, bool general, const Words& x) {
    kernel::AllowAdx(adx);
    Words buffer(2 * x.size() + 4, kGuard);
    if (general) {
      kernel::MulSchoolbook(buffer.data() + 2, x.data(), x.size(), x.data(), x.size());
    } else {
      kernel::detail::SqrSchoolbook(buffer.data() + 2, x.data(), x.size());
    }
    kernel::AllowAdx(true);
    EXPECT_EQ(buffer[0], kGuard);
    EXPECT_EQ(buffer[1], kGuard);
    EXPECT_EQ(buffer[buffer.size() - 2], kGuard);
    EXPECT_EQ(buffer[buffer.size() - 1], kGuard);
    return Words(buffer.begin() + 2, buffer.end() - 2);
  };
  for (std::size_t n : lengths) {
    for (int shape = 0; shape < 3; ++shape) {
      const Words x = shape == 0 ? Words(n, ~Word{0}) : shape == 1 ? src.Runs(n) : src.Random(n);
      const Words portable = square(false, false, x);
      EXPECT_EQ(square(true, false, x), portable) << n << " words, shape " << shape;
      EXPECT_EQ(square(false, true, x), portable) << n << " words, shape " << shape;
    }
  }
}

// The exact division's rows in one assembly block against the portable rows, on every quotient
// length through 40 limbs and a long one, with divisors shorter than the quotient (the borrow
// carried above each row), as long and longer. Any a is divided, multiple or not, so both the
// quotient and the words left in a must agree. a = 1 gives the inverse of b, whose rows borrow
// through every limb above them; all-one operands carry through every step.
TEST(KernelRows, AdxExactDivisionRowsMatchPortableRows) {
  if (!kernel::UseAdx()) {
    GTEST_SKIP() << "no BMI2 and ADX on this processor or build";
  }
  WordSource src(97);
  const auto divide = [](bool adx, Words a, const Words& b, std::size_t qn) {
    kernel::AllowAdx(adx);
    Words q(2 * qn + 4, kGuard);
    a.push_back(kGuard);
    const Limb binv = kernel::InverseOdd(kernel::LimbAt(b.data(), 0));
    kernel::DivExactSchoolbookLimbs(q.data() + 2, a.data(), qn, b.data(), b.size() / 2, binv);
    kernel::AllowAdx(true);
    EXPECT_EQ(q[0], kGuard);
    EXPECT_EQ(q[1], kGuard);
    EXPECT_EQ(q[q.size() - 2], kGuard);
    EXPECT_EQ(q[q.size() - 1], kGuard);
    EXPECT_EQ(a.back(), kGuard);
    q.insert(q.end(), a.begin(), a.end());
    return q;
  };
  std::vector<std::size_t> lengths;
  for (std::size_t n = 0; n <= 40; ++n) {
    lengths.push_back(n);
  }
  lengths.push_back(1000);
  for (std::size_t qn : lengths) {
    std::vector<std::size_t> divisors = {1, 2, 3, 5, 8, 9, 17, qn, qn + 3};
    if (qn > 1) {
      divisors.push_back(qn - 1);
    }
    for (std::size_t bn : divisors) {
      if (bn == 0) {
        continue;
      }
      for (int shape = 0; shape < 3; ++shape) {
        Words b = shape == 0 ? Words(2 * bn, ~Word{0}) : src.Random(2 * bn);
        b[0] |= 1;
        Words a(2 * qn, shape == 0 ? ~Word{0} : 0);
        if (shape == 1 && qn > 0) {
          a = src.Random(2 * qn);
        } else if (shape == 2 && qn > 0) {
          a[0] = 1;
        }
        EXPECT_EQ(divide(true, a, b, qn), divide(false, a, b, qn))
            << qn << " quotient limbs, " << bn << " divisor limbs, shape " << shape;
      }
    }
  }
}

// The squares from a low half of four limbs (five to eight limbs) or eight (nine to sixteen)
// and a high one: the two carries out of the doubled cross product go up through the high half's
// square. These x, the low half all ones, make them run through every limb of it, which random
// words never do.
TEST(KernelRows, AdxHalvesSquareCarriesThroughTheTop) {
  if (!kernel::UseAdx()) {
    GTEST_SKIP() << "no BMI2 and ADX on this processor or build";
  }
  constexpr Limb kOnes = ~Limb{0};
  struct Case {
    std::size_t low;
    std::vector<Limb> high;
  };
  const std::vector<Case> cases = {
      {4, {kOnes}},
      {4, {0x02c96690accd8ae8, 0xcd0816048c511ab8}},
      {4, {0x8e9033b457eb3072, 0xe8ac7ed0ed17e026, 0xfab31398dfa580ea}},
      {4, {0xca89f915b9b7740c, 0x5a7c986a7b213bf4, 0xede2447a9b218d85, 0xce7333ced7222c6e}},
      {8, {kOnes}},
      {8, {0xf84c97778ac5a035, 0xbe090c740459fdaa}},
      {8, {0xcd1cecfed10393f2, 0xc32b1d2e687e59c4, 0xd807a3801e197160}},
      {8, {0xd816a8375777942f, 0xd5d3078e06b0d358, 0x0a8108971d6d84c6, 0xf74fa6669f4e3168}},
      {8,
       {0xa0a8520b358d4184, 0xd343130f84681962, 0xca6ec13d00e939a0, 0x131d640ddf19c56f,
        0xeb9aac8c51bb2c39}},
      {8,
       {0x8360c095712e50e3, 0xa3f185680166d0da, 0xbf49ad8aea2730e4, 0x7408c3d417b3109d,
        0x5565cd1358f978bd, 0xcfbdd5ce6e1272c4}},
      {8,
       {0x373dd17a40498af3, 0x7ea30cd7c7df0d59, 0x95b0aa40525894c0, 0xae336da9b360c9f3,
        0x4770b68b1f97dd75, 0x681a54ec7e696b82, 0xf848b15106bc2a72}},
      {8,
       {0x4f5c97e044587e75, 0x24e743cbbc74066b, 0x29ec02e4b0662311, 0x39c2d2aa6e45b142,
        0x1358a0e5cbf12d52, 0xa3a45ee55e2a7beb, 0x3f146f0a0965bda3, 0xd6fb382f222fcbb8}},
  };
  for (const Case& c : cases) {
    const std::size_t limbs = c.low + c.high.size();
    Words x(2 * limbs);
    for (std::size_t i = 0; i < limbs; ++i) {
      kernel::SetLimbAt(x.data(), i, i < c.low ? kOnes : c.high[i - c.low]);
    }
    kernel::AllowAdx(false);
    Words expected(2 * x.size());
    kernel::MulSchoolbook(expected.data(), x.data(), x.size(), x.data(), x.size());
    kernel::AllowAdx(true);
    Words buffer(2 * x.size() + 4, kGuard);
    kernel::detail::SqrSchoolbook(buffer.data() + 2, x.data(), x.size());
    EXPECT_EQ(Words(buffer.begin() + 2, buffer.end() - 2), expected) << limbs << " limbs";
    EXPECT_EQ(buffer[0], kGuard);
    EXPECT_EQ(buffer[1], kGuard);
    EXPECT_EQ(buffer[buffer.size() - 2], kGuard);
    EXPECT_EQ(buffer[buffer.size() - 1], kGuard);
  }
}

}  // namespace
}  // namespace quilix::test
