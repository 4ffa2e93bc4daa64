// Every switch point between the fast engine's algorithms, in words of 32 bits. Each is tuned
// by bench/ on the development machine; the comment beside it says how.
#pragma once

#include <cstddef>

namespace quilix::kernel {

// Set by the kernel work; see bench/ for the calibration.

// ---- Products ----------------------------------------------------------------------------------
// Lengths of the shorter operand, in words. Each was set where the ratio reported by the
// kernel_bench benchmark named beside it (bench/kernel_mul.cpp: the two algorithms timed
// alternately on n x n words, one step of the first with the sub-products dispatched as below)
// crosses 1, rounded, on the x86-64 development machine (Xeon at 2.0 GHz, BMI2 and ADX):
//   cmake --preset bench && cmake --build --preset bench
//   build/bench/bench/kernel_bench --benchmark_filter=Vs --benchmark_min_time=0.2

// SqrSchoolbookVsMul: the squaring rows save multiplies but pay for the doubling pass, so short
// squares use the general rows (ratio 1.03 at 16, 0.97 at 18, 0.89 at 20).
constexpr std::size_t kSqrSchoolbookThreshold = 18;
// KaratsubaVsSchoolbook: 1.03 at 102, 0.99 at 114, 0.92 at 128.
constexpr std::size_t kMulKaratsubaThreshold = 112;
// SqrKaratsubaVsSchoolbook: 1.04 at 182, 0.95 at 204.
constexpr std::size_t kSqrKaratsubaThreshold = 200;
// Toom3VsKaratsuba: close to 1 from 182 to 325 (0.99 to 1.04), below from 365 (0.96, 0.95 at
// 410, 0.91 at 1175).
constexpr std::size_t kMulToom3Threshold = 384;
// SqrToom3VsKaratsuba: 1.03 at 257, 0.98 at 289, 0.97 at 325.
constexpr std::size_t kSqrToom3Threshold = 300;
// NttVsToom3: 0.99 at 6733, 0.85 at 7574. The transform length doubles at each power of two,
// so above that the ratio comes back to 1.02 to 1.19 until about 11000 words, then stays below
// (0.88 at 12130, 0.64 at 15351).
constexpr std::size_t kMulNttThreshold = 7000;
// SqrNttVsToom3: a square needs one forward transform less, so the teeth are deeper: 0.92 at
// 7574 but 1.48 at 8520 and 1.08 at 10783; 0.91 at 12130.
constexpr std::size_t kSqrNttThreshold = 11500;

// ---- Division, GCD and decimal text ------------------------------------------------------------
// Calibrated with kernel_bench (bench/kernel_div.cpp, kernel_gcd.cpp, kernel_decimal.cpp) on the
// development machine, with the products' thresholds above in place. Each "AVsB" benchmark runs
// the simpler algorithm A and the faster one B alternately in short batches and reports the
// median time ratio A / B; B always makes its own top step and hands the rest to the thresholds,
// so the size where the ratio crosses 1 is the threshold.

// Divisor words (2n / n divisions) from which Burnikel-Ziegler beats Knuth's algorithm D.
// DivSchoolbookVsBurnikel: 0.86 at 100 words, 0.99 at 243, 1.07 at 303.
constexpr std::size_t kDivBurnikelThreshold = 250;
// Divisor words from which division by the reciprocal beats Burnikel-Ziegler, when the quotient
// is at least as long. DivBurnikelVsNewton: 0.92 at 27648 words, 1.04 at 41472, 1.15 at 62208.
constexpr std::size_t kDivNewtonThreshold = 40000;
// The same when the quotient is at least twice as long as the divisor, so that one reciprocal
// serves two blocks or more. DivBurnikelVsNewton with two blocks: 0.79 at 4096 words, 1.00 at
// 8192, 1.19 at 16384; with eight blocks 1.05, 1.36 and 1.71.
constexpr std::size_t kDivNewtonBlocksThreshold = 8000;

// Quotient words (exact n / n divisions) from which exact division splits the quotient in
// halves. DivExactSchoolbookVsRecursive: 0.94 at 1296 words, 1.08 at 1944.
constexpr std::size_t kDivExactRecursiveThreshold = 1600;

// Quotient words from which exact division works from both ends instead of from the low end
// (for divisors at least half as long). DivExactLowVsBidirectional, 2n / n words: 0.88 at 72
// words, 1.02 at 108, 1.13 at 162, 1.38 at 546, 1.42 at 6561, 1.21 at 65536.
constexpr std::size_t kDivExactBidirectionalThreshold = 110;

// Words from which the divide-and-conquer decimal conversion beats repeated division by 10^19.
// DecimalSchoolbookVsDivideConquer: 0.94 at 96 words, 1.04 at 120.
constexpr std::size_t kToStringDivideConquerThreshold = 110;

// Quotient words up to which the GCDs' division steps estimate each quotient limb on the
// unnormalized operands in place instead of calling the general division on normalized copies.
// Not timed against its neighbour: both take one pass over the divisor per quotient limb, and the
// in-place one saves the copies and shifts, about six such passes, so it is the faster one up
// to lengths where the general division turns subquadratic; kept at the few limbs that nearly
// every quotient of the GCDs has.
constexpr std::size_t kGcdShortQuotientWords = 8;

// Words of the smaller operand from which the half-GCD takes over from Lehmer's GCD. Set where
// the last of the shapes crosses 1: GcdLehmerVsHalf, random operands: 0.96 at 1853 words, 1.01
// at 2316, 1.06 at 2895, 1.13 at 3618. GcdLongLehmerVsHalf, a common factor of 90%: 1.03 at
// 1483, 1.10 at 2316, 1.18 at 2895. GcdShapeLehmerVsHalf with 99%: 0.85 to 0.89 at 2048, 0.98
// at 2896, 1.05 at 4096; with 99.9% and with a first quotient of 200 words 0.99 to 1.01 at
// every size from 1024 to 4096 (the Lehmer passes before the half-GCD end the former, a
// division the latter, the same in both).
constexpr std::size_t kGcdHalfThreshold = 3000;
// Lehmer passes the half-GCD makes before its first reduction, which end a GCD of short
// cofactors at Lehmer's cost. Each removes about a limb of the cofactors, so 8 cover the
// shape that lost most to Lehmer, operands sharing all but a thousandth of their length, up to
// 16000 words; on random operands of 3000 words they cost about 1% (eight passes of four row
// products against the equivalent of some 700 full-length passes for the whole GCD).
constexpr std::size_t kGcdHalfLehmerPasses = 8;
// Words from which the half-GCD's reduction recurses instead of taking Lehmer steps. An internal
// switch with no neighbour to time it against: GcdVsGmp at 1024, 4096 and 16384 words was
// measured with 60, 100, 160, 220, 300, 600 and 1200; 60 to 220 were equally fast (1.55 to 1.65
// against GMP), 600 and above slower.
constexpr std::size_t kGcdHalfRecursiveThreshold = 160;

}  // namespace quilix::kernel
