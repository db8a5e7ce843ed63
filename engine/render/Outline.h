#pragma once
// Convex outlines: the few-cornered shapes that pictures are drawn with instead of their
// rectangles, so that a software rasteriser fills fewer transparent pixels.

#include <vector>

#include "engine/core/Types.h"

namespace eng {

/// The convex hull of a set of points, corners in positive (counter-clockwise in y-up axes)
/// order, without repeated or collinear corners.
std::vector<Vec2> convexHull(std::vector<Vec2> points);

/// The part of a convex polygon inside a rectangle (empty when none).
std::vector<Vec2> clipToRect(const std::vector<Vec2>& polygon, const Rect& rect);

/// A convex polygon of at most `maxCorners` corners that holds `polygon` and lies inside
/// `bounds`, grown by as little area as a greedy choice finds: an edge at a time is dropped by
/// meeting its neighbours' lines. Empty when no such polygon is found that way.
std::vector<Vec2> withFewerCorners(std::vector<Vec2> polygon, int maxCorners, const Rect& bounds);

/// What filling a convex polygon as a fan of triangles costs a rasteriser that shades blocks of
/// pixels: its area, and `seamCost` for each unit of length of the seams between its triangles
/// (a block on a seam is shaded once for each side). Turns the polygon so that the fan starts at
/// the corner that makes the seams shortest.
double fanCost(std::vector<Vec2>& polygon, double seamCost);

/// Area of a simple polygon.
double polygonArea(const std::vector<Vec2>& polygon);

}  // namespace eng
