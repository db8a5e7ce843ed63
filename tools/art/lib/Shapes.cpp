/*
 * Wraps cairo in small helpers that build paths, set colour or gradient sources, and paint. The
 * path builders append closed shapes to the context's current path, so several can be combined
 * before one fill, clip or stroke. The source setters replace the current source and leave the
 * path alone. A caller therefore builds a path, then paints it, and must know whether the painter
 * keeps the path or clears it. The shadow and gloss helpers do all these steps themselves and
 * should start with an empty path, since cairo's save and restore do not cover the path.
 */
#include "tools/art/lib/Shapes.h"

#include <cmath>
#include <numbers>

namespace art {

void setColor(cairo_t* cr, const Rgb& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

namespace {

void addStops(cairo_pattern_t* p, std::initializer_list<Rgb> colours) {
    const auto n = colours.size();
    std::size_t i = 0;
    for (const Rgb& c : colours) {
        // Spreads the stops evenly over 0 to 1: three colours land at 0, 0.5 and 1. A single
        // colour sits at 0, which avoids dividing by zero.
        const double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
        cairo_pattern_add_color_stop_rgba(p, t, c.r, c.g, c.b, c.a);
        ++i;
    }
}

}  // namespace

void setVGradient(cairo_t* cr, double y0, double y1, std::initializer_list<Rgb> colours) {
    setLinear(cr, 0, y0, 0, y1, colours);
}

void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Rgb> colours) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStops(p, colours);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so this drops only the local one.
    cairo_pattern_destroy(p);
}

void setRadial(cairo_t* cr, double cx, double cy, double r, const Rgb& inner, const Rgb& outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    // Gradients pad by default, so anything painted beyond r keeps the outer colour.
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void roundRectPath(cairo_t* cr, const Rect& r, double radius) {
    // Caps the radius at half the shorter side so the corner arcs cannot overlap: a 40 x 20
    // rectangle asked for 18 gets 10.
    const double rad = std::fmin(radius, std::fmin(r.w, r.h) / 2);
    constexpr double kPi = std::numbers::pi;
    cairo_new_sub_path(cr);
    // cairo_arc joins each arc to the previous point with a line, so the four arcs in this order
    // also draw the straight sides.
    cairo_arc(cr, r.x + r.w - rad, r.y + rad, rad, -kPi / 2, 0);
    cairo_arc(cr, r.x + r.w - rad, r.y + r.h - rad, rad, 0, kPi / 2);
    cairo_arc(cr, r.x + rad, r.y + r.h - rad, rad, kPi / 2, kPi);
    cairo_arc(cr, r.x + rad, r.y + rad, rad, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double r) {
    // Without a new sub-path, cairo would draw a line from the current point to the start of the
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Only the path is stretched: the scale is undone before any stroke, so outlines keep an even
    // width. Both radii must be non-zero, because a zero scale puts the context into an error
    // state.
    cairo_scale(cr, rx, ry);
    circlePath(cr, 0, 0, 1);
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * points; ++i) {
        // Starts straight up and steps half a point at a time, even steps on the outer radius and
        // odd ones on the inner. Five points give ten vertices, 36 degrees apart.
        const double a = -std::numbers::pi / 2 + std::numbers::pi * i / points;
        const double r = (i % 2 == 0) ? ro : ri;
        const double x = cx + r * std::cos(a);
        const double y = cy + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void polyPath(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts, double ox, double oy, double s) {
    cairo_new_sub_path(cr);
    bool first = true;
    for (const auto& [x, y] : pts) {
        if (first) {
            cairo_move_to(cr, ox + x * s, oy + y * s);
            first = false;
        } else {
            cairo_line_to(cr, ox + x * s, oy + y * s);
        }
    }
    cairo_close_path(cr);
}

void inkStroke(cairo_t* cr, double width) {
    setColor(cr, pal::kInk);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
}

void fillRamp(cairo_t* cr, const Ramp& ramp, double y0, double y1) {
    setVGradient(cr, y0, y1, {ramp.light, ramp.base, ramp.dark});
    cairo_fill_preserve(cr);
}

void fillRampInk(cairo_t* cr, const Ramp& ramp, double y0, double y1, double outline) {
    fillRamp(cr, ramp, y0, y1);
    // Stroked after the fill, so the inner half of the outline stays visible on top of it.
    inkStroke(cr, outline);
    cairo_new_path(cr);
}

void fillInk(cairo_t* cr, const Rgb& c, double outline) {
    setColor(cr, c);
    cairo_fill_preserve(cr);
    inkStroke(cr, outline);
    cairo_new_path(cr);
}

void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Squashes a circle of radius rx together with its gradient, so the fade is elliptical too.
    // With rx 40 and ry 10 the vertical scale is 0.25; rx must not be zero.
    cairo_scale(cr, 1, ry / rx);
    setRadial(cr, 0, 0, rx, Rgb{0, 0, 0, alpha}, Rgb{0, 0, 0, 0});
    circlePath(cr, 0, 0, rx);
    cairo_fill(cr);
    cairo_restore(cr);
}

void glossRect(cairo_t* cr, const Rect& r, double radius, double strength) {
    cairo_save(cr);
    roundRectPath(cr, r, radius);
    cairo_clip(cr);
    const Rect band{r.x + 2, r.y + 2, r.w - 4, r.h * 0.48};
    roundRectPath(cr, band, std::fmax(1.0, radius - 2));
    setVGradient(cr, band.y, band.bottom(), {pal::kWhite.alpha(strength), pal::kWhite.alpha(strength * 0.25)});
    cairo_fill(cr);
    cairo_restore(cr);
}

void glossCircle(cairo_t* cr, double cx, double cy, double r, double strength) {
    cairo_save(cr);
    circlePath(cr, cx, cy, r);
    cairo_clip(cr);
    // The highlight reaches from 0.92 r above the centre to 0.08 r below it, so for r = 50 it
    // spans 46 px up and 4 px down.
    ellipsePath(cr, cx, cy - r * 0.42, r * 0.78, r * 0.5);
    setVGradient(cr, cy - r, cy, {pal::kWhite.alpha(strength), pal::kWhite.alpha(0.02)});
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace art
