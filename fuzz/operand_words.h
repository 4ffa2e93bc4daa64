// Operands decoded from fuzzer bytes as exact word arrays, least significant word first. One
// header byte picks the shapes that the engines' size rules turn on: zeros, the most negative
// value of a word count, powers of two and their neighbours, runs of all-ones and zero words,
// each optionally followed by redundant sign words.
#pragma once

#include <cstdint>
#include <vector>

#include "fuzz/byte_reader.h"

namespace quilix::fuzz {

using Words = std::vector<std::uint32_t>;

inline std::uint32_t SignWord(const Words& w) {
  return (w.back() >> 31) != 0 ? 0xFFFFFFFFu : 0u;
}

// Two's-complement negation modulo 2^(32 * size).
inline void NegateWords(Words& w) {
  std::uint64_t carry = 1;
  for (auto& x : w) {
    const std::uint64_t t = std::uint64_t{static_cast<std::uint32_t>(~x)} + carry;
    x = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
}

inline void DecrementWords(Words& w) {
  for (auto& x : w) {
    if (x-- != 0) {
      break;
    }
  }
}

// At most max_words words (max_words >= 1).
inline Words DecodeWords(ByteReader& in, std::uint32_t max_words) {
  const std::uint32_t header = in.Byte();
  const std::uint32_t extra = (header >> 3) & 3;
  const std::uint32_t body = 1 + in.Below(max_words);
  Words w(body, 0);
  switch (header & 7) {
    case 0:  // zero
      break;
    case 1:  // the most negative value of its count
      w.back() = 0x80000000u;
      break;
    case 2:  // a one-word value widened with its sign
      w[0] = in.Word();
      for (std::uint32_t i = 1; i < body; ++i) {
        w[i] = (w[0] >> 31) != 0 ? 0xFFFFFFFFu : 0u;
      }
      break;
    case 3: {  // a power of two, then optionally minus one and negated
      const std::uint32_t bit = in.Word() % (32 * body);
      w[bit / 32] = 1u << (bit % 32);
      if ((header & 0x20) != 0) {
        DecrementWords(w);
      }
      if ((header & 0x40) != 0) {
        NegateWords(w);
      }
      break;
    }
    default:  // word by word
      for (auto& x : w) {
        const std::uint8_t code = in.Byte();
        switch (code & 7) {
          case 0:
            x = 0xFFFFFFFFu;
            break;
          case 1:
            x = 0;
            break;
          case 2:
            x = 0x80000000u;
            break;
          case 3:
            x = 0x7FFFFFFFu;
            break;
          case 4:
            x = code >> 3;
            break;
          default:
            x = in.Word();
            break;
        }
      }
      break;
  }
  for (std::uint32_t i = 0; i < extra && w.size() < max_words; ++i) {
    w.push_back(SignWord(w));
  }
  return w;
}

// |w|, one word longer for the most negative value of its count; 1 in place of zero.
inline Words PositiveWords(Words w) {
  bool zero = true;
  for (const auto x : w) {
    zero = zero && x == 0;
  }
  if (zero) {
    w[0] = 1;
    return w;
  }
  if ((w.back() >> 31) != 0) {
    NegateWords(w);
    if ((w.back() >> 31) != 0) {
      w.push_back(0);
    }
  }
  return w;
}

}  // namespace quilix::fuzz
