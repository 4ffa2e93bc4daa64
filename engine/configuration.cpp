/*
 * Keeps the configuration in force on each thread and the engine used where there is none. A
 * ConfigurationScope installs its configuration, cancellation and progress clock, and puts the
 * outer ones back when it ends.
 */
#include <quilix/configuration.h>

#include <atomic>

#include "engine/progress.h"

namespace quilix {
namespace {

std::atomic<Engine> default_engine{Engine::kFast};
thread_local const Configuration* active = nullptr;

}  // namespace

ConfigurationScope::ConfigurationScope(const Configuration& configuration)
    : configuration_(configuration),
      outer_(active),
      outer_cancellation_(platform::SetCurrentCancellation(configuration_.cancellation)),
      outer_last_report_(detail::ThreadProgress().last_report) {
  detail::ThreadProgress() = {std::chrono::steady_clock::now()};
  active = &configuration_;
}

// Scopes on a thread must end in reverse order of their creation, or an outdated state is
// restored.
ConfigurationScope::~ConfigurationScope() {
  platform::SetCurrentCancellation(outer_cancellation_);
  detail::ThreadProgress() = {outer_last_report_};
  active = outer_;
}

const Configuration* ActiveConfiguration() noexcept {
  return active;
}

// An active configuration wins over the process-wide default that SetEngine changes.
Engine CurrentEngine() noexcept {
  return active != nullptr ? active->engine : default_engine.load(std::memory_order_relaxed);
}

void SetEngine(Engine engine) noexcept {
  default_engine.store(engine, std::memory_order_relaxed);
}

}  // namespace quilix
