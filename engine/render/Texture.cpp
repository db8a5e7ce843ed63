#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "engine/core/Warning.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererInternal.h"
#include "engine/render/SurfaceTexture.h"
#include "engine/services/FileUtils.h"

namespace eng {

Texture::Texture(std::string file, int width, int height, void* handle)
    : file_(std::move(file)), width_(width), height_(height), handle_(handle) {}

Texture::~Texture() {
    // A texture may outlive its renderer (held by static data); SDL freed it with the renderer then.
    if (handle_ && rendererAlive(generation_)) SDL_DestroyTexture(static_cast<SDL_Texture*>(handle_));
}

TexturePtr makeTextureFromSurface(SDL_Surface* surface, const std::string& name) {
    if (!surface) return nullptr;
    SDL_Texture* handle = nullptr;
    Renderer* r = TextureCache::instance().renderer();
    if (r) {
        handle = SDL_CreateTextureFromSurface(static_cast<SDL_Renderer*>(r->sdl()), surface);
        if (!handle) {
            warn(name, "cannot upload picture", SDL_GetError());
        } else {
            SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
        }
    }
    auto t = std::make_shared<Texture>(name, surface->w, surface->h, handle);
    t->generation_ = currentRendererGeneration();
    t->opaque_ = surface->format->Amask == 0 && SDL_HasColorKey(surface) == SDL_FALSE;
    return t;
}

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TexturePtr TextureCache::get(const std::string& file) {
    if (auto it = cache_.find(file); it != cache_.end()) return it->second;
    if (file.empty()) return nullptr;
    const std::string full = fullPathForContent(file);
    SDL_Surface* surface = full.empty() ? nullptr : IMG_Load(full.c_str());
    if (!surface) {
        if (!warned_[file]) {
            warned_[file] = true;
            warn(file, "cannot read picture", full.empty() ? "" : IMG_GetError());
        }
        return nullptr;
    }
    TexturePtr t = makeTextureFromSurface(surface, file);
    SDL_FreeSurface(surface);
    if (t) cache_.emplace(file, t);
    return t;
}

bool TextureCache::contains(const std::string& file) const { return cache_.count(file) != 0; }

void TextureCache::remove(const std::string& file) { cache_.erase(file); }

void TextureCache::clear() {
    cache_.clear();
    warned_.clear();
}

}  // namespace eng
