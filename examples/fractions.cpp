// Exact fractions: sums and products stay exact, and a fraction is reduced only once its
// numerator outgrows the reduction threshold, which a configuration can set to zero; decimal
// text is read exactly, and fractions compare by value.
#include <cstdlib>
#include <iostream>

#include <quilix/quilix.h>

namespace {

void Show(const char* what, const quilix::FixedPoint& x) {
  std::cout << what << " = " << x.numerator << '/' << x.denominator << " = " << x << '\n';
}

}  // namespace

int main() {
  using quilix::FixedPoint;

  const FixedPoint third = FixedPoint(1) / FixedPoint(3);
  const FixedPoint sixth = FixedPoint(1) / FixedPoint(6);
  // Small fractions stay as computed: 1/3 + 1/6 is 9/18.
  Show("1/3 + 1/6", third + sixth);
  Show("22/7", FixedPoint(22, 7));
  Show("(2/3)^5", quilix::Pow(FixedPoint(2, 3), 5));
  Show("1/3 - 1/2", third - FixedPoint(1, 2));

  const FixedPoint price = FixedPoint::Parse("0.1244");
  Show("0.1244", price);
  Show("0.1244 in lowest terms", LowestTerms(price));
  std::cout << "1/3 + 1/6 == 1/2: " << (third + sixth == FixedPoint(1, 2) ? "yes" : "no") << '\n';
  std::cout << "22/7 to 3 places = " << ToString(FixedPoint(22, 7), 3) << '\n';

  {
    // With a threshold of 0 every result is in lowest terms.
    const quilix::ConfigurationScope reduced({.engine = quilix::Engine::kFast, .gcd_threshold = 0});
    Show("1/3 + 1/6, reduced", third + sixth);
  }

  try {
    third / FixedPoint(0);
  } catch (const quilix::EDivByZero& e) {
    std::cout << "1/3 / 0 raises EDivByZero \"" << e.Message() << "\"\n";
  }
  return EXIT_SUCCESS;
}
