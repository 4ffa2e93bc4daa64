// Unsigned 128-bit arithmetic for the kernels: the product of two limbs and the division of two
// limbs by one. GCC and Clang on 64-bit targets have the type built in; everywhere else (32-bit
// targets, MSVC), or when QUILIX_PORTABLE_ONLY asks for it, Wide is the class below, whose
// 64 x 64 -> 128 product and 128 / 64 division take the compiler's intrinsics where it has
// them and plain C++ on 32-bit halves otherwise.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>

#if defined(_MSC_VER) && !defined(__clang__) && (defined(_M_X64) || defined(_M_ARM64))
#include <intrin.h>
#endif

namespace quilix::kernel {

#if defined(__SIZEOF_INT128__) && !defined(QUILIX_PORTABLE_ONLY)

__extension__ typedef unsigned __int128 Wide;

constexpr Wide MulWide(std::uint64_t a, std::uint64_t b) noexcept {
  return static_cast<Wide>(a) * b;
}

#else

class Wide;
constexpr Wide MulWide(std::uint64_t a, std::uint64_t b) noexcept;

class Wide {
 public:
  constexpr Wide() noexcept = default;
  // Integers convert as to the built-in type: negative ones with their sign extended.
  template <std::integral T>
  constexpr Wide(T v) noexcept  // NOLINT(google-explicit-constructor): an integer is a value
      : lo_(static_cast<std::uint64_t>(v)), hi_(v < 0 ? ~std::uint64_t{0} : 0) {}
  constexpr Wide(std::uint64_t hi, std::uint64_t lo, int /*parts*/) noexcept : lo_(lo), hi_(hi) {}

  template <std::integral T>
  explicit constexpr operator T() const noexcept {
    return static_cast<T>(lo_);
  }
  explicit constexpr operator bool() const noexcept { return (lo_ | hi_) != 0; }

  constexpr std::uint64_t low() const noexcept { return lo_; }
  constexpr std::uint64_t high() const noexcept { return hi_; }

  friend constexpr Wide operator+(Wide a, Wide b) noexcept {
    const std::uint64_t lo = a.lo_ + b.lo_;
    return {a.hi_ + b.hi_ + (lo < a.lo_ ? 1u : 0u), lo, 0};
  }
  friend constexpr Wide operator-(Wide a, Wide b) noexcept {
    return {a.hi_ - b.hi_ - (a.lo_ < b.lo_ ? 1u : 0u), a.lo_ - b.lo_, 0};
  }
  friend constexpr Wide operator*(Wide a, Wide b) noexcept {
    const Wide p = MulWide(a.lo_, b.lo_);
    return {p.hi_ + a.lo_ * b.hi_ + a.hi_ * b.lo_, p.lo_, 0};
  }
  friend constexpr Wide operator/(Wide a, Wide b) noexcept {
    Wide r;
    return DivMod(a, b, r);
  }
  friend constexpr Wide operator%(Wide a, Wide b) noexcept {
    Wide r;
    DivMod(a, b, r);
    return r;
  }
  friend constexpr Wide operator&(Wide a, Wide b) noexcept {
    return {a.hi_ & b.hi_, a.lo_ & b.lo_, 0};
  }
  friend constexpr Wide operator|(Wide a, Wide b) noexcept {
    return {a.hi_ | b.hi_, a.lo_ | b.lo_, 0};
  }
  friend constexpr Wide operator^(Wide a, Wide b) noexcept {
    return {a.hi_ ^ b.hi_, a.lo_ ^ b.lo_, 0};
  }
  constexpr Wide operator~() const noexcept { return {~hi_, ~lo_, 0}; }
  constexpr Wide operator-() const noexcept { return Wide() - *this; }
  // Counts from 0 to 127, as for the built-in type.
  friend constexpr Wide operator<<(Wide a, int s) noexcept {
    if (s == 0) {
      return a;
    }
    if (s >= 64) {
      return {a.lo_ << (s - 64), 0, 0};
    }
    return {a.hi_ << s | a.lo_ >> (64 - s), a.lo_ << s, 0};
  }
  friend constexpr Wide operator>>(Wide a, int s) noexcept {
    if (s == 0) {
      return a;
    }
    if (s >= 64) {
      return {0, a.hi_ >> (s - 64), 0};
    }
    return {a.hi_ >> s, a.lo_ >> s | a.hi_ << (64 - s), 0};
  }
  friend constexpr bool operator==(Wide a, Wide b) noexcept {
    return a.lo_ == b.lo_ && a.hi_ == b.hi_;
  }
  friend constexpr bool operator<(Wide a, Wide b) noexcept {
    return a.hi_ != b.hi_ ? a.hi_ < b.hi_ : a.lo_ < b.lo_;
  }
  friend constexpr bool operator>(Wide a, Wide b) noexcept { return b < a; }
  friend constexpr bool operator<=(Wide a, Wide b) noexcept { return !(b < a); }
  friend constexpr bool operator>=(Wide a, Wide b) noexcept { return !(a < b); }

