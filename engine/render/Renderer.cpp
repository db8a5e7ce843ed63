#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/Warning.h"
#include "engine/render/RendererInternal.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {
uint64_t g_generation = 0;
uint64_t g_alive = 0;
constexpr size_t kInitialQuads = 2048;
// A leading part of the frame is worth a kept picture once it fills the screen (the picture then
// costs no more than it, and less for scaled or blended pieces); growing the picture, once the
// part grows by this much.
constexpr double kWorthKeeping = 0.99;
constexpr double kWorthGrowing = 0.25;
// While a freeze mark holds, a changing frozen part is drawn again this often (frames).
constexpr int kFrozenRefreshFrames = 8;
// How far a kept quad may sit from a whole-pixel move of where it was drawn (the float error of
// moving a transform by whole points): far below anything a pixel shows.
constexpr float kMoveTolerance = 1.0f / 256.0f;
// The largest kept picture made for a scaled output (a 4K screen is 3840 wide).
constexpr int kMaxKeptSide = 8192;
constexpr int kDesignW = static_cast<int>(kDesignWidth);
constexpr int kDesignH = static_cast<int>(kDesignHeight);

void appendQuadIndices(std::vector<int>& indices, size_t quads) {
    for (size_t q = indices.size() / 6; q < quads; ++q) {
        const int base = static_cast<int>(q * 4);
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
}

SDL_Rect toSdl(const Rect& r) {
    const float top = kDesignHeight - r.maxY();
    return {static_cast<int>(r.minX()), static_cast<int>(top), static_cast<int>(r.size.width + 0.5f),
            static_cast<int>(r.size.height + 0.5f)};
}
constexpr double kScreenArea = static_cast<double>(kDesignWidth) * static_cast<double>(kDesignHeight);

double polygonArea(const Vec2* p, int n) {
    double twice = 0.0;
    for (int i = 0; i < n; ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % n];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::abs(twice) * 0.5;
}

// Keeps the part of a convex polygon on the inner side of one clip edge (axis 0: x, 1: y).
int clipEdge(const Vec2* in, int n, Vec2* out, int axis, float limit, bool keepBelow) {
    auto inside = [&](const Vec2& v) { return keepBelow ? (axis ? v.y : v.x) <= limit : (axis ? v.y : v.x) >= limit; };
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2& a = in[i];
        const Vec2& b = in[(i + 1) % n];
        const bool ia = inside(a);
        const bool ib = inside(b);
        if (ia) out[m++] = a;
        if (ia != ib) {
            const float da = (axis ? a.y : a.x) - limit;
            const float db = (axis ? b.y : b.x) - limit;
            const float t = da / (da - db);
            out[m++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
    }
    return m;
}

// Area of a convex quad inside a rectangle.
double visibleArea(const Vertex corners[4], const Rect& clip) {
    Vec2 a[8];
    Vec2 b[8];
    for (int i = 0; i < 4; ++i) a[i] = corners[i].pos;
    int n = clipEdge(a, 4, b, 0, clip.minX(), false);
    n = clipEdge(b, n, a, 0, clip.maxX(), true);
    n = clipEdge(a, n, b, 1, clip.minY(), false);
    n = clipEdge(b, n, a, 1, clip.maxY(), true);
    return n < 3 ? 0.0 : polygonArea(a, n);
}
}  // namespace

uint64_t currentRendererGeneration() { return g_alive; }
bool rendererAlive(uint64_t generation) { return generation != 0 && generation == g_alive; }

void Renderer::Record::clear() {
    xy.clear();
    colours.clear();
    uv.clear();
    area.clear();
    batches.clear();
    clipRects.clear();
    frozen = 0;
}

void Renderer::Record::reserve(size_t quads) {
    xy.reserve(quads * 8);
    colours.reserve(quads * 4);
    uv.reserve(quads * 8);
    area.reserve(quads);
    batches.reserve(512);
    clipRects.reserve(64);
}

Renderer::Renderer(void* sdlRenderer) : sdl_(sdlRenderer) {
    g_alive = ++g_generation;
    cur_.reserve(kInitialQuads);
    prev_.reserve(kInitialQuads);
    indices_.reserve(kInitialQuads * 6);
    keptXy_.reserve(kInitialQuads * 8);
    appendQuadIndices(indices_, kInitialQuads);
    auto* r = static_cast<SDL_Renderer*>(sdl_);
    SDL_RenderSetLogicalSize(r, kDesignW, kDesignH);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    flush();
    if (kept_) SDL_DestroyTexture(static_cast<SDL_Texture*>(kept_));
    // SDL frees the textures together with the SDL renderer, which the backend owns.
    g_alive = 0;
}

void Renderer::beginFrame(Color4B clear) {
    auto* r = static_cast<SDL_Renderer*>(sdl_);
    std::swap(cur_, prev_);
    cur_.clear();
    cur_.background = clear;
    clips_.clear();
    clipIndex_ = -1;
    splitNext_ = false;
    coverage_ = {};
    filled_ = {};
    calls_ = 0;
    flushed_ = false;
    skipped_ = false;
    keptUsed_ = 0;
    // Pixels are copied one to one only when design points are output pixels.
    float sx = 0.0f;
    float sy = 0.0f;
    SDL_RenderGetScale(r, &sx, &sy);
    SDL_Rect view{};
    SDL_RenderGetViewport(r, &view);
    oneToOne_ = sx == 1.0f && sy == 1.0f && view.w == kDesignW && view.h == kDesignH;
    int ow = 0;
    int oh = 0;
    const bool output = SDL_GetRendererOutputSize(r, &ow, &oh) == 0 && ow > 0 && oh > 0;
    wholeOutput_ = oneToOne_ && output && ow == kDesignW && oh == kDesignH;
    // Any other scale keeps its picture at the output's own pixels (see scaledViewport).
    keptW_ = kDesignW;
    keptH_ = kDesignH;
    keepable_ = oneToOne_ || (output && !SDL_GetRenderTarget(r) && scaledViewport(ow, oh, sx, sy, &keptW_, &keptH_));
    scaleX_ = sx;
    scaleY_ = sy;
}

bool Renderer::scaledViewport(int ow, int oh, float sx, float sy, int* w, int* h) {
    // How SDL fits the design area into the output (bars on the long side), so that a picture of
    // the design area drawn at the output's scale has exactly the pixels that drawing shows.
    const float want = static_cast<float>(kDesignW) / static_cast<float>(kDesignH);
    const float real = static_cast<float>(ow) / static_cast<float>(oh);
    float scale = 0.0f;
    if (std::abs(want - real) < 0.0001f) {
        scale = static_cast<float>(ow) / static_cast<float>(kDesignW);
        *w = ow;
        *h = oh;
    } else if (want > real) {
        scale = static_cast<float>(ow) / static_cast<float>(kDesignW);
        *w = ow;
        *h = static_cast<int>(std::floor(static_cast<float>(kDesignH) * scale));
    } else {
        scale = static_cast<float>(oh) / static_cast<float>(kDesignH);
        *w = static_cast<int>(std::floor(static_cast<float>(kDesignW) * scale));
        *h = oh;
    }
    // Anything else (an integer scale, a viewport of our own) is not the fit assumed here.
    return sx == scale && sy == scale && *w > 0 && *h > 0 && *w <= kMaxKeptSide && *h <= kMaxKeptSide;
}

void Renderer::drawQuad(const Texture* texture, const Vertex corners[4]) {
    // Opaque pictures (and colours) drawn at full opacity skip blending; batches split where that
    // changes.
    const bool opaque = (!texture || texture->opaque_) && corners[0].color.a == 255 && corners[1].color.a == 255 &&
                        corners[2].color.a == 255 && corners[3].color.a == 255;
    queueQuad(texture, corners, opaque);
}

void Renderer::queueQuad(const Texture* texture, const Vertex corners[4], bool opaque) {
    float x0 = corners[0].pos.x, x1 = x0, y0 = corners[0].pos.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, corners[i].pos.x);
        x1 = std::max(x1, corners[i].pos.x);
        y0 = std::min(y0, corners[i].pos.y);
        y1 = std::max(y1, corners[i].pos.y);
    }
    const Rect clip = clipIndex_ < 0 ? Rect{0, 0, kDesignWidth, kDesignHeight} : cur_.clipRects[clipIndex_];
    // Wholly outside: nothing to rasterise.
    if (x1 <= clip.minX() || x0 >= clip.maxX() || y1 <= clip.minY() || y0 >= clip.maxY()) return;
    const bool within = x0 >= clip.minX() && x1 <= clip.maxX() && y0 >= clip.minY() && y1 <= clip.maxY();
    Vec2 outline[4];
    for (int i = 0; i < 4; ++i) outline[i] = corners[i].pos;
    const double area = (within ? polygonArea(outline, 4) : visibleArea(corners, clip)) / kScreenArea;
    // A quad without area (a node shrunk to nothing) covers no pixel either.
    if (area <= 0.0) return;
    (opaque ? coverage_.opaque : coverage_.blended) += area;

    const uint64_t serial = texture ? texture->serial() : 0;
    const Batch* last = cur_.batches.empty() ? nullptr : &cur_.batches.back();
    if (!last || splitNext_ || last->serial != serial || last->opaque != opaque || last->nearest != nearest_ ||
        last->clip != clipIndex_) {
        cur_.batches.push_back({texture, serial, opaque, nearest_, clipIndex_, cur_.quads(), 0});
        splitNext_ = false;
    }
    ++cur_.batches.back().count;
    for (int i = 0; i < 4; ++i) {
        cur_.xy.push_back(corners[i].pos.x);
        // SDL's logical space is y-down.
        cur_.xy.push_back(kDesignHeight - corners[i].pos.y);
        cur_.colours.push_back(corners[i].color);
        cur_.uv.push_back(corners[i].uv.x);
        cur_.uv.push_back(corners[i].uv.y);
    }
    cur_.area.push_back(static_cast<float>(area));
    if (indices_.size() < cur_.quads() * 6) appendQuadIndices(indices_, cur_.quads() * 2);
}

