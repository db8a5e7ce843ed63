#pragma once
// Batched textured-quad drawing in design points (y up), letterboxed into the output.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

class Texture;

/// One corner of a quad: design position, colour (premultiplied by nothing), texture coordinate.
struct Vertex {
    Vec2 pos;
    Color4B color;
    Vec2 uv;
};

/// Area drawn in a frame, in screen covers (1 = the whole design area once), opaque and blended
/// apart: on a software rasteriser the frame's cost follows these.
struct Coverage {
    double opaque = 0.0;
    double blended = 0.0;
    double total() const { return opaque + blended; }
};

/// Draws through SDL_Renderer with SDL_RenderGeometry, batching consecutive quads that share a
/// texture. Created by a backend for its window.
class Renderer {
public:
    /// Wraps an SDL_Renderer (passed as void* to keep SDL out of this header).
    explicit Renderer(void* sdlRenderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Starts a frame, clearing to a colour.
    void beginFrame(Color4B clear = {0, 0, 0, 255});
    /// Queues one quad: corners in order bottom-left, bottom-right, top-right, top-left (a convex
    /// quad). A null texture draws a solid colour. A quad wholly outside the clip is dropped.
    void drawQuad(const Texture* texture, const Vertex corners[4]);
    /// Queues a quad of a texture region (pixels, top-left origin) transformed by `world`,
    /// covering (0,0)-(w,h) in the node's space.
    void drawTexture(const Texture* texture, const Rect& region, const Affine& world, Color4B colour, bool flipX = false);
    /// Restricts drawing to a rectangle in design points (nested clips intersect).
    void pushClip(const Rect& worldRect);
    void popClip();
    /// Sends what is queued.
    void flush();
    /// Flushes and shows the frame.
    void present();
    /// Writes the last drawn frame as a PNG; false on failure.
    bool screenshot(const std::string& path);
    /// Quads and draw calls sent in the current frame (for benchmarks).
    size_t quadCount() const { return quads_; }
    size_t drawCalls() const { return calls_; }
    /// Area queued in the current frame, clipped to what is visible.
    const Coverage& coverage() const { return coverage_; }
    /// Whether pictures are drawn without their transparent margins and scaled-up opaque pictures
    /// from copies scaled once (on by default; off draws everything plainly, to compare).
    void setFillSaving(bool on) { fillSaving_ = on; }
    bool fillSaving() const { return fillSaving_; }
    /// The wrapped SDL_Renderer.
    void* sdl() const { return sdl_; }

private:
    static constexpr int kMaxCopyScale = 4;
    bool drawScaledCopy(const Texture* texture, const Rect& region, const Affine& world, Color4B colour);
    const Texture* scaledCopy(const Texture* texture, int scale);

    void* sdl_;
    const Texture* current_ = nullptr;
    bool currentOpaque_ = false;
    bool currentNearest_ = false;
    bool nearest_ = false;
    bool oneToOne_ = false;
    bool fillSaving_ = true;
    std::vector<float> xy_;
    std::vector<Color4B> colours_;
    std::vector<float> uv_;
    std::vector<int> indices_;
    std::vector<Rect> clips_;
    Coverage coverage_;
    size_t quads_ = 0;
    size_t calls_ = 0;
    size_t pending_ = 0;
};

}  // namespace eng