  constexpr Wide& operator+=(Wide b) noexcept { return *this = *this + b; }
  constexpr Wide& operator-=(Wide b) noexcept { return *this = *this - b; }
  constexpr Wide& operator*=(Wide b) noexcept { return *this = *this * b; }
  constexpr Wide& operator&=(Wide b) noexcept { return *this = *this & b; }
  constexpr Wide& operator|=(Wide b) noexcept { return *this = *this | b; }
  constexpr Wide& operator<<=(int s) noexcept { return *this = *this << s; }
  constexpr Wide& operator>>=(int s) noexcept { return *this = *this >> s; }
  constexpr Wide& operator++() noexcept { return *this += 1; }

 private:
  // (hi, lo) / d for hi < d: the quotient, and the remainder in r.
  static constexpr std::uint64_t Div2By1(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                                         std::uint64_t& r) noexcept;
  static constexpr Wide DivMod(Wide a, Wide b, Wide& r) noexcept;

  std::uint64_t lo_ = 0;
  std::uint64_t hi_ = 0;
};

constexpr Wide MulWide(std::uint64_t a, std::uint64_t b) noexcept {
#if defined(_MSC_VER) && !defined(__clang__) && defined(_M_X64)
  if (!std::is_constant_evaluated()) {
    std::uint64_t hi = 0;
    const std::uint64_t lo = _umul128(a, b, &hi);
    return {hi, lo, 0};
  }
#elif defined(_MSC_VER) && !defined(__clang__) && defined(_M_ARM64)
  if (!std::is_constant_evaluated()) {
    return {__umulh(a, b), a * b, 0};
  }
#endif
  const std::uint64_t a0 = a & 0xFFFFFFFFu;
  const std::uint64_t a1 = a >> 32;
  const std::uint64_t b0 = b & 0xFFFFFFFFu;
  const std::uint64_t b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0;
  const std::uint64_t p01 = a0 * b1;
  const std::uint64_t p10 = a1 * b0;
  const std::uint64_t p11 = a1 * b1;
  // Three 32-bit pieces and a carry: below 2^34, no overflow.
  const std::uint64_t mid = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), mid << 32 | (p00 & 0xFFFFFFFFu), 0};
}

constexpr std::uint64_t Wide::Div2By1(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                                      std::uint64_t& r) noexcept {
#if defined(_MSC_VER) && !defined(__clang__) && defined(_M_X64)
  if (!std::is_constant_evaluated()) {
    return _udiv128(hi, lo, d, &r);
  }
#endif
  // Two steps of schoolbook division by the normalised divisor's two 32-bit halves, each
  // estimate corrected at most twice.
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 32;
  const int s = std::countl_zero(d);
  d <<= s;
  const std::uint64_t d1 = d >> 32;
  const std::uint64_t d0 = d & 0xFFFFFFFFu;
  const std::uint64_t top = s == 0 ? hi : hi << s | lo >> (64 - s);
  const std::uint64_t rest = lo << s;
  const std::uint64_t u1 = rest >> 32;
  const std::uint64_t u0 = rest & 0xFFFFFFFFu;

  std::uint64_t q1 = top / d1;
  std::uint64_t rhat = top - q1 * d1;
  while (q1 >= kHalf || q1 * d0 > (rhat << 32 | u1)) {
    --q1;
    rhat += d1;
    if (rhat >= kHalf) {
      break;
    }
  }
  const std::uint64_t mid = (top << 32 | u1) - q1 * d;  // below d, so exact modulo 2^64
  std::uint64_t q0 = mid / d1;
  rhat = mid - q0 * d1;
  while (q0 >= kHalf || q0 * d0 > (rhat << 32 | u0)) {
    --q0;
    rhat += d1;
    if (rhat >= kHalf) {
      break;
    }
  }
  r = ((mid << 32 | u0) - q0 * d) >> s;
  return q1 << 32 | q0;
}

constexpr Wide Wide::DivMod(Wide a, Wide b, Wide& r) noexcept {
  if (b.hi_ == 0) {
    // Two 128 / 64 steps: the high limb first, then its remainder with the low limb.
    const std::uint64_t qh = a.hi_ / b.lo_;
    std::uint64_t rem = 0;
    const std::uint64_t ql = Div2By1(a.hi_ % b.lo_, a.lo_, b.lo_, rem);
    r = Wide(rem);
    return {qh, ql, 0};
  }
  // A divisor of two limbs leaves a quotient of one: binary long division over its bits.
  Wide q;
  r = a;
  const int shift = std::countl_zero(b.hi_) - std::countl_zero(a.hi_);
  for (int i = shift; i >= 0; --i) {
    const Wide t = b << i;
    if (r >= t) {
      r -= t;
      q |= Wide(1) << i;
    }
  }
  return q;
}

#endif

}  // namespace quilix::kernel
