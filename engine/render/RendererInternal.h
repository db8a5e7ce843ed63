#pragma once
// Engine-internal: which renderer is alive, so textures know whether their handle still exists.

#include <cstdint>

namespace eng {

/// Generation of the live renderer (0 when none).
uint64_t currentRendererGeneration();
/// True while the renderer of that generation exists.
bool rendererAlive(uint64_t generation);

}  // namespace eng
