#pragma once
// Plain value types shared by the whole engine: points, sizes, rectangles, colours, 2-D transforms.

#include <cmath>
#include <cstdint>

namespace eng {

/// Design area of every screen, in points.
inline constexpr float kDesignWidth = 1280.0f;
inline constexpr float kDesignHeight = 768.0f;
/// The one fixed logic step, in seconds.
inline constexpr float kFrameStep = 0.025f;

/// A point or a vector in design points, y up.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    /// Euclidean length.
    float length() const { return std::sqrt(x * x + y * y); }
    /// Distance to another point.
    float distance(Vec2 o) const { return (*this - o).length(); }
};

/// A width and a height in points.
struct Size {
    float width = 0.0f;
    float height = 0.0f;
    constexpr bool operator==(const Size&) const = default;
};

/// An axis-aligned rectangle: origin (bottom-left) and size.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size{w, h} {}

    float minX() const { return origin.x; }
    float maxX() const { return origin.x + size.width; }
    float minY() const { return origin.y; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width * 0.5f; }
    float midY() const { return origin.y + size.height * 0.5f; }
    /// True when p lies inside or on the border.
    bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    /// True when the circle of the given centre and radius touches the rectangle.
    bool intersectsCircle(Vec2 centre, float radius) const {
        const float cx = std::fmax(minX(), std::fmin(centre.x, maxX()));
        const float cy = std::fmax(minY(), std::fmin(centre.y, maxY()));
        const float dx = centre.x - cx;
        const float dy = centre.y - cy;
        return dx * dx + dy * dy <= radius * radius;
    }
    /// True when the two rectangles overlap or touch.
    bool intersectsRect(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

/// An 8-bit RGB colour.
struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

/// An 8-bit RGBA colour.
struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

namespace colors {
inline constexpr Color3B kWhite{255, 255, 255};
inline constexpr Color3B kBlack{0, 0, 0};
inline constexpr Color3B kGray{166, 166, 166};
}  // namespace colors

/// A 2-D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    /// This transform applied after `inner` (this * inner).
    constexpr Affine operator*(const Affine& in) const {
        return {a * in.a + c * in.b,  b * in.a + d * in.b,  a * in.c + c * in.d,
                b * in.c + d * in.d,  a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
    }
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The inverse transform (identity when singular).
    Affine inverse() const {
        const float det = a * d - b * c;
        if (det == 0.0f) return {};
        const float inv = 1.0f / det;
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    /// Bounding box of a rectangle after this transform.
    Rect applyRect(const Rect& r) const {
        const Vec2 p0 = apply({r.minX(), r.minY()});
        const Vec2 p1 = apply({r.maxX(), r.minY()});
        const Vec2 p2 = apply({r.minX(), r.maxY()});
        const Vec2 p3 = apply({r.maxX(), r.maxY()});
        const float x0 = std::fmin(std::fmin(p0.x, p1.x), std::fmin(p2.x, p3.x));
        const float x1 = std::fmax(std::fmax(p0.x, p1.x), std::fmax(p2.x, p3.x));
        const float y0 = std::fmin(std::fmin(p0.y, p1.y), std::fmin(p2.y, p3.y));
        const float y1 = std::fmax(std::fmax(p0.y, p1.y), std::fmax(p2.y, p3.y));
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

/// Degrees to radians.
constexpr float degToRad(float deg) { return deg * 0.017453292519943295f; }
/// Radians to degrees.
constexpr float radToDeg(float rad) { return rad * 57.29577951308232f; }

}  // namespace eng
