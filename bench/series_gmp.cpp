// series_gmp: the demonstrator's four series on GMP integers, as the yardstick for quilix's
// elapsed times. The fractions, formulas, operation order and reduction rule are quilix's:
//
// - A fraction is an unreduced numerator/denominator pair. Every sum, difference, product and
//   quotient builds its parts exactly as quilix does (a sum is a.num*b.den + b.num*a.den over
//   a.den*b.den, never over a common multiple) and is then reduced by the GCD only when its
//   numerator's size in bytes, four per 32-bit word, exceeds the threshold.
// - The size is the fewest 32-bit words that hold the numerator in two's complement. Quilix
//   measures its stored word count instead, which may include redundant sign words since its
//   numbers never shrink, so a fraction can be reduced here a step later than in quilix. The
//   values are the same; the rule is the same up to those redundant sign words.
// - Sine and cosine build each term's factorial, power and sign from scratch with
//   --from-scratch, the work of quilix's plain engine; by default they carry them from term to
//   term by the same single steps (one product per power of x, one per sign), as quilix's fast
//   engine does and as a GMP user would write it. Both give the same fraction at every step.
// - The timed span is quilix's: from the conversion of the argument to the decimal text of the
//   result, with as many fractional digits as quilix prints for the same word counts. The text
//   comes from one division by the denominator, as a GMP user would print it.
#include <gmpxx.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::uint32_t gcd_threshold = 512;

// Fewest 32-bit words holding v in two's complement, sign bit included.
std::uint64_t Words(const mpz_class& v) {
  if (sgn(v) == 0) {
    return 1;
  }
  std::uint64_t bits = mpz_sizeinbase(v.get_mpz_t(), 2);
  // -2^k needs one bit less than 2^k.
  if (sgn(v) < 0 && mpz_scan1(v.get_mpz_t(), 0) == bits - 1) {
    --bits;
  }
  return bits / 32 + 1;
}

struct Fraction {
  mpz_class num;
  mpz_class den;
};

Fraction Simplified(mpz_class num, mpz_class den) {
  if (sgn(num) != 0 && 4 * Words(num) > gcd_threshold) {
    const mpz_class g = gcd(num, den);
    mpz_divexact(num.get_mpz_t(), num.get_mpz_t(), g.get_mpz_t());
    mpz_divexact(den.get_mpz_t(), den.get_mpz_t(), g.get_mpz_t());
  }
  return {std::move(num), std::move(den)};
}

Fraction Sum(const Fraction& a, const Fraction& b) {
  mpz_class d = a.den * b.den;
  const mpz_class q = b.num * a.den;
  const mpz_class p = a.num * b.den;
  return Simplified(p + q, std::move(d));
}

Fraction Difference(const Fraction& a, const Fraction& b) {
  mpz_class d = a.den * b.den;
  const mpz_class q = b.num * a.den;
  const mpz_class p = a.num * b.den;
  return Simplified(p - q, std::move(d));
}

Fraction Product(const Fraction& a, const Fraction& b) {
  mpz_class d = a.den * b.den;
  return Simplified(a.num * b.num, std::move(d));
}

Fraction Quotient(const Fraction& a, const Fraction& b) {
  if (sgn(b.num) == 0) {
    throw std::domain_error("division by a zero fraction");
  }
  mpz_class d = a.den * abs(b.num);
  mpz_class n = abs(a.num) * b.den;
  if ((sgn(a.num) < 0) != (sgn(b.num) < 0)) {
    n = -n;
  }
  return Simplified(std::move(n), std::move(d));
}

Fraction Whole(long value) {
  return {mpz_class(value), mpz_class(1)};
}

// x^k by k single products from 1/1, each reduced on its own.
Fraction Pow(const Fraction& x, std::int64_t k) {
  Fraction acc = Whole(1);
  for (; k > 0; --k) {
    acc = Product(acc, x);
  }
  return acc;
}

Fraction TimesFour(Fraction a) {
  mpz_mul_2exp(a.num.get_mpz_t(), a.num.get_mpz_t(), 2);
  return a;
}

