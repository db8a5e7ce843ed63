#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>

#include "engine/core/Warning.h"
#include "engine/render/Outline.h"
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
    bitWords_ = (width_ + 63) / 64;
    bits_.assign(static_cast<size_t>(bitWords_) * static_cast<size_t>(height_), 0);
    opaqueFirst_ = opaqueEnd_ = 0;
    int runFirst = 0;
    for (int y = 0; y < height_; ++y) {
        const uint8_t* alpha = pixels + static_cast<ptrdiff_t>(y) * pitch + alphaOffset;
        uint64_t* bitRow = bits_.data() + static_cast<ptrdiff_t>(y) * bitWords_;
        // Sixty-four pixels a word, without branches: a large page is read in a few milliseconds.
        uint8_t all = 255;
        for (int w = 0; w < bitWords_; ++w) {
            const int x0 = w * 64;
            const int n = std::min(64, width_ - x0);
            const uint8_t* a = alpha + static_cast<ptrdiff_t>(x0) * bytesPerPixel;
            uint64_t word = 0;
            for (int i = 0; i < n; ++i) {
                const uint8_t v = a[static_cast<ptrdiff_t>(i) * bytesPerPixel];
                word |= static_cast<uint64_t>(v != 0) << i;
                all &= v;
            }
            bitRow[w] = word;
        }
        const bool rowOpaque = all == 255;
        if (!rowOpaque) {
            runFirst = y + 1;
        } else if (y + 1 - runFirst > opaqueEnd_ - opaqueFirst_) {
            opaqueFirst_ = runFirst;
            opaqueEnd_ = y + 1;
        }
    }
    noteCells();
}

void Texture::noteHalfTransparency(const uint8_t* pixels, int pitch, int bytesPerPixel, int alphaOffset) {
    const int halfW = width_ / 2;
    const int halfH = height_ / 2;
    if (bits_.empty() || halfW <= 0 || halfH <= 0) return;
    // A half-size pixel spans two of ours and filtering reads it half a pixel of its own further,
    // so it can show over our pixels 2x - 1 to 2x + 2 (and rows alike).
    std::vector<uint64_t> spread(static_cast<size_t>(bitWords_));
    for (int hy = 0; hy < halfH; ++hy) {
        std::fill(spread.begin(), spread.end(), 0);
        const uint8_t* alpha = pixels + static_cast<ptrdiff_t>(hy) * pitch + alphaOffset;
        bool any = false;
        for (int hx = 0; hx < halfW; ++hx) {
            if (alpha[static_cast<ptrdiff_t>(hx) * bytesPerPixel] == 0) continue;
            any = true;
            for (int x = std::max(0, 2 * hx - 1); x <= std::min(width_ - 1, 2 * hx + 2); ++x) {
                spread[static_cast<size_t>(x / 64)] |= uint64_t{1} << (x % 64);
            }
        }
        if (!any) continue;
        for (int y = std::max(0, 2 * hy - 1); y <= std::min(height_ - 1, 2 * hy + 2); ++y) {
            uint64_t* bitRow = bits_.data() + static_cast<ptrdiff_t>(y) * bitWords_;
            for (int w = 0; w < bitWords_; ++w) bitRow[w] |= spread[static_cast<size_t>(w)];
        }
    }
    // Rows next to the band's edges mix with the rows beyond it at half size.
    if (opaqueEnd_ - opaqueFirst_ > 4) {
        if (opaqueFirst_ > 0) opaqueFirst_ += 2;
        if (opaqueEnd_ < height_) opaqueEnd_ -= 2;
    } else {
        opaqueFirst_ = opaqueEnd_ = 0;
    }
    noteCells();
}