void Renderer::drawTexture(const Texture* texture, const Rect& region, const Affine& world, Color4B colour,
                           bool flipX) {
    if (!texture || !texture->handle() || texture->width() <= 0 || texture->height() <= 0) return;
    // Only the part that can show is sent: transparent margins cost fill time and look like nothing.
    const Rect shown = fillSaving_ ? texture->visibleBounds(region) : region;
    if (shown.size.width <= 0.0f || shown.size.height <= 0.0f) return;
    if (fillSaving_ && !flipX && drawScaledCopy(texture, region, world, colour)) return;
    const float tw = static_cast<float>(texture->width());
    const float th = static_cast<float>(texture->height());
    float u0 = shown.minX() / tw;
    float u1 = shown.maxX() / tw;
    if (flipX) std::swap(u0, u1);
    // The region covers (0,0)-(w,h) in the node's space, y up, mirrored when flipped.
    const float x0 = flipX ? region.maxX() - shown.maxX() : shown.minX() - region.minX();
    const float x1 = x0 + shown.size.width;
    const bool opaquePicture = texture->opaque_ && colour.a == 255;
    // Rows `top` to `bottom` of the picture (pixels from its top) as one quad.
    auto rows = [&](float top, float bottom, bool opaqueRows) {
        const float y0 = region.maxY() - bottom;
        const float y1 = region.maxY() - top;
        const Vertex corners[4] = {
            {world.apply({x0, y0}), colour, {u0, bottom / th}},
            {world.apply({x1, y0}), colour, {u1, bottom / th}},
            {world.apply({x1, y1}), colour, {u1, top / th}},
            {world.apply({x0, y1}), colour, {u0, top / th}},
        };
        queueQuad(texture, corners, opaquePicture || opaqueRows);
    };
    // A tall band of wholly opaque rows (a ground strip under its ragged edge) is filled without
    // blending. One row in from each side of the band (none at the picture's own edge, where
    // filtering repeats the edge), filtering reads only opaque pixels, and a pixel of full opacity
    // blends to itself, so the look is the same.
    const int first = texture->opaqueRowsFirst();
    const int end = texture->opaqueRowsEnd();
    const float bandTop = std::max(shown.minY(), static_cast<float>(first > 0 ? first + 1 : 0));
    const float bandBottom = std::min(shown.maxY(), static_cast<float>(end < texture->height() ? end - 1 : end));
    if (fillSaving_ && !opaquePicture && colour.a == 255 && bandBottom - bandTop >= kMinOpaqueBand &&
        (bandBottom - bandTop) * 2.0f >= shown.size.height) {
        if (bandTop > shown.minY()) rows(shown.minY(), bandTop, false);
        rows(bandTop, bandBottom, true);
        if (bandBottom < shown.maxY()) rows(bandBottom, shown.maxY(), false);
        return;
    }
    rows(shown.minY(), shown.maxY(), false);
}

