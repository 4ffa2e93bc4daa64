// Decimal text by repeated division by ten, one digit per division, least significant first.
#include <algorithm>

#include <quilix/cancellation.h>
#include "bigint/algorithms.h"

namespace quilix::detail::plain {

std::string ToString(const BigInt& x) {
  BigInt v = x;
  BigInt r;
  std::string text;
  do {
    platform::ThrowIfCancelled();
    const BigInt ten(10);
    v = Div(v, ten, r);
    const BigInt d = Abs(r);
    text.push_back(static_cast<char>('0' + (d.Words()[0] & 0xFFu)));
  } while (!v.IsZero());
  std::reverse(text.begin(), text.end());
  if (x.IsNegative()) {
    text.insert(text.begin(), '-');
  }
  return text;
}

}  // namespace quilix::detail::plain
