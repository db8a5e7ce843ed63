/*
 * Draws zombie parts with cairo in layers: a fill, optional details clipped to the shape, then an
 * outline on top. The shape functions such as blob, capsule and poly only append to the current
 * path, while body, flatBody, shadeBand and stroke start a new path and paint it. cairo_save does
 * not keep the current path, so these painters discard whatever path their caller had pending.
 * They undo their other changes to the context, but ink leaves its colour set for the fill or
 * stroke that follows.
 */
#include "tools/skeletons/zombies/Look.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/skeletons/common/Paint.h"

namespace zsk {

namespace {

constexpr double kPi = std::numbers::pi;

// Emits one cubic piece per segment: n for a closed shape, n - 1 for an open one. The tangent at a
// point is parallel to the line between its two neighbours, so pieces join without a corner; a
// tension of 0 gives straight edges. Fewer than two points add nothing to the path.
void bezierThrough(cairo_t* cr, const std::vector<P>& p, bool closed, double tension) {
    const size_t n = p.size();
    if (n < 2) return;
    auto at = [&](long i) -> P {
        // The remainder of a negative index is negative, hence the added n: with four points, -1
        // becomes (-1 + 4) % 4 = 3, the last point.
        if (closed)
            return p[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n))];
        // An open curve repeats its end points as the missing neighbours, which makes a two-point
        // curve a straight line.
        return p[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(n) - 1))];
    };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    const long segments = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
    for (long i = 0; i < segments; ++i) {
        const P p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        const double k = tension / 6.0;
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k, p2.x - (p3.x - p1.x) * k,
                       p2.y - (p3.y - p1.y) * k, p2.x, p2.y);
    }
    if (closed) cairo_close_path(cr);
}

