// A fuzzer's input read as a stream of small decisions. Past the end every read gives zero, so
// each input, however short, decodes to one well-formed case, and a shorter input is a simpler
// case for the minimiser.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quilix::fuzz {

class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool Empty() const { return position_ >= size_; }

  std::uint8_t Byte() { return Empty() ? 0 : data_[position_++]; }

  // A choice among n outcomes, n at most 256.
  std::uint32_t Below(std::uint32_t n) { return Byte() % n; }

  std::uint32_t Word() {
    std::uint32_t w = 0;
    for (int i = 0; i < 4; ++i) {
      w |= std::uint32_t{Byte()} << (8 * i);
    }
    return w;
  }

  std::uint64_t Word64() {
    const std::uint64_t low = Word();
    return low | (std::uint64_t{Word()} << 32);
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

}  // namespace quilix::fuzz
