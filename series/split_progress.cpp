#include "series/split_progress.h"

#include <algorithm>
#include <bit>

#include "series/rising_progress.h"

namespace quilix::detail {
namespace {

constexpr std::uint64_t kCountedLength = 256;

}  // namespace

SplitProgress::SplitProgress(std::uint64_t n, std::uint64_t first_pass, std::uint64_t total)
    : n_(n), first_pass_(first_pass), total_(total), reporter_(std::this_thread::get_id()) {
  if (total_ != 0 && n_ > 1) {
    std::vector<Known> known;
    all_units_ = AllUnits(n_, known);
  }
}

std::uint64_t SplitProgress::Units(std::uint64_t length) const {
  if (length < kCountedLength && length != n_) {
    return 0;
  }
  return length * static_cast<std::uint64_t>(std::bit_width(length));
}

// The ranges at each depth have at most two lengths, the halves of those above, so the sum
// over the whole splitting needs each length once.
std::uint64_t SplitProgress::AllUnits(std::uint64_t length, std::vector<Known>& known) const {
  if (length < kCountedLength) {
    return Units(length);
  }
  for (const Known& k : known) {
    if (k.length == length) {
      return k.units;
    }
  }
  const std::uint64_t half = length / 2;
  const std::uint64_t units =
      Units(length) + AllUnits(half, known) + AllUnits(length - half, known);
  known.push_back({length, units});
  return units;
}

void SplitProgress::Joined(std::uint64_t length) {
  if (total_ == 0) {
    return;
  }
  if (const std::uint64_t units = Units(length); units != 0) {
    done_.fetch_add(units, std::memory_order_relaxed);
    Report();
  }
}

void SplitProgress::Report() const {
  if (total_ == 0 || n_ < 2 || std::this_thread::get_id() != reporter_) {
    return;
  }
  // The last term's pass once all is done.
  const long double share = static_cast<long double>(done_.load(std::memory_order_relaxed)) /
                            static_cast<long double>(all_units_);
  const auto terms = static_cast<std::uint64_t>(share * static_cast<long double>(n_ - 1));
  SeriesProgress(first_pass_ + std::min(terms, n_ - 1), total_);
}

}  // namespace quilix::detail
