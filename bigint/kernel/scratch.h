// Temporary word buffers for the kernels, drawn from the same budgeted allocator as the blocks,
// so that a kernel's working memory counts against the memory limit and a failure raises the
// library's out-of-memory error instead of ending the process.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quilix {

class ScratchWords {
 public:
  // Raises EOutOfMemory "BigIntContainer::CreateNew" when the words cannot be had.
  explicit ScratchWords(std::size_t count);
  ~ScratchWords();
  ScratchWords(const ScratchWords&) = delete;
  ScratchWords& operator=(const ScratchWords&) = delete;

  std::uint32_t* data() noexcept { return words_; }
  std::size_t size() const noexcept { return count_; }
  std::uint32_t& operator[](std::size_t i) noexcept { return words_[i]; }

 private:
  std::uint32_t* words_;
  std::size_t count_;
};

}  // namespace quilix
