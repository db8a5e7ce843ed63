// The outline a picture region is drawn with: few corners, inside the region, around every pixel
// that bilinear filtering can show, and smaller than the rectangle where the shape is round; bent
// and hollow shapes cut into pieces that do not overlap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/Outline.h"
#include "engine/render/Texture.h"

namespace {

using eng::Rect;
using eng::Texture;
using eng::Vec2;

constexpr int kSide = 96;
constexpr int kMaxCorners = 8;

// A picture whose alpha is painted by a rule (x, y from the top-left).
struct Painted {
    std::vector<uint8_t> rgba = std::vector<uint8_t>(kSide * kSide * 4, 0);
    Texture texture{"painted.png", kSide, kSide, nullptr};
    explicit Painted(const std::function<uint8_t(int, int)>& alpha) {
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) rgba[(y * kSide + x) * 4 + 3] = alpha(x, y);
        }
        texture.noteTransparency(rgba.data(), kSide * 4, 4, 3);
    }
    bool visible(int x, int y) const { return rgba[(y * kSide + x) * 4 + 3] != 0; }
};

// Inside a convex polygon of either turn: on the same side of every edge (`strictly`: on none).
bool inside(const std::vector<Vec2>& polygon, Vec2 p, bool strictly = false) {
    int sign = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[(i + 1) % polygon.size()];
        const double c = (static_cast<double>(b.x) - a.x) * (p.y - a.y) - (static_cast<double>(b.y) - a.y) * (p.x - a.x);
        const double tolerance = strictly ? 1e-6 : 1e-3;
        if (std::abs(c) < tolerance) {
            if (strictly) return false;
            continue;
        }
        const int s = c > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

struct Case {
    const char* name;
    std::function<uint8_t(int, int)> alpha;
    Rect region;
    bool saves;  // the outline is clearly smaller than the region's rectangle
};

std::function<uint8_t(int, int)> disc(int cx, int cy, int r) {
    return [=](int x, int y) -> uint8_t { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r ? 200 : 0; };
}

uint8_t diagonalStroke(int x, int y) { return std::abs(x - y) < 6 ? 255 : 0; }

TEST(TextureOutline, HoldsEveryPixelThatCanShowInsideItsRegion) {
    const Case cases[] = {
        {"disc", disc(48, 48, 40), {0, 0, 96, 96}, true},
        {"disc cut by its region", disc(48, 48, 40), {20, 10, 50, 70}, false},
        {"diagonal stroke", diagonalStroke, {0, 0, 96, 96}, true},
        {"faint triangle", [](int x, int y) -> uint8_t { return x + y < 80 ? 1 : 0; }, {0, 0, 96, 96}, true},
        {"one pixel", [](int x, int y) -> uint8_t { return x == 30 && y == 61 ? 9 : 0; }, {0, 0, 96, 96}, false},
        {"full", [](int, int) -> uint8_t { return 255; }, {8, 8, 40, 30}, false},
        {"disc on a page edge", disc(90, 90, 20), {60, 60, 36, 36}, false},
    };
    for (const Case& c : cases) {
        const Painted p(c.alpha);
        const std::vector<Vec2> outline = p.texture.visibleOutline(c.region, kMaxCorners);
        ASSERT_GE(outline.size(), 3u) << c.name;
        EXPECT_LE(outline.size(), static_cast<size_t>(kMaxCorners)) << c.name;
        for (const Vec2& v : outline) {
            EXPECT_TRUE(c.region.containsPoint(v)) << c.name << " corner " << v.x << "," << v.y;
        }
        // Filtering reads a pixel from half a pixel beyond it: that square, within the region,
        // must be inside the outline.
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const auto px = static_cast<float>(x);
                const auto py = static_cast<float>(y);
                if (!p.visible(x, y) || !c.region.containsPoint({px + 0.5f, py + 0.5f})) continue;
                for (const Vec2 d : {Vec2{-0.5f, -0.5f}, Vec2{1.5f, -0.5f}, Vec2{1.5f, 1.5f}, Vec2{-0.5f, 1.5f}}) {
                    const Vec2 q{std::clamp(px + d.x, c.region.minX(), c.region.maxX()),
                                 std::clamp(py + d.y, c.region.minY(), c.region.maxY())};
                    ASSERT_TRUE(inside(outline, q)) << c.name << " pixel " << x << "," << y;
                }
            }
        }
        const double rect = static_cast<double>(c.region.size.width) * c.region.size.height;
        if (c.saves) {
            EXPECT_LT(eng::polygonArea(outline), 0.85 * rect) << c.name;
        }
        EXPECT_LE(eng::polygonArea(outline), rect + 1e-3) << c.name;
    }
}

