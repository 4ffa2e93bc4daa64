#include "platform/x87_scan.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <vector>

namespace quilix::platform {
namespace {

// Just enough of an unsigned big integer to compare a text's exact value with a dyadic one.
class Natural {
 public:
  explicit Natural(std::uint64_t v) {
    for (; v != 0; v >>= 32) {
      limbs_.push_back(static_cast<std::uint32_t>(v));
    }
  }

  void MulAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
      carry += std::uint64_t{limb} * factor;
      limb = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    Trim();
  }

  void MulPow5(std::int64_t n) {
    constexpr int kChunk = 13;  // 5^13 is the largest power of five in 32 bits
    for (; n >= kChunk; n -= kChunk) {
      MulAdd(1220703125u, 0);
    }
    std::uint32_t rest = 1;
    for (; n > 0; --n) {
      rest *= 5;
    }
    MulAdd(rest, 0);
  }

  void ShiftLeft(std::int64_t bits) {
    if (limbs_.empty()) {
      return;
    }
    const auto words = static_cast<std::size_t>(bits / 32);
    const auto within = static_cast<unsigned>(bits % 32);
    if (within != 0) {
      std::uint32_t carry = 0;
      for (std::uint32_t& limb : limbs_) {
        const std::uint32_t next = limb >> (32 - within);
        limb = (limb << within) | carry;
        carry = next;
      }
      if (carry != 0) {
        limbs_.push_back(carry);
      }
    }
    limbs_.insert(limbs_.begin(), words, 0);
  }

  friend int Compare(const Natural& a, const Natural& b) {
    if (a.limbs_.size() != b.limbs_.size()) {
      return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    }
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) {
        return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
      }
    }
    return 0;
  }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) {
      limbs_.pop_back();
    }
  }

  std::vector<std::uint32_t> limbs_;  // least significant first, no zero limb on top
};

// The exact magnitude of a scanned number: significand * 5^pow5 * 2^pow2.
struct Exact {
  Natural significand{0};
  std::int64_t pow5 = 0;
  std::int64_t pow2 = 0;
};

