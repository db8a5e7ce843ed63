#pragma once
// Flat-style drawing helpers for regions, in the game's palette (tools/art/lib/Palette.h): filled
// shapes with a soft top-to-bottom shade and a bold dark outline, as the icons are drawn.

#include <cairo.h>

#include <initializer_list>
#include <utility>

#include "tools/art/lib/Palette.h"

namespace skel::paint {

using art::Ramp;
using art::Rgb;

/// A point in region units.
using Pt = std::pair<double, double>;

/// Sets a solid source colour.
void set(cairo_t* cr, const Rgb& c);
/// Adds a rounded rectangle to the path.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
/// Adds a closed polygon to the path.
void polygon(cairo_t* cr, std::initializer_list<Pt> pts);
/// Adds an ellipse to the path.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

/// Fills the current path with the ramp (light at the top, dark at the bottom of the path's extent)
/// and strokes it `outline` units wide in the game's ink (the outline colour of every icon). Clears the path.
/// Keep shapes outline / 2 inside the region so the stroke is not cut off.
void shade(cairo_t* cr, const Ramp& ramp, double outline = 2.5);
/// As shade(), with the gradient running from y0 (light) to y1 (dark) instead of the path's extent.
void shadeY(cairo_t* cr, const Ramp& ramp, double y0, double y1, double outline = 2.5);
/// Fills the current path with one colour and strokes it; outline <= 0 strokes nothing. Clears the path.
void flat(cairo_t* cr, const Rgb& fill, const Rgb& stroke, double outline);
/// Fills the current path with one colour. Clears the path.
void fill(cairo_t* cr, const Rgb& fill);
/// The outline colour that goes with a fill: darker and a little towards the ink.
Rgb outlineOf(const Rgb& fill);
/// A soft round glow: colour at the centre with `alpha`, fading to nothing at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, const Rgb& c, double alpha = 1.0);
/// A gloss streak: a translucent white rounded bar, for highlights on metal and glass.
void gloss(cairo_t* cr, double x, double y, double w, double h, double alpha = 0.35);
/// A line of the given width and colour with round caps.
void line(cairo_t* cr, Pt a, Pt b, const Rgb& c, double width);
/// A ring (stroked circle).
void ring(cairo_t* cr, double cx, double cy, double r, const Rgb& c, double width);
/// A star burst of `points` spikes between radii r0 and r1, as a path.
void star(cairo_t* cr, double cx, double cy, double r0, double r1, int points, double turn = 0);

}  // namespace skel::paint