bool Renderer::drawScaledCopy(const Texture* texture, const Rect& region, const Affine& world, Color4B colour) {
    // An opaque picture shown whole, upright, untinted and scaled by a whole number onto whole
    // output pixels (backgrounds are half-size pictures shown twice as large): its pixels can be
    // copied one to one, without filtering, from a copy scaled up once the same way.
    if (!texture->opaque_ || !(colour == Color4B{255, 255, 255, 255}) || !oneToOne_) return false;
    const Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    if (!(region == whole) || world.b != 0.0f || world.c != 0.0f || world.a != world.d) return false;
    const int scale = static_cast<int>(world.a);
    if (static_cast<float>(scale) != world.a || scale < 1 || scale > kMaxCopyScale) return false;
    if (world.tx != std::floor(world.tx) || world.ty != std::floor(world.ty)) return false;
    const Texture* shown = scale == 1 ? texture : scaledCopy(texture, scale);
    if (!shown) return false;
    const float w = whole.size.width * static_cast<float>(scale);
    const float h = whole.size.height * static_cast<float>(scale);
    const Vertex corners[4] = {
        {{world.tx, world.ty}, colour, {0, 1}},
        {{world.tx + w, world.ty}, colour, {1, 1}},
        {{world.tx + w, world.ty + h}, colour, {1, 0}},
        {{world.tx, world.ty + h}, colour, {0, 0}},
    };
    nearest_ = true;
    drawQuad(shown, corners);
    nearest_ = false;
    return true;
}

