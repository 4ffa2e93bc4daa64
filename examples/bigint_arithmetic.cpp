// Big-integer arithmetic: sums, products, quotient and remainder, shifts, powers of ten and
// factorials, each printed as decimal text.
#include <cstdlib>
#include <iostream>

#include <quilix/quilix.h>

int main() {
  using quilix::BigInt;

  const BigInt a = quilix::Factorial(30);
  const BigInt b = quilix::Pow10(12) + BigInt(7);
  std::cout << "a = 30! = " << ToString(a) << '\n';
  std::cout << "b = 10^12 + 7 = " << ToString(b) << '\n';
  std::cout << "a + b = " << ToString(a + b) << '\n';
  std::cout << "a - b = " << ToString(a - b) << '\n';
  std::cout << "a * b = " << ToString(a * b) << '\n';

  // The quotient is truncated toward zero; by a positive divisor the remainder takes the
  // dividend's sign.
  BigInt remainder;
  const BigInt quotient = BigInt::Div(-a, b, remainder);
  std::cout << "-a / b = " << ToString(quotient) << ", remainder " << ToString(remainder) << '\n';
  std::cout << "a >= b: " << (a >= b ? "yes" : "no") << '\n';
  std::cout << "2^100 = " << ToString(BigInt(1) << 100) << '\n';

  BigInt lcm;
  const BigInt gcd = BigInt::NodNok(BigInt(1071), BigInt(462), &lcm);
  std::cout << "gcd(1071, 462) = " << ToString(gcd) << ", lcm " << ToString(lcm) << '\n';

  try {
    BigInt::Div(a, BigInt(0), remainder);
  } catch (const quilix::EDivByZero& e) {
    std::cout << "a / 0 raises EDivByZero \"" << e.Message() << "\"\n";
  }
  return EXIT_SUCCESS;
}
