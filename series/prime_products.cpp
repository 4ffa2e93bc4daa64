#include "series/prime_products.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "bigint/bits.h"

namespace quilix::detail {
namespace {

// v mod m for v >= 0 in the fewest words: a remainder keeps the dividend's count.
BigInt Mod(const BigInt& v, const BigInt& m) {
  BigInt r = v % m;
  ToFewestWords(r);
  return r;
}

// Word-sized values multiplied into one integer at a time up to this many, before the halves
// take over: products of a long integer by a machine word cost a pass over it each.
constexpr std::size_t kGroup = 16;

BigInt ProductOfRange(const std::vector<BigInt>& values, std::size_t lo, std::size_t hi) {
  if (hi - lo == 1) {
    return values[lo];
  }
  const std::size_t mid = lo + (hi - lo) / 2;
  return ProductOfRange(values, lo, mid) * ProductOfRange(values, mid, hi);
}

BigInt ProductOf(const std::vector<BigInt>& values) {
  return values.empty() ? BigInt(1) : ProductOfRange(values, 0, values.size());
}

// The products of consecutive groups of kGroup moduli.
std::vector<BigInt> GroupProducts(const std::vector<std::uint32_t>& moduli) {
  std::vector<BigInt> groups;
  for (std::size_t i = 0; i < moduli.size(); i += kGroup) {
    BigInt product(moduli[i]);
    for (std::size_t j = i + 1; j < std::min(moduli.size(), i + kGroup); ++j) {
      product *= static_cast<std::uint64_t>(moduli[j]);
    }
    groups.push_back(std::move(product));
  }
  return groups;
}

}  // namespace

std::vector<std::uint32_t> PrimesUpTo(std::uint64_t n) {
  std::vector<std::uint32_t> primes;
  if (n < 2) {
    return primes;
  }
  // Odd numbers only: entry i stands for 2i + 1.
  std::vector<bool> composite(n / 2 + 1, false);
  primes.push_back(2);
  for (std::uint64_t i = 1; 2 * i + 1 <= n; ++i) {
    if (composite[i]) {
      continue;
    }
    const std::uint64_t p = 2 * i + 1;
    primes.push_back(static_cast<std::uint32_t>(p));
    for (std::uint64_t q = p * p; q <= n; q += 2 * p) {
      composite[q / 2] = true;
    }
  }
  return primes;
}

std::uint32_t Remainder(const BigInt& v, std::uint32_t m) {
  const BigInt magnitude = v.IsNegative() ? Abs(v) : v;
  const std::uint32_t* words = magnitude.Words();
  std::uint64_t r = 0;
  for (std::size_t i = magnitude.Size(); i-- > 0;) {
    r = ((r << 32) | words[i]) % m;
  }
  return static_cast<std::uint32_t>(r);
}

BigInt ProductOfPowers(const std::vector<PowerFactor>& factors, const BigInt& extra,
                       std::uint64_t extra_exponent) {
  const bool with_extra = extra_exponent != 0 && !extra.IsOne();
  std::uint64_t all_bits = with_extra ? extra_exponent : 0;
  for (const PowerFactor& f : factors) {
    all_bits |= f.exponent;
  }
  BigInt product(1);
  std::vector<std::uint32_t> bases;
  for (int bit = 63 - std::countl_zero(all_bits); bit >= 0; --bit) {
    if (!product.IsOne()) {
      product = product * product;
    }
    bases.clear();
    for (const PowerFactor& f : factors) {
      if (((f.exponent >> bit) & 1u) != 0 && f.base != 1) {
        bases.push_back(static_cast<std::uint32_t>(f.base));
      }
    }
    std::vector<BigInt> groups = GroupProducts(bases);
    if (with_extra && ((extra_exponent >> bit) & 1u) != 0) {
      groups.push_back(extra);
    }
    if (!groups.empty()) {
      product = product * ProductOf(groups);
    }
  }
  return product;
}

std::vector<std::uint32_t> RemaindersOf(const BigInt& v, const std::vector<std::uint32_t>& moduli) {
  std::vector<std::uint32_t> remainders(moduli.size());
  if (moduli.empty()) {
    return remainders;
  }
  // levels[0] the groups' products, each level above the products of pairs of the one below.
  std::vector<std::vector<BigInt>> levels{GroupProducts(moduli)};
  while (levels.back().size() > 1) {
    const std::vector<BigInt>& below = levels.back();
    std::vector<BigInt> above;
    for (std::size_t i = 0; i < below.size(); i += 2) {
      above.push_back(i + 1 < below.size() ? below[i] * below[i + 1] : below[i]);
    }
    levels.push_back(std::move(above));
  }
  std::vector<BigInt> rests{Mod(v.IsNegative() ? Abs(v) : v, levels.back()[0])};
  for (std::size_t level = levels.size() - 1; level-- > 0;) {
    const std::vector<BigInt>& products = levels[level];
    std::vector<BigInt> next;
    next.reserve(products.size());
    for (std::size_t i = 0; i < products.size(); ++i) {
      next.push_back(Mod(rests[i / 2], products[i]));
    }
    rests = std::move(next);
    levels.pop_back();
  }
  for (std::size_t i = 0; i < moduli.size(); ++i) {
    remainders[i] = Remainder(rests[i / kGroup], moduli[i]);
  }
  return remainders;
}

}  // namespace quilix::detail
