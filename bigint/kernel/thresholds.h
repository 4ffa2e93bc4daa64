// Every switch point between the fast engine's algorithms, one line each: its value, the
// benchmark that bench/calibrate.sh sweeps it with (bench/, against GMP) and the commit that set
// it. Lengths are in words of 32 bits: of the shorter operand for products, of the divisor for
// divisions, of the quotient for exact divisions, of the smaller operand for GCDs and of the
// value for decimal text; Tenths and Eighths are shares of a transform's or power's length.
// The sweeps are in docs/bench/thresholds.md, the measurements that set the older values in
// docs/bench/threshold-notes.md. They are measured where the products take the transform on
// eight residues at a time (AVX-512 IFMA), which moves the switch points of the divisions, the
// GCD and the decimal conversions that build on it far down; the transform on the general
// registers keeps switch points of its own for the processors without it.
//
// The benchmark build (QUILIX_TUNABLE_THRESHOLDS) makes them variables, so that kernel_bench
// --threshold=NAME=VALUE sets one at run time and a sweep needs no rebuild; every other build
// has them as constants.
#pragma once

#include <cstddef>

// clang-format off
#define QUILIX_KERNEL_THRESHOLDS(X)                                                                \
  /* Products: the algorithm table in mul.cpp, the pieces of unbalanced products, the transform */ \
  X(kSqrSchoolbookThreshold,           4,     SqrVsGmp,            f7ad4e2)                        \
  X(kMulKaratsubaThreshold,            60,    MulVsGmp,            f7ad4e2)                        \
  X(kSqrKaratsubaThreshold,            120,   SqrVsGmp,            f7ad4e2)                        \
  X(kMulToom3Threshold,                300,   MulVsGmp,            f7ad4e2)                        \
  X(kSqrToom3Threshold,                240,   SqrVsGmp,            f7ad4e2)                        \
  X(kMulToom4Threshold,                700,   MulVsGmp,            f7ad4e2)                        \
  X(kSqrToom4Threshold,                1300,  SqrVsGmp,            f7ad4e2)                        \
  X(kMulToom32Threshold,               72,    MulUnbalancedVsGmp,  f7ad4e2)                        \
  X(kMulToom42Threshold,               150,   MulUnbalancedVsGmp,  b68248c)                        \
  X(kMulToom53Threshold,               400,   MulUnbalancedVsGmp,  f7ad4e2)                        \
  X(kNttFilledThreshold,               5000,  MulVsGmp,            f7ad4e2)                        \
  X(kMulNttUnbalancedThreshold,        2000,  MulUnbalancedVsGmp,  b68248c)                        \
  X(kMulNttUnbalancedWords,            8000,  MulUnbalancedVsGmp,  b68248c)                        \
  X(kMulNttFilledTenths,               8,     MulVsGmp,            f7ad4e2)                        \
  X(kSqrNttFilledTenths,               8,     SqrVsGmp,            f7ad4e2)                        \
  X(kMulNttThreshold,                  7500,  MulVsGmp,            712209e)                        \
  X(kSqrNttThreshold,                  7500,  SqrVsGmp,            712209e)                        \
  X(kNttWrappedTenths,                 10,    MulVsGmp,            504186e)                        \
  /* The transform on eight residues at a time (AVX-512 IFMA), where the processor has it */      \
  X(kMulNttIfmaThreshold,              180,   MulVsGmp,            56727bc)                        \
  X(kSqrNttIfmaThreshold,              200,   SqrVsGmp,            56727bc)                        \
  X(kMulNttIfmaUnbalancedThreshold,    54,    MulUnbalancedVsGmp,  56727bc)                        \
  X(kMulNttIfmaUnbalancedWords,        300,   MulUnbalancedVsGmp,  56727bc)                        \
  /* Division: Burnikel-Ziegler, then the reciprocal for long divisors or long quotients */        \
  X(kDivBurnikelThreshold,             100,   DivVsGmp,            f7ad4e2)                        \
  X(kDivNewtonThreshold,               1000,  DivVsGmp,            0d37e32)                        \
  X(kDivNewtonFilledThreshold,         8000,  DivVsGmp,            f7ad4e2)                        \
  X(kDivNewtonFilledTenths,            7,     DivVsGmp,            f7ad4e2)                        \
  X(kDivNewtonPastEighths,             8,     DivVsGmp,            f7ad4e2)                        \
  X(kDivNewtonBlocksThreshold,         500,   DivUnbalancedVsGmp,  0d37e32)                        \
  X(kDivNewtonManyBlocksThreshold,     350,   DivUnbalancedVsGmp,  0d37e32)                        \
  X(kDivNewtonKeptThreshold,           500,   DecimalVsGmp,        6f2dfa1)                        \
  X(kDivNewtonLongQuotientThreshold,   240,   DivUnbalancedVsGmp,  f7ad4e2)                        \
  X(kDivCyclicThreshold,               3000,  DivUnbalancedVsGmp,  6f2dfa1)                        \
  X(kDivCyclicFilledThreshold,        3000,  DivUnbalancedVsGmp,  e95332a)                         \
  X(kDivCyclicFilledEighths,          7,     DivUnbalancedVsGmp,  e95332a)                         \
  X(kDivWrapThreshold,                 128,   DivUnbalancedVsGmp,  f7ad4e2)                        \
  /* Exact division: by halves, from both ends, by the 2-adic inverse */                           \
  X(kDivExactRecursiveThreshold,       400,   DivExactVsGmp,       f7ad4e2)                        \
  X(kDivExactBidirectionalThreshold,   110,   DivExactVsGmp,       f7ad4e2)                        \
  X(kDivExactCyclicThreshold,          3000,  DivExactVsGmp,       f7ad4e2)                        \
  X(kDivExactNewtonThreshold,          700,   DivExactVsGmp,       0d37e32)                        \
  X(kDivExactTopThreshold,             16000, DivExactVsGmp,       f7ad4e2)                        \
  /* Decimal text and parsing: divide and conquer over the powers 10^(19 2^k) */                   \
  X(kToStringDivideConquerThreshold,   110,   DecimalVsGmp,        f7ad4e2)                        \
  X(kParseDivideConquerThreshold,      300,   ParseVsGmp,          0d37e32)                        \
  /* GCD: Lehmer's steps, the half-GCD and its matrix products */                                  \
  X(kGcdShortQuotientWords,            8,     GcdVsGmp,            9dd7d08)                        \
  X(kGcdLehmerDeepTopWords,            64,    GcdManySharedVsGmp,  f7ad4e2)                        \
  X(kGcdHalfThreshold,                 1200,  GcdVsGmp,            da0ea36)                        \
  X(kGcdHalfLehmerPasses,              8,     GcdShapeVsGmp,       f7ad4e2)                        \
  X(kGcdHalfRecursiveThreshold,        160,   GcdVsGmp,            f7ad4e2)
// clang-format on

namespace quilix::kernel {

#if defined(QUILIX_TUNABLE_THRESHOLDS)
#define QUILIX_DECLARE_THRESHOLD(name, value, benchmark, commit) extern std::size_t name;
#else
#define QUILIX_DECLARE_THRESHOLD(name, value, benchmark, commit) \
  inline constexpr std::size_t name = value;
#endif
QUILIX_KERNEL_THRESHOLDS(QUILIX_DECLARE_THRESHOLD)
#undef QUILIX_DECLARE_THRESHOLD

#if defined(QUILIX_TUNABLE_THRESHOLDS)
// Sets the threshold of that name (tunable/thresholds.cpp); false when there is none.
bool SetThreshold(const char* name, std::size_t value) noexcept;
#endif

// Words of the longer operand up to which Lehmer's GCD keeps its three buffers on the stack: a
// length of an array, so a constant in every build (GcdManySharedVsGmp, d7f7349).
inline constexpr std::size_t kGcdStackWords = 32;

}  // namespace quilix::kernel