const Texture* Renderer::scaledCopy(const Texture* texture, int scale) {
    if (texture->twin_ && texture->twinScale_ == scale) return texture->twin_.get();
    auto* r = static_cast<SDL_Renderer*>(sdl_);
    const int w = texture->width() * scale;
    const int h = texture->height() * scale;
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return nullptr;
    auto* source = static_cast<SDL_Texture*>(texture->handle());
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(source, SDL_ScaleModeLinear);
    texture->blendMode_ = 1;
    texture->scaleMode_ = 0;
    SDL_Texture* before = SDL_GetRenderTarget(r);
    const bool ok = SDL_SetRenderTarget(r, target) == 0 && SDL_RenderCopy(r, source, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(r, before);
    if (!ok) {
        SDL_DestroyTexture(target);
        return nullptr;
    }
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(target, SDL_ScaleModeNearest);
    auto twin = std::make_shared<Texture>(texture->file(), w, h, target);
    twin->generation_ = currentRendererGeneration();
    twin->opaque_ = true;
    twin->blendMode_ = 1;
    twin->scaleMode_ = 1;
    texture->twin_ = std::move(twin);
    texture->twinScale_ = scale;
    return texture->twin_.get();
}

void Renderer::pushClip(const Rect& worldRect) {
    Rect r = worldRect;
    if (!clips_.empty()) {
        const Rect& o = clips_.back();
        const float x0 = std::max(r.minX(), o.minX());
        const float y0 = std::max(r.minY(), o.minY());
        const float x1 = std::min(r.maxX(), o.maxX());
        const float y1 = std::min(r.maxY(), o.maxY());
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(r);
    cur_.clipRects.push_back(r);
    clipIndex_ = static_cast<int>(cur_.clipRects.size()) - 1;
}

void Renderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    if (clips_.empty()) {
        clipIndex_ = -1;
    } else {
        cur_.clipRects.push_back(clips_.back());
        clipIndex_ = static_cast<int>(cur_.clipRects.size()) - 1;
    }
}

namespace {
Rect clipOf(const std::vector<Rect>& rects, int index) {
    return index < 0 ? Rect{0, 0, kDesignWidth, kDesignHeight} : rects[index];
}
}  // namespace

void Renderer::freezeWhatIsQueued() {
    if (cur_.quads() == 0) return;
    cur_.frozen = cur_.quads();
    // The frozen part ends a batch, so that frames can be compared from there on.
    splitNext_ = true;
}

namespace {
// The quads at the start of frame `cur` that match frame `prev`, walking their batches from ci and
// pi alike (the quads before those batches, `same`, already count): a batch must share texture,
// blending, filtering, first quad and (by `clipsMatch`) clip, and a quad its texture coordinates,
// colours and (by `cornersMatch`) corners.
template <class Recorded, class ClipsMatch, class CornersMatch>
size_t matchingStart(const Recorded& cur, const Recorded& prev, size_t ci, size_t pi, size_t same,
                     ClipsMatch clipsMatch, CornersMatch cornersMatch) {
    for (; ci < cur.batches.size() && pi < prev.batches.size(); ++ci, ++pi) {
        const auto& a = cur.batches[ci];
        const auto& b = prev.batches[pi];
        if (a.serial != b.serial || a.opaque != b.opaque || a.nearest != b.nearest || a.first != b.first ||
            !clipsMatch(a.clip, b.clip)) {
            break;
        }
        const size_t n = std::min(a.count, b.count);
        size_t k = 0;
        for (; k < n; ++k) {
            const size_t q = a.first + k;
            if (std::memcmp(&cur.uv[q * 8], &prev.uv[q * 8], 8 * sizeof(float)) != 0 ||
                std::memcmp(&cur.colours[q * 4], &prev.colours[q * 4], 4 * sizeof(cur.colours[0])) != 0 ||
                !cornersMatch(&cur.xy[q * 8], &prev.xy[q * 8])) {
                break;
            }
        }
        same = a.first + k;
        if (k < a.count || a.count != b.count) break;
    }
    return same;
}
}  // namespace

size_t Renderer::samePrefix() const {
    if (!(cur_.background == prev_.background)) return 0;
    size_t ci = 0;
    size_t pi = 0;
    // Under a freeze mark the part in the kept picture counts as unchanged until it is due again.
    if (cur_.frozen > 0 && cur_.frozen == prev_.frozen && keptQuads_ >= cur_.frozen &&
        framesSinceKept_ < kFrozenRefreshFrames) {
        while (ci < cur_.batches.size() && cur_.batches[ci].first < cur_.frozen) ++ci;
        while (pi < prev_.batches.size() && prev_.batches[pi].first < prev_.frozen) ++pi;
    }
    const size_t same = ci < cur_.batches.size() ? cur_.batches[ci].first : (ci > 0 ? cur_.quads() : 0);
    return matchingStart(
        cur_, prev_, ci, pi, same,
        [this](int a, int b) { return clipOf(cur_.clipRects, a) == clipOf(prev_.clipRects, b); },
        [](const float* now, const float* before) { return std::memcmp(now, before, 8 * sizeof(float)) == 0; });
}

namespace {
// Whether the four corners at `now` (8 floats) are those at `before` moved by mx, my.
bool movedBy(const float* now, const float* before, float mx, float my) {
    for (int i = 0; i < 8; i += 2) {
        if (std::abs(now[i] - before[i] - mx) > kMoveTolerance ||
            std::abs(now[i + 1] - before[i + 1] - my) > kMoveTolerance) {
            return false;
        }
    }
    return true;
}

// The whole-pixel move from `before` to `now` of a first corner, or false when it is too far.
bool wholeMove(const float* now, const float* before, float* mx, float* my) {
    *mx = std::round(now[0] - before[0]);
    *my = std::round(now[1] - before[1]);
    return std::abs(*mx) < kDesignWidth && std::abs(*my) < kDesignHeight;
}
}  // namespace

size_t Renderer::movedPrefix(int* dx, int* dy) const {
    *dx = 0;
    *dy = 0;
    float mx = 0.0f;
    float my = 0.0f;
    if (!(cur_.background == prev_.background) || cur_.quads() == 0 || prev_.quads() == 0 ||
        !wholeMove(cur_.xy.data(), prev_.xy.data(), &mx, &my)) {
        return 0;
    }
    *dx = static_cast<int>(mx);
    *dy = static_cast<int>(my);
    const int px = *dx;
    const int py = *dy;
    return matchingStart(
        cur_, prev_, 0, 0, 0,
        [this, px, py](int a, int b) {
            if ((a < 0) != (b < 0)) return false;
            if (a < 0) return true;
            // A clip moves with what it clips (compared as the whole pixels it clips to).
            const SDL_Rect ca = toSdl(cur_.clipRects[a]);
            const SDL_Rect cb = toSdl(prev_.clipRects[b]);
            return ca.x == cb.x + px && ca.y == cb.y + py && ca.w == cb.w && ca.h == cb.h;
        },
        [mx, my](const float* now, const float* before) { return movedBy(now, before, mx, my); });
}

bool Renderer::keptPartAt(int* dx, int* dy) const {
    const size_t n = keptQuads_;
    float mx = 0.0f;
    float my = 0.0f;
    if (n == 0 || cur_.quads() < n || keptXy_.size() < n * 8 ||
        !wholeMove(cur_.xy.data(), keptXy_.data(), &mx, &my)) {
        return false;
    }
    for (size_t q = 0; q < n; ++q) {
        if (!movedBy(&cur_.xy[q * 8], &keptXy_[q * 8], mx, my)) return false;
    }
    *dx = static_cast<int>(mx);
    *dy = static_cast<int>(my);
    return true;
}

double Renderer::coverOf(size_t from, size_t to) const {
    double sum = 0.0;
    for (size_t q = from; q < to; ++q) sum += cur_.area[q];
    return sum;
}

void Renderer::flush() {
    if (flushed_) return;
    flushed_ = true;
    const size_t same = fillSaving_ || skipUnchanged_ ? samePrefix() : 0;
    if (skipUnchanged_ && !invalid_ && same == cur_.quads() && same == prev_.quads() &&
        cur_.batches.size() == prev_.batches.size()) {
        skipped_ = true;
        return;
    }
    drawRecorded(same);
}

void Renderer::drawRecorded(size_t same) {
    auto* r = static_cast<SDL_Renderer*>(sdl_);
    invalid_ = false;
    skipped_ = false;
    filled_ = {};
    // The kept picture holds the first keptQuads_ quads of every frame since it was made, moved
    // by keptDx_, keptDy_ whole pixels. Pixels are whole points only at 1:1, where a whole-point
    // move of the picture draws what its quads moved as much would; at other scales the picture
    // (of the output's own size) stands for quads that stood still.
    // Quads that stood still since the last frame, or moved all alike by whole pixels.
    size_t still = same;
    if (fillSaving_ && oneToOne_ && cur_.frozen == 0 && prev_.frozen == 0 && same < cur_.quads()) {
        int mx = 0;
        int my = 0;
        still = std::max(same, movedPrefix(&mx, &my));
    }
    int keptW = 0;
    int keptH = 0;
    if (kept_) SDL_QueryTexture(static_cast<SDL_Texture*>(kept_), nullptr, nullptr, &keptW, &keptH);
    if (!fillSaving_ || !keepable_ || keptW != keptW_ || keptH != keptH_ || keptScaleX_ != scaleX_ ||
        keptScaleY_ != scaleY_) {
        keptQuads_ = 0;
    } else if (keptQuads_ > same) {
        int dx = 0;
        int dy = 0;
        if (oneToOne_ && keptQuads_ <= still && keptPartAt(&dx, &dy)) {
            keptDx_ = dx;
            keptDy_ = dy;
        } else {
            keptQuads_ = 0;
        }
    }
    if (keptQuads_ == 0) keptDx_ = keptDy_ = 0;
    ++framesSinceKept_;
    if (fillSaving_ && keepable_) {
        // A frozen part is kept as it is now, changed or not.
        const size_t upTo = std::max(still, cur_.frozen);
        if (upTo > keptQuads_ && (cur_.frozen > keptQuads_ ||
                                  coverOf(keptQuads_, upTo) >= (keptQuads_ == 0 ? kWorthKeeping : kWorthGrowing))) {
            if (keptQuads_ < cur_.frozen) framesSinceKept_ = 0;
            // The picture grows where it stands: a moved one is made again.
            if (keptDx_ != 0 || keptDy_ != 0) keptQuads_ = 0;
            keptDx_ = keptDy_ = 0;
            keepPicture(keptQuads_, upTo);
        }
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, cur_.background.r, cur_.background.g, cur_.background.b, cur_.background.a);
    // The kept picture in place covers every pixel of an output without borders, opaquely.
    if (keptQuads_ == 0 || keptDx_ != 0 || keptDy_ != 0 || !wholeOutput_) SDL_RenderClear(r);
    if (keptQuads_ > 0) drawKeptPicture();
    submit(keptQuads_, cur_.quads(), &filled_);
    SDL_RenderSetClipRect(r, nullptr);
}

void Renderer::hiddenRows(int* top, int* bottom) const {
    *top = 0;
    *bottom = 0;
    for (const Batch& b : cur_.batches) {
        if (b.first < keptQuads_ || !b.opaque || b.clip >= 0) continue;
        for (size_t q = b.first; q < b.first + b.count; ++q) {
            const float* p = &cur_.xy[q * 8];
            // An upright rectangle across the whole width...
            const float x0 = std::min({p[0], p[2], p[4], p[6]});
            const float x1 = std::max({p[0], p[2], p[4], p[6]});
            const float y0 = std::min({p[1], p[3], p[5], p[7]});
            const float y1 = std::max({p[1], p[3], p[5], p[7]});
            // (its four corners in turn, each next one along one side).
            int corners = 0;
            bool upright = true;
            for (int i = 0; i < 8; i += 2) {
                const int n = (i + 2) % 8;
                upright = upright && (p[i] == x0 || p[i] == x1) && (p[i + 1] == y0 || p[i + 1] == y1) &&
                          ((p[i] == p[n]) != (p[i + 1] == p[n + 1]));
                corners |= 1 << ((p[i] == x1 ? 2 : 0) + (p[i + 1] == y1 ? 1 : 0));
            }
            if (!upright || corners != 0xf || !(x0 <= 0.0f && x1 >= kDesignWidth && y1 - y0 > 2.0f)) continue;
            // ...covers every pixel of the rows well inside it (one row of margin each side).
            const int from = static_cast<int>(std::ceil(std::max(y0, -1.0f))) + 1;
            const int to = static_cast<int>(std::floor(std::min(y1, kDesignHeight + 1.0f))) - 1;
            if (to - from > *bottom - *top) {
                *top = std::max(from, 0);
                *bottom = std::min(to, kDesignH);
            }
        }
    }
    if (*bottom <= *top) *top = *bottom = 0;
}

void Renderer::drawKeptPicture() {
    auto* r = static_cast<SDL_Renderer*>(sdl_);
    if (!oneToOne_) {
        // Texel for pixel onto the design area, which is where it was drawn from.
        const SDL_Rect all{0, 0, kDesignW, kDesignH};
        SDL_RenderCopy(r, static_cast<SDL_Texture*>(kept_), nullptr, &all);
        ++calls_;
        filled_.opaque += 1.0;
        keptUsed_ = keptQuads_;
        return;
    }
    const int dx = keptDx_;
    const int dy = keptDy_;
    const SDL_Rect at{dx, dy, kDesignW, kDesignH};
    // Rows that a later opaque band fills whole (a ground strip) need nothing from the picture.
    int top = 0;
    int bottom = 0;
    hiddenRows(&top, &bottom);
    const SDL_Rect parts[2] = {{0, 0, kDesignW, top}, {0, bottom, kDesignW, kDesignH - bottom}};
    for (const SDL_Rect& part : parts) {
        SDL_Rect to{};
        if (!SDL_IntersectRect(&part, &at, &to)) continue;
        const SDL_Rect from{to.x - dx, to.y - dy, to.w, to.h};
        SDL_RenderCopy(r, static_cast<SDL_Texture*>(kept_), &from, &to);
        ++calls_;
        filled_.opaque += static_cast<double>(to.w) * to.h / kScreenArea;
    }
    const int w = kDesignW - std::abs(dx);
    keptUsed_ = keptQuads_;
    // The edges a moved picture leaves bare are drawn from the quads, clipped to them (the corner
    // once).
    if (dx != 0) {
        const PixelRect side{dx > 0 ? 0 : kDesignW + dx, 0, std::abs(dx), kDesignH};
        submit(0, keptQuads_, &filled_, &side);
    }
    if (dy != 0) {
        const PixelRect side{std::max(dx, 0), dy > 0 ? 0 : kDesignH + dy, w, std::abs(dy)};
        submit(0, keptQuads_, &filled_, &side);
    }
}

bool Renderer::keepPicture(size_t from, size_t to) {
    auto* r = static_cast<SDL_Renderer*>(sdl_);
    int w = 0;
    int h = 0;
    if (kept_) SDL_QueryTexture(static_cast<SDL_Texture*>(kept_), nullptr, nullptr, &w, &h);
    if (kept_ && (w != keptW_ || h != keptH_)) {
        // The window changed size: a picture of the new output's size.
        SDL_DestroyTexture(static_cast<SDL_Texture*>(kept_));
        kept_ = nullptr;
    }
    if (!kept_) {
        kept_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, keptW_, keptH_);
        if (!kept_) {
            keptQuads_ = 0;
            return false;
        }
        SDL_SetTextureBlendMode(static_cast<SDL_Texture*>(kept_), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(static_cast<SDL_Texture*>(kept_), SDL_ScaleModeNearest);
    }
    if (SDL_SetRenderTarget(r, static_cast<SDL_Texture*>(kept_)) != 0) {
        keptQuads_ = 0;
        return false;
    }
    // Drawn at the output's scale (a target starts at 1:1; SDL puts the output's back after).
    if (!oneToOne_ && SDL_RenderSetScale(r, scaleX_, scaleY_) != 0) {
        SDL_SetRenderTarget(r, nullptr);
        keptQuads_ = 0;
        return false;
    }
    keptScaleX_ = scaleX_;
    keptScaleY_ = scaleY_;
    if (from == 0) {
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, cur_.background.r, cur_.background.g, cur_.background.b, cur_.background.a);
        SDL_RenderClear(r);
    }
    submit(from, to, nullptr);
    SDL_SetRenderTarget(r, nullptr);
    keptXy_.resize(from * 8);
    keptXy_.insert(keptXy_.end(), cur_.xy.begin() + static_cast<std::ptrdiff_t>(from * 8),
                   cur_.xy.begin() + static_cast<std::ptrdiff_t>(to * 8));
    keptQuads_ = to;
    return true;
}

