/// \file
/// The configuration of an evaluation: which engine computes and when fractions reduce.
///
/// An evaluation runs under a ConfigurationScope on its own thread, so two evaluations with
/// different configurations can run side by side. Operations outside every scope follow the
/// process defaults: the engine of SetEngine() and the threshold of GcdThreshold.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include <quilix/cancellation.h>
#include <quilix/export.h>

/// Quilix: exact arbitrary-precision integers (BigInt), fractions (FixedPoint) and the series
/// evaluated on them (Sin(), Cos(), ArcTan(), Pi()).
namespace quilix {

/// The token type of Configuration::cancellation, from <quilix/cancellation.h>.
using platform::CancellationToken;

/// Told the passes done out of the total; called on the evaluating thread.
using ProgressCallback = std::function<void(std::uint64_t done, std::uint64_t total)>;

/// Which algorithms compute products, divisions, GCDs and decimal texts. Both engines give the
/// same values, word counts, texts and errors.
enum class Engine {
  kPlain,  ///< The reference shift-and-add and bitwise algorithms.
  kFast,   ///< Subquadratic kernels plus closed-form size rules; the default.
};

/// How one evaluation computes: made current on its thread by a ConfigurationScope.
struct Configuration {
  /// The engine of every operation in the scope.
  Engine engine = Engine::kFast;
  /// Bytes of numerator storage (four per word) above which FixedPoint::Simplify() reduces a
  /// fraction; 0 reduces every result with a nonzero numerator.
  std::uint32_t gcd_threshold = 512;
  /// Once cancelled, the evaluation raises ECancelled "Evaluation cancelled" within a pass or a
  /// step of a long operation, having released every block it made. The token must outlive
  /// the scope; nullptr for none.
  const CancellationToken* cancellation = nullptr;
  /// Told the passes done a few times a second, and once more when the last pass is done;
  /// empty for no reports.
  ProgressCallback progress = nullptr;
  /// The fast engine's series walk every pass, as the reference does, instead of starting from
  /// the exact partial sum where that gives the same result. The plain engine always walks.
  bool stepwise_series = false;
  /// The threads the evaluation may use; 0 counts as 1. Above one, the fast engine's long work
  /// runs in parts side by side (the halves of an exact sum's splitting and of the products
  /// that join them, the two arctangents of Pi, the halves of a long decimal text) on a pool
  /// of threads the process keeps. Each part runs under a copy of this configuration with the
  /// same cancellation token, and its blocks count against the same memory budget. The result is
  /// the same whatever the count, and progress is reported on the evaluating thread alone. The
  /// library's default is 1, this thread alone: a program that evaluates on several threads
  /// of its own chooses how many more each may use. The quilix tool and the window use the
  /// machine's processors.
  std::uint32_t threads = 1;
};

/// Makes a configuration the one that operations on this thread follow until the scope ends.
/// Scopes nest; each holds its own copy of the configuration.
class QUILIX_API ConfigurationScope {
 public:
  /// Makes a copy of `configuration`, and its cancellation token, current on this thread.
  explicit ConfigurationScope(const Configuration& configuration);
  /// Restores the configuration and the token that were current before.
  ~ConfigurationScope();
  ConfigurationScope(const ConfigurationScope&) = delete;
  ConfigurationScope& operator=(const ConfigurationScope&) = delete;

 private:
  Configuration configuration_;
  // What the scope replaced on its thread, given back when it ends: the configuration, the
  // token, and the time of the last progress report.
  const Configuration* outer_;
  const CancellationToken* outer_cancellation_;
  std::chrono::steady_clock::time_point outer_last_report_;
};

/// The configuration of this thread's innermost scope; nullptr outside every scope.
QUILIX_API const Configuration* ActiveConfiguration() noexcept;

/// The active configuration's engine, or the process default outside every scope.
QUILIX_API Engine CurrentEngine() noexcept;
/// Sets the process default engine (fast at start), which holds outside every scope. Safe to
/// call from any thread.
QUILIX_API void SetEngine(Engine engine) noexcept;

}  // namespace quilix
