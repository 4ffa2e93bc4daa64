// Text services the shell relies on: trimming, text-to-integer conversion, scanning of an
// extended-precision number and the general floating-point text. All of them work in the C
// locale whatever the process locale is, since the fields hold ASCII digits and a full stop; only
// a text for the user takes the process locale's decimal separator, through DecimalSeparator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quilix::platform {

// `text` as it can stand inside an error message: each control character (below the space, and
// DEL) as \xNN and a backslash doubled, so that a NUL cannot cut the message short nor a
// line end or an escape sequence act on the screen; with `ascii_only` every byte outside
// printable ASCII too (the bytes of a multibyte letter).
std::string Escaped(std::string_view text, bool ascii_only = false);

// Removes leading and trailing blanks and control characters (every byte up to and including
// the space character).
std::string Trim(std::string_view text);

// Whole text as a signed 32-bit decimal integer (optional sign, digits). Anything else, the
// empty text included, raises EConvertError "'<text>' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

// Formatted scanning with "%Lf": the longest leading prefix that forms a number is taken and the
// rest ignored; when there is none, value keeps what it held. Returns the scan's result count.
// Where long double is not the x87 extended format, value receives the double that the x87
// scan narrows to, which is all that later steps take from it.
int ScanExtended(std::string_view text, long double& value);

// The general floating-point text with 15 significant digits, trailing zeros dropped and "." as
// the decimal separator: 1.234, 0.05, 0, 1E20, 1E-5.
std::string FloatToStr(double value);
// The same text with `separator` in place of ".".
std::string FloatToStr(double value, std::string_view separator);

// The decimal separator of the process locale's numbers (LC_NUMERIC), "." in the C locale.
std::string DecimalSeparator();

}  // namespace quilix::platform
