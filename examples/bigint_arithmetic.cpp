// Big-integer arithmetic on two integers given as decimal text on the command line: their sum,
// product, quotient and remainder, and how they compare.
//   bigint_arithmetic 265252859812191058636308480000000 -1000000000007
#include <iostream>

#include <quilix/quilix.h>

int main(int argc, char** argv) {
  using quilix::BigInt;

  if (argc != 3) {
    std::cerr << "usage: " << argv[0] << " A B   (two integers in decimal)\n";
    return 1;
  }
  try {
    const BigInt a = BigInt::Parse(argv[1]);
    const BigInt b = BigInt::Parse(argv[2]);
    // The quotient is truncated toward zero and the remainder takes the dividend's sign, so
    // that a == (a / b) * b + a % b.
    const BigInt quotient = a / b;
    const BigInt remainder = a % b;
    std::cout << "a = " << a << '\n';
    std::cout << "b = " << b << '\n';
    std::cout << "a + b = " << a + b << '\n';
    std::cout << "a * b = " << a * b << '\n';
    std::cout << "a / b = " << quotient << '\n';
    std::cout << "a % b = " << remainder << '\n';
    std::cout << "a " << (a < b ? "<" : a > b ? ">" : "==") << " b\n";
  } catch (const quilix::EDivByZero&) {
    std::cerr << argv[0] << ": B is zero, so there is no quotient\n";
    return 1;
  } catch (const quilix::EConvertError& e) {
    // The message quotes the text that is not an integer.
    std::cerr << argv[0] << ": " << e.Message() << '\n';
    return 1;
  }
  return 0;
}
