/*
 * Chooses the function table for the series from the current engine and the active configuration.
 */
#include "series/algorithms.h"

#include <quilix/configuration.h>

namespace quilix::detail {
namespace {

constexpr SeriesAlgorithms kPlain = {plain::TaylorTerms, plain::ArcTan};
constexpr SeriesAlgorithms kFast = {fast::TaylorTermsDirect, fast::ArcTanDirect};
constexpr SeriesAlgorithms kFastStepwise = {fast::TaylorTerms, fast::ArcTan};

}  // namespace

const SeriesAlgorithms& CurrentSeriesAlgorithms() noexcept {
  if (CurrentEngine() != Engine::kFast) {
    return kPlain;
  }
  // May be null, and then the fast engine takes kFast; the plain engine has returned before
  // stepwise_series is read.
  const Configuration* active = ActiveConfiguration();
  return active != nullptr && active->stepwise_series ? kFastStepwise : kFast;
}

}  // namespace quilix::detail
