/*
 * Holds one route per thread: a worker's record stays on its own thread, and each new one
 * overwrites the last.
 */
#include "series/direct.h"

namespace quilix::detail::fast {
namespace {

thread_local RouteTaken last_route;

}  // namespace

RouteTaken LastRoute() noexcept {
  return last_route;
}

void RecordRoute(RouteTaken taken) noexcept {
  last_route = taken;
}

}  // namespace quilix::detail::fast
