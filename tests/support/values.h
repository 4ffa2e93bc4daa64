// Test helpers for building big integers with exact word counts and reading them back, written
// on raw words so that they do not depend on the operations under test.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <quilix/bigint.h>

namespace quilix::test {

// The value of a decimal literal ("-123", "18446744073709551616") in the fewest words that hold
// it in two's complement.
BigInt Big(std::string_view decimal);
// The same value held in exactly `words` words (at least its fewest).
BigInt Big(std::string_view decimal, std::uint32_t words);
// v's value carried in `words` words (at least its current count), in a block of its own.
BigInt InWords(const BigInt& v, std::uint32_t words);
// Decimal text computed from the words alone.
std::string Dec(const BigInt& v);
std::vector<std::uint32_t> WordsOf(const BigInt& v);
// The block v holds, for telling a shared block from a fresh one.
const BigIntContainer* BlockOf(const BigInt& v);
// Success when v has the decimal value dec in exactly `words` words.
::testing::AssertionResult Holds(const BigInt& v, std::string_view dec, std::uint32_t words);

}  // namespace quilix::test