// The exact decimal expansion of the double nearest to x: digits over 10^count.
Fraction FromExtended(long double x) {
  const double d = static_cast<double>(x);
  double whole = 0;
  double fraction = std::modf(d, &whole);
  unsigned long count = 0;
  double unused = 0;
  while (std::modf(fraction, &unused) != 0.0) {
    fraction *= 10.0;
    ++count;
  }
  mpz_class den;
  mpz_ui_pow_ui(den.get_mpz_t(), 10, count);
  mpz_class num(whole);
  num *= den;
  num += mpz_class(fraction);
  return {std::move(num), std::move(den)};
}

// Terms (-1)^(i + sign_shift) x^(2i + offset) / (2i + offset)!, i from 1, added to sum.
Fraction SumTerms(Fraction sum, const Fraction& x, std::uint32_t passes, std::int64_t offset,
                  std::int64_t sign_shift, bool from_scratch) {
  const Fraction minus_one = Whole(-1);
  mpz_class factorial = 1;
  std::int64_t factorial_of = 1;
  Fraction power = Whole(1);
  std::int64_t power_of = 0;
  Fraction sign = Whole(1);
  std::int64_t sign_of = 0;
  for (std::uint32_t pass = 0; pass < passes; ++pass) {
    const std::int64_t i = std::int64_t{pass} + 1;
    const std::int64_t m = 2 * i + offset;
    const std::int64_t k = i + sign_shift;
    Fraction f;
    if (from_scratch) {
      mpz_fac_ui(factorial.get_mpz_t(), static_cast<unsigned long>(m));
      f = {factorial, 1};
      power = Pow(x, m);
      sign = Pow(minus_one, k);
    } else {
      for (; factorial_of < m; ++factorial_of) {
        factorial *= static_cast<unsigned long>(factorial_of + 1);
      }
      f = {factorial, 1};
      for (; power_of < m; ++power_of) {
        power = Product(power, x);
      }
      for (; sign_of < k; ++sign_of) {
        sign = Product(sign, minus_one);
      }
    }
    sum = Sum(sum, Quotient(Product(sign, power), f));
  }
  return sum;
}

Fraction Sin(const Fraction& x, std::uint32_t passes, bool from_scratch) {
  return SumTerms(Whole(0), x, passes, -1, -1, from_scratch);
}

Fraction Cos(const Fraction& x, std::uint32_t passes, bool from_scratch) {
  return SumTerms(Whole(1), x, passes, 0, 0, from_scratch);
}

// Each term reuses the power and the odd divisor of the term before it.
Fraction ArcTan(const Fraction& x, std::uint32_t passes) {
  Fraction sum = Whole(0);
  const Fraction two = Whole(2);
  Fraction power = x;
  Fraction k = Whole(1);
  const Fraction square = Product(x, x);
  for (std::uint32_t i = 0; i < passes; ++i) {
    const Fraction t = Quotient(power, k);
    sum = (i & 1u) == 0 ? Sum(sum, t) : Difference(sum, t);
    power = Product(power, square);
    k = Sum(k, two);
  }
  return sum;
}

// Machin: pi = 4 * (4 * arctan(1/5) - arctan(1/239)), the arctangent of 1/239 first.
Fraction Pi(std::uint32_t passes) {
  const Fraction a239 = ArcTan({mpz_class(1), mpz_class(239)}, passes);
  const Fraction a5 = ArcTan({mpz_class(1), mpz_class(5)}, passes);
  return TimesFour(Difference(TimesFour(a5), a239));
}

// The same terms and formulas in always-reduced GMP rationals (mpq_class, which keeps every
// value in lowest terms and adds by the GCD of the denominators): the best a GMP user computing
// the same value does, whatever the threshold.
mpq_class ReducedSumTerms(mpq_class sum, const mpq_class& x, std::uint32_t passes,
                          std::int64_t offset, std::int64_t sign_shift) {
  mpz_class factorial = 1;
  std::int64_t factorial_of = 1;
  mpq_class power = 1;
  std::int64_t power_of = 0;
  for (std::uint32_t pass = 0; pass < passes; ++pass) {
    const std::int64_t i = std::int64_t{pass} + 1;
    const std::int64_t m = 2 * i + offset;
    for (; factorial_of < m; ++factorial_of) {
      factorial *= static_cast<unsigned long>(factorial_of + 1);
    }
    for (; power_of < m; ++power_of) {
      power *= x;
    }
    const mpq_class t = power / mpq_class(factorial);
    if (((i + sign_shift) & 1) == 0) {
      sum += t;
    } else {
      sum -= t;
    }
  }
  return sum;
}

