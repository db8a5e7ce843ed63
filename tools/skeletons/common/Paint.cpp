/*
 * Builds paths on a cairo context and paints them. The shape functions roundRect, polygon, ellipse
 * and star append to the current path; shade, shadeY, flat and fill then paint that path and clear
 * it, so the shape comes first and the paint second. glow, line and ring start a path of their own
 * and paint it at once. The painters leave their source and line settings on the context.
 */
#include "tools/skeletons/common/Paint.h"

#include <cmath>
#include <numbers>

namespace skel::paint {

void set(cairo_t* cr, const Rgb& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Half the shorter side is the limit, so corners cannot overlap: a 10 x 4 box asked for radius
    // 5 gets 2, and a negative radius gives square corners.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    const double pi = std::numbers::pi;
    cairo_new_sub_path(cr);
    // With y down, growing angles turn clockwise: top right, bottom right, bottom left, top left.
    // cairo_arc joins each arc to the end of the last one, which draws the straight sides.
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, std::initializer_list<Pt> pts) {
    bool first = true;
    for (const Pt& p : pts) {
        if (first) {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, p.first, p.second);
            first = false;
        } else {
            cairo_line_to(cr, p.first, p.second);
        }
    }
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Scaling by zero would give a matrix that cannot be inverted and put the context into an
    // error state.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
    // The path outlives the restore, as it is not part of the saved state. Undoing the scale here
    // keeps a later stroke evenly wide.
    cairo_restore(cr);
}

Rgb outlineOf(const Rgb& fill) { return art::mix(art::darken(fill, 0.45), art::pal::kInk, 0.25); }

void shade(cairo_t* cr, const Ramp& ramp, double outline) {
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    shadeY(cr, ramp, y0, y1, outline);
}

void shadeY(cairo_t* cr, const Ramp& ramp, double y0, double y1, double outline) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0.0, ramp.light.r, ramp.light.g, ramp.light.b, ramp.light.a);
    cairo_pattern_add_color_stop_rgba(g, 0.45, ramp.base.r, ramp.base.g, ramp.base.b, ramp.base.a);
    cairo_pattern_add_color_stop_rgba(g, 1.0, ramp.dark.r, ramp.dark.g, ramp.dark.b, ramp.dark.a);
    cairo_set_source(cr, g);
    // The path is kept so that the outline can follow the same shape.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    if (outline > 0) {
        set(cr, art::pal::kInk);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // Needed when no outline was stroked: the kept path would otherwise join the next shape.
    cairo_new_path(cr);
}

void flat(cairo_t* cr, const Rgb& fillColor, const Rgb& stroke, double outline) {
    set(cr, fillColor);
    cairo_fill_preserve(cr);
    if (outline > 0) {
        set(cr, stroke);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
}

void fill(cairo_t* cr, const Rgb& fillColor) {
    set(cr, fillColor);
    cairo_fill(cr);
}

void glow(cairo_t* cr, double cx, double cy, double r, const Rgb& c, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    // Opacity comes from alpha alone; the colour's own alpha is not used.
    cairo_pattern_add_color_stop_rgba(g, 0.0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.35, c.r, c.g, c.b, alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1.0, c.r, c.g, c.b, 0.0);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void gloss(cairo_t* cr, double x, double y, double w, double h, double alpha) {
    roundRect(cr, x, y, w, h, std::min(w, h) / 2);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

void line(cairo_t* cr, Pt a, Pt b, const Rgb& c, double width) {
    cairo_new_path(cr);
    cairo_move_to(cr, a.first, a.second);
    cairo_line_to(cr, b.first, b.second);
    set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void ring(cairo_t* cr, double cx, double cy, double r, const Rgb& c, double width) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
    set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void star(cairo_t* cr, double cx, double cy, double r0, double r1, int points, double turn) {
    cairo_new_sub_path(cr);
    const int n = std::max(2, points) * 2;
    for (int i = 0; i < n; ++i) {
        // The quarter turn subtracted puts the first tip straight up when turn is 0. With 4 points
        // n is 8, so corners lie 45 degrees apart, tips at r1 on even steps and notches at r0 on
        // odd ones.
        const double a = turn + std::numbers::pi * 2 * i / n - std::numbers::pi / 2;
        const double r = (i % 2 == 0) ? r1 : r0;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

}  // namespace skel::paint
