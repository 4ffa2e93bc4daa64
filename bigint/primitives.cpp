// Two's-complement loops over whole blocks. Each is one pass with the carry or borrow kept
// between words; only Add, Sub and ShiftLeft may grow their destination.
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include <quilix/errors.h>
#include "bigint/blocks.h"

namespace quilix::blocks {
namespace {

constexpr std::uint32_t kTopBit = 0x80000000u;

// The true result of an n-word sum or difference has n + 1 words; its top word is `extension`.
// It fits in n words exactly when that word repeats the sign of word n - 1.
BigIntContainer* FinishWithExtension(BigIntContainer* d, std::uint32_t extension) {
  const std::uint32_t n = d->size;
  if ((extension & kTopBit) == (d->words()[n - 1] & kTopBit)) {
    return d;
  }
  d = Resize(d, n + 1);
  d->words()[n] = extension;
  return d;
}

}  // namespace

BigIntContainer* Add(BigIntContainer* d, const BigIntContainer* a, const BigIntContainer* b) {
  const std::uint32_t n = d->size;
  const std::uint32_t sa = SignWord(a);
  const std::uint32_t sb = SignWord(b);
  const std::uint32_t* x = a->words();
  const std::uint32_t* y = b->words();
  std::uint32_t* z = d->words();
  std::uint64_t carry = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint64_t t = std::uint64_t{x[i]} + y[i] + carry;
    z[i] = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  return FinishWithExtension(d, sa + sb + static_cast<std::uint32_t>(carry));
}

BigIntContainer* Sub(BigIntContainer* d, const BigIntContainer* a, const BigIntContainer* b) {
  const std::uint32_t n = d->size;
  const std::uint32_t sa = SignWord(a);
  const std::uint32_t sb = SignWord(b);
  const std::uint32_t* x = a->words();
  const std::uint32_t* y = b->words();
  std::uint32_t* z = d->words();
  std::uint32_t borrow = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint64_t t = std::uint64_t{x[i]} - y[i] - borrow;
    z[i] = static_cast<std::uint32_t>(t);
    borrow = static_cast<std::uint32_t>(t >> 63);
  }
  return FinishWithExtension(d, sa - sb - borrow);
}

