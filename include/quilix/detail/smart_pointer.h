/// \file
/// The one kind of holder of a block, of which a BigInt is made.
#pragma once

#include <utility>

namespace quilix {

/// A counted hold on a block: copying takes a reference, release drops it and frees the block
/// with the last one. Moving hands the hold over without touching the count and leaves the
/// source holding nothing, fit only to be assigned to or destroyed. Counts are plain integers;
/// a block stays on one thread.
template <class Block>
class SmartPointer {
 public:
  /// Takes the first hold of a freshly created block (refCount 0 -> 1).
  explicit SmartPointer(Block* block) noexcept : block_(block) { ++block_->refCount; }
  /// Another hold on `other`'s block.
  SmartPointer(const SmartPointer& other) noexcept : block_(other.block_) { ++block_->refCount; }
  /// Takes over `other`'s hold; `other` holds nothing.
  SmartPointer(SmartPointer&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  /// Holds `other`'s block instead. Raising the new count before releasing the old block makes
  /// self-assignment safe.
  SmartPointer& operator=(const SmartPointer& other) noexcept {
    ++other.block_->refCount;
    Release();
    block_ = other.block_;
    return *this;
  }
  /// Releases this hold and takes over `other`'s; `other` holds nothing. A self-move keeps the
  /// hold.
  SmartPointer& operator=(SmartPointer&& other) noexcept {
    if (this != &other) {
      Release();
      block_ = std::exchange(other.block_, nullptr);
    }
    return *this;
  }
  /// Releases the hold, freeing the block with its last holder.
  ~SmartPointer() { Release(); }

  /// The block held; null once moved from.
  Block* get() const noexcept { return block_; }
  /// The block held.
  Block* operator->() const noexcept { return block_; }

  /// Holds another fresh block, releasing the current one.
  void Reset(Block* block) noexcept {
    ++block->refCount;
    Release();
    block_ = block;
  }
  /// Stores the address of the sole-held block after a reallocation moved it.
  void Moved(Block* block) noexcept { block_ = block; }

 private:
  void Release() noexcept {
    if (block_ != nullptr && --block_->refCount == 0) {
      Block::Free(block_);
    }
  }

  Block* block_;
};

}  // namespace quilix
