#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/Warning.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererInternal.h"
#include "engine/render/SurfaceTexture.h"
#include "engine/services/FileUtils.h"

namespace eng {

namespace {
uint64_t g_lastSerial = 0;
}  // namespace

Texture::Texture(std::string file, int width, int height, void* handle)
    : file_(std::move(file)), serial_(++g_lastSerial), width_(width), height_(height), handle_(handle) {}

Texture::~Texture() {
    // A texture may outlive its renderer (held by static data); SDL freed it with the renderer then.
    if (handle_ && rendererAlive(generation_)) SDL_DestroyTexture(static_cast<SDL_Texture*>(handle_));
}

namespace {

/// Larger than any renderer we target can hold, and 256 MB of pixels decoded.
constexpr uint32_t kMaxPictureSide = 8192;

uint32_t bigEndian(const unsigned char* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

// The size a PNG or JPEG file declares, read from its header before anything is decoded; false
// when the header says nothing we know (the decoder then judges the file).
bool declaredSize(const std::string& path, uint32_t& width, uint32_t& height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (in.gcount() < 4) return false;
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (in.gcount() == sizeof head && std::equal(kPng, kPng + 8, head)) {
        // The first chunk is IHDR: width and height, four bytes each.
        width = bigEndian(head + 16, 4);
        height = bigEndian(head + 20, 4);
        return true;
    }
    if (head[0] != 0xff || head[1] != 0xd8) return false;
    // JPEG: walk the segments to the first start-of-frame marker.
    in.clear();
    in.seekg(2);
    for (int segments = 0; segments < 256; ++segments) {
        unsigned char marker[4];
        if (!in.read(reinterpret_cast<char*>(marker), 4) || marker[0] != 0xff) return false;
        const uint32_t length = bigEndian(marker + 2, 2);
        const unsigned char kind = marker[1];
        const bool frame = kind >= 0xc0 && kind <= 0xcf && kind != 0xc4 && kind != 0xc8 && kind != 0xcc;
        if (frame) {
            unsigned char sof[5];
            if (!in.read(reinterpret_cast<char*>(sof), 5)) return false;
            height = bigEndian(sof + 1, 2);
            width = bigEndian(sof + 3, 2);
            return true;
        }
        if (length < 2) return false;
        in.seekg(length - 2, std::ios::cur);
    }
    return false;
}

}  // namespace

namespace {
constexpr int kCell = 4;
}  // namespace

void Texture::noteTransparency(const uint8_t* pixels, int pitch, int bytesPerPixel, int alphaOffset) {
    cellColumns_ = (width_ + kCell - 1) / kCell;
    cellRows_ = (height_ + kCell - 1) / kCell;
    cells_.assign(static_cast<size_t>(cellColumns_) * static_cast<size_t>(cellRows_), 0);
    opaqueFirst_ = opaqueEnd_ = 0;
    int runFirst = 0;
    for (int y = 0; y < height_; ++y) {
        const uint8_t* alpha = pixels + static_cast<ptrdiff_t>(y) * pitch + alphaOffset;
        uint8_t* cellRow = cells_.data() + static_cast<ptrdiff_t>(y / kCell) * cellColumns_;
        bool rowOpaque = true;
        for (int x = 0; x < width_; ++x) {
            const uint8_t a = alpha[static_cast<ptrdiff_t>(x) * bytesPerPixel];
            if (a != 0) cellRow[x / kCell] = 1;
            if (a != 255) rowOpaque = false;
        }
        if (!rowOpaque) {
            runFirst = y + 1;
        } else if (y + 1 - runFirst > opaqueEnd_ - opaqueFirst_) {
            opaqueFirst_ = runFirst;
            opaqueEnd_ = y + 1;
        }
    }
    wholeKnown_ = false;
    wholeVisible_ = visibleBounds({0, 0, static_cast<float>(width_), static_cast<float>(height_)});
    wholeKnown_ = true;
}

Rect Texture::visibleBounds(const Rect& region) const {
    if (cells_.empty()) return region;
    const Rect whole{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    // The whole picture is asked for most, frame after frame: answered from the note.
    if (wholeKnown_ && region == whole) return wholeVisible_;
    // Cells the region touches.
    const int cx0 = std::clamp(static_cast<int>(std::floor(region.minX())) / kCell, 0, cellColumns_);
    const int cx1 = std::clamp((static_cast<int>(std::ceil(region.maxX())) + kCell - 1) / kCell, 0, cellColumns_);
    const int cy0 = std::clamp(static_cast<int>(std::floor(region.minY())) / kCell, 0, cellRows_);
    const int cy1 = std::clamp((static_cast<int>(std::ceil(region.maxY())) + kCell - 1) / kCell, 0, cellRows_);
    int x0 = cx1, x1 = cx0 - 1, y0 = cy1, y1 = cy0 - 1;
    for (int cy = cy0; cy < cy1; ++cy) {
        const uint8_t* row = cells_.data() + static_cast<ptrdiff_t>(cy) * cellColumns_;
        for (int cx = cx0; cx < cx1; ++cx) {
            if (!row[cx]) continue;
            x0 = std::min(x0, cx);
            x1 = std::max(x1, cx);
            y0 = std::min(y0, cy);
            y1 = std::max(y1, cy);
        }
    }
    if (x1 < x0) return {region.minX(), region.minY(), 0.0f, 0.0f};
    // One pixel of margin: bilinear filtering reaches that far out of the visible pixels.
    const float left = std::max(region.minX(), static_cast<float>(x0 * kCell - 1));
    const float right = std::min(region.maxX(), static_cast<float>((x1 + 1) * kCell + 1));
    const float top = std::max(region.minY(), static_cast<float>(y0 * kCell - 1));
    const float bottom = std::min(region.maxY(), static_cast<float>((y1 + 1) * kCell + 1));
    if (right <= left || bottom <= top) return {region.minX(), region.minY(), 0.0f, 0.0f};
    return {left, top, right - left, bottom - top};
}

namespace {
// Reads the surface's alpha into the texture's note (converted to RGBA first when its pixels
// are not four bytes with alpha).
void noteTransparency(Texture& t, SDL_Surface* surface) {
    SDL_Surface* rgba = surface;
    if (surface->format->BytesPerPixel != 4 || surface->format->Amask == 0) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        if (!rgba) return;
    }
    const int shift = rgba->format->Ashift;
    const int offset = SDL_BYTEORDER == SDL_LIL_ENDIAN ? shift / 8 : 3 - shift / 8;
    if (SDL_LockSurface(rgba) == 0) {
        t.noteTransparency(static_cast<const uint8_t*>(rgba->pixels), rgba->pitch, 4, offset);
        SDL_UnlockSurface(rgba);
    }
    if (rgba != surface) SDL_FreeSurface(rgba);
}
}  // namespace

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
    if (handle && !t->opaque_) noteTransparency(*t, surface);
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
    uint32_t width = 0;
    uint32_t height = 0;
    if (!full.empty() && declaredSize(full, width, height) && (width > kMaxPictureSide || height > kMaxPictureSide)) {
        // Refused before decoding: a small file can declare gigabytes of pixels.
        if (!warned_[file]) {
            warned_[file] = true;
            warn(file, "picture not loaded",
                 std::to_string(width) + " x " + std::to_string(height) + ", larger than " +
                     std::to_string(kMaxPictureSide) + " on a side");
        }
        return nullptr;
    }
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