mpq_class ReducedArcTan(const mpq_class& x, std::uint32_t passes) {
  mpq_class sum = 0;
  mpq_class power = x;
  const mpq_class square = x * x;
  for (std::uint32_t i = 0; i < passes; ++i) {
    const mpq_class t = power / (2 * i + 1);
    if ((i & 1u) == 0) {
      sum += t;
    } else {
      sum -= t;
    }
    power *= square;
  }
  return sum;
}

Fraction Reduced(const std::string& function, std::uint32_t passes, const Fraction& x) {
  mpq_class q(x.num, x.den);
  q.canonicalize();
  mpq_class value;
  if (function == "pi") {
    value =
        4 * (4 * ReducedArcTan(mpq_class(1, 5), passes) - ReducedArcTan(mpq_class(1, 239), passes));
  } else if (function == "sin") {
    value = ReducedSumTerms(0, q, passes, -1, -1);
  } else if (function == "cos") {
    value = ReducedSumTerms(1, q, passes, 0, 0);
  } else {
    value = ReducedArcTan(q, passes);
  }
  return {value.get_num(), value.get_den()};
}

// Integer part, a full stop and at most 5 * (numerator words + denominator words) + 1
// fractional digits, cut, ending early where the expansion ends.
std::string Text(const Fraction& x) {
  const std::uint64_t limit = 5 * (Words(x.num) + Words(x.den));
  mpz_class q;
  mpz_class r;
  mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), x.num.get_mpz_t(), x.den.get_mpz_t());
  std::string text = q.get_str();
  if (sgn(r) < 0 && text[0] != '-') {
    text.insert(0, "-");
  }
  mpz_class scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, limit + 1);
  const mpz_class scaled = abs(r) * scale;
  mpz_class digits;
  mpz_tdiv_qr(digits.get_mpz_t(), r.get_mpz_t(), scaled.get_mpz_t(), x.den.get_mpz_t());
  std::string fraction = digits.get_str();
  fraction.insert(0, limit + 1 - fraction.size(), '0');
  if (sgn(r) == 0) {
    const std::size_t last = fraction.find_last_not_of('0');
    fraction.resize(last == std::string::npos ? 1 : last + 1);
  }
  return text + "." + fraction;
}

struct Options {
  std::string function;
  std::uint32_t passes = 100;
  std::string argument_text = "0.1244";
  std::uint32_t threshold = 512;
  bool from_scratch = false;
  bool reduced = false;
  bool json = false;
  std::string compare_path;
};

constexpr char kUsage[] =
    "usage: series_gmp sin|cos|arctan|pi [--passes N] [--argument X] [--threshold T]\n"
    "                  [--from-scratch | --reduced] [--json] [--compare FILE]\n"
    "  --from-scratch  sine and cosine build every term's factorial, power and sign anew\n"
    "  --reduced       every value in lowest terms (mpq_class), whatever the threshold\n"
    "  --json          one line of JSON: elapsed_seconds, the result's first digits, word counts\n"
    "  --compare FILE  check that the result equals the fraction NUMERATOR DENOMINATOR read\n"
    "                  from FILE (- for standard input); exit status 3 when it does not\n";

std::uint32_t UnsignedArgument(const std::string& option, const std::string& text) {
  std::size_t used = 0;
  unsigned long long value = 0;
  try {
    value = std::stoull(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || text.empty() || text[0] == '-' || value > 0xFFFFFFFFull) {
    throw std::invalid_argument(option + ": '" + text + "' is not a whole number");
  }
  return static_cast<std::uint32_t>(value);
}

Options Parse(int argc, char** argv) {
  Options options;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    throw std::invalid_argument("no function given");
  }
  options.function = args[0];
  if (options.function != "sin" && options.function != "cos" && options.function != "arctan" &&
      options.function != "pi") {
    throw std::invalid_argument("unknown function '" + options.function + "'");
  }
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (option == "--from-scratch") {
      options.from_scratch = true;
      continue;
    }
    if (option == "--reduced") {
      options.reduced = true;
      continue;
    }
    if (option == "--json") {
      options.json = true;
      continue;
    }
    if (i + 1 == args.size()) {
      throw std::invalid_argument(option + ": missing value or unknown option");
    }
    const std::string& value = args[++i];
    if (option == "--passes") {
      options.passes = UnsignedArgument(option, value);
    } else if (option == "--threshold") {
      options.threshold = UnsignedArgument(option, value);
    } else if (option == "--argument") {
      options.argument_text = value;
    } else if (option == "--compare") {
      options.compare_path = value;
    } else {
      throw std::invalid_argument("unknown option '" + option + "'");
    }
  }
  return options;
}

