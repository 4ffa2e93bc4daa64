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
// Calibrated with the kernel_bench benchmarks (bench/kernel_div.cpp, kernel_gcd.cpp,
// kernel_decimal.cpp), which time each algorithm on both sides of its threshold.

// Divisor words from which Burnikel-Ziegler beats Knuth's algorithm D.
constexpr std::size_t kDivBurnikelThreshold = 250;
// Divisor words from which division by the reciprocal beats Burnikel-Ziegler.
constexpr std::size_t kDivNewtonThreshold = 40000;

// Quotient words from which exact division splits the quotient in halves.
constexpr std::size_t kDivExactRecursiveThreshold = 1600;

// Words from which the divide-and-conquer decimal conversion beats repeated division by 10^19.
constexpr std::size_t kToDecimalDivideConquerThreshold = 140;

// Words of the smaller operand from which the half-GCD beats Lehmer's GCD.
constexpr std::size_t kGcdHalfThreshold = 600;
// Words from which the half-GCD's reduction recurses instead of taking Lehmer steps.
constexpr std::size_t kGcdHalfRecursiveThreshold = 300;

}  // namespace quilix::kernel
