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
// squares use the general rows (ratio 1.10 at 16, 0.99 at 18, 1.05 at 20, 0.87 at 22, 0.85 at
// 27, with the doubling and the diagonal in one pass).
constexpr std::size_t kSqrSchoolbookThreshold = 22;
// KaratsubaVsSchoolbook: 1.24 at 46, 1.02 to 1.05 at 51, 1.12 at 57, 0.95 at 64, 0.92 at 72,
// 0.86 at 91 (measured again with the schoolbook rows in one block and Karatsuba's sum in place).
constexpr std::size_t kMulKaratsubaThreshold = 60;
// SqrKaratsubaVsSchoolbook, with the square rows' doubling and diagonal in one pass: 1.06 at
// 114, 1.00 at 128, 0.97 at 144, 0.96 at 162, 0.95 at 182, 0.91 at 204.
constexpr std::size_t kSqrKaratsubaThreshold = 136;
// Toom3VsKaratsuba: close to 1 from 144 to 257 (0.95 to 1.06), mostly below from 289 (0.94;
// 1.03 at 325, 0.93 at 410, 0.89 at 582).
constexpr std::size_t kMulToom3Threshold = 300;
// Lengths of the shorter operand from which an unbalanced product takes pieces of one and a
// half times its length through Toom-3.2, and from which pieces of five thirds of it through
// Toom-5.3, rather than pieces of its own length. Toom32VsChunks and Toom53VsChunks
// (bench/kernel_mul_unbalanced.cpp: one piece of the shape against the pieces of y's length
// below the thresholds): Toom-3.2 1.11 at 56, 1.01 at 64, 1.00 at 72, 0.97 at 80, 0.94 at 96,
// 0.87 at 128, 0.85 at 200 and 300, 0.80 to 0.82 at 450, 0.83 at 600 and 900; Toom-5.3 0.89 to
// 0.92 at 140 and 200, 0.84 to 0.86 at 300, 0.80 at 450, 0.76 at 600, 0.75 at 900.
constexpr std::size_t kMulToom32Threshold = 72;
constexpr std::size_t kMulToom53Threshold = 400;
// SqrToom3VsKaratsuba: 1.02 at 162, 0.94 at 182, 1.06 at 204, 0.95 at 229, 0.92 at 289.
constexpr std::size_t kSqrToom3Threshold = 240;
// Toom4VsToom3: close to 1 from 324 to 1485 (0.93 to 1.06, the two recursions crossing their
// thresholds at different lengths), below from 1670 (0.95; 0.91 at 2112).
constexpr std::size_t kMulToom4Threshold = 700;
// SqrToom4VsToom3: close to 1 from 460 to 1174 (0.96 to 1.05), below from 1320 (0.98; 0.94 at
// 1485, 0.94 at 2673).
constexpr std::size_t kSqrToom4Threshold = 1300;
// NttVsToom4 and SqrNttVsToom4: the transform's length steps from 2^k to 3 * 2^(k - 1) and on
// to 2^(k + 1), and one whose terms (80-bit pieces) only just pass a step loses, while a full one
// wins from shorter lengths. Products: 1.06 at 4608 words (terms filling 90% of the transform),
// 1.25 at 5832 (76%), 1.11 at 6561 (85%), 0.91 at 7381 (96%), 0.97 at 8303 (81%), 0.84 at 9340
// (91%), 0.92 at 10507 (68%), 0.99 at 11820 (77%), 0.80 at 13297 (87%), 0.62 to 0.90 from 14959
// to 26953. Squares: 1.03 at 4608, 1.28 at 5832, 1.04 at 6561, 0.92 at 7381, 0.94 at 8303, 0.81
// at 9340, 1.12 at 10507, 0.98 at 11820, 0.82 at 13297, 0.59 to 0.84 from 14959 to 26953.
// The transform from kNttFilledThreshold words when the terms fill at least the share given
// (in tenths) of it, and from the longer threshold whatever they fill. At the edge, squares of
// 8192 words (80%) are 1.31 times GMP's time by Toom-4 and 1.15 by the transform (SqrVsGmp).
constexpr std::size_t kNttFilledThreshold = 7000;
constexpr std::size_t kMulNttFilledTenths = 7;
constexpr std::size_t kSqrNttFilledTenths = 7;
constexpr std::size_t kMulNttThreshold = 10000;
constexpr std::size_t kSqrNttThreshold = 12000;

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
// is at least as long; a quotient shorter than two divisors then comes in blocks of half the
// divisor. DivBurnikelVsNewton: 0.90 at 10240 words, 0.98 at 12288, 0.92 at 18432, 0.90 at
// 20480, 1.27 at 27648, 1.16 at 40960, 1.17 at 41472, 1.69 at 62208, 1.55 at 93312.
constexpr std::size_t kDivNewtonThreshold = 24000;
// The same from fewer words when the divisor's limbs fill at least the share given (in tenths)
// of the next power of two, the length of the transforms that the reciprocal's products and the
// remainders then take. DivBurnikelVsNewton: 1.05 at 8192 words (full), 0.98 at 12288 (75%),
// 1.11 at 14336 (88%), 1.23 at 16384 (full), 1.30 at 28672 (88%), 1.43 at 32768 (full).
constexpr std::size_t kDivNewtonFilledThreshold = 8000;
constexpr std::size_t kDivNewtonFilledTenths = 8;
// The same when the quotient is at least twice as long as the divisor, so that one reciprocal
// serves two blocks or more. DivBurnikelVsNewton with two blocks: 0.82 at 2048 words, 0.95 at
// 4096, 1.04 at 8192, 1.25 at 16384; with eight blocks 1.10 at 2048, 1.30 at 4096, 1.45 at 8192.
constexpr std::size_t kDivNewtonBlocksThreshold = 8000;
// The same for quotients at least eight times as long as the divisor. DivBurnikelVsNewton with
// eight blocks: 1.05 at 2048 words, 1.28 at 4096; with 32 blocks 0.91 at 512, 1.06 at 1024, 1.15
// at 2048, 1.39 at 4096.
constexpr std::size_t kDivNewtonManyBlocksThreshold = 2000;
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

