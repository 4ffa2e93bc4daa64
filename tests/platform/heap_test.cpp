// The library leaves the C heap as the program set it: only TuneHeapForLargeNumbers changes it.
// Seen through glibc's count of separately mapped chunks: a request of a few MiB is mapped with
// glibc's default settings and served from the heap once tuned. A process of its own, so that
// no earlier large release has moved glibc's sliding threshold. Built only where glibc's own
// allocator serves malloc: the sanitizers bring theirs.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>

#include <malloc.h>

#include <quilix/allocator.h>

namespace quilix::test {
namespace {

bool MappedSeparately(std::size_t bytes) {
  const std::size_t before = mallinfo2().hblks;
  void* volatile block = std::malloc(bytes);
  const bool mapped = mallinfo2().hblks > before;
  std::free(block);
  return mapped;
}

TEST(HeapTuning, ChangesTheHeapOnlyWhenCalled) {
  // Above glibc's default threshold of 128 KiB, below the tuned one.
  constexpr std::size_t kBytes = std::size_t{8} << 20;
  EXPECT_TRUE(MappedSeparately(kBytes)) << "the heap was tuned before the call";
  platform::TuneHeapForLargeNumbers();
  EXPECT_FALSE(MappedSeparately(kBytes));
}

}  // namespace
}  // namespace quilix::test
