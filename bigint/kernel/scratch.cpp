/*
 * Takes a block of words on construction and gives it back on destruction, also when an exception
 * unwinds the caller.
 */
#include "bigint/kernel/scratch.h"

#include <quilix/errors.h>
#include "platform/allocator.h"

namespace quilix {

ScratchWords::ScratchWords(std::size_t count) : words_(nullptr), count_(count) {
  if (count == 0) {
    return;
  }
  words_ = static_cast<std::uint32_t*>(platform::BlockAllocate(count * sizeof(std::uint32_t)));
  if (words_ == nullptr) {
    throw EOutOfMemory("BigIntContainer::CreateNew");
  }
}

ScratchWords::~ScratchWords() {
  // After a count of zero this passes a null pointer and zero bytes.
  platform::BlockRelease(words_, count_ * sizeof(std::uint32_t));
}

}  // namespace quilix