// Needs the path to be built already, because the gradient spans that path's own height: for y
// from 0 to 50 the base colour sits at y 20. cairo_fill clears the path afterwards.
void rampFill(cairo_t* cr, const Ramp& ramp) {
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    // The gradient is kept at least one unit long, so that a flat path does not give it zero
    // length.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, std::max(y1, y0 + 1));
    cairo_pattern_add_color_stop_rgba(g, 0.0, ramp.light.r, ramp.light.g, ramp.light.b, ramp.light.a);
    cairo_pattern_add_color_stop_rgba(g, 0.4, ramp.base.r, ramp.base.g, ramp.base.b, ramp.base.a);
    cairo_pattern_add_color_stop_rgba(g, 1.0, ramp.dark.r, ramp.dark.g, ramp.dark.b, ramp.dark.a);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Builds the path again, since the fill before it has consumed the first one. A width of 0 or less
// means no outline.
void outlinePath(cairo_t* cr, const PathFn& path, const Rgb& c, double width) {
    if (width <= 0) return;
    cairo_new_path(cr);
    path(cr);
    ink(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace

void blob(cairo_t* cr, const std::vector<P>& pts, double tension) { bezierThrough(cr, pts, true, tension); }

void curve(cairo_t* cr, const std::vector<P>& pts, double tension) { bezierThrough(cr, pts, false, tension); }

// With equal radii of 5 from (0, 0) to (0, 10), s0 is 0 and s1 is pi: down the side x = 5, round
// the far end, back up x = -5 and round the near end.
void capsule(cairo_t* cr, P a, P b, double ra, double rb) {
    const double dx = b.x - a.x, dy = b.y - a.y, d = std::hypot(dx, dy);
    if (d < 1e-6) {
        oval(cr, a.x, a.y, std::max(ra, rb), std::max(ra, rb));
        return;
    }
    const double th = std::atan2(dy, dx);
    // The clamp keeps asin within its domain when one end circle is larger than the distance
    // between the centres would allow.
    const double ph = std::asin(std::clamp((ra - rb) / d, -0.99, 0.99));
    const double s0 = th - kPi / 2 - ph, s1 = th + kPi / 2 + ph;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, a.x + ra * std::cos(s0), a.y + ra * std::sin(s0));
    cairo_line_to(cr, b.x + rb * std::cos(s0), b.y + rb * std::sin(s0));
    cairo_arc(cr, b.x, b.y, rb, s0, s1);
    cairo_line_to(cr, a.x + ra * std::cos(s1), a.y + ra * std::sin(s1));
    cairo_arc(cr, a.x, a.y, ra, s1, s0 + 2 * kPi);
    cairo_close_path(cr);
}

void poly(cairo_t* cr, const std::vector<P>& pts) {
    if (pts.empty()) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

void oval(cairo_t* cr, double cx, double cy, double rx, double ry) { skel::paint::ellipse(cr, cx, cy, rx, ry); }

void ink(cairo_t* cr, const Rgb& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

Rgb lineOf(const Ramp& r) { return skel::paint::outlineOf(r.dark); }

// The path function runs up to three times, for fill, clip and outline, so it must build the same
// shape on each call.
void body(cairo_t* cr, const PathFn& path, const Ramp& ramp, double outline,
          const std::function<void(cairo_t*)>& inside) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    rampFill(cr, ramp);
    if (inside) {
        // Saved and restored, not reset, so that shapes drawn inside shapes keep the outer clip.
        cairo_save(cr);
        cairo_new_path(cr);
        path(cr);
        cairo_clip(cr);
        inside(cr);
        cairo_restore(cr);
    }
    // Stroked after the inner restore, so the half of the line that lies outside the shape is not
    // clipped away.
    outlinePath(cr, path, lineOf(ramp), outline);
    cairo_restore(cr);
}

void flatBody(cairo_t* cr, const PathFn& path, const Rgb& fill, double outline,
              const std::function<void(cairo_t*)>& inside) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    ink(cr, fill);
    cairo_fill(cr);
    if (inside) {
        // Saved and restored, not reset, so that shapes drawn inside shapes keep the outer clip.
        cairo_save(cr);
        cairo_new_path(cr);
        path(cr);
        cairo_clip(cr);
        inside(cr);
        cairo_restore(cr);
    }
    outlinePath(cr, path, skel::paint::outlineOf(fill), outline);
    cairo_restore(cr);
}

// A box from x 0 to 10 with dx = 2 is subtracted at -2 to 8, which leaves 8 to 10 shaded.
void shadeBand(cairo_t* cr, const PathFn& path, const Rgb& c, double dx, double dy) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    // Set after the clip, which also obeys the fill rule. Even-odd turns the shifted path into a
    // hole in the big rectangle.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, -1e4, -1e4, 2e4, 2e4);
    cairo_save(cr);
    cairo_translate(cr, -dx, -dy);
    path(cr);
    cairo_restore(cr);  // the path stays where it was built
    ink(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

void stroke(cairo_t* cr, const std::vector<P>& pts, const Rgb& c, double width) {
    cairo_save(cr);
    cairo_new_path(cr);
    curve(cr, pts);
    ink(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void eye(cairo_t* cr, double x, double y, double r, const Rgb& glowColour) {
    cairo_save(cr);
    glow(cr, x, y, r * 2.4, glowColour, 0.45);
    cairo_new_path(cr);
    oval(cr, x, y, r * 1.15, r);
    ink(cr, hex(0x1c1020));
    cairo_fill(cr);
    cairo_new_path(cr);
    oval(cr, x - r * 0.1, y, r * 0.62, r * 0.58);
    ink(cr, glowColour);
    cairo_fill(cr);
    cairo_new_path(cr);
    oval(cr, x - r * 0.3, y - r * 0.25, r * 0.22, r * 0.2);
    ink(cr, hex(0xffffff, 0.9));
    cairo_fill(cr);
    cairo_restore(cr);
}

void mouth(cairo_t* cr, double x, double y, double w, double open, double tilt) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, tilt * kPi / 180.0);
    // A shut mouth keeps a slit 1.2 deep; w = 15 and open = 1 give 8.25.
    const double h = std::max(1.2, w * 0.55 * open);
    PathFn shape = [&](cairo_t* c) { blob(c, {{-w / 2, 0}, {0, -h * 0.35}, {w / 2, 0}, {0, h}}, 0.9); };
    flatBody(cr, shape, zc::kMouth, 1.5, [&](cairo_t* c) {
        // Jagged teeth along the top and bottom edges.
        const int n = std::max(2, static_cast<int>(w / 4.5));
        ink(c, zc::kTooth);
        for (int i = 0; i < n; ++i) {
            // Teeth are centred in n equal cells: w = 15 gives three cells of 5, centred at -5, 0
            // and 5. Their bases lie beyond the lips, where the clip trims them.
            const double tx = -w / 2 + (i + 0.5) * w / n;
            const double tw = w / n * 0.42;
            cairo_new_path(c);
            poly(c, {{tx - tw, -h}, {tx + tw, -h}, {tx, h * 0.28 + 1.2}});
            cairo_fill(c);
            if (open > 0.3 && i % 2 == 1) {
                cairo_new_path(c);
                poly(c, {{tx - tw, h * 1.2}, {tx + tw, h * 1.2}, {tx, h * 0.55}});
                cairo_fill(c);
            }
        }
    });
    cairo_restore(cr);
}

void stitches(cairo_t* cr, P a, P b, int n, const Rgb& c) {
    cairo_save(cr);
    ink(cr, c);
    cairo_set_line_width(cr, 1.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    // The lower bound on d avoids a division by zero when both ends coincide.
    const double dx = b.x - a.x, dy = b.y - a.y, d = std::max(1e-6, std::hypot(dx, dy));
    const double nx = -dy / d * 2.6, ny = dx / d * 2.6;
    for (int i = 0; i < n; ++i) {
        const double t = (i + 0.5) / n;
        const double px = a.x + dx * t, py = a.y + dy * t;
        cairo_move_to(cr, px - nx, py - ny);
        cairo_line_to(cr, px + nx, py + ny);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void spot(cairo_t* cr, double x, double y, double rx, double ry, const Rgb& c) {
    cairo_save(cr);
    cairo_new_path(cr);
    oval(cr, x, y, rx, ry);
    ink(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

void glow(cairo_t* cr, double x, double y, double r, const Rgb& c, double a) {
    cairo_save(cr);
    skel::paint::glow(cr, x, y, r, c, a);
    cairo_restore(cr);
}

}  // namespace zsk
