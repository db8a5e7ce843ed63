#pragma once
// Small 2-D maths for posing figures inside the generator (forward and inverse kinematics).

#include <cmath>
#include <numbers>

namespace zsk {

/// A point or direction in skeleton units, y up.
struct V2 {
    double x = 0, y = 0;  ///< coordinates
};

inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 operator*(V2 a, double s) { return {a.x * s, a.y * s}; }
inline double length(V2 a) { return std::hypot(a.x, a.y); }

inline double deg(double rad) { return rad * 180.0 / std::numbers::pi; }
inline double rad(double degrees) { return degrees * std::numbers::pi / 180.0; }

/// An affine map [a c tx; b d ty], as the runtime composes bones.
struct Xf {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  ///< matrix entries

    /// Maps a point.
    V2 apply(V2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The rotation of the x axis, degrees counter-clockwise.
    double angle() const { return deg(std::atan2(b, a)); }
};

/// this * o: o applied first.
inline Xf operator*(const Xf& m, const Xf& o) {
    return {m.a * o.a + m.c * o.b, m.b * o.a + m.d * o.b,          m.a * o.c + m.c * o.d,
            m.b * o.c + m.d * o.d, m.a * o.tx + m.c * o.ty + m.tx, m.b * o.tx + m.d * o.ty + m.ty};
}

/// translate(x, y) * rotate(degrees) * scale(sx, sy): a bone's local transform.
inline Xf boneXf(double x, double y, double degrees, double sx = 1, double sy = 1) {
    const double r = rad(degrees), cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
}

/// The end of a limb of length len hanging from `from` at `degrees` (0 straight down, counter-clockwise
/// positive, so positive angles swing the end towards +x).
inline V2 hang(V2 from, double degrees, double len) {
    const double r = rad(degrees);
    return {from.x + len * std::sin(r), from.y - len * std::cos(r)};
}

/// The hanging angle (as in hang()) of the direction from a to b.
inline double hangAngle(V2 a, V2 b) { return deg(std::atan2(b.x - a.x, -(b.y - a.y))); }

/// Smooth 0..1 ease.
inline double smooth(double t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return t * t * (3 - 2 * t);
}

/// Linear blend.
inline double lerp(double a, double b, double t) { return a + (b - a) * t; }

/// sin and cos of a phase in turns.
inline double wave(double turns) { return std::sin(2 * std::numbers::pi * turns); }
inline double cwave(double turns) { return std::cos(2 * std::numbers::pi * turns); }

}  // namespace zsk
