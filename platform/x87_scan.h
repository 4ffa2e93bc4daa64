// The double that a "%Lf" scan into the x87 extended format gives once narrowed, computed without
// that format: the scan rounds the text's exact value to a 64-bit significand and the narrowing
// rounds that again to 53 bits, which differs from rounding the text once when the value lies
// within half an extended step of a midpoint between two doubles.
#pragma once

#include <string_view>

namespace quilix::platform {

// True where long double is the x87 extended format, so that the scan itself rounds that way.
bool LongDoubleIsX87();

// `number` is the text the scan consumed (leading blanks, a sign, then a decimal or hexadecimal
// number, an infinity or a NaN); `scanned` is what this platform's scan made of it, returned
// narrowed for a text outside that grammar.
double X87ScanNarrowed(std::string_view number, long double scanned);

}  // namespace quilix::platform
