/*
 * Works out convex outlines around points and what they cost to draw. An outline is a plain list
 * of corners in order, the last joined to the first, so it can pass from the hull through clipping
 * and corner reduction to the cost. An empty list means that no usable outline is left. Products
 * of coordinates are taken in double, because the corners are floats.
 */
#include "engine/render/Outline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

// Twice the signed area of the triangle o, a, b: positive when b lies to the left of the line from
// o to a (y up), zero when all three are in line.
double cross(Vec2 o, Vec2 a, Vec2 b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
           (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// Keeps the part of a convex polygon on the inner side of one rectangle edge (axis 0: x, 1: y).
std::vector<Vec2> clipEdge(const std::vector<Vec2>& in, int axis, float limit, bool keepBelow) {
    auto coord = [axis](const Vec2& v) { return axis ? v.y : v.x; };
    auto inside = [&](const Vec2& v) { return keepBelow ? coord(v) <= limit : coord(v) >= limit; };
    std::vector<Vec2> out;
    out.reserve(in.size() + 1);
    for (size_t i = 0; i < in.size(); ++i) {
        const Vec2& a = in[i];
        const Vec2& b = in[(i + 1) % in.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) {
            // The two ends lie on different sides, so the divisor is not zero. From x 2 to x 6
            // with the limit at 5, t is (2 - 5) / (2 - 6) = 0.75.
            const float t = (coord(a) - limit) / (coord(a) - coord(b));
            Vec2 p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            // Exactly on the edge, whatever the rounding.
            (axis ? p.y : p.x) = limit;
            out.push_back(p);
        }
    }
    return out;
}

}  // namespace

std::vector<Vec2> convexHull(std::vector<Vec2> points) {
    std::sort(points.begin(), points.end(),
              [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Sorting has made equal points neighbours, which is what unique needs.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    // Monotone chain: the lower hull left to right, then the upper one back.
    std::vector<Vec2> hull(points.size() * 2);
    size_t k = 0;
    for (const Vec2& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0) --k;
        hull[k++] = p;
    }
    // The upper chain may not pop the end of the lower one, so popping needs at least one upper
    // point beyond it.
    const size_t lower = k + 1;
    for (size_t i = points.size() - 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0) --k;
        hull[k++] = points[i];
    }
    // The way back ends on the first point again, and that repeat is cut off. Points all in line
    // leave just their two ends.
    hull.resize(k - 1);
    return hull;
}

std::vector<Vec2> clipToRect(const std::vector<Vec2>& polygon, const Rect& rect) {
    std::vector<Vec2> p = clipEdge(polygon, 0, rect.minX(), false);
    p = clipEdge(p, 0, rect.maxX(), true);
    p = clipEdge(p, 1, rect.minY(), false);
    p = clipEdge(p, 1, rect.maxY(), true);
    // Clipping can leave corners on top of each other.
    std::vector<Vec2> out;
    for (const Vec2& v : p) {
        if (out.empty() || !(out.back() == v)) out.push_back(v);
    }
    while (out.size() > 1 && out.front() == out.back()) out.pop_back();
    return out.size() < 3 ? std::vector<Vec2>{} : out;
}

// Each round removes one edge by stretching its two neighbours until they meet, choosing the edge
// that adds the least area. The outline only grows, so it still covers what it covered. Cutting
// (0,0) (4,0) (4,3) (3,4) (0,4) to four corners within 0..4 restores the corner (4,4) and adds
// 0.5.
std::vector<Vec2> withFewerCorners(std::vector<Vec2> polygon, int maxCorners, const Rect& bounds) {
    // Room for rounding: a new corner may sit a hair outside the bounds and is pulled onto them.
    constexpr double kSlack = 1e-3;
    while (static_cast<int>(polygon.size()) > maxCorners) {
        const size_t n = polygon.size();
        double best = std::numeric_limits<double>::infinity();
        size_t bestEdge = n;
        Vec2 bestCorner;
        for (size_t i = 0; i < n; ++i) {
            // Dropping edge b-c: the lines a-b and d-c, carried on, meet at p.
            const Vec2 a = polygon[(i + n - 1) % n];
            const Vec2 b = polygon[i];
            const Vec2 c = polygon[(i + 1) % n];
            const Vec2 d = polygon[(i + 2) % n];
            const double ux = static_cast<double>(b.x) - a.x, uy = static_cast<double>(b.y) - a.y;
            const double wx = static_cast<double>(c.x) - d.x, wy = static_cast<double>(c.y) - d.y;
            const double denom = ux * wy - uy * wx;
            if (std::abs(denom) < 1e-12) continue;
            const double ex = static_cast<double>(c.x) - b.x, ey = static_cast<double>(c.y) - b.y;
            const double t = (ex * wy - ey * wx) / denom;
            const double s = (ex * uy - ey * ux) / denom;
            // A negative factor puts the meeting point behind b or c, where it would cut into the
            // polygon instead of enclosing it. A triangle fails here too, so it is never reduced
            // further.
            if (t < 0.0 || s < 0.0) continue;
            const double px = b.x + t * ux;
            const double py = b.y + t * uy;
            if (px < bounds.minX() - kSlack || px > bounds.maxX() + kSlack || py < bounds.minY() - kSlack ||
                py > bounds.maxY() + kSlack) {
                continue;
            }
            // The area of the triangle b, p, c, which the new corner adds.
            const double grown = std::abs((px - b.x) * ey - (py - b.y) * ex) * 0.5;
            if (grown < best) {
                best = grown;
                bestEdge = i;
                bestCorner = {std::clamp(static_cast<float>(px), bounds.minX(), bounds.maxX()),
                              std::clamp(static_cast<float>(py), bounds.minY(), bounds.maxY())};
            }
        }
        if (bestEdge == n) return {};
        // The corner is written before the erase, because erasing index 0 for the closing edge
        // would shift the others.
        polygon[bestEdge] = bestCorner;
        polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>((bestEdge + 1) % n));
    }
    return polygon;
}

// Reorders the caller's polygon so that the fan starts at the corner with the shortest seams. For
// (0,0) (2,-1) (6,0) (2,1) the seam is 6 long from the first corner and 2 from the second, so the
// second leads; at a seam cost of 0.5 the answer is 6 + 0.5 * 2 = 7.
double fanCost(std::vector<Vec2>& polygon, double seamCost) {
    const size_t n = polygon.size();
    double shortest = 0.0;
    size_t start = 0;
    for (size_t s = 0; s < n && n > 3; ++s) {
        double seams = 0.0;
        // The corners next to the start are joined to it by outer edges, not seams, so they are
        // left out.
        for (size_t k = 2; k + 1 < n; ++k) {
            const Vec2 d = polygon[(s + k) % n] - polygon[s];
            seams += std::hypot(static_cast<double>(d.x), static_cast<double>(d.y));
        }
        if (s == 0 || seams < shortest) {
            shortest = seams;
            start = s;
        }
    }
    std::rotate(polygon.begin(), polygon.begin() + static_cast<std::ptrdiff_t>(start), polygon.end());
    return polygonArea(polygon) + seamCost * shortest;
}

// Shoelace sum; the absolute value makes the direction of the corners irrelevant, and fewer than
// three corners give 0.
double polygonArea(const std::vector<Vec2>& polygon) {
    double twice = 0.0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2& a = polygon[i];
        const Vec2& b = polygon[(i + 1) % polygon.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::abs(twice) * 0.5;
}

}  // namespace eng
