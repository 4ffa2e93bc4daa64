// Every switch point between the fast engine's algorithms, in words of 32 bits. Each is tuned
// by bench/ on the development machine; the comment beside it says how.
#pragma once

#include <cstddef>

namespace quilix::kernel {

// Set by the kernel work; see bench/ for the calibration.

// ---- Products ----------------------------------------------------------------------------------
// Lengths of the shorter operand, in words. Each was set where the ratio reported by the
// kernel_bench benchmark named beside it (bench/kernel_mul.cpp: the two algorithms timed
// alternately on n x n words, one step of the first with the sub-products dispatched as below,
// the working memory given once as Mul gives it) crosses 1, rounded, on the x86-64 development
// machine (AMD EPYC, BMI2 and ADX), each with the thresholds below it already in place:
//   cmake --preset bench && cmake --build --preset bench
//   taskset -c <core> build/bench/bench/kernel_bench --benchmark_filter=Vs --benchmark_min_time=0.3
// The ratios move by about 5% from run to run on a shared machine.

// SqrSchoolbookVsMul: the squaring rows save multiplies but pay for the doubling pass, so short
// squares use the general rows (ratio 1.10 at 18, 1.04 at 20, 0.93 at 22, 0.90 at 27).
constexpr std::size_t kSqrSchoolbookThreshold = 22;
// KaratsubaVsSchoolbook: 1.16 at 46, 0.96 at 51, 1.01 at 57, 0.93 at 64, 0.86 at 81.
constexpr std::size_t kMulKaratsubaThreshold = 60;
// SqrKaratsubaVsSchoolbook: 1.07 at 114, 1.03 at 128, 1.00 at 144, 0.99 at 162, 0.94 at 204.
constexpr std::size_t kSqrKaratsubaThreshold = 150;
// Toom3VsKaratsuba: close to 1 from 144 to 257 (0.95 to 1.06), mostly below from 289 (0.94;
// 1.03 at 325, 0.93 at 410, 0.89 at 582).
constexpr std::size_t kMulToom3Threshold = 300;
// SqrToom3VsKaratsuba: 1.02 at 162, 0.94 at 182, 1.06 at 204, 0.95 at 229, 0.92 at 289.
constexpr std::size_t kSqrToom3Threshold = 240;
// Toom4VsToom3: close to 1 from 324 to 1485 (0.93 to 1.06, the two recursions crossing their
// thresholds at different lengths), below from 1670 (0.95; 0.91 at 2112).
constexpr std::size_t kMulToom4Threshold = 700;
// SqrToom4VsToom3: close to 1 from 460 to 1174 (0.96 to 1.05), below from 1320 (0.98; 0.94 at
// 1485, 0.94 at 2673).
constexpr std::size_t kSqrToom4Threshold = 1300;
// NttVsToom4 and SqrNttVsToom4 show teeth: the transform length doubles at each power of two,
// and a transform whose terms only just pass one loses, while a full one wins from far shorter
// lengths. Products: 1.02 at 13646 (terms filling 83% of the transform), 0.85 at 15351 (94%),
// then 1.15 at 17269 (53%), 1.28 at 19427 (59%), 1.18 at 21297 (65%), below from 23959 (0.94 at
// 73%; 0.72 at 34112 with 52%, 0.61 to 0.66 from 38376 to 77797). Squares, which need one
// forward transform less: 1.03 at 13646 (83%), 0.88 at 15351 (94%), 1.55 at 17269 (53%), 1.20 at
// 19427 (59%), 1.03 at 21855 (67%), 0.89 at 23959 (73%), 0.66 at 30322 (93%), 1.20 at 34112
// (52%), 0.94 at 38376 (59%), 0.79 at 43173 (66%).
// The transform from kNttFilledThreshold words when the terms fill at least the share given
// (in tenths) of it, and from the longer threshold whatever they fill.
constexpr std::size_t kNttFilledThreshold = 14000;
constexpr std::size_t kMulNttFilledTenths = 8;
constexpr std::size_t kSqrNttFilledTenths = 7;
constexpr std::size_t kMulNttThreshold = 23000;
constexpr std::size_t kSqrNttThreshold = 40000;

// ---- Division, GCD and decimal text ------------------------------------------------------------
// Calibrated with kernel_bench (bench/kernel_div.cpp, kernel_gcd.cpp, kernel_decimal.cpp) on the
// development machine, with the products' thresholds above in place. Each "AVsB" benchmark runs
// the simpler algorithm A and the faster one B alternately in short batches and reports the
// median time ratio A / B; B always makes its own top step and hands the rest to the thresholds,
// so the size where the ratio crosses 1 is the threshold.

// Divisor words (2n / n divisions) from which Burnikel-Ziegler beats Knuth's algorithm D.
// DivSchoolbookVsBurnikel: 0.95 at 64 words, 1.04 at 80 and 100, 1.09 at 125, 1.21 at 243.
constexpr std::size_t kDivBurnikelThreshold = 100;
// Divisor words from which division by the reciprocal beats Burnikel-Ziegler, when the quotient
// is at least as long. DivBurnikelVsNewton: 0.76 at 12288 words, 0.90 at 27648, 0.94 at 41472,
// 1.17 at 62208, 1.12 at 93312.
constexpr std::size_t kDivNewtonThreshold = 50000;
// The same when the quotient is at least twice as long as the divisor, so that one reciprocal
// serves two blocks or more. DivBurnikelVsNewton with two blocks: 0.82 at 2048 words, 0.95 at
// 4096, 1.04 at 8192, 1.25 at 16384; with eight blocks 1.10 at 2048, 1.30 at 4096, 1.45 at 8192.
constexpr std::size_t kDivNewtonBlocksThreshold = 8000;
// Divisor words from which a block's remainder comes from the cyclic transform of half the
// length rather than from the whole product q d. DivBurnikelVsNewton with eight blocks, the
// whole product against the cyclic one: 1.03 and 1.10 at 2048, 1.10 and 1.30 at 4096, 1.41 and
// 1.45 at 8192.
constexpr std::size_t kDivCyclicThreshold = 2000;

// Quotient words (exact n / n divisions) from which exact division splits the quotient in
// halves. DivExactSchoolbookVsRecursive: 0.87 at 256 words, 1.02 at 384 and 576, 1.11 at 864,
// 1.20 at 1296 (the products below it faster than when this was 1600).
constexpr std::size_t kDivExactRecursiveThreshold = 400;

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

// Words of the smaller operand from which the half-GCD takes over from Lehmer's GCD. Set between
// the shapes' crossings, with the single-limb top passes in both: GcdLehmerVsHalf, random
// operands: 0.95 at 1483 words, 1.02 at 1853, 1.12 at 2316, 1.19 at 2895. GcdLongLehmerVsHalf,
// a common factor of 90%: 0.99 at 950, 1.02 at 1187, 1.24 at 2316. GcdShapeLehmerVsHalf with
// 99%: 0.91 at 2048, 1.01 at 2896, 1.07 to 1.09 at 4096, the one shape that loses a few percent
// below 2896; with 99.9%, 0.99 up to 1448, 1.09 to 1.11 at 2048, 1.00 to 1.06 above.
constexpr std::size_t kGcdHalfThreshold = 2400;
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
