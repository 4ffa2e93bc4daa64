// Construction, sharing, size matching, sums, differences, negation, shifts and ordering.
// Each operation arranges sizes and sharing, then calls one block primitive.
#include <cstring>

#include <quilix/bigint.h>
#include <quilix/errors.h>
#include "bigint/access.h"
#include "bigint/blocks.h"
#include "bigint/long_shift.h"

namespace quilix {

using detail::BigIntAccess;

namespace {

BigIntContainer* OneWord(std::uint32_t word) {
  BigIntContainer* block = blocks::CreateNew(1);
  block->words()[0] = word;
  return block;
}

// One word holds -2^31 to 2^31 - 1, because its top bit is the sign: 2^31 alone would be
// 0x80000000 and read as negative, so it takes two words.
bool FitsOneWord(std::int64_t value) {
  return value >= INT32_MIN && value <= INT32_MAX;
}

std::uint32_t WordsFor(std::int64_t value) {
  return FitsOneWord(value) ? 1 : 2;
}

// Two words hold up to 2^63 - 1; from 2^63 the sign bit needs a third.
std::uint32_t WordsFor(std::uint64_t value) {
  return value <= std::uint64_t{INT32_MAX} ? 1 : value <= std::uint64_t{INT64_MAX} ? 2 : 3;
}

// The 64 bits of a value into a block large enough for it; the words above take its sign.
void Fill(BigIntContainer* block, std::uint64_t bits, std::uint32_t sign) {
  std::uint32_t* w = block->words();
  w[0] = static_cast<std::uint32_t>(bits);
  std::uint32_t i = 1;
  // In a one-word block the upper half of bits is dropped; WordsFor allows that only where it
  // merely repeats the sign.
  if (block->size > 1) {
    w[1] = static_cast<std::uint32_t>(bits >> 32);
    i = 2;
  }
  // Reached when an assignment reuses a block longer than the value needs; stale words left here
  // would change the value.
  for (; i < block->size; ++i) {
    w[i] = sign;
  }
}

std::uint32_t SignOf(std::int64_t value) {
  return value < 0 ? ~0u : 0u;
}

std::uint32_t SignWordOf(const std::uint32_t* words, std::uint32_t count) {
  return (words[count - 1] >> 31) != 0 ? ~0u : 0u;
}

// The fewest of the `count` words that hold their value: a top word is redundant when it is the
// sign word and the word below carries the same sign bit.
std::uint32_t FewestOf(const std::uint32_t* words, std::uint32_t count) {
  const std::uint32_t sign = SignWordOf(words, count);
  while (count > 1 && words[count - 1] == sign && (words[count - 2] >> 31) == (sign >> 31)) {
    --count;
  }
  return count;
}

}  // namespace

BigInt::BigInt() : block_(OneWord(0)) {}

BigIntContainer* BigInt::SignedBlock(std::int64_t value) {
  BigIntContainer* block = blocks::CreateNew(WordsFor(value));
  Fill(block, static_cast<std::uint64_t>(value), SignOf(value));
  return block;
}

BigIntContainer* BigInt::UnsignedBlock(std::uint64_t value) {
  BigIntContainer* block = blocks::CreateNew(WordsFor(value));
  Fill(block, value, 0);
  return block;
}

BigInt BigInt::FromWords(const std::uint32_t* words, std::uint32_t count) {
  // A block of no words has no sign word to read.
  if (count == 0 || words == nullptr) {
    throw EConvertError("BigInt::FromWords");
  }
  BigIntContainer* block = blocks::CreateNew(count);
  std::memcpy(block->words(), words, std::size_t{count} * sizeof(std::uint32_t));
  return BigInt(block);
}

BigIntContainer* BigInt::FewestWordsBlock(const std::uint32_t* words, std::uint32_t count) {
  const std::uint32_t n = FewestOf(words, count);
  BigIntContainer* block = blocks::CreateNew(n);
  std::memcpy(block->words(), words, std::size_t{n} * sizeof(std::uint32_t));
  return block;
}

void BigInt::AssignWords(const std::uint32_t* words, std::uint32_t count) {
  if (block_.get() == nullptr) {
    block_.Reset(FewestWordsBlock(words, count));
    return;
  }
  const std::uint32_t n = FewestOf(words, count);
  MakeUnique();
  if (Size() < n) {
    block_.Moved(blocks::Resize(block_.get(), n));
  }
  std::uint32_t* w = block_->words();
  std::memcpy(w, words, std::size_t{n} * sizeof(std::uint32_t));
  for (std::uint32_t i = n; i < Size(); ++i) {
    w[i] = SignWordOf(words, count);
  }
}

// A value moved from has no block, and an assignment gives it a fresh one.
void BigInt::AssignSigned(std::int64_t value) {
  if (block_.get() == nullptr) {
    block_.Reset(SignedBlock(value));
    return;
  }
  MakeUnique();
  if (Size() < WordsFor(value)) {
    block_.Moved(blocks::Resize(block_.get(), WordsFor(value)));
  }
  Fill(block_.get(), static_cast<std::uint64_t>(value), SignOf(value));
}

void BigInt::AssignUnsigned(std::uint64_t value) {
  if (block_.get() == nullptr) {
    block_.Reset(UnsignedBlock(value));
    return;
  }
  MakeUnique();
  if (Size() < WordsFor(value)) {
    block_.Moved(blocks::Resize(block_.get(), WordsFor(value)));
  }
  Fill(block_.get(), value, 0);
}

void BigInt::MakeUnique() const {
  if (block_->refCount > 1) {
    block_.Reset(blocks::Clone(block_.get()));
  }
}

void BigInt::MatchSizes(const BigInt& a, const BigInt& b) {
  const std::uint32_t na = a.Size();
  const std::uint32_t nb = b.Size();
  if (na < nb) {
    a.MakeUnique();
    a.block_.Moved(blocks::Resize(a.block_.get(), nb));
  } else if (nb < na) {
    b.MakeUnique();
    b.block_.Moved(blocks::Resize(b.block_.get(), na));
  }
}

BigInt& BigInt::operator+=(const BigInt& b) {
  MatchSizes(*this, b);
  MakeUnique();
  // b may share this block (a += a); Add reads each word before writing it.
  block_.Moved(blocks::Add(block_.get(), block_.get(), b.block_.get()));
  return *this;
}

BigInt& BigInt::operator-=(const BigInt& b) {
  MatchSizes(*this, b);
  MakeUnique();
  block_.Moved(blocks::Sub(block_.get(), block_.get(), b.block_.get()));
  return *this;
}

BigInt& BigInt::operator<<=(std::uint32_t k) {
  ShiftLeftInPlace(*this, k);
  return *this;
}

void ShiftLeftInPlace(BigInt& a, std::uint64_t k) {
  a.MakeUnique();
  BigIntContainer* block = BigIntAccess::Block(a);
  BigIntAccess::Moved(a, blocks::ShiftLeft(block, block, k));
}

BigInt operator+(const BigInt& a, const BigInt& b) {
  BigInt::MatchSizes(a, b);
  BigInt sum = BigIntAccess::Adopt(blocks::CreateNew(a.Size()));
  BigIntAccess::Moved(
      sum, blocks::Add(BigIntAccess::Block(sum), BigIntAccess::Block(a), BigIntAccess::Block(b)));
  return sum;
}

BigInt operator-(const BigInt& a, const BigInt& b) {
  BigInt::MatchSizes(a, b);
  BigInt difference = BigIntAccess::Adopt(blocks::CreateNew(a.Size()));
  BigIntAccess::Moved(difference, blocks::Sub(BigIntAccess::Block(difference),
                                              BigIntAccess::Block(a), BigIntAccess::Block(b)));
  return difference;
}

BigInt operator+(const BigInt& a) {
  return a;
}

BigInt operator-(const BigInt& a) {
  BigInt negated = BigIntAccess::Adopt(blocks::Clone(BigIntAccess::Block(a)));
  // As in Abs: -(-2^(32n-1)) needs one more word, all ones before the negation.
  if (blocks::IsMostNegative(BigIntAccess::Block(a))) {
    BigIntAccess::Moved(negated, blocks::Resize(BigIntAccess::Block(negated), a.Size() + 1));
  }
  blocks::Negate(BigIntAccess::Block(negated));
  return negated;
}

BigInt Abs(const BigInt& a) {
  BigInt magnitude = BigIntAccess::Adopt(blocks::Clone(BigIntAccess::Block(a)));
  if (a.IsNegative()) {
    // -2^(32n-1) has no n-word magnitude: one more word, all ones, makes room before negating.
    if (blocks::IsMostNegative(BigIntAccess::Block(a))) {
      BigIntAccess::Moved(magnitude, blocks::Resize(BigIntAccess::Block(magnitude), a.Size() + 1));
    }
    blocks::Negate(BigIntAccess::Block(magnitude));
  }
  return magnitude;
}

BigInt operator<<(const BigInt& a, std::uint32_t k) {
  return ShiftedLeft(a, k);
}

BigInt ShiftedLeft(const BigInt& a, std::uint64_t k) {
  BigInt shifted = BigIntAccess::Adopt(blocks::CreateNew(a.Size()));
  BigIntAccess::Moved(shifted,
                      blocks::ShiftLeft(BigIntAccess::Block(shifted), BigIntAccess::Block(a), k));
  return shifted;
}

BigInt operator>>(const BigInt& a, std::uint32_t k) {
  BigInt shifted = BigIntAccess::Adopt(blocks::CreateNew(a.Size()));
  blocks::ShiftRight(BigIntAccess::Block(shifted), BigIntAccess::Block(a), k);
  return shifted;
}

bool operator>=(const BigInt& a, const BigInt& b) {
  BigInt::MatchSizes(a, b);
  return blocks::Compare(BigIntAccess::Block(a), BigIntAccess::Block(b)) >= 0;
}

bool operator<=(const BigInt& a, const BigInt& b) {
  BigInt::MatchSizes(a, b);
  return blocks::Compare(BigIntAccess::Block(a), BigIntAccess::Block(b)) <= 0;
}

}  // namespace quilix
