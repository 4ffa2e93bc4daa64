/// \file
/// The four series evaluators of the demonstrator, in exact fraction arithmetic. Each follows
/// the configuration of its thread (<quilix/configuration.h>): the engine, the reduction
/// threshold, the cancellation token (ECancelled) and the progress callback. Both engines give
/// the same fraction, word counts and text.
#pragma once

#include <concepts>
#include <cstdint>

#include <quilix/bigint.h>
#include <quilix/export.h>
#include <quilix/fixed_point.h>

namespace quilix {

/// Returns m!/1, not reduced (1/1 for m below 2).
QUILIX_API FixedPoint FixedFactorial(std::int32_t m);
/// Returns the partial sum of the sine's Taylor series at zero: the sum over i = 1 .. `passes`
/// of (-1)^(i-1) x^(2i-1) / (2i-1)!; 0/1 for no passes.
QUILIX_API FixedPoint Sin(const FixedPoint& x, std::uint32_t passes);
/// Returns the partial sum of the cosine's Taylor series at zero: 1 plus the sum over
/// i = 1 .. `passes` of (-1)^i x^(2i) / (2i)!.
QUILIX_API FixedPoint Cos(const FixedPoint& x, std::uint32_t passes);
/// Returns the partial sum of the Gregory series: the sum over i = 1 .. `passes` of
/// (-1)^(i-1) x^(2i-1) / (2i-1).
QUILIX_API FixedPoint ArcTan(const FixedPoint& x, std::uint32_t passes);
/// Returns Machin's formula 16 ArcTan(1/5) - 4 ArcTan(1/239), both arctangents to `passes`
/// terms. Progress is reported as one run of twice the passes. Raises ERangeError
/// "Pi: <passes> is not a pass count from 0 to 2147483647" for a negative count.
QUILIX_API FixedPoint Pi(std::int32_t passes);

namespace detail {

/// Raises ERangeError "<function>: <passes> is not a pass count from 0 to <max>".
[[noreturn]] QUILIX_API void RaisePassCount(const char* function, const BigInt& passes,
                                            std::uint32_t max);

/// `passes` as a count of 0 to `max`, or the error of RaisePassCount().
template <Integer T>
std::uint32_t PassCount(const char* function, T passes, std::uint32_t max) {
  const BigInt count(passes);
  if (count.IsNegative() || count > BigInt(max)) {
    RaisePassCount(function, count, max);
  }
  return static_cast<std::uint32_t>(passes);
}

}  // namespace detail

/// Sin() for a count of another integer type, which must lie in 0 .. 4294967295: a negative
/// one raises ERangeError "Sin: <passes> is not a pass count from 0 to 4294967295" instead of
/// wrapping round to billions of passes, and so for the others below.
template <detail::Integer T>
requires(!std::same_as<T, std::uint32_t>) FixedPoint Sin(const FixedPoint& x, T passes) {
  return Sin(x, detail::PassCount("Sin", passes, 0xFFFFFFFFu));
}
/// Cos() for a count of another integer type, checked as for Sin().
template <detail::Integer T>
requires(!std::same_as<T, std::uint32_t>) FixedPoint Cos(const FixedPoint& x, T passes) {
  return Cos(x, detail::PassCount("Cos", passes, 0xFFFFFFFFu));
}
/// ArcTan() for a count of another integer type, checked as for Sin().
template <detail::Integer T>
requires(!std::same_as<T, std::uint32_t>) FixedPoint ArcTan(const FixedPoint& x, T passes) {
  return ArcTan(x, detail::PassCount("ArcTan", passes, 0xFFFFFFFFu));
}
/// Pi() for a count of another integer type, which must lie in 0 .. 2147483647.
template <detail::Integer T>
requires(!std::same_as<T, std::int32_t>) FixedPoint Pi(T passes) {
  return Pi(static_cast<std::int32_t>(detail::PassCount("Pi", passes, 0x7FFFFFFFu)));
}

}  // namespace quilix
