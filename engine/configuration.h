// Which algorithms compute products, divisions, GCDs and decimal texts. Both engines give the
// same values, word counts, texts and errors: `kPlain` by the reference shift-and-add and
// bitwise algorithms, `kFast` by subquadratic kernels plus closed-form size rules.
#pragma once

namespace quilix {

enum class Engine { kPlain, kFast };

// Process-wide, like GcdThreshold; read by each operation when it starts.
Engine CurrentEngine() noexcept;
void SetEngine(Engine engine) noexcept;

}  // namespace quilix
