// The progress of a binary splitting, in passes, by the work done rather than by the leaves,
// which all come early: most of the time goes to the products that join long ranges. Internal.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace quilix::detail {

// A splitting of n terms whose term j (from 0) is pass j + first_pass of `total` (none when
// that is 0). Joins are counted from any thread; only the thread that made the object
// reports, as SeriesProgress passes it on.
class SplitProgress {
 public:
  SplitProgress(std::uint64_t n, std::uint64_t first_pass, std::uint64_t total);

  // A range of `length` terms is joined.
  void Joined(std::uint64_t length);
  // The passes the work done so far stands for, when this is the reporting thread.
  void Report() const;

 private:
  // The work of joining a range, about its products' cost; the short ranges, many and quick,
  // count nothing, so that the threads do not all write the count at every term.
  std::uint64_t Units(std::uint64_t length) const;
  struct Known {
    std::uint64_t length;
    std::uint64_t units;
  };
  std::uint64_t AllUnits(std::uint64_t length, std::vector<Known>& known) const;

  std::uint64_t n_;
  std::uint64_t first_pass_;
  std::uint64_t total_;
  std::uint64_t all_units_ = 0;
  std::atomic<std::uint64_t> done_{0};
  std::thread::id reporter_;
};

}  // namespace quilix::detail
