// The x87 double rounding of the "%Lf" scan without that format: against the x87 scan itself
// where long double has the format, and on known texts everywhere.
#include "platform/x87_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/text.h"

namespace quilix::platform {
namespace {

// What the scan gives once narrowed, on this machine.
double NarrowedScan(const std::string& text) {
  long double value = 0;
  ScanExtended(text, value);
  return static_cast<double>(value);
}

// The x87 scan narrowed, and the emulation's result, compared bit for bit.
void ExpectSameAsX87(const std::string& text) {
  long double value = 0;
  int used = 0;
  ASSERT_EQ(std::sscanf(text.c_str(), "%Lf%n", &value, &used), 1) << text;
  const auto x87 = static_cast<double>(value);
  const double emulated = X87ScanNarrowed(text.substr(0, static_cast<std::size_t>(used)), value);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(emulated), std::bit_cast<std::uint64_t>(x87))
      << text << ": emulated " << std::hexfloat << emulated << ", x87 " << x87;
}

// A double in [2^e, 2^(e+1)) with a random 53-bit significand, as the x0.1 step's tests draw.
double RandomWithExponent(std::mt19937_64& rng, int e) {
  const std::uint64_t significand = (rng() >> 11) | (std::uint64_t{1} << 52);
  return std::ldexp(static_cast<double>(significand), e - 52);
}

// "%.<digits>Le" of the value, negated when asked.
std::string Printed(int digits, long double value, bool negative) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*Le", digits, negative ? -value : value);
  return buffer;
}

// The x0.1 step's test inputs, as texts of their extended products and of their midpoints with
// the next double: those printed to 21 digits lie within half an extended step of the midpoint,
// where the x87 scan ties to even, those printed to 18 digits mostly do not.
TEST(X87ScanNarrowed, MatchesTheX87ScanOnTheTenthStepsInputs) {
  if (!LongDoubleIsX87()) {
    GTEST_SKIP() << "the x87 scan needs long double in the x87 extended format";
  }
  std::mt19937_64 rng(3);
  for (int i = 0; i < 200000; ++i) {
    const double w = RandomWithExponent(rng, static_cast<int>(rng() % 1024));
    const long double product = static_cast<long double>(w) * 0xCCCCCCCCCCCCCCCDp-67L;
    const double next = std::nextafter(w, std::numeric_limits<double>::infinity());
    const long double midpoint =
        (static_cast<long double>(w) +
         (std::isinf(next) ? std::ldexp(1.0L, 1024) : static_cast<long double>(next))) /
        2;
    const bool negative = i % 2 == 1;
    ExpectSameAsX87(Printed(20, product, negative));
    ExpectSameAsX87(Printed(20, midpoint, negative));
    ExpectSameAsX87(Printed(17, midpoint, negative));
    if (HasFailure()) {
      return;
    }
  }
}

// The exact decimal of a nonnegative extended value, with a fixed count of fraction digits that
// holds every such value down to the smallest double's half.
std::string ExactDecimal(long double value) {
  std::vector<char> buffer(1600);
  std::snprintf(buffer.data(), buffer.size(), "%.1100Lf", value);
  return buffer.data();
}

// a + b or a - b (a >= b) on texts of ExactDecimal's form.
std::string Combined(std::string a, std::string b, bool add) {
  const std::size_t width = std::max(a.size(), b.size()) + 1;
  a.insert(0, width - a.size(), '0');
  b.insert(0, width - b.size(), '0');
  int carry = 0;
  for (std::size_t i = width; i-- > 0;) {
    if (a[i] == '.') {
      continue;
    }
    int digit = (a[i] - '0') + (add ? (b[i] - '0') + carry : -(b[i] - '0') - carry);
    carry = 0;
    if (digit >= 10 || digit < 0) {
      digit += add ? -10 : 10;
      carry = 1;
    }
    a[i] = static_cast<char>('0' + digit);
  }
  const std::size_t first = a.find_first_not_of('0');
  return a.substr(a[first] == '.' ? first - 1 : first);
}

