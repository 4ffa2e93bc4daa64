// The normal form that new values take: the fewest words that hold a value in two's complement.
// Internal.
#pragma once

#include <cstdint>

#include <quilix/bigint.h>

namespace quilix::detail {

std::uint32_t FewestWords(const BigInt& v) noexcept;
// Cuts v's redundant sign words off; v must hold its block alone.
void ToFewestWords(BigInt& v);

}  // namespace quilix::detail
