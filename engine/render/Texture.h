#pragma once
// Pictures: shared textures and the picture cache that loads and drops them by file name.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Types.h"

namespace eng {

class Renderer;
class Texture;
using TexturePtr = std::shared_ptr<Texture>;

/// A loaded picture. Without a renderer (logic-only runs) it knows its size but holds no pixels.
class Texture {
public:
    Texture(std::string file, int width, int height, void* handle);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& file() const { return file_; }
    /// Backend handle (an SDL_Texture in the SDL renderer), or null.
    void* handle() const { return handle_; }

private:
    std::string file_;
    int width_;
    int height_;
    void* handle_;

public:
    /// Which renderer made the handle (engine-internal bookkeeping).
    uint64_t generation_ = 0;
    /// The picture has no transparent pixel (no alpha channel): drawn fully opaque it needs no
    /// blending, which halves its cost on software rasterisers.
    bool opaque_ = false;
    /// The blend mode last set on the handle (engine-internal bookkeeping): 0 blend, 1 none.
    mutable int blendMode_ = 0;
};

/// Loads pictures once by content path. A node that holds a texture keeps it after the cache
/// drops its entry; the next get() of that file loads it again.
class TextureCache {
public:
    static TextureCache& instance();

    /// The picture for a content path, loading it if needed; null (with one warning) when
    /// the file cannot be read.
    TexturePtr get(const std::string& file);
    /// True when the cache holds the file.
    bool contains(const std::string& file) const;
    /// Drops the cache's reference to a file.
    void remove(const std::string& file);
    /// Drops every entry.
    void clear();
    /// Number of cached files.
    size_t size() const { return cache_.size(); }
    /// The renderer that textures are uploaded to (null: size-only textures).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }

private:
    std::unordered_map<std::string, TexturePtr> cache_;
    std::unordered_map<std::string, bool> warned_;
    Renderer* renderer_ = nullptr;
};

}  // namespace eng
