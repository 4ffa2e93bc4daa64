#include "engine/configuration.h"

#include <atomic>

namespace quilix {
namespace {

std::atomic<Engine> default_engine{Engine::kFast};
thread_local const Configuration* active = nullptr;

}  // namespace

ConfigurationScope::ConfigurationScope(const Configuration& configuration) noexcept
    : configuration_(configuration), outer_(active) {
  active = &configuration_;
}

ConfigurationScope::~ConfigurationScope() {
  active = outer_;
}

const Configuration* ActiveConfiguration() noexcept {
  return active;
}

Engine CurrentEngine() noexcept {
  return active != nullptr ? active->engine : default_engine.load(std::memory_order_relaxed);
}

void SetEngine(Engine engine) noexcept {
  default_engine.store(engine, std::memory_order_relaxed);
}

}  // namespace quilix
