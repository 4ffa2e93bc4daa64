// The one kind of holder of a block: copying takes a reference, release drops it and frees the
// block with the last one. Counts are plain integers; values stay on one thread.
#pragma once

namespace quilix {

template <class Block>
class SmartPointer {
 public:
  // Takes the first hold of a freshly created block (refCount 0 -> 1).
  explicit SmartPointer(Block* block) noexcept : block_(block) { ++block_->refCount; }
  SmartPointer(const SmartPointer& other) noexcept : block_(other.block_) { ++block_->refCount; }
  // Raising the new count before releasing the old block makes self-assignment safe.
  SmartPointer& operator=(const SmartPointer& other) noexcept {
    ++other.block_->refCount;
    Release();
    block_ = other.block_;
    return *this;
  }
  ~SmartPointer() { Release(); }

  Block* get() const noexcept { return block_; }
  Block* operator->() const noexcept { return block_; }

  // Points to another fresh block, releasing the current one.
  void Reset(Block* block) noexcept {
    ++block->refCount;
    Release();
    block_ = block;
  }
  // Stores the address of the sole-held block after it was moved by a reallocation.
  void Moved(Block* block) noexcept { block_ = block; }

 private:
  void Release() noexcept {
    if (--block_->refCount == 0) {
      Block::Free(block_);
    }
  }

  Block* block_;
};

}  // namespace quilix
