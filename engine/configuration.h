// The configuration of an evaluation: which engine computes and when fractions reduce.
//
// An evaluation runs under a ConfigurationScope on its own thread, so two evaluations with
// different configurations can run side by side. Operations outside every scope follow the
// process defaults: the engine of SetEngine and the threshold of GcdThreshold.
#pragma once

#include <cstdint>

namespace quilix {

// Which algorithms compute products, divisions, GCDs and decimal texts. Both engines give the
// same values, word counts, texts and errors: `kPlain` by the reference shift-and-add and
// bitwise algorithms, `kFast` by subquadratic kernels plus closed-form size rules.
enum class Engine { kPlain, kFast };

struct Configuration {
  Engine engine = Engine::kFast;
  // Bytes of numerator storage (four per word) above which Simplify reduces a fraction.
  std::uint32_t gcd_threshold = 512;
  // The fast engine's series walk every pass, as the reference does, instead of starting from
  // the exact partial sum where that gives the same result. The plain engine always walks.
  bool stepwise_series = false;
};

// Makes `configuration` the one that operations on this thread follow until the scope ends.
// Scopes nest; each holds its own copy of the configuration.
class ConfigurationScope {
 public:
  explicit ConfigurationScope(const Configuration& configuration) noexcept;
  ~ConfigurationScope();
  ConfigurationScope(const ConfigurationScope&) = delete;
  ConfigurationScope& operator=(const ConfigurationScope&) = delete;

 private:
  Configuration configuration_;
  const Configuration* outer_;
};

// The configuration of this thread's innermost scope; nullptr outside every scope.
const Configuration* ActiveConfiguration() noexcept;

// The active configuration's engine, or the process default outside every scope.
Engine CurrentEngine() noexcept;
// The process default engine (fast at start). Safe to call from any thread.
void SetEngine(Engine engine) noexcept;

}  // namespace quilix
