#include "engine/configuration.h"

namespace quilix {
namespace {

Engine current = Engine::kFast;

}  // namespace

Engine CurrentEngine() noexcept {
  return current;
}
void SetEngine(Engine engine) noexcept {
  current = engine;
}

}  // namespace quilix
