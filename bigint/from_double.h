// The one floating-point step of the conversion from double: w times the extended-precision
// value nearest 0.1, rounded to extended, then rounded to double. Internal to the library.
#pragma once

namespace quilix::detail {

// On the x87 extended format (64-bit significand) of this compiler's long double.
double TimesTenthExtended(double w);
// The same double rounding in integer arithmetic, for processors without that format.
double TimesTenthEmulated(double w);
// Whichever of the two this platform computes exactly.
double TimesTenth(double w);

}  // namespace quilix::detail