BigIntContainer* Negate(BigIntContainer* x) noexcept {
  std::uint32_t* w = x->words();
  std::uint64_t carry = 1;
  for (std::uint32_t i = 0; i < x->size; ++i) {
    const std::uint64_t t = std::uint64_t{static_cast<std::uint32_t>(~w[i])} + carry;
    w[i] = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  return x;
}

BigIntContainer* ShiftLeft(BigIntContainer* d, BigIntContainer* s, std::uint64_t k) {
  const std::uint32_t ns = s->size;
  if (k == 0) {
    if (d != s) {
      std::memcpy(d->words(), s->words(), std::size_t{ns} * sizeof(std::uint32_t));
    }
    return d;
  }
  const std::uint32_t sg = SignWord(s);
  std::int64_t b = SignificantBit(s);
  if (b < 0) {
    if (sg == 0) {
      if (d != s) {
        std::memset(d->words(), 0, std::size_t{d->size} * sizeof(std::uint32_t));
      }
      return d;
    }
    b = 0;
  }
  // ceil((b + k + 2) / 32), with the whole words of k apart so that no count can wrap.
  const std::uint64_t q = k / 32;
  const auto r = static_cast<std::uint32_t>(k % 32);
  const std::uint64_t needed = q + (static_cast<std::uint64_t>(b) + r + 2 + 31) / 32;
  if (needed > d->size) {
    if (needed > std::numeric_limits<std::uint32_t>::max()) {
      throw EOutOfMemory("Resize");
    }
    const bool in_place = d == s;
    if (!in_place) {
      d->words()[d->size - 1] = 0;  // a fresh destination's words are unset; Resize reads the top
    }
    d = Resize(d, static_cast<std::uint32_t>(needed));
    if (in_place) {
      s = d;
    }
  }
  // From the top down, so that a shift in place reads every source word before it is written.
  const std::uint32_t n = d->size;
  const std::uint32_t src_size = s->size;
  const std::uint32_t* src = s->words();
  auto source = [&](std::int64_t i) -> std::uint32_t {
    if (i < 0) {
      return 0;
    }
    return i < src_size ? src[i] : sg;
  };
  std::uint32_t* z = d->words();
  for (std::uint32_t j = n; j-- > 0;) {
    if (j < q) {
      z[j] = 0;
      continue;
    }
    const std::int64_t i = std::int64_t{j} - static_cast<std::int64_t>(q);
    std::uint32_t w = source(i) << r;
    if (r != 0) {
      w |= source(i - 1) >> (32 - r);
    }
    z[j] = w;
  }
  return d;
}

BigIntContainer* ShiftRight(BigIntContainer* d, const BigIntContainer* s,
                            std::uint64_t k) noexcept {
  const std::uint32_t n = s->size;
  const std::uint32_t sg = SignWord(s);
  const std::uint32_t* x = s->words();
  std::uint32_t* z = d->words();
  if (k >= std::uint64_t{n} * 32) {
    for (std::uint32_t j = 0; j < n; ++j) {
      z[j] = sg;
    }
    return d;
  }
  const auto q = static_cast<std::uint32_t>(k / 32);
  const auto r = static_cast<std::uint32_t>(k % 32);
  for (std::uint32_t j = 0; j + q + 1 < n; ++j) {
    // Two shifts bring the upper word's low bits in, and none at all when r is 0.
    z[j] = (x[j + q] >> r) | ((x[j + q + 1] << 1) << (31 - r));
  }
  z[n - q - 1] = static_cast<std::uint32_t>(static_cast<std::int32_t>(x[n - 1]) >> r);
  for (std::uint32_t j = n - q; j < n; ++j) {
    z[j] = sg;
  }
  return d;
}

std::int32_t Compare(const BigIntContainer* a, const BigIntContainer* b) noexcept {
  const std::uint32_t n = a->size;
  const std::uint32_t* x = a->words();
  const std::uint32_t* y = b->words();
  std::uint32_t borrow = 0;
  std::uint32_t any = 0;
  std::uint32_t top = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint64_t t = std::uint64_t{x[i]} - y[i] - borrow;
    top = static_cast<std::uint32_t>(t);
    any |= top;
    borrow = static_cast<std::uint32_t>(t >> 63);
  }
  std::int32_t result = static_cast<std::int32_t>(top);
  if (result == 0 && any != 0) {
    result = 1;
  }
  // The difference of opposite signs may not fit in n words; order them by sign instead.
  const bool a_negative = a->IsNegative();
  if (a_negative != b->IsNegative()) {
    if (a_negative && result >= 0) {
      return -1;
    }
    if (!a_negative && result <= 0) {
      return 1;
    }
  }
  return result;
}

bool IsZero(const BigIntContainer* x) noexcept {
  const std::uint32_t* w = x->words();
  for (std::uint32_t i = 0; i < x->size; ++i) {
    if (w[i] != 0) {
      return false;
    }
  }
  return true;
}

bool IsOne(const BigIntContainer* x) noexcept {
  const std::uint32_t* w = x->words();
  if (w[0] != 1) {
    return false;
  }
  for (std::uint32_t i = 1; i < x->size; ++i) {
    if (w[i] != 0) {
      return false;
    }
  }
  return true;
}

bool IsMostNegative(const BigIntContainer* x) noexcept {
  const std::uint32_t* w = x->words();
  const std::uint32_t n = x->size;
  if (w[n - 1] != kTopBit) {
    return false;
  }
  for (std::uint32_t i = 0; i + 1 < n; ++i) {
    if (w[i] != 0) {
      return false;
    }
  }
  return true;
}

std::int64_t SignificantBit(const BigIntContainer* x) noexcept {
  const std::uint32_t s = SignWord(x);
  const std::uint32_t* w = x->words();
  std::uint32_t i = x->size - 1;
  std::int64_t p = std::int64_t{32} * x->size - 1;
  while (p >= 32 && w[i] == s) {
    --i;
    p -= 32;
  }
  const std::uint32_t top = w[i] ^ s;
  const std::int64_t h = top == 0 ? -1 : 31 - std::countl_zero(top);
  return p - (31 - h);
}

}  // namespace quilix::blocks
