// Every switch point between the fast engine's algorithms, in words of 32 bits. Each is tuned
// by bench/ on the development machine; the comment beside it says how.
#pragma once

#include <cstddef>

namespace quilix::kernel {

// Set by the kernel work; see bench/ for the calibration.

// ---- Products ----------------------------------------------------------------------------------
// Lengths of the shorter operand. Calibrated with kernel_bench (bench/kernel_mul.cpp).

constexpr std::size_t kSqrSchoolbookThreshold = 18;
constexpr std::size_t kMulKaratsubaThreshold = 96;
constexpr std::size_t kSqrKaratsubaThreshold = 192;
constexpr std::size_t kMulToom3Threshold = 400;
constexpr std::size_t kSqrToom3Threshold = 400;
constexpr std::size_t kMulNttThreshold = 7000;
constexpr std::size_t kSqrNttThreshold = 7000;

// ---- Division, GCD and decimal text ------------------------------------------------------------
// Calibrated with the kernel_bench benchmarks (bench/kernel_div.cpp, kernel_gcd.cpp,
// kernel_decimal.cpp), which time each algorithm on both sides of its threshold.

// Divisor words from which Burnikel-Ziegler beats Knuth's algorithm D.
constexpr std::size_t kDivBurnikelThreshold = 100;

// Quotient words from which exact division splits the quotient in halves.
constexpr std::size_t kDivExactRecursiveThreshold = 120;

// Words from which the divide-and-conquer decimal conversion beats repeated division by 10^19.
constexpr std::size_t kToDecimalDivideConquerThreshold = 140;

// Words of the smaller operand from which the half-GCD beats Lehmer's GCD.
constexpr std::size_t kGcdHalfThreshold = 600;
// Words from which the half-GCD's reduction recurses instead of taking Lehmer steps.
constexpr std::size_t kGcdHalfRecursiveThreshold = 300;

}  // namespace quilix::kernel
