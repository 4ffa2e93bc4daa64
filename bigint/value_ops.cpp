// Construction, sharing, size matching, sums, differences, negation, shifts and ordering.
// Each operation arranges sizes and sharing, then calls one block primitive.
#include <cstring>

#include <quilix/bigint.h>
#include "bigint/access.h"
#include "bigint/long_shift.h"

namespace quilix {
namespace {

BigIntContainer* OneWord(std::uint32_t word) {
  BigIntContainer* block = BigIntContainer::CreateNew(1);
  block->words()[0] = word;
  return block;
}

}  // namespace

BigInt::BigInt() : block_(OneWord(0)) {}

BigInt::BigInt(std::int32_t value) : block_(OneWord(static_cast<std::uint32_t>(value))) {}

BigInt BigInt::FromWords(const std::uint32_t* words, std::uint32_t count) {
  BigIntContainer* block = BigIntContainer::CreateNew(count);
  std::memcpy(block->words(), words, std::size_t{count} * sizeof(std::uint32_t));
  return BigInt(block);
}

BigInt& BigInt::operator=(std::int32_t value) {
  MakeUnique();
  std::uint32_t* w = block_->words();
  w[0] = static_cast<std::uint32_t>(value);
  const std::uint32_t sign = value < 0 ? ~0u : 0u;
  for (std::uint32_t i = 1; i < block_->size; ++i) {
    w[i] = sign;
  }
  return *this;
}

void BigInt::MakeUnique() const {
  if (block_->refCount > 1) {
    block_.Reset(BigIntContainer::Clone(block_.get()));
  }
}

void BigInt::MatchSizes(const BigInt& a, const BigInt& b) {
  const std::uint32_t na = a.Size();
  const std::uint32_t nb = b.Size();
  if (na < nb) {
    a.MakeUnique();
    a.block_.Moved(BigIntContainer::Resize(a.block_.get(), nb));
  } else if (nb < na) {
    b.MakeUnique();
    b.block_.Moved(BigIntContainer::Resize(b.block_.get(), na));
  }
}

BigInt& BigInt::operator+=(const BigInt& b) {
  MatchSizes(*this, b);
  MakeUnique();
  // b may share this block (a += a); Add reads each word before writing it.
  block_.Moved(BigIntContainer::Add(block_.get(), block_.get(), b.block_.get()));
  return *this;
}

BigInt& BigInt::operator-=(const BigInt& b) {
  MatchSizes(*this, b);
  MakeUnique();
  block_.Moved(BigIntContainer::Sub(block_.get(), block_.get(), b.block_.get()));
  return *this;
}

BigInt& BigInt::operator<<=(std::uint32_t k) {
  ShiftLeftInPlace(*this, k);
  return *this;
}

void ShiftLeftInPlace(BigInt& a, std::uint64_t k) {
  a.MakeUnique();
  BigIntContainer* block = BigIntAccess::Block(a);
  BigIntAccess::Moved(a, BigIntContainer::ShiftLeft(block, block, k));
}

BigInt operator+(const BigInt& a, const BigInt& b) {
  BigInt::MatchSizes(a, b);
  BigInt sum = BigIntAccess::Adopt(BigIntContainer::CreateNew(a.Size()));
  BigIntAccess::Moved(sum, BigIntContainer::Add(BigIntAccess::Block(sum), BigIntAccess::Block(a),
                                                BigIntAccess::Block(b)));
  return sum;
}

BigInt operator-(const BigInt& a, const BigInt& b) {
  BigInt::MatchSizes(a, b);
  BigInt difference = BigIntAccess::Adopt(BigIntContainer::CreateNew(a.Size()));
  BigIntAccess::Moved(difference,
                      BigIntContainer::Sub(BigIntAccess::Block(difference), BigIntAccess::Block(a),
                                           BigIntAccess::Block(b)));
  return difference;
}

BigInt operator-(const BigInt& a) {
  BigInt negated = BigIntAccess::Adopt(BigIntContainer::Clone(a.Block()));
  BigIntContainer::Negate(BigIntAccess::Block(negated));
  return negated;
}

BigInt Abs(const BigInt& a) {
  BigInt magnitude = BigIntAccess::Adopt(BigIntContainer::Clone(a.Block()));
  if (a.IsNegative()) {
    // -2^(32n-1) has no n-word magnitude: one more word, all ones, makes room before negating.
    if (BigIntContainer::IsMostNegative(a.Block())) {
      BigIntAccess::Moved(magnitude,
                          BigIntContainer::Resize(BigIntAccess::Block(magnitude), a.Size() + 1));
    }
    BigIntContainer::Negate(BigIntAccess::Block(magnitude));
  }
  return magnitude;
}

BigInt operator<<(const BigInt& a, std::uint32_t k) {
  return ShiftedLeft(a, k);
}

BigInt ShiftedLeft(const BigInt& a, std::uint64_t k) {
  BigInt shifted = BigIntAccess::Adopt(BigIntContainer::CreateNew(a.Size()));
  BigIntAccess::Moved(
      shifted, BigIntContainer::ShiftLeft(BigIntAccess::Block(shifted), BigIntAccess::Block(a), k));
  return shifted;
}

BigInt operator>>(const BigInt& a, std::uint32_t k) {
  BigInt shifted = BigIntAccess::Adopt(BigIntContainer::CreateNew(a.Size()));
  BigIntContainer::ShiftRight(BigIntAccess::Block(shifted), a.Block(), k);
  return shifted;
}

bool operator>=(const BigInt& a, const BigInt& b) {
  BigInt::MatchSizes(a, b);
  return BigIntContainer::Compare(a.Block(), b.Block()) >= 0;
}

bool operator<=(const BigInt& a, const BigInt& b) {
  BigInt::MatchSizes(a, b);
  return BigIntContainer::Compare(a.Block(), b.Block()) <= 0;
}

}  // namespace quilix
