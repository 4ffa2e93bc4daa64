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

// SqrSchoolbookVsMul: the squaring rows save multiplies but pay for the doubling pass. With the
// triangle, the doubling and the diagonal in one assembly block (rows entered at any step of
// their round) they win from the shortest length timed: 0.64 at 4, 0.76 to 0.81 at 8, 0.74 to
// 0.78 at 12, 0.86 at 16, 0.79 to 0.82 at 20, 0.73 to 0.78 at 24, 0.64 at 64.
constexpr std::size_t kSqrSchoolbookThreshold = 4;
// KaratsubaVsSchoolbook: 1.24 at 46, 1.02 to 1.05 at 51, 1.12 at 57, 0.95 at 64, 0.92 at 72,
// 0.86 at 91 (measured again with the schoolbook rows in one block and Karatsuba's sum in place).
constexpr std::size_t kMulKaratsubaThreshold = 60;
// SqrKaratsubaVsSchoolbook, with the square rows' doubling and diagonal in one pass: 1.06 at
// 114, 1.00 at 128, 0.97 at 144, 0.96 at 162, 0.95 at 182, 0.91 at 204. With the square's rows
// in one assembly block, which speeds the half-length squares more than the whole: 1.08 at 72,
// 1.01 to 1.03 at 91 and 102, 0.98 to 1.01 at 114, 0.93 at 128 and 144, 0.91 at 182.
constexpr std::size_t kSqrKaratsubaThreshold = 120;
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
// to 2^(k + 1), and a product whose terms (80-bit pieces) only just pass a step comes from the
// length below and its low words (kNttWrappedTenths below), so that it costs about what a
// full transform of the length below does. Products, the wrapped ones marked w: 1.02 at 5000
// words (98% of 4096), 0.97 at 5200 w, 0.95 at 5600 w, 0.97 at 6000 w, 1.17 at 6400 (83% of 3 *
// 2048), 1.10 at 6800 (88%), 1.02 at 7200 (94%), 0.94 at 7381 (96%), 0.93 at 7700 w, 0.86 to
// 0.91 from 8200 to 9340, 0.75 at 10507 w, 0.76 at 11820 w, and 1.17 at 4096 w, 1.10 at 4608
// (90%). Squares: 0.91 at 5000, 0.95 at 5200 w, 0.93 at 5600 and 6000 w, 1.09 at 6400, 1.00 at
// 6800, 0.95 at 7200, 0.89 at 7381, 0.86 at 7700 w, 0.82 to 0.87 from 8200 to 9340, 0.73 at
// 10507 w, 0.76 at 11820 w, and 1.09 at 4096 w, 1.06 at 4608. So the transform from
// kNttFilledThreshold words when it wraps, or when its terms fill at least the share given (in
// tenths) of it, and from the longer threshold whatever they fill.
constexpr std::size_t kNttFilledThreshold = 5000;
constexpr std::size_t kMulNttFilledTenths = 10;
constexpr std::size_t kSqrNttFilledTenths = 9;
constexpr std::size_t kMulNttThreshold = 7500;
constexpr std::size_t kSqrNttThreshold = 7500;
// A product whose terms pass a transform's length by little comes from the cyclic product of
// the length below and the product of the low words that it leaves undetermined, when those
// words are at most this many tenths of the transform's points saved. NttWrappedVsWhole and
// SqrNttWrappedVsWhole (bench/kernel_mul.cpp, MulNtt against the whole transform), by the low
// words over the points saved, the wrap taken whenever it could be: 0.89 at 0.50 (4096, 8192
// and 16384 words), 0.92 at 0.50 (32768, 65536), 0.89 at 0.86 (24000), 0.96 to 1.07 at 1.09
// (4400 to 35200), 1.09 to 1.21 at 1.88 (4800 to 38400), 0.64 to 0.68 at 0.04 to 0.08 (5200 to
// 41600); squares the same within 0.02. With this share: 0.87 to 0.94 at 0.50 and 0.86, 0.99
// to 1.01 where it leaves the whole transform.
constexpr std::size_t kNttWrappedTenths = 10;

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
// The same from kDivNewtonFilledThreshold when the divisor's limbs pass a power of two by at most
// an eighth of it, where the reciprocal's error and the blocks' remainders come from the
// transform of that power and their low limbs. DivBurnikelVsNewton: 0.90 at 4100 words, 0.94 at
// 4608, 1.09 at 8196, 1.10 at 9216, 1.25 at 16388, 1.27 at 18432, 1.50 at 32772.
constexpr std::size_t kDivNewtonPastEighths = 8;
// The same when the quotient is at least twice as long as the divisor, so that one reciprocal
// serves two blocks or more. DivBurnikelVsNewton with two blocks: 0.82 at 2048 words, 0.95 at
// 4096, 1.04 at 8192, 1.25 at 16384; with eight blocks 1.10 at 2048, 1.30 at 4096, 1.45 at 8192.
constexpr std::size_t kDivNewtonBlocksThreshold = 8000;
// The same for quotients at least eight times as long as the divisor, and for those at least 32
// times as long, with the blocks' remainders by halves below kDivCyclicThreshold (MulWrapLimbs).
// DivBurnikelVsNewton with eight blocks: 0.97 at 512 words, 1.04 at 768, 1.07 at 1024, 1.10 at
// 1536, 1.11 at 2048, 1.28 at 4096; with 32 blocks 0.99 at 192, 1.04 at 256, 1.11 at 384, 1.07 at
// 512, 1.17 at 768, 1.19 at 1024, 1.23 at 1536; with the halves' product modulo B^m - 1 by
// halves again, eight blocks 1.12 at 768 and 1.17 to 1.21 at 1536, 32 blocks 1.05 to 1.10 at
// 256, 1.14 at 384, 1.23 at 768 and 1.33 at 1536. (With the whole product below 2000 words,
// eight blocks were 1.05 at 2048 and 32 blocks 0.91 at 512.)
constexpr std::size_t kDivNewtonManyBlocksThreshold = 700;
constexpr std::size_t kDivNewtonLongQuotientThreshold = 240;
// Divisor words from which a block's remainder comes from the cyclic transform of half the
// length rather than from the whole product q d. DivBurnikelVsNewton with eight blocks, the
// whole product against the cyclic one: 1.03 and 1.10 at 2048, 1.10 and 1.30 at 4096, 1.41 and
// 1.45 at 8192. Below it, from kDivWrapThreshold, the remainder comes from the product modulo
// B^L - 1 (L the divisor's limbs, rounded up to even) by two products of half the length
// (MulWrapLimbs), which beats the transform up to 2048 words: with 32 blocks, 1.19 at 2048 by
// the transform, 1.26 by halves; at 4096 1.41 by the transform, 1.37 by halves. The halves'
// two products cost 0.65 to 0.75 of the whole one from 128 to 8192 words (the lower threshold
// needs only that, and the block's product to be long enough for the folds not to count).
constexpr std::size_t kDivCyclicThreshold = 3000;
constexpr std::size_t kDivWrapThreshold = 128;