void Texture::noteCells() {
    cellColumns_ = (width_ + kCell - 1) / kCell;
    cellRows_ = (height_ + kCell - 1) / kCell;
    cells_.assign(static_cast<size_t>(cellColumns_) * static_cast<size_t>(cellRows_), 0);
    for (int y = 0; y < height_; ++y) {
        uint8_t* cellRow = cells_.data() + static_cast<ptrdiff_t>(y / kCell) * cellColumns_;
        const uint64_t* bitRow = bits_.data() + static_cast<ptrdiff_t>(y) * bitWords_;
        for (int w = 0; w < bitWords_; ++w) {
            const uint64_t word = bitRow[w];
            if (word == 0) continue;
            for (int k = 0; k < 64; k += kCell) {
                if ((word >> k) & 0xfu) cellRow[(w * 64 + k) / kCell] = 1;
            }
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
// A software rasteriser shades 4 x 4 blocks; one on the seam between two triangles is shaded for
// each, so a seam costs about this many pixels a pixel of its length: more corners pay only where
// they cut off much area.
constexpr double kSeamCost = 5.0;
// How far beyond a pixel bilinear filtering reads it: a sample takes the pixels whose centres are
// less than a pixel away.
constexpr float kReach = 0.5f;

std::vector<Vec2> cornersOf(const Rect& r) {
    return {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}};
}

// A polygon's extent along the line x = at (axis 0) or y = at (axis 1), from its corners on it,
// which are put exactly on it (none: from > to).
void spanOn(std::vector<Vec2>& polygon, int axis, float at, float& from, float& to) {
    from = std::numeric_limits<float>::max();
    to = std::numeric_limits<float>::lowest();
    for (Vec2& v : polygon) {
        float& across = axis ? v.y : v.x;
        if (std::abs(across - at) > 1e-3f) continue;
        across = at;
        const float along = axis ? v.x : v.y;
        from = std::min(from, along);
        to = std::max(to, along);
    }
}

// Gives two convex pieces on either side of a line the same edge along it, the union of what
// each has there, when both reach it; answers its length. `settled` turns false when a piece
// changed.
double joinAlong(std::vector<Vec2>& a, std::vector<Vec2>& b, int axis, float at, bool& settled) {
    if (a.empty() || b.empty()) return 0.0;
    float a0 = 0, a1 = 0, b0 = 0, b1 = 0;
    spanOn(a, axis, at, a0, a1);
    spanOn(b, axis, at, b0, b1);
    if (a0 > a1 || b0 > b1) return 0.0;
    const float from = std::min(a0, b0);
    const float to = std::max(a1, b1);
    for (std::vector<Vec2>* piece : {&a, &b}) {
        std::vector<Vec2> joined = *piece;
        joined.push_back(axis ? Vec2{from, at} : Vec2{at, from});
        joined.push_back(axis ? Vec2{to, at} : Vec2{at, to});
        joined = convexHull(std::move(joined));
        if (!std::is_permutation(joined.begin(), joined.end(), piece->begin(), piece->end())) {
            settled = false;
            *piece = std::move(joined);
        }
    }
    return to - from;
}

// The first and last set bit of [from, to) in a row of bits; false when none is set.
bool setBitSpan(const uint64_t* row, int from, int to, int& first, int& last) {
    first = -1;
    for (int w = from / 64; w <= (to - 1) / 64 && first < 0; ++w) {
        uint64_t word = row[w];
        if (w == from / 64) word &= ~uint64_t{0} << (from % 64);
        if (w == (to - 1) / 64 && to % 64 != 0) word &= ~uint64_t{0} >> (64 - to % 64);
        if (word) first = w * 64 + __builtin_ctzll(word);
    }
    if (first < 0) return false;
    for (int w = (to - 1) / 64;; --w) {
        uint64_t word = row[w];
        if (w == from / 64) word &= ~uint64_t{0} << (from % 64);
        if (w == (to - 1) / 64 && to % 64 != 0) word &= ~uint64_t{0} >> (64 - to % 64);
        if (word) {
            last = w * 64 + 63 - __builtin_clzll(word);
            return true;
        }
    }
}
}  // namespace

std::vector<Vec2> Texture::visibleOutline(const Rect& region, int maxCorners) const {
    if (bits_.empty()) return cornersOf(region);
    double cost = 0.0;
    return cellOutline(region, region, maxCorners, cost);
}

std::vector<Vec2> Texture::cellOutline(const Rect& region, const Rect& cell, int maxCorners, double& cost) const {
    cost = 0.0;
    const float bx0 = std::max({region.minX(), cell.minX(), 0.0f});
    const float by0 = std::max({region.minY(), cell.minY(), 0.0f});
    const float bx1 = std::min({region.maxX(), cell.maxX(), static_cast<float>(width_)});
    const float by1 = std::min({region.maxY(), cell.maxY(), static_cast<float>(height_)});
    if (bx1 <= bx0 || by1 <= by0) return {};
    const Rect bounds{bx0, by0, bx1 - bx0, by1 - by0};
    // Each visible pixel of the region that reaches into the cell, grown by what filtering reaches
    // on every side, row by row.
    const int x0 = std::clamp(static_cast<int>(std::floor(std::max(region.minX(), bx0 - 2.0f))), 0, width_);
    const int x1 = std::clamp(static_cast<int>(std::ceil(std::min(region.maxX(), bx1 + 2.0f))), 0, width_);
    const int y0 = std::clamp(static_cast<int>(std::floor(std::max(region.minY(), by0 - 2.0f))), 0, height_);
    const int y1 = std::clamp(static_cast<int>(std::ceil(std::min(region.maxY(), by1 + 2.0f))), 0, height_);
    if (x1 <= x0) return {};
    std::vector<Vec2> points;
    for (int y = y0; y < y1; ++y) {
        int first = 0;
        int last = 0;
        if (!setBitSpan(bits_.data() + static_cast<ptrdiff_t>(y) * bitWords_, x0, x1, first, last)) continue;
        const auto left = static_cast<float>(first) - kReach;
        const auto right = static_cast<float>(last + 1) + kReach;
        const auto up = static_cast<float>(y) - kReach;
        const auto down = static_cast<float>(y + 1) + kReach;
        points.insert(points.end(), {{left, up}, {right, up}, {left, down}, {right, down}});
    }
    const std::vector<Vec2> hull = clipToRect(convexHull(std::move(points)), bounds);
    if (hull.empty()) return {};
    float left = hull[0].x, right = left, high = hull[0].y, low = high;
    for (const Vec2& v : hull) {
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        high = std::min(high, v.y);
        low = std::max(low, v.y);
    }
    // The cheapest to fill of the bounding rectangle and outlines of fewer and fewer corners.
    std::vector<Vec2> best = cornersOf({left, high, right - left, low - high});
    cost = fanCost(best, kSeamCost);
    std::vector<Vec2> fewer = hull;
    for (int corners = maxCorners; corners >= 3; --corners) {
        fewer = withFewerCorners(std::move(fewer), corners, bounds);
        if (fewer.empty()) break;
        const double c = fanCost(fewer, kSeamCost);
        if (c < cost) {
            cost = c;
            best = fewer;
        }
    }
    return best;
}

std::vector<std::vector<Vec2>> Texture::visibleShape(const Rect& region, int maxCorners, int maxPieces) const {
    if (bits_.empty()) return {cornersOf(region)};
    double bestCost = 0.0;
    std::vector<std::vector<Vec2>> best;
    if (std::vector<Vec2> whole = cellOutline(region, region, maxCorners, bestCost); !whole.empty()) {
        best.push_back(std::move(whole));
    }
    if (best.empty()) return best;
    // The region cut into a grid of cells, each with an outline of its own (a ring's empty
    // middle cell draws nothing).
    static constexpr int kGrids[][2] = {{2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 3}};
    for (const auto& [rows, columns] : kGrids) {
        if (rows * columns > maxPieces) continue;
        // Cuts at whole pixels between the region's own edges.
        auto cuts = [](float from, float length, int parts) {
            std::vector<float> at{from};
            for (int k = 1; k < parts; ++k) {
                at.push_back(std::round(from + length * static_cast<float>(k) / static_cast<float>(parts)));
            }
            at.push_back(from + length);
            return at;
        };
        const std::vector<float> xs = cuts(region.minX(), region.size.width, columns);
        const std::vector<float> ys = cuts(region.minY(), region.size.height, rows);
        std::vector<std::vector<Vec2>> cells(static_cast<size_t>(rows * columns));
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                double unused = 0.0;
                const Rect cell{xs[c], ys[r], xs[c + 1] - xs[c], ys[r + 1] - ys[r]};
                cells[static_cast<size_t>(r * columns + c)] = cellOutline(region, cell, maxCorners, unused);
            }
        }
        // Neighbours that both reach their common side meet along one and the same edge, so that
        // the rasteriser fills each pixel there exactly once. Joining may move another side's
        // corners: repeated until nothing moves.
        double seams = 0.0;
        bool settled = false;
        for (int pass = 0; pass < 4 && !settled; ++pass) {
            settled = true;
            seams = 0.0;
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < columns; ++c) {
                    std::vector<Vec2>& here = cells[static_cast<size_t>(r * columns + c)];
                    if (c + 1 < columns) {
                        seams += joinAlong(here, cells[static_cast<size_t>(r * columns + c + 1)], 0, xs[c + 1], settled);
                    }
                    if (r + 1 < rows) {
                        seams += joinAlong(here, cells[static_cast<size_t>((r + 1) * columns + c)], 1, ys[r + 1], settled);
                    }
                }
            }
        }
        if (!settled) continue;
        double cost = kSeamCost * seams;
        std::vector<std::vector<Vec2>> pieces;
        bool fits = true;
        for (std::vector<Vec2>& piece : cells) {
            if (piece.empty()) continue;
            fits = fits && piece.size() >= 3 && static_cast<int>(piece.size()) <= maxCorners;
            cost += fanCost(piece, kSeamCost);
            pieces.push_back(std::move(piece));
        }
        if (fits && !pieces.empty() && cost < bestCost) {
            bestCost = cost;
            best = std::move(pieces);
        }
    }
    return best;
}