int DigitValue(char c, bool hex) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (hex && c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (hex && c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// Digits with at most one point, then an exponent ("e" decimal, "p" binary for hexadecimal)
// when digits follow it. The exponent is clamped far past any double's range, which keeps the
// comparisons exact while bounding their cost.
Exact ParseExact(std::string_view body, bool hex) {
  Exact exact;
  const int base = hex ? 16 : 10;
  std::int64_t fraction_digits = 0;
  bool point = false;
  std::size_t i = 0;
  for (; i < body.size(); ++i) {
    if (body[i] == '.' && !point) {
      point = true;
      continue;
    }
    const int digit = DigitValue(body[i], hex);
    if (digit < 0) {
      break;
    }
    exact.significand.MulAdd(static_cast<std::uint32_t>(base), static_cast<std::uint32_t>(digit));
    if (point) {
      ++fraction_digits;
    }
  }
  std::int64_t exponent = 0;
  if (i + 1 < body.size() && (body[i] == (hex ? 'p' : 'e') || body[i] == (hex ? 'P' : 'E'))) {
    std::size_t j = i + 1;
    const bool negative = body[j] == '-';
    if (body[j] == '+' || body[j] == '-') {
      ++j;
    }
    const auto limit = static_cast<std::int64_t>(4 * body.size()) + 4000;
    for (; j < body.size() && DigitValue(body[j], false) >= 0; ++j) {
      exponent = std::min(exponent * 10 + DigitValue(body[j], false), limit);
    }
    if (negative) {
      exponent = -exponent;
    }
  }
  if (hex) {
    exact.pow2 = exponent - 4 * fraction_digits;
  } else {
    exact.pow5 = exponent - fraction_digits;
    exact.pow2 = exact.pow5;
  }
  return exact;
}

// The sign of x - m * 2^e.
int CompareWith(const Exact& x, Natural m, std::int64_t e) {
  Natural left = x.significand;
  if (x.pow5 >= 0) {
    left.MulPow5(x.pow5);
  } else {
    m.MulPow5(-x.pow5);
  }
  if (x.pow2 >= e) {
    left.ShiftLeft(x.pow2 - e);
  } else {
    m.ShiftLeft(e - x.pow2);
  }
  return Compare(left, m);
}

// Twice m, plus one: an odd multiple of the step below m's last bit.
Natural TwiceAndOne(std::uint64_t m) {
  Natural n(m);
  n.ShiftLeft(1);
  n.MulAdd(1, 1);
  return n;
}

// x rounded once to a double is `nearest`; rounded first to 64 bits it lands on the midpoint
// between `nearest` and its neighbour towards x when it lies within half an extended step of
// that midpoint, and the narrowing then takes the neighbour with the even significand.
double RoundTwice(const Exact& x, double nearest) {
  const auto bits = std::bit_cast<std::uint64_t>(nearest);
  const auto biased = static_cast<std::int64_t>(bits >> 52);
  constexpr std::uint64_t kHidden = std::uint64_t{1} << 52;
  const std::uint64_t m = biased != 0 ? (bits & (kHidden - 1)) | kHidden : bits;
  const std::int64_t e = biased != 0 ? biased - 1075 : -1074;
  const int side = CompareWith(x, Natural(m), e);
  if (side == 0) {
    return nearest;
  }
  // The midpoint mid * 2^mid_exponent; below a power of two the step halves.
  std::uint64_t mid = 2 * m + 1;
  std::int64_t mid_exponent = e - 1;
  if (side < 0) {
    mid = 2 * m - 1;
    if (m == kHidden && biased > 1) {
      mid = 4 * m - 1;
      mid_exponent = e - 2;
    }
  }
  // The midpoint as a 64-bit significand, and the bounds half an extended step either side,
  // which round to it: its last bit is zero, so the ties go its way.
  const auto length = static_cast<int>(std::bit_width(mid));
  const std::uint64_t extended = mid << (64 - length);
  const std::int64_t half_step_exponent = mid_exponent + length - 65;
  if (CompareWith(x, TwiceAndOne(extended - 1), half_step_exponent) < 0 ||
      CompareWith(x, TwiceAndOne(extended), half_step_exponent) > 0) {
    return nearest;
  }
  if ((m & 1) == 0) {
    return nearest;
  }
  return std::nextafter(nearest, side > 0 ? std::numeric_limits<double>::infinity() : 0.0);
}

bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

bool LongDoubleIsX87() {
  return std::numeric_limits<long double>::digits == 64 &&
         std::numeric_limits<long double>::max_exponent == 16384;
}

double X87ScanNarrowed(std::string_view number, long double scanned) {
  std::size_t i = 0;
  while (i < number.size() && IsBlank(number[i])) {
    ++i;
  }
  const bool negative = i < number.size() && number[i] == '-';
  if (i < number.size() && (number[i] == '-' || number[i] == '+')) {
    ++i;
  }
  std::string_view body = number.substr(i);
  const bool hex = body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X');
  if (hex) {
    body.remove_prefix(2);
  }
  double nearest = 0;
  const auto [end, error] =
      std::from_chars(body.data(), body.data() + body.size(), nearest,
                      hex ? std::chars_format::hex : std::chars_format::general);
  if (error == std::errc::invalid_argument || std::isnan(nearest)) {
    return static_cast<double>(scanned);
  }
  double magnitude = nearest;
  if (!std::isinf(nearest)) {
    const Exact x = ParseExact(body.substr(0, static_cast<std::size_t>(end - body.data())), hex);
    if (error == std::errc::result_out_of_range) {
      // Past the largest double or below half the smallest, in the extended format as well.
      magnitude = CompareWith(x, Natural(1), 0) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (nearest != 0) {
      magnitude = RoundTwice(x, nearest);
    }
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace quilix::platform
