// Left shifts by 64-bit counts for the library's own algorithms: their bit distances pass 2^32
// once a value has 2^27 words, while the public operators keep the 32-bit count. The size rules
// are those of operator<< and operator<<=. Internal to the library.
#pragma once

#include <cstdint>

#include <quilix/bigint.h>

namespace quilix {

BigInt ShiftedLeft(const BigInt& a, std::uint64_t k);
void ShiftLeftInPlace(BigInt& a, std::uint64_t k);

}  // namespace quilix
