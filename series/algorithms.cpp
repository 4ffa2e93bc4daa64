#include "series/algorithms.h"

#include "engine/configuration.h"

namespace quilix::detail {
namespace {

constexpr SeriesAlgorithms kPlain = {plain::TaylorTerms, plain::ArcTan};
constexpr SeriesAlgorithms kFast = {fast::TaylorTerms, fast::ArcTan};

}  // namespace

const SeriesAlgorithms& CurrentSeriesAlgorithms() noexcept {
  return CurrentEngine() == Engine::kFast ? kFast : kPlain;
}

}  // namespace quilix::detail
