// split_gmp: GMP's binary splitting of one exact partial sum with the texts quilix --json
// prints, alone in its process, so that its time and peak memory can be measured from outside
// (bench/series_scale.sh).
//
//   split_gmp FUNCTION ARGUMENT PASSES
//
// FUNCTION is sin, cos, arctan or pi ("-" for pi's argument); ARGUMENT is a decimal text, taken
// exactly (0.1244 is 1244/10000, the fraction quilix makes of it). Prints the seconds.
#include <gmpxx.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/series_split_gmp.h"

namespace {

// The exact value of a decimal text with an optional sign and point.
mpq_class Decimal(std::string text) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative || (!text.empty() && text[0] == '+')) {
    text.erase(0, 1);
  }
  const std::size_t point = text.find('.');
  std::size_t places = 0;
  if (point != std::string::npos) {
    places = text.size() - point - 1;
    text.erase(point, 1);
  }
  mpz_class scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, places);
  mpq_class x(mpz_class(text.empty() ? "0" : text, 10), scale);
  x.canonicalize();
  return negative ? mpq_class(-x) : x;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: split_gmp FUNCTION ARGUMENT PASSES\n");
    return 2;
  }
  const std::string name = argv[1];
  const std::uint64_t passes = std::strtoull(argv[3], nullptr, 10);
  const auto start = std::chrono::steady_clock::now();
  const mpq_class sum = name == "pi" ? bench::SplitPi(passes)
                                     : bench::SplitPartialSum(name, Decimal(argv[2]), passes);
  const std::size_t characters = bench::SplitSumTexts(sum);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.3f\n", seconds);
  return characters == 0 ? 1 : 0;
}
