// The longest kernels stop between their steps once the thread's token is cancelled, and give
// back their working memory on the way out.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include <quilix/allocator.h>
#include <quilix/cancellation.h>
#include <quilix/errors.h>
#include "bigint/kernel/kernel.h"
#include "bigint/kernel/thresholds.h"
#include "tests/bigint/kernel/kernel_words.h"

namespace quilix::test {
namespace {

// Runs long kernels under a token that is already cancelled and expects each to raise ECancelled
// with its memory given back. A Stop entry holds a name and a callable that builds random operands
// from the given source and enters one kernel. The test installs the token for the thread, runs
// the callable, restores the previous token and compares the memory in use. A last test checks
// that a token left uncancelled does not change a result.
struct Stop {
  const char* name;
  std::function<void(WordSource&)> run;
};

void PrintTo(const Stop& s, std::ostream* os) {
  *os << s.name;
}

class KernelCancellation : public ::testing::TestWithParam<Stop> {};

// Each kernel is entered with the token already cancelled: only a poll inside it can stop it.
TEST_P(KernelCancellation, RaisesAndReleasesItsScratch) {
  WordSource source(7);
  platform::CancellationToken token;
  token.Cancel();
  // Taken before the operands exist, so the later comparison also needs everything the callable
  // allocated to be gone after unwinding.
  const std::size_t in_use = platform::MemoryInUse();
  const platform::CancellationToken* outer = platform::SetCurrentCancellation(&token);
  try {
    GetParam().run(source);
    ADD_FAILURE() << "not cancelled";
  } catch (const ECancelled& e) {
    EXPECT_EQ(e.Message(), "Evaluation cancelled");
  }
  // The token is a local, so the thread must stop pointing at it before it is destroyed.
  // ADD_FAILURE does not leave the function, so this line also runs when the kernel was not
  // cancelled.
  platform::SetCurrentCancellation(outer);
  EXPECT_EQ(platform::MemoryInUse(), in_use);
}

// Sizes are mostly multiples of the kernels' own thresholds, so they follow when a threshold is
// tuned. With t as its threshold, RecursiveDivision divides 8t words by 2t, and the quotient
// buffer gets 6t + 1 words.
const Stop kStops[] = {
    {"LehmerGcd",
     [](WordSource& s) {
       const Words a = s.Random(200);
       const Words b = s.Random(190);
       Words g(190);
       kernel::GcdLehmer(g.data(), a.data(), a.size(), b.data(), b.size());
     }},
    {"HalfGcd",
     [](WordSource& s) {
       const Words a = s.Random(kernel::kGcdHalfThreshold + 100);
       const Words b = s.Random(kernel::kGcdHalfThreshold + 50);
       Words g(b.size());
       kernel::GcdHalf(g.data(), a.data(), a.size(), b.data(), b.size());
     }},
    {"RecursiveDivision",
     [](WordSource& s) {
       const Words a = s.Random(8 * kernel::kDivBurnikelThreshold);
       const Words b = s.Random(2 * kernel::kDivBurnikelThreshold);
       Words q(a.size() - b.size() + 1);
       Words r(b.size());
       kernel::Div(q.data(), r.data(), a.data(), a.size(), b.data(), b.size());
     }},
    {"DivisionByTheReciprocal",
     [](WordSource& s) {
       const Words a = s.Random(3 * kernel::kDivNewtonBlocksThreshold + 10);
       const Words b = s.Random(kernel::kDivNewtonBlocksThreshold);
       Words q(a.size() - b.size() + 1);
       Words r(b.size());
       kernel::Div(q.data(), r.data(), a.data(), a.size(), b.data(), b.size());
     }},
    {"DecimalText",
     [](WordSource& s) {
       const Words x = s.Random(4 * kernel::kToStringDivideConquerThreshold);
       kernel::ToString(x.data(), x.size());
     }},
};

INSTANTIATE_TEST_SUITE_P(Kernels, KernelCancellation, ::testing::ValuesIn(kStops),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KernelCancellation, AnUncancelledTokenLetsTheKernelFinish) {
  WordSource source(8);
  const Words a = source.Random(300);
  const Words b = source.Random(280);
  Words with(b.size());
  Words without(b.size());
  platform::CancellationToken token;
  const platform::CancellationToken* outer = platform::SetCurrentCancellation(&token);
  const std::size_t n = kernel::Gcd(with.data(), a.data(), a.size(), b.data(), b.size());
  // Restored before the second call, so that this run does not see the token and can serve as the
  // reference.
  platform::SetCurrentCancellation(outer);
  EXPECT_EQ(kernel::Gcd(without.data(), a.data(), a.size(), b.data(), b.size()), n);
  EXPECT_EQ(with, without);
}

}  // namespace
}  // namespace quilix::test
