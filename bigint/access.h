// The library's access to a value's block, for the operations that arrange sizes and sharing
// and then call the block primitives. Internal.
#pragma once

#include <quilix/bigint.h>

namespace quilix::detail {

class BigIntAccess {
 public:
  // Wraps a block straight from CreateNew or Clone; nothing may fail in between.
  static BigInt Adopt(BigIntContainer* fresh) noexcept { return BigInt(fresh); }
  // The value's block, shared with its copies: written only once the value holds it alone.
  static BigIntContainer* Block(const BigInt& v) noexcept { return v.block_.get(); }
  // After a primitive moved the sole-held block of v.
  static void Moved(const BigInt& v, BigIntContainer* block) noexcept { v.block_.Moved(block); }
};

}  // namespace quilix::detail
