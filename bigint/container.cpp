/*
 * Allocates, copies, resizes and frees the blocks behind a number, each a header and its words in
 * one allocation. The stored size yields the byte count given back to the allocator, so it must
 * match the allocation. Resize may move the block, so callers must continue with the returned
 * pointer.
 */
#include <cstddef>
#include <cstring>

#include <quilix/errors.h>
#include "bigint/blocks.h"
#include "platform/allocator.h"

namespace quilix {
namespace {

constexpr std::size_t BlockBytes(std::uint32_t n) {
  return sizeof(BigIntContainer) + std::size_t{n} * sizeof(std::uint32_t);
}

}  // namespace

void BigIntContainer::Free(BigIntContainer* block) noexcept {
  platform::BlockRelease(block, BlockBytes(block->size));
}

namespace blocks {

BigIntContainer* CreateNew(std::uint32_t n) {
  void* memory = platform::BlockAllocate(BlockBytes(n));
  if (memory == nullptr) {
    throw EOutOfMemory("BigIntContainer::CreateNew");
  }
  auto* block = static_cast<BigIntContainer*>(memory);
  // No owner is counted yet, and the words stay unset until the caller fills them.
  block->refCount = 0;
  block->size = n;
  return block;
}

BigIntContainer* Clone(const BigIntContainer* block) {
  BigIntContainer* copy = CreateNew(block->size);
  std::memcpy(copy->words(), block->words(), std::size_t{block->size} * sizeof(std::uint32_t));
  return copy;
}

BigIntContainer* Resize(BigIntContainer* block, std::uint32_t n) {
  const std::uint32_t old_size = block->size;
  if (n == old_size) {
    return block;
  }
  // Taken before reallocating: a shrink drops the old top word.
  const std::uint32_t sign = SignWord(block);
  void* memory = platform::BlockReallocate(block, BlockBytes(old_size), BlockBytes(n));
  if (memory == nullptr) {
    throw EOutOfMemory("BigIntContainer::Resize");
  }
  block = static_cast<BigIntContainer*>(memory);
  std::uint32_t* w = block->words();
  // Filling with the sign keeps the value: -1 grown from one word to two is 0xFFFFFFFF twice.
  for (std::uint32_t i = old_size; i < n; ++i) {
    w[i] = sign;
  }
  block->size = n;
  return block;
}

}  // namespace blocks
}  // namespace quilix
