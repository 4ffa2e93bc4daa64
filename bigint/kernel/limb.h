// The kernels' vocabulary. A magnitude is a little-endian array of 32-bit words (Word). A 64-bit
// limb (Limb) is two adjacent words: on a little-endian machine words 2i and 2i + 1 are exactly
// limb i in memory, and memcpy makes the unaligned access well defined and compiles to a single
// move; a big-endian machine joins the two words instead. Working in limbs halves the carry steps
// and makes each product four times as wide as a product of words; Wide holds such a product.
//
// Names say an operation's unit and shape, as in GMP's mpn layer:
// - Unit: counts are in words, except in names ending in Limbs or in 1, which count limbs (an
//   array of n limbs is 2n words; WordsOf and LimbsOf convert). A name ending in Words is a
//   word-count entry into limb code (DivideWords, DivExactLowWords). Helpers private to one file
//   give their unit in their own comments.
// - Shape: N, two arrays of one length n (AddN, SubN, CompareN); Word, an array and one word
//   (AddWord, SubWord, DivWord); 1, an array and one limb (Sub1, Mul1, AddMul1, SubMul1, DivRem1);
//   Into and From, the first array both operand and result (AddInto, SubFrom); no mark, arrays
//   of their own lengths (Add, Sub, AbsDiff, CompareLimbs) or a whole algorithm (Mul, DivLimbs).
// - Memory: LoadLimb and StoreLimb take a word address, odd ones too; LimbAt and SetLimbAt take a
//   limb index into a limb array. ZeroWords and CopyWords (which never overlaps) take words;
//   CopyToLimbs copies words into a limb array, zeroing the half limb above an odd count.
// - Values: Low, High and Join split a Wide into its limbs and join them.
// - Rows: Mul1, AddMul1 and SubMul1 take the BMI2 and ADX loops where UseAdx (cpu.h) allows; the
//   names ending in Portable are the loops that every machine runs.
//
// The word helpers are in word_ops.h, the limb helpers and the division by one limb in
// limb_ops.h.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "bigint/kernel/wide.h"

namespace quilix::kernel {

using Word = std::uint32_t;
using Limb = std::uint64_t;
// Wide, the product of two limbs, and MulWide come from wide.h.

constexpr int kLimbBits = 64;

// Words needed for n limbs, and limbs covering w words.
constexpr std::size_t WordsOf(std::size_t n) noexcept {
  return 2 * n;
}
constexpr std::size_t LimbsOf(std::size_t w) noexcept {
  return (w + 1) / 2;
}

// The limb at word address p. On a big-endian machine the pair of words is not the limb's
// memory image, so the limb is put together from its two words.
inline Limb LoadLimb(const Word* p) noexcept {
  if constexpr (std::endian::native == std::endian::little) {
    Limb v;
    std::memcpy(&v, p, sizeof v);
    return v;
  } else {
    return static_cast<Limb>(p[1]) << 32 | p[0];
  }
}
inline void StoreLimb(Word* p, Limb v) noexcept {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(p, &v, sizeof v);
  } else {
    p[0] = static_cast<Word>(v);
    p[1] = static_cast<Word>(v >> 32);
  }
}

// Limb i of the limb array p.
inline Limb LimbAt(const Word* p, std::size_t i) noexcept {
  return LoadLimb(p + WordsOf(i));
}
inline void SetLimbAt(Word* p, std::size_t i, Limb v) noexcept {
  StoreLimb(p + WordsOf(i), v);
}

constexpr Limb Low(Wide v) noexcept {
  return static_cast<Limb>(v);
}
constexpr Limb High(Wide v) noexcept {
  return static_cast<Limb>(v >> 64);
}
constexpr Wide Join(Limb hi, Limb lo) noexcept {
  return (static_cast<Wide>(hi) << 64) | lo;
}

}  // namespace quilix::kernel