// Words of the transform from which a product whose low part is known (the exact division's
// steps), or one known to be close to a power of B (the reciprocal's first), comes from the
// cyclic transform rather than in whole. MulWholeVsKnownLow, n / 2 by n
// words with n / 2 known: 0.64 at 1024 words, 0.84 at 2048, 1.15 at 4096, 1.44 at 8192, 1.90 at
// 16384, 2.01 at 65536.
constexpr std::size_t kDivExactCyclicThreshold = 3000;
// Quotient words from which exact division from the low end takes the quotient from the
// divisor's 2-adic inverse by Newton's iteration rather than by halves (the inverse itself from
// the halves below it). DivExactRecursiveVsNewton, n / n words: 0.97 at 2048, 0.86 at 3072, 1.03
// at 4096, 1.00 at 6144, 1.14 at 8192, 1.40 at 16384, 1.67 at 32768, 1.96 at 65536.
constexpr std::size_t kDivExactNewtonThreshold = 8000;
// Quotient words from which exact division from both ends splits the quotient below its top
// limbs, when those are few, instead of in halves: the low end by the inverse then has a power
// of two limbs. DivExactHalvesVsTop, 2n / n words: 0.71 at 4096, 0.83 at 8192, 0.99 at 16384,
// 1.24 at 32768, 1.54 at 65536.
constexpr std::size_t kDivExactTopThreshold = 24000;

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

