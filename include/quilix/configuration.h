// The configuration of an evaluation: which engine computes and when fractions reduce.
//
// An evaluation runs under a ConfigurationScope on its own thread, so two evaluations with
// different configurations can run side by side. Operations outside every scope follow the
// process defaults: the engine of SetEngine and the threshold of GcdThreshold.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include <quilix/cancellation.h>

namespace quilix {

using platform::CancellationToken;

// Passes done out of the total; called on the evaluating thread.
using ProgressCallback = std::function<void(std::uint64_t done, std::uint64_t total)>;

// Which algorithms compute products, divisions, GCDs and decimal texts. Both engines give the
// same values, word counts, texts and errors: `kPlain` by the reference shift-and-add and
// bitwise algorithms, `kFast` by subquadratic kernels plus closed-form size rules.
enum class Engine { kPlain, kFast };

struct Configuration {
  Engine engine = Engine::kFast;
  // Bytes of numerator storage (four per word) above which Simplify reduces a fraction.
  std::uint32_t gcd_threshold = 512;
  // Once cancelled, the evaluation raises ECancelled "Evaluation cancelled" within a pass or a
  // step of a long operation, having released every block it made. The token must outlive it.
  const CancellationToken* cancellation = nullptr;
  // Told the passes done a few times a second, and once more when the last pass is done.
  ProgressCallback progress = nullptr;
  // The fast engine's series walk every pass, as the reference does, instead of starting from
  // the exact partial sum where that gives the same result. The plain engine always walks.
  bool stepwise_series = false;
};

// Makes `configuration` the one that operations on this thread follow until the scope ends.
// Scopes nest; each holds its own copy of the configuration.
class ConfigurationScope {
 public:
  explicit ConfigurationScope(const Configuration& configuration);
  ~ConfigurationScope();
  ConfigurationScope(const ConfigurationScope&) = delete;
  ConfigurationScope& operator=(const ConfigurationScope&) = delete;

 private:
  friend void ReportProgress(std::uint64_t done, std::uint64_t total);
  friend class ProgressSpan;

  Configuration configuration_;
  ConfigurationScope* outer_;
  const CancellationToken* outer_cancellation_;
  std::chrono::steady_clock::time_point last_report_;
  // Set by a ProgressSpan: reports are shifted by `offset` out of `total`.
  std::uint64_t span_offset_ = 0;
  std::uint64_t span_total_ = 0;
};

// The configuration of this thread's innermost scope; nullptr outside every scope.
const Configuration* ActiveConfiguration() noexcept;

// For the series: `done` of `total` passes to the active configuration's progress callback, at
// most every 200 ms and always for the last pass. Nothing outside a scope or without a callback.
void ReportProgress(std::uint64_t done, std::uint64_t total);

// While it lasts, the reports of one part of an evaluation count as passes offset.. of `total`:
// pi reports its two arctangents as one run of twice the passes. Inside another span the offset
// adds to that span's and its total holds.
class ProgressSpan {
 public:
  ProgressSpan(std::uint64_t offset, std::uint64_t total) noexcept;
  ~ProgressSpan();
  ProgressSpan(const ProgressSpan&) = delete;
  ProgressSpan& operator=(const ProgressSpan&) = delete;

 private:
  ConfigurationScope* scope_;
  std::uint64_t outer_offset_ = 0;
  std::uint64_t outer_total_ = 0;
};

// The active configuration's engine, or the process default outside every scope.
Engine CurrentEngine() noexcept;
// The process default engine (fast at start). Safe to call from any thread.
void SetEngine(Engine engine) noexcept;

}  // namespace quilix
