/*
 * Throws the range error for a rejected pass count; it tests nothing itself, so callers check
 * first.
 */
#include <quilix/errors.h>
#include <quilix/series.h>

namespace quilix::detail {

void RaisePassCount(const char* function, const BigInt& passes, std::uint32_t max) {
  throw ERangeError(std::string(function) + ": " + ToString(passes) +
                    " is not a pass count from 0 to " + ToString(BigInt(max)));
}

}  // namespace quilix::detail