// Words of the smaller operand from which the half-GCD takes over from Lehmer's GCD, measured
// with the single-limb top passes in both and the half-GCD's Strassen products. Set between the
// shapes' crossings: GcdLehmerVsHalf, random operands: 0.97 at 1483 words, 1.02 at 1853, 1.10
// at 2316, 1.21 at 2895. GcdLongLehmerVsHalf, a common factor of 90%: 0.94 at 1187, 1.03 at
// 1483, 1.17 at 2316. GcdShapeLehmerVsHalf with 99%: 0.78 to 0.92 at 1448, 0.96 at 2048, 1.00
// to 1.08 at 2896, 1.00 to 1.14 at 4096, the one shape that loses a few percent below 2896;
// with 99.9% and with a first quotient of 200 words 0.99 to 1.01 throughout.
constexpr std::size_t kGcdHalfThreshold = 2400;
// Words of the longer operand up to which Lehmer's GCD keeps its three buffers on the stack:
// allocating and releasing them costs up to a tenth of the whole GCD there. GcdManySharedVsGmp,
// common factors of 90% and 99%: 1.34 and 1.29 against 1.42 and 1.39 at 16 words, 1.06 and
// 1.20 against 1.11 and 1.31 at 32. Not tried longer: the saving shrinks against the work.
constexpr std::size_t kGcdStackWords = 32;
// Words from which Lehmer's GCD reduces the tops in three single-limb passes instead of two
// (gcd_top.cpp). The third pays on random numbers only from about 512 words, but where the
// operands share all but a word or two it finishes the cofactors' sequence, which two passes
// leave a pass short. GcdManySharedVsGmp, two passes against three, common factors of 0, 99%
// and 99.9%: at 64 words 0.89, 1.31 to 1.38, 1.37 against 0.94, 1.04 to 1.31, 1.04; at 256
// words 0.85, 1.06 to 1.10, 1.30 against 0.87, 1.09 to 1.11, 1.07 to 1.12; at 1024 0.79 to 0.88,
// 0.86, 0.96 to 1.08 against 0.78, 0.90, 0.82 to 0.92; at 2048 1.04, 0.81 to 0.89, 0.77 to 0.79
// against 0.96 to 0.97, 0.81 to 0.85, 0.75 to 0.76. At 16 words the third loses throughout
// (GcdManyVsGmp 0.69 against 0.83 to 0.99, GcdManyLongVsGmp 1.06 against 1.24 to 1.28).
constexpr std::size_t kGcdLehmerDeepTopWords = 64;
// Lehmer passes the half-GCD makes before its first reduction, which end a GCD of short
// cofactors at Lehmer's cost. Each removes about a limb of the cofactors, so 8 cover the
// shape that lost most to Lehmer, operands sharing all but a thousandth of their length, up to
// 16000 words; on random operands of 3000 words they cost about 1% (eight passes of four row
// products against the equivalent of some 700 full-length passes for the whole GCD).
constexpr std::size_t kGcdHalfLehmerPasses = 8;
// Words from which the half-GCD's reduction recurses instead of taking Lehmer steps. An internal
// switch with no neighbour to time it against: GcdVsGmp at 1024, 4096 and 16384 words was
// measured with 60, 100, 160, 220, 300, 600 and 1200; 60 to 220 were equally fast (1.55 to 1.65
// against GMP), 600 and above slower. With the Strassen products below, 100, 160 and 240 were
// again equally fast (GcdVsGmp and GcdLongVsGmp at 4096 and 16384 words, 1.08 to 1.19).
constexpr std::size_t kGcdHalfRecursiveThreshold = 160;
// Words of the shorter entries from which the half-GCD multiplies its matrices by Strassen's
// seven products instead of eight. GcdMatrixPlainVsStrassen: 0.94 at 34 words, 0.99 at 43, 1.05
// at 54, 1.04 at 68, 1.07 at 86, 1.10 at 171, 1.12 to 1.14 from 421 (8 / 7 the most it can be).
constexpr std::size_t kGcdHalfStrassenThreshold = 48;
// Words of the entries from which the half-GCD applies a matrix's inverse to low parts at least
// 7 / 4 times as long by Strassen's seven products on their halves instead of four products.
// GcdApplyPlainVsStrassen, low parts 7 / 4, 2 and 8 times as long: 0.93, 0.93 and 0.99 at 58
// words, 1.09, 1.03 and 1.07 at 88, 1.05 to 1.10 at 133 to 200, 1.11 to 1.14 from 1019 (1.5
// times: 0.94 at 133, 1.00 to 1.10 from 200, which the condition leaves out as too thin a gain).
constexpr std::size_t kGcdHalfApplyStrassenThreshold = 80;

}  // namespace quilix::kernel
