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
/// texture. A frame is recorded, then sent at its end: the leading part that is the same as in the
/// previous frame, or at 1:1 the same moved by whole pixels (a shaking screen), comes from a picture
/// kept of it (of the output's own pixels in a scaled window), and a frame the same as the last one
/// need not be drawn at all. Created by a backend for its window.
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
    /// What is queued so far in this frame stands still: it is drawn from the kept picture, which
    /// is refreshed a few times a second while it changes (a panel over a paused screen).
    void freezeWhatIsQueued();
    /// Restricts drawing to a rectangle in design points (nested clips intersect).
    void pushClip(const Rect& worldRect);
    void popClip();
    /// Sends the frame queued so far (once; later calls in the same frame do nothing).
    void flush();
    /// Flushes and shows the frame (unless it was left out as unchanged).
    void present();
    /// Writes the last drawn frame as a PNG; false on failure.
    bool screenshot(const std::string& path);
    /// Quads queued and draw calls sent in the current frame (for benchmarks).
    size_t quadCount() const { return cur_.quads(); }
    size_t drawCalls() const { return calls_; }
    /// Area queued in the current frame, clipped to what is visible.
    const Coverage& coverage() const { return coverage_; }
    /// Area the last flush filled (the kept picture counts as opaque, as much of the screen as it
    /// was copied to; nothing when the frame was left out).
    const Coverage& filled() const { return filled_; }
    /// Whether pictures are drawn without their transparent margins, scaled-up opaque pictures
    /// from copies scaled once and an unchanged leading part of the frame from a kept picture
    /// (on by default; off draws everything plainly, to compare).
    void setFillSaving(bool on) { fillSaving_ = on; }
    bool fillSaving() const { return fillSaving_; }
    /// Whether a frame the same as the one shown is left out (the window keeps showing it).
    /// Backends that show frames turn it on; off, every frame is drawn.
    void setSkipUnchangedFrames(bool on) { skipUnchanged_ = on; }
    /// The shown frame was lost (the window was uncovered or resized): the next one is drawn.
    void invalidate() { invalid_ = true; }
    /// True when the last flushed frame was left out as unchanged.
    bool frameSkipped() const { return skipped_; }
    /// Quads of the last flushed frame that came from the kept picture (0 when none).
    size_t quadsFromKeptPicture() const { return keptUsed_; }
    /// Output pixels a square design point covers in the current frame.
    float pixelsPerSquarePoint() const { return scaleX_ * scaleY_; }
    /// The wrapped SDL_Renderer.
    void* sdl() const { return sdl_; }

private:
    static constexpr int kMaxCopyScale = 4;
    /// Rows of full opacity worth a quad of their own, drawn without blending.
    static constexpr float kMinOpaqueBand = 16.0f;
    /// Whole output pixels, y down.
    struct PixelRect {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };
    /// A run of quads drawn with one call.
    struct Batch {
        const Texture* texture = nullptr;
        uint64_t serial = 0;  ///< the texture's identity (0: solid colour)
        bool opaque = false;
        bool nearest = false;
        int clip = -1;        ///< index into clipRects, or -1
        size_t first = 0;     ///< first quad
        size_t count = 0;
    };
    /// One frame as queued.
    struct Record {
        std::vector<float> xy;  ///< 8 a quad, SDL's y-down logical space
        std::vector<Color4B> colours;
        std::vector<float> uv;
        std::vector<float> area;  ///< each quad's visible area in screen covers
        std::vector<Batch> batches;
        std::vector<Rect> clipRects;
        Color4B background{0, 0, 0, 255};
        size_t frozen = 0;  ///< quads before the freeze mark (0: none)
        size_t quads() const { return area.size(); }
        void clear();
        void reserve(size_t quads);
    };

    void queueQuad(const Texture* texture, const Vertex corners[4], bool opaque);
    bool drawScaledCopy(const Texture* texture, const Rect& region, const Affine& world, Color4B colour);
    const Texture* scaledCopy(const Texture* texture, int scale);
    /// Quads at the start of the current frame equal to the previous frame's.
    size_t samePrefix() const;
    /// Quads at the start of the current frame equal to the previous frame's moved alike by whole
    /// pixels (set in `dx`, `dy`, y down): a shaking screen.
    size_t movedPrefix(int* dx, int* dy) const;
    /// Whether the first keptQuads_ quads sit where they were drawn into the kept picture, moved
    /// alike by whole pixels (set in `dx`, `dy`).
    bool keptPartAt(int* dx, int* dy) const;
    void drawRecorded(size_t samePrefix);
    void drawKeptPicture();
    /// Output rows [top, bottom) that an opaque full-width band after the kept part fills whole.
    void hiddenRows(int* top, int* bottom) const;
    /// Sends quads from..to; only inside `within` when given.
    void submit(size_t from, size_t to, Coverage* filled, const PixelRect* within = nullptr);
    bool keepPicture(size_t from, size_t to);
    /// The output pixels the design area takes in an `ow` x `oh` output at scale sx, sy, when it is
    /// SDL's own fit of it.
    static bool scaledViewport(int ow, int oh, float sx, float sy, int* w, int* h);
    double coverOf(size_t from, size_t to) const;

    void* sdl_;
    Record cur_;
    Record prev_;
    std::vector<int> indices_;  ///< 0,1,2,0,2,3 per quad, relative to a call's first quad
    std::vector<Rect> clips_;
    int clipIndex_ = -1;
    bool nearest_ = false;
    bool splitNext_ = false;
    bool oneToOne_ = false;
    bool wholeOutput_ = false;  ///< the output is the design area, without borders
    bool keepable_ = false;     ///< a picture can be kept: at 1:1, or of the scaled output's pixels
    float scaleX_ = 1.0f;       ///< output pixels a design point
    float scaleY_ = 1.0f;
    int keptW_ = 0;             ///< the size a kept picture has at this output
    int keptH_ = 0;
    float keptScaleX_ = 1.0f;   ///< the scale the kept picture was drawn at
    float keptScaleY_ = 1.0f;
    bool fillSaving_ = true;
    bool skipUnchanged_ = false;
    bool invalid_ = true;
    bool flushed_ = true;
    bool skipped_ = false;
    void* kept_ = nullptr;   ///< SDL_Texture holding the first keptQuads_ quads of earlier frames
    size_t keptQuads_ = 0;
    std::vector<float> keptXy_;  ///< where the kept quads were when drawn into the picture
    int keptDx_ = 0;             ///< where the kept part is now, from there (whole pixels, y down)
    int keptDy_ = 0;
    int framesSinceKept_ = 0;
    size_t keptUsed_ = 0;
    Coverage coverage_;
    Coverage filled_;
    size_t calls_ = 0;
};

}  // namespace eng