// The bounds of the texts that round to the midpoint m in the extended format, at half an
// extended step from it, and texts on both sides of each bound and of the midpoint itself.
std::vector<std::string> TextsAround(long double m) {
  int exponent = 0;
  std::frexp(m, &exponent);
  const long double half_step = std::ldexp(1.0L, exponent - 65);
  const std::string mid = ExactDecimal(m);
  const std::string half = ExactDecimal(half_step);
  const std::string quarter = ExactDecimal(half_step / 2);
  const std::string up = Combined(mid, half, true);
  const std::string down = Combined(mid, half, false);
  std::vector<std::string> texts = {mid, up, down, Combined(mid, quarter, true),
                                    Combined(mid, quarter, false)};
  // Digits past the exact expansion move a text a little up; one unit off the last digit and
  // then nines, a little down.
  const std::string unit = "0." + std::string(1099, '0') + "1";
  for (const std::string& t : {mid, up, down}) {
    texts.push_back(t + "0001");
    texts.push_back(Combined(t, unit, false) + "9999");
  }
  // The same bounds in hexadecimal: the midpoint's 64-bit significand with one more digit.
  const auto significand = static_cast<std::uint64_t>(std::ldexp(std::frexp(m, &exponent), 64));
  for (const auto& [base, tail] :
       {std::pair{significand, "8"}, std::pair{significand - 1, "8"}, std::pair{significand, "81"},
        std::pair{significand, "7f"}, std::pair{significand - 1, "81"},
        std::pair{significand - 1, "7f"}}) {
    char hex[64];
    const int tail_bits = 4 * static_cast<int>(std::char_traits<char>::length(tail));
    std::snprintf(hex, sizeof hex, "0x%016llx%sp%d", static_cast<unsigned long long>(base), tail,
                  exponent - 64 - tail_bits);
    texts.emplace_back(hex);
  }
  return texts;
}

// Every double's two midpoints: random doubles of every binade, subnormals, powers of two (whose
// lower step is half the upper) and the ends of the range, where the midpoint above the largest
// double rounds to infinity.
TEST(X87ScanNarrowed, MatchesTheX87ScanAroundMidpointsBetweenDoubles) {
  if (!LongDoubleIsX87()) {
    GTEST_SKIP() << "the x87 scan needs long double in the x87 extended format";
  }
  std::mt19937_64 rng(5);
  std::vector<double> doubles = {1.0,
                                 0.1,
                                 std::numeric_limits<double>::max(),
                                 std::numeric_limits<double>::min(),
                                 std::numeric_limits<double>::denorm_min(),
                                 2 * std::numeric_limits<double>::denorm_min(),
                                 std::ldexp(1.0, 1023),
                                 std::ldexp(1.0, -1021)};
  for (int e = -1074; e <= 1023; e += 37) {
    doubles.push_back(std::ldexp(1.0, e));
  }
  for (int i = 0; i < 300; ++i) {
    doubles.push_back(RandomWithExponent(rng, static_cast<int>(rng() % 2046) - 1022));
    doubles.push_back(std::ldexp(static_cast<double>(rng() >> 12), -1074));
  }
  for (const double d : doubles) {
    const long double above =
        static_cast<long double>(std::nextafter(d, std::numeric_limits<double>::infinity()));
    const long double upper = std::isinf(above) ? std::ldexp(1.0L, 1024) : above;
    const long double lower = static_cast<long double>(std::nextafter(d, 0.0));
    for (const long double m : {(d + upper) / 2, (d + lower) / 2}) {
      for (const std::string& text : TextsAround(m)) {
        ExpectSameAsX87(text);
        ExpectSameAsX87(std::string("-").append(text));
      }
    }
    if (HasFailure()) {
      return;
    }
  }
}

// Texts near a midpoint, where rounding once gives the other double, on whatever format this
// platform's long double has.
TEST(ScanExtended, NarrowsAsTheX87ScanDoes) {
  const struct {
    std::string text;
    double x87;
  } cases[] = {
      // 1 + 2^-53 + 2^-66 and 1 + 2^-52 + 2^-53 - 2^-66, within half an extended step of the
      // midpoints after 1 and before 1 + 2^-51.
      {"1.000000000000000111035854989671722847788259969092905521392822265625", 1.0},
      {"1.000000000000000333053354860390893321664407267235219478607177734375", 0x1.0000000000002p0},
      // 1 + 2^-53 + 2^-64, half an extended step above the midpoint, ties to it; past it, not.
      {"1.0000000000000001110765125711399292640635394491255283355712890625", 1.0},
      {"1.00000000000000011107651339832054181709121432053422040553414262831211090087890625",
       0x1.0000000000001p0},
      {"0x1.00000000000008004p0", 1.0},
      // Just below the midpoint above the largest double, and around the subnormals' midpoints.
      {"17976931348623158079129264290245341530984578711306902985845472226604621641104777433234"
       "57808048956005707138826502223853461402293187940882355847926962052050471702644051766302"
       "20321391035420828593274296778316397556443483167061253038320101439435455126573982637577"
       "540498269301135776858923438706272423030406195970048",
       std::numeric_limits<double>::infinity()},
      {"-0x1.00000000000000008p-1075", -0.0},
      {"0x1.7ffffffffffffffffp-1074", 2 * std::numeric_limits<double>::denorm_min()},
      {"-2.5e-324", -std::numeric_limits<double>::denorm_min()},
      {"0.1", 0.1},
      {"1e400", std::numeric_limits<double>::infinity()},
      {"1e-400", 0.0},
  };
  for (const auto& c : cases) {
    const double narrowed = NarrowedScan(c.text);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(narrowed), std::bit_cast<std::uint64_t>(c.x87))
        << c.text << ": " << std::hexfloat << narrowed;
  }
}

}  // namespace
}  // namespace quilix::platform
