// Word-array helpers for the kernel tests: operand generators and plain reference arithmetic
// written one word at a time, independent of the kernels under test.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "bigint/kernel/kernel.h"

namespace quilix::test {

using kernel::Word;
using Words = std::vector<Word>;

// Seeded, so every run sees the same operands.
class WordSource {
 public:
  explicit WordSource(std::uint64_t seed) : engine_(seed) {}

  Word Next() { return static_cast<Word>(engine_()); }
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(engine_() % n); }

  // n random words, the top one non-zero.
  Words Random(std::size_t n) {
    Words w(n);
    for (Word& x : w) {
      x = Next();
    }
    while (w[n - 1] == 0) {
      w[n - 1] = Next();
    }
    return w;
  }

  // Long runs of zero and all-one words with random words between: carries and borrows then
  // travel far, and estimates meet their worst cases.
  Words Runs(std::size_t n) {
    Words w(n);
    std::size_t i = 0;
    while (i < n) {
      const std::size_t run = 1 + Below(12);
      const Word kind = static_cast<Word>(Below(3));
      for (std::size_t j = 0; j < run && i < n; ++j, ++i) {
        w[i] = kind == 0 ? 0 : kind == 1 ? ~Word{0} : Next();
      }
    }
    if (w[n - 1] == 0) {
      w[n - 1] = 1 + static_cast<Word>(Below(3));
    }
    return w;
  }

 private:
  std::mt19937_64 engine_;
};

inline std::size_t Length(const Words& x) {
  return kernel::Normalized(x.data(), x.size());
}

inline void Trim(Words& x) {
  x.resize(Length(x));
  if (x.empty()) {
    x.push_back(0);
  }
}

inline int Compare(const Words& x, const Words& y) {
  const std::size_t xn = Length(x);
  const std::size_t yn = Length(y);
  if (xn != yn) {
    return xn < yn ? -1 : 1;
  }
  for (std::size_t i = xn; i-- > 0;) {
    if (x[i] != y[i]) {
      return x[i] < y[i] ? -1 : 1;
    }
  }
  return 0;
}

inline Words Product(const Words& x, const Words& y) {
  Words z(x.size() + y.size(), 0);
  for (std::size_t i = 0; i < x.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < y.size(); ++j) {
      const std::uint64_t t = std::uint64_t{x[i]} * y[j] + z[i + j] + carry;
      z[i + j] = static_cast<Word>(t);
      carry = t >> 32;
    }
    z[i + y.size()] = static_cast<Word>(carry);
  }
  Trim(z);
  return z;
}

inline Words Sum(const Words& x, const Words& y) {
  Words z(std::max(x.size(), y.size()) + 1, 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < z.size(); ++i) {
    const std::uint64_t t =
        carry + (i < x.size() ? x[i] : 0) + std::uint64_t{i < y.size() ? y[i] : Word{0}};
    z[i] = static_cast<Word>(t);
    carry = t >> 32;
  }
  Trim(z);
  return z;
}

// x - y for x >= y.
inline Words Difference(const Words& x, const Words& y) {
  Words z(x.size(), 0);
  std::uint64_t borrow = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const std::uint64_t t = std::uint64_t{x[i]} - (i < y.size() ? y[i] : 0) - borrow;
    z[i] = static_cast<Word>(t);
    borrow = (t >> 32) & 1;
  }
  Trim(z);
  return z;
}

inline Words ShiftedLeft(const Words& x, std::size_t bits) {
  Words z(x.size() + bits / 32 + 1, 0);
  for (std::size_t i = 0; i < x.size(); ++i) {
    const std::uint64_t t = std::uint64_t{x[i]} << (bits % 32);
    z[i + bits / 32] |= static_cast<Word>(t);
    z[i + bits / 32 + 1] |= static_cast<Word>(t >> 32);
  }
  Trim(z);
  return z;
}

inline Words Power2(std::size_t bits) {
  return ShiftedLeft(Words{1}, bits);
}

}  // namespace quilix::test