long double ScanExtended(const std::string& text) {
  long double value = 0;
  int used = 0;
  if (std::sscanf(text.c_str(), "%Lf%n", &value, &used) != 1 ||
      static_cast<std::size_t>(used) != text.size() || !std::isfinite(value)) {
    throw std::invalid_argument("--argument: '" + text + "' is not a finite number");
  }
  return value;
}

Fraction ReadFraction(const std::string& path) {
  std::string text;
  if (path == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), {});
  } else {
    std::ifstream file(path);
    if (!file) {
      throw std::invalid_argument("--compare: cannot read '" + path + "'");
    }
    text.assign(std::istreambuf_iterator<char>(file), {});
  }
  for (char& c : text) {
    if (c == '/') {
      c = ' ';
    }
  }
  std::istringstream words(text);
  std::string num;
  std::string den;
  Fraction f;
  if (!(words >> num >> den) || f.num.set_str(num, 10) != 0 || f.den.set_str(den, 10) != 0 ||
      sgn(f.den) == 0) {
    throw std::invalid_argument("--compare: '" + path + "' does not hold NUMERATOR DENOMINATOR");
  }
  return f;
}

std::string Mode(const Options& options) {
  if (options.reduced) {
    return "reduced";
  }
  if (options.function == "sin" || options.function == "cos") {
    return options.from_scratch ? "from-scratch" : "incremental";
  }
  return "carried";
}

int Run(const Options& options) {
  gcd_threshold = options.threshold;
  const long double argument = ScanExtended(options.argument_text);
  const auto start = std::chrono::steady_clock::now();
  Fraction value;
  if (options.reduced) {
    value = Reduced(options.function, options.passes,
                    options.function == "pi" ? Fraction{1, 1} : FromExtended(argument));
  } else if (options.function == "pi") {
    value = Pi(options.passes);
  } else {
    const Fraction x = FromExtended(argument);
    if (options.function == "sin") {
      value = Sin(x, options.passes, options.from_scratch);
    } else if (options.function == "cos") {
      value = Cos(x, options.passes, options.from_scratch);
    } else {
      value = ArcTan(x, options.passes);
    }
  }
  const std::string text = Text(value);
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // Outside the timed span: the fraction given to compare with, read only now.
  std::string compared;
  if (!options.compare_path.empty()) {
    const Fraction other = ReadFraction(options.compare_path);
    compared = value.num * other.den == other.num * value.den ? "same" : "different";
  }

  constexpr std::size_t kShown = 60;
  const std::string shown = text.size() > kShown ? text.substr(0, kShown) + "..." : text;
  const auto numerator_words = static_cast<unsigned long long>(Words(value.num));
  const auto denominator_words = static_cast<unsigned long long>(Words(value.den));
  if (options.json) {
    std::printf(
        "{\"function\": \"%s\", \"mode\": \"%s\", \"passes\": %u, \"threshold\": %u, "
        "\"result_prefix\": \"%s\", \"result_length\": %zu, \"numerator_words\": %llu, "
        "\"denominator_words\": %llu, ",
        options.function.c_str(), Mode(options).c_str(), options.passes, options.threshold,
        shown.c_str(), text.size(), numerator_words, denominator_words);
    if (!compared.empty()) {
      std::printf("\"compared\": \"%s\", ", compared.c_str());
    }
    std::printf("\"elapsed_seconds\": %.6f}\n", elapsed);
  } else {
    std::printf("result: %s (%zu characters)\nwords: numerator %llu, denominator %llu\n",
                shown.c_str(), text.size(), numerator_words, denominator_words);
    if (!compared.empty()) {
      std::printf("compared: %s value\n", compared.c_str());
    }
    std::printf("elapsed: %.6f s\n", elapsed);
  }
  if (compared == "different") {
    return 3;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  Options options;
  try {
    options = Parse(argc, argv);
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "series_gmp: %s\n%s", error.what(), kUsage);
    return 2;
  }
  try {
    return Run(options);
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "series_gmp: %s\n", error.what());
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "series_gmp: %s\n", error.what());
    return 1;
  }
}