void Renderer::submit(size_t from, size_t to, Coverage* filled, const PixelRect* within) {
    auto* r = static_cast<SDL_Renderer*>(sdl_);
    static_assert(sizeof(Color4B) == sizeof(SDL_Color));
    int applied = -2;
    const SDL_Rect bounds = within ? SDL_Rect{within->x, within->y, within->w, within->h} : SDL_Rect{};
    // A run filling the bounds fills no more than they do.
    const double boundsCover = within ? static_cast<double>(within->w) * within->h / kScreenArea : 1.0;
    for (const Batch& b : cur_.batches) {
        const size_t first = std::max(b.first, from);
        const size_t end = std::min(b.first + b.count, to);
        if (first >= end) continue;
        if (b.clip != applied) {
            if (b.clip < 0 && !within) {
                SDL_RenderSetClipRect(r, nullptr);
            } else {
                SDL_Rect c = b.clip < 0 ? bounds : toSdl(cur_.clipRects[b.clip]);
                if (within && b.clip >= 0 && !SDL_IntersectRect(&c, &bounds, &c)) continue;
                SDL_RenderSetClipRect(r, &c);
            }
            applied = b.clip;
        }
        auto* tex = b.texture ? static_cast<SDL_Texture*>(b.texture->handle()) : nullptr;
        if (tex) {
            const int blend = b.opaque ? 1 : 0;
            if (b.texture->blendMode_ != blend) {
                SDL_SetTextureBlendMode(tex, b.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                b.texture->blendMode_ = blend;
            }
            const int scale = b.nearest ? 1 : 0;
            if (b.texture->scaleMode_ != scale) {
                SDL_SetTextureScaleMode(tex, b.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
                b.texture->scaleMode_ = scale;
            }
        } else {
            SDL_SetRenderDrawBlendMode(r, b.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        const int quads = static_cast<int>(end - first);
        SDL_RenderGeometryRaw(r, tex, &cur_.xy[first * 8], 2 * sizeof(float),
                              reinterpret_cast<const SDL_Color*>(&cur_.colours[first * 4]), sizeof(SDL_Color),
                              &cur_.uv[first * 8], 2 * sizeof(float), quads * 4, indices_.data(), quads * 6,
                              sizeof(int));
        ++calls_;
        if (filled) (b.opaque ? filled->opaque : filled->blended) += std::min(coverOf(first, end), boundsCover);
    }
}

void Renderer::present() {
    flush();
    if (!skipped_) SDL_RenderPresent(static_cast<SDL_Renderer*>(sdl_));
}

bool Renderer::screenshot(const std::string& path) {
    flush();
    // A frame left out is still on the window, but not necessarily in the buffer read here.
    if (skipped_) drawRecorded(samePrefix());
    auto* r = static_cast<SDL_Renderer*>(sdl_);
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    // Read the whole output (letterbox included), not just the logical viewport.
    SDL_RenderSetLogicalSize(r, 0, 0);
    const bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ABGR8888, s->pixels, s->pitch) == 0 &&
                    IMG_SavePNG(s, path.c_str()) == 0;
    SDL_RenderSetLogicalSize(r, static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight));
    if (!ok) warn(path, "cannot write screenshot", SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace eng