TEST(TextureOutline, BentAndHollowShapesAreCutIntoPiecesThatMeetWithoutOverlapping) {
    struct Shape {
        const char* name;
        std::function<uint8_t(int, int)> alpha;
        int maxPieces;
    };
    const Shape shapes[] = {
        // A stroke down and right, then down and left.
        {"chevron", [](int x, int y) -> uint8_t { return std::abs(x - 10 - (y < 48 ? y : 96 - y)) < 5 ? 255 : 0; }, 3},
        {"ring",
         [](int x, int y) -> uint8_t {
             const int d = (x - 48) * (x - 48) + (y - 48) * (y - 48);
             return d <= 46 * 46 && d >= 36 * 36 ? 120 : 0;
         },
         9},
    };
    const Rect region{0, 0, 96, 96};
    for (const Shape& shape : shapes) {
        const Painted p(shape.alpha);
        const std::vector<std::vector<Vec2>> pieces = p.texture.visibleShape(region, kMaxCorners, shape.maxPieces);
        ASSERT_GE(pieces.size(), 2u) << shape.name;
        ASSERT_LE(pieces.size(), static_cast<size_t>(shape.maxPieces)) << shape.name;
        double area = 0.0;
        for (const std::vector<Vec2>& piece : pieces) {
            EXPECT_LE(piece.size(), static_cast<size_t>(kMaxCorners)) << shape.name;
            area += eng::polygonArea(piece);
        }
        EXPECT_LT(area, 0.8 * eng::polygonArea(p.texture.visibleOutline(region, kMaxCorners))) << shape.name;
        // Every point of the region is in one piece at most, and in one at least where it can show.
        for (float y = 0.25f; y < 96.0f; y += 0.5f) {
            for (float x = 0.25f; x < 96.0f; x += 0.5f) {
                int in = 0;
                bool held = false;
                for (const std::vector<Vec2>& piece : pieces) {
                    in += inside(piece, {x, y}, true) ? 1 : 0;
                    held = held || inside(piece, {x, y});
                }
                ASSERT_LE(in, 1) << shape.name << " " << x << "," << y;
                bool near = false;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int px = static_cast<int>(x + 0.5f * static_cast<float>(dx));
                        const int py = static_cast<int>(y + 0.5f * static_cast<float>(dy));
                        near = near || (px >= 0 && py >= 0 && px < kSide && py < kSide && p.visible(px, py));
                    }
                }
                ASSERT_TRUE(held || !near) << shape.name << " " << x << "," << y;
            }
        }
    }
}

TEST(TextureOutline, HoldsWhatTheHalfSizeCopyCanShowOnceItIsFoldedIn) {
    // A part drawn at half size samples the copy at half size (each pixel the mean of four) with
    // bilinear filtering; the outline made from the picture must hold all of that too, and the
    // pieces of a cut shape likewise.
    const Case cases[] = {
        {"disc", disc(48, 48, 40), {0, 0, 96, 96}, true},
        {"disc in a region at odd pixels", disc(47, 45, 30), {13, 11, 69, 71}, false},
        {"diagonal stroke", diagonalStroke, {0, 0, 96, 96}, true},
        {"one pixel", [](int x, int y) -> uint8_t { return x == 31 && y == 60 ? 9 : 0; }, {0, 0, 96, 96}, false},
        {"ring", [](int x, int y) -> uint8_t {
             const int d = (x - 48) * (x - 48) + (y - 48) * (y - 48);
             return d <= 44 * 44 && d >= 30 * 30 ? 120 : 0;
         }, {1, 3, 94, 92}, true},
    };
    constexpr int kHalf = kSide / 2;
    for (const Case& c : cases) {
        Painted p(c.alpha);
        std::vector<uint8_t> half(kHalf * kHalf * 4, 0);
        for (int y = 0; y < kHalf; ++y) {
            for (int x = 0; x < kHalf; ++x) {
                int sum = 0;
                for (const int dy : {0, 1}) {
                    for (const int dx : {0, 1}) sum += p.rgba[((2 * y + dy) * kSide + 2 * x + dx) * 4 + 3];
                }
                half[(y * kHalf + x) * 4 + 3] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
        p.texture.noteHalfTransparency(half.data(), kHalf * 4, 4, 3);
        auto halfShows = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < kHalf && y < kHalf && half[(y * kHalf + x) * 4 + 3] != 0;
        };
        const std::vector<std::vector<Vec2>> pieces = p.texture.visibleShape(c.region, kMaxCorners, 9);
        ASSERT_FALSE(pieces.empty()) << c.name;
        double area = 0.0;
        for (const std::vector<Vec2>& piece : pieces) area += eng::polygonArea(piece);
        if (c.saves) {
            EXPECT_LT(area, 0.85 * c.region.size.width * c.region.size.height) << c.name;
        }
        // Points of the region (in the picture's pixels) where filtering reads a shown pixel of the
        // copy with some weight must be in a piece.
        for (float y = c.region.minY() + 0.125f; y < c.region.maxY(); y += 0.25f) {
            for (float x = c.region.minX() + 0.125f; x < c.region.maxX(); x += 0.25f) {
                const float hx = x / 2.0f - 0.5f;
                const float hy = y / 2.0f - 0.5f;
                const int ix = static_cast<int>(std::floor(hx));
                const int iy = static_cast<int>(std::floor(hy));
                const auto fx = static_cast<float>(ix);
                const auto fy = static_cast<float>(iy);
                const bool shows = halfShows(ix, iy) || (hx > fx && halfShows(ix + 1, iy)) ||
                                   (hy > fy && halfShows(ix, iy + 1)) ||
                                   (hx > fx && hy > fy && halfShows(ix + 1, iy + 1));
                if (!shows) continue;
                const bool held = std::any_of(pieces.begin(), pieces.end(),
                                              [&](const std::vector<Vec2>& piece) { return inside(piece, {x, y}); });
                ASSERT_TRUE(held) << c.name << " " << x << "," << y;
            }
        }
    }
}

TEST(TextureOutline, NothingForAnEmptyRegionAndTheRegionWhenTransparencyIsUnknown) {
    const Painted p([](int x, int) -> uint8_t { return x < 10 ? 255 : 0; });
    EXPECT_TRUE(p.texture.visibleOutline({40, 40, 30, 30}, kMaxCorners).empty());
    const Texture unknown("plain.png", kSide, kSide, nullptr);
    const std::vector<Vec2> whole = unknown.visibleOutline({4, 6, 20, 10}, kMaxCorners);
    ASSERT_EQ(whole.size(), 4u);
    EXPECT_DOUBLE_EQ(eng::polygonArea(whole), 200.0);
}

}  // namespace
