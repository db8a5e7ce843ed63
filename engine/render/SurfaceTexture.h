#pragma once
// Engine-internal: turning SDL surfaces into textures. Only engine .cpp files include this.

#include <SDL.h>

#include <string>

#include "engine/render/Texture.h"

namespace eng {

/// A texture of the surface's pixels (uploaded when the cache has a renderer, size-only
/// otherwise). The surface stays the caller's.
TexturePtr makeTextureFromSurface(SDL_Surface* surface, const std::string& name);

}  // namespace eng
