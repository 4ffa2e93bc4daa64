// The tables of roots of the transforms' lengths (mul_ntt.cpp, x86_64/ntt_ifma.cpp), kept for
// the products that follow. Products of the same length come in runs (a division's blocks and
// its reciprocal's steps, the levels of a GCD or of a series), so the tables of the last few
// lengths are kept, the least recently used dropped first, in a cache shared by all threads.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <new>

#include <quilix/errors.h>

namespace quilix::kernel {

// One hold on a length's tables; the last one let go frees them, so that a product keeps its
// tables while another thread drops them from the cache. Tables has n(), its length, bytes(),
// its memory, and an atomic count `holders` that starts at 1, the cache's own hold.
template <class Tables>
class TablesHold {
 public:
  explicit TablesHold(Tables* t) : t_(t) {}
  ~TablesHold() { Release(t_); }
  TablesHold(const TablesHold&) = delete;
  TablesHold& operator=(const TablesHold&) = delete;

  const Tables* operator->() const { return t_; }

  static void Release(Tables* t) {
    if (t != nullptr && t->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      delete t;
    }
  }

 private:
  Tables* t_;
};

// A division by the reciprocal uses about eight lengths, a series' splitting all those of its
// products' sizes. The tables of the longest transforms are about as large as their products'
// working memory, so past the newest the cache keeps only what fits in kCachedBytes: 16 MiB holds
// every length of a 10^5-pass series, and a million-pass pi peaks at 108 MB against 157 MB with
// 64 MiB, in the same time.
inline constexpr std::size_t kCachedLengths = 32;
inline constexpr std::size_t kCachedBytes = std::size_t{16} << 20;

// The tables of length n, Tables(args...) when the cache has none. Their memory is outside the
// block budget, which counts what computations hold and gets all of it back when one ends or
// fails; it is bounded as above. Raises EOutOfMemory "BigIntContainer::CreateNew" when the
// memory cannot be had.
template <class Tables, class... Args>
TablesHold<Tables> CachedTables(std::size_t n, const Args&... args) {
  static std::mutex mutex;
  static std::array<Tables*, kCachedLengths> cache{};  // newest first
  const std::lock_guard<std::mutex> lock(mutex);
  auto at = std::find_if(cache.begin(), cache.end(),
                         [&](const Tables* t) { return t != nullptr && t->n() == n; });
  Tables* tables = nullptr;
  if (at != cache.end()) {
    tables = *at;
  } else {
    tables = new (std::nothrow) Tables(args...);
    if (tables == nullptr) {
      throw EOutOfMemory("BigIntContainer::CreateNew");
    }
    at = cache.end() - 1;
    TablesHold<Tables>::Release(*at);
  }
  std::move_backward(cache.begin(), at, at + 1);
  cache[0] = tables;
  std::size_t kept = tables->bytes();
  for (auto older = cache.begin() + 1; older != cache.end(); ++older) {
    if (*older == nullptr) {
      continue;
    }
    if (kept + (*older)->bytes() > kCachedBytes) {
      TablesHold<Tables>::Release(*older);
      *older = nullptr;
    } else {
      kept += (*older)->bytes();
    }
  }
  tables->holders.fetch_add(1, std::memory_order_relaxed);
  return TablesHold<Tables>(tables);
}

}  // namespace quilix::kernel
