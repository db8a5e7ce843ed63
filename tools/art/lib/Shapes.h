#pragma once

#include <cairo.h>

#include <initializer_list>
#include <utility>

#include "tools/art/lib/Palette.h"

namespace art {

/// An axis-aligned rectangle in pixels, y down as cairo draws.
struct Rect {
    double x = 0, y = 0, w = 0, h = 0;  ///< top-left corner and size

    /// Shrunk by d on every side.
    [[nodiscard]] constexpr Rect inset(double d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
    /// Shrunk by dx left and right, dy top and bottom.
    [[nodiscard]] constexpr Rect inset(double dx, double dy) const { return {x + dx, y + dy, w - 2 * dx, h - 2 * dy}; }
    /// Centre x.
    [[nodiscard]] constexpr double cx() const { return x + w / 2; }
    /// Centre y.
    [[nodiscard]] constexpr double cy() const { return y + h / 2; }
    /// Bottom edge.
    [[nodiscard]] constexpr double bottom() const { return y + h; }
    /// Right edge.
    [[nodiscard]] constexpr double right() const { return x + w; }
};

/// A rectangle of size w x h centred on (cx, cy).
constexpr Rect centred(double cx, double cy, double w, double h) { return {cx - w / 2, cy - h / 2, w, h}; }

/// Sets a solid source colour.
void setColor(cairo_t* cr, const Rgb& c);

/// Sets a vertical linear gradient source from y0 to y1 through evenly spaced colours.
void setVGradient(cairo_t* cr, double y0, double y1, std::initializer_list<Rgb> colours);

/// Sets a linear gradient source from (x0, y0) to (x1, y1) through evenly spaced colours.
void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Rgb> colours);

/// Sets a radial gradient source centred on (cx, cy) from radius 0 (inner) to r (outer).
void setRadial(cairo_t* cr, double cx, double cy, double r, const Rgb& inner, const Rgb& outer);

/// Adds a rounded rectangle to the path.
void roundRectPath(cairo_t* cr, const Rect& r, double radius);

/// Adds a circle to the path.
void circlePath(cairo_t* cr, double cx, double cy, double r);

/// Adds an ellipse to the path.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);

/// Adds a star with n points, outer radius ro and inner radius ri, one point straight up.
void starPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points = 5);

/// Adds a closed polygon through the points, offset by (ox, oy) and scaled by s.
void polyPath(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts, double ox = 0, double oy = 0,
              double s = 1);

/// Strokes the current path (preserving it) in ink with the given width.
void inkStroke(cairo_t* cr, double width);

/// Fills the current path with a vertical ramp light -> base -> dark over [y0, y1], preserving the path.
void fillRamp(cairo_t* cr, const Ramp& ramp, double y0, double y1);

/// Fills then outlines the current path in ink: the standard "sticker" look of every icon part.
void fillRampInk(cairo_t* cr, const Ramp& ramp, double y0, double y1, double outline);

/// Fills the current path with a solid colour and outlines it in ink.
void fillInk(cairo_t* cr, const Rgb& c, double outline);

/// A soft drop shadow ellipse under an object (ground contact).
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.35);

/// A white gloss over the upper part of a rounded rectangle (highlight band).
void glossRect(cairo_t* cr, const Rect& r, double radius, double strength = 0.35);

/// A white gloss over the upper part of a circle.
void glossCircle(cairo_t* cr, double cx, double cy, double r, double strength = 0.4);

}  // namespace art