namespace {
// Reads the surface's alpha into the texture's note (converted to RGBA first when its pixels
// are not four bytes with alpha).
void noteTransparency(Texture& t, SDL_Surface* surface, bool half = false) {
    SDL_Surface* rgba = surface;
    if (surface->format->BytesPerPixel != 4 || surface->format->Amask == 0) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        if (!rgba) return;
    }
    const int shift = rgba->format->Ashift;
    const int offset = SDL_BYTEORDER == SDL_LIL_ENDIAN ? shift / 8 : 3 - shift / 8;
    if (SDL_LockSurface(rgba) == 0) {
        const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
        if (half) {
            t.noteHalfTransparency(pixels, rgba->pitch, 4, offset);
        } else {
            t.noteTransparency(pixels, rgba->pitch, 4, offset);
        }
        SDL_UnlockSurface(rgba);
    }
    if (rgba != surface) SDL_FreeSurface(rgba);
}

// The picture at half size, each pixel the plain mean of four, as bilinear filtering mixes them
// when the whole picture is drawn at exactly half size. Null for an odd size, which would not
// keep texture coordinates.
SDL_Surface* halfSizeSurface(SDL_Surface* surface) {
    if (surface->w < 2 || surface->h < 2 || surface->w % 2 != 0 || surface->h % 2 != 0) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, surface->w / 2, surface->h / 2, 32, SDL_PIXELFORMAT_RGBA32);
    if (half && SDL_LockSurface(rgba) != 0) {
        SDL_FreeSurface(half);
        half = nullptr;
    }
    if (half) {
        for (int y = 0; y < half->h; ++y) {
            const auto* top = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(2 * y) * rgba->pitch;
            const uint8_t* bottom = top + rgba->pitch;
            uint8_t* out = static_cast<uint8_t*>(half->pixels) + static_cast<ptrdiff_t>(y) * half->pitch;
            for (int i = 0; i < half->w * 4; ++i) {
                const int c = (i / 4) * 8 + i % 4;
                out[i] = static_cast<uint8_t>((top[c] + top[c + 4] + bottom[c] + bottom[c + 4] + 2) / 4);
            }
        }
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return half;
}