// Quotient words (exact n / n divisions) from which exact division splits the quotient in
// halves. DivExactSchoolbookVsRecursive: 0.87 at 256 words, 1.02 at 384 and 576, 1.11 at 864,
// 1.20 at 1296 (the products below it faster than when this was 1600); with the rows in one
// assembly block 0.85 at 256, 1.02 at 384, 0.98 to 1.07 at 576, 1.02 to 1.18 at 864.
constexpr std::size_t kDivExactRecursiveThreshold = 400;

// Quotient words from which exact division works from both ends instead of from the low end
// (for divisors at least half as long). DivExactLowVsBidirectional, 2n / n words: 0.88 at 72
// words, 1.02 at 108, 1.13 at 162, 1.38 at 546, 1.42 at 6561, 1.21 at 65536; with the low end's
// rows in one assembly block 0.61 at 32, 0.83 at 72, 0.98 to 0.99 at 108, 1.02 at 120, 1.04 at
// 135, 1.07 at 150, 1.10 to 1.11 at 162, 1.23 at 364.
constexpr std::size_t kDivExactBidirectionalThreshold = 110;

// Words of the transform from which a product whose low part is known (the exact division's
// steps), or one known to be close to a power of B (the reciprocal's first), comes from the
// cyclic transform rather than in whole. MulWholeVsKnownLow, n / 2 by n
// words with n / 2 known: 0.64 at 1024 words, 0.84 at 2048, 1.15 at 4096, 1.44 at 8192, 1.90 at
// 16384, 2.01 at 65536. The reciprocal's error for a divisor a limb past a power of two L, from
// the transform of L and the low limbs, MulWholeVsCyclicPastPower (L words): 0.67 at 1024, 0.91
// at 2048, 1.27 at 4096, 1.60 at 8192, 1.65 from 16384.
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
// DecimalSchoolbookVsDivideConquer: 0.94 at 96 words, 1.04 at 120; with the schoolbook's passes
// three in one, 0.76 to 0.86 at 96, 0.92 to 1.01 at 120, 1.03 at 150 (and 140 slower than 110 on
// DecimalVsGmp at 256 to 16384 words).
constexpr std::size_t kToStringDivideConquerThreshold = 110;

// Words of the value from which decimal digits are read by divide and conquer instead of 19 at a
// time. ParseSchoolbookVsDivideConquer.
constexpr std::size_t kParseDivideConquerThreshold = 500;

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
