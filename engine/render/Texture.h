#pragma once
// Pictures: shared textures and the picture cache that loads and drops them by file name.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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
    /// Unique for the life of the program, never reused (a freed texture's address may be).
    uint64_t serial() const { return serial_; }
    /// Backend handle (an SDL_Texture in the SDL renderer), or null.
    void* handle() const { return handle_; }
    /// The part of a region (pixels, top-left origin) that can show when the picture is drawn
    /// with bilinear filtering: every pixel that is not fully transparent, one pixel of margin
    /// around them, within the region. Empty when nothing in it can show; the region itself
    /// when the picture's transparency is unknown.
    Rect visibleBounds(const Rect& region) const;
    /// A convex outline, at most `maxCorners` corners, of the part of a region that can show with
    /// bilinear filtering, within the region, corners in pixels (top-left origin): drawn in place
    /// of the region as a fan of triangles from its first corner, it looks the same and fills
    /// less. The cheapest to fill of the visible part's bounding rectangle and outlines of up to
    /// `maxCorners` corners; empty when nothing can show; the region's corners when the picture's
    /// transparency is unknown.
    std::vector<Vec2> visibleOutline(const Rect& region, int maxCorners) const;
    /// Like visibleOutline, but the region may be cut into a grid of up to `maxPieces` cells,
    /// each drawn with its own outline, where that costs less to fill (a bent limb, a ring, a
    /// spray of sparks). The pieces do not overlap; none when nothing can show.
    std::vector<std::vector<Vec2>> visibleShape(const Rect& region, int maxCorners, int maxPieces) const;
    /// Notes which parts of the picture are fully transparent, from its pixels (rows of `pitch`
    /// bytes, `bytesPerPixel` a pixel, the alpha byte at `alphaOffset` in each).
    void noteTransparency(const uint8_t* pixels, int pitch, int bytesPerPixel, int alphaOffset);
    /// Folds in what a copy of the picture at half size (`pixels` as above, `width()` / 2 by
    /// `height()` / 2) can show when drawn with bilinear filtering in its place, so that the
    /// outlines made from this picture cover what either shows.
    void noteHalfTransparency(const uint8_t* pixels, int pitch, int bytesPerPixel, int alphaOffset);
    /// The tallest band of rows, [first, end) in pixels from the top, in which every pixel is fully
    /// opaque; first == end when there is none (or the transparency is unknown).
    int opaqueRowsFirst() const { return opaqueFirst_; }
    int opaqueRowsEnd() const { return opaqueEnd_; }

private:
    std::string file_;
    uint64_t serial_;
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
    /// The scale mode last set on the handle (engine-internal bookkeeping): 0 linear, 1 nearest.
    mutable int scaleMode_ = 0;
    /// The picture already scaled up by `twinScale_` (engine-internal: drawn 1:1 it looks the same
    /// as the picture scaled up, and costs less to fill).
    mutable std::shared_ptr<Texture> twin_;
    mutable int twinScale_ = 0;
    /// The picture at half size, each pixel the mean of four (engine-internal: a figure drawn at
    /// about half size samples it in place of this one, which looks the same and reads a quarter
    /// of the texels; from a large page that halves the cost of its pixels on a software
    /// rasteriser). Its transparency is folded into this picture's. Null when not asked for.
    std::shared_ptr<Texture> half_;
    /// The half-size copy was asked for: made, or impossible (an odd size), so not tried again.
    bool halfAsked_ = false;

private:
    /// Marks the cells that hold a pixel that is not fully transparent, from the pixel bits.
    void noteCells();
    /// The cheapest outline of what can show of the region within a cell of it, clipped to the
    /// cell, and what it costs to fill (0 when nothing shows).
    std::vector<Vec2> cellOutline(const Rect& region, const Rect& cell, int maxCorners, double& cost) const;

    /// Cells of kCell x kCell pixels, row by row: 1 where some pixel is not fully transparent.
    std::vector<uint8_t> cells_;
    int cellColumns_ = 0;
    int cellRows_ = 0;
    /// One bit a pixel, rows of bitWords_ words: set where the pixel is not fully transparent.
    std::vector<uint64_t> bits_;
    int bitWords_ = 0;
    Rect wholeVisible_;
    bool wholeKnown_ = false;
    int opaqueFirst_ = 0;
    int opaqueEnd_ = 0;
};

/// Loads pictures once by content path. A node that holds a texture keeps it after the cache
/// drops its entry; the next get() of that file loads it again.
class TextureCache {
public:
    static TextureCache& instance();

    /// How much of a picture to keep: the picture, or also a copy of it at half size
    /// (Texture::half_) for pictures drawn at about half size.
    enum class Detail { Whole, AlsoHalf };
    /// The picture for a content path, loading it if needed; null (with one warning) when
    /// the file cannot be read.
    TexturePtr get(const std::string& file, Detail detail = Detail::Whole);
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