// Gives the texture its half-size copy, and folds what the copy can show into its own note.
void attachHalf(Texture& t, SDL_Surface* surface) {
    if (!t.handle() || t.opaque_ || t.halfAsked_) return;
    t.halfAsked_ = true;
    SDL_Surface* half = halfSizeSurface(surface);
    if (!half) return;
    t.half_ = makeTextureFromSurface(half, t.file());
    if (t.half_ && t.half_->handle()) {
        noteTransparency(t, half, true);
    } else {
        t.half_.reset();
    }
    SDL_FreeSurface(half);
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

TexturePtr TextureCache::get(const std::string& file, Detail detail) {
    const bool wantHalf = detail == Detail::AlsoHalf && renderer_;
    const auto it = cache_.find(file);
    if (it != cache_.end() && (!wantHalf || it->second->halfAsked_ || !it->second->handle() || it->second->opaque_)) {
        return it->second;
    }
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
    // A picture already loaded whole gains its half in place: nodes that hold it keep it.
    TexturePtr t = it != cache_.end() ? it->second : makeTextureFromSurface(surface, file);
    if (t && wantHalf) attachHalf(*t, surface);
    SDL_FreeSurface(surface);
    if (t && it == cache_.end()) cache_.emplace(file, t);
    return t;
}

bool TextureCache::contains(const std::string& file) const { return cache_.count(file) != 0; }

void TextureCache::remove(const std::string& file) { cache_.erase(file); }

void TextureCache::clear() {
    cache_.clear();
    warned_.clear();
}

}  // namespace eng
