/*
 * Picks the table of series functions from the calling context's engine and its stepwise_series
 * setting.
 */
#include "series/algorithms.h"

#include <quilix/configuration.h>

namespace quilix::detail {
namespace {

// PiBySteps serves two tables because it takes its arctangent from the current engine.
constexpr SeriesAlgorithms kPlain = {plain::Sin, plain::Cos, plain::ArcTan, PiBySteps};
constexpr SeriesAlgorithms kFast = {fast::SinDirect, fast::CosDirect, fast::ArcTanDirect,
                                    fast::PiDirect};
constexpr SeriesAlgorithms kFastStepwise = {fast::Sin, fast::Cos, fast::ArcTan, PiBySteps};

}  // namespace

const SeriesAlgorithms& CurrentSeriesAlgorithms() noexcept {
  if (CurrentEngine() != Engine::kFast) {
    return kPlain;
  }
  // Outside a scope there is no configuration, so the fast engine uses the direct series.
  const Configuration* active = ActiveConfiguration();
  return active != nullptr && active->stepwise_series ? kFastStepwise : kFast;
}

}  // namespace quilix::detail
