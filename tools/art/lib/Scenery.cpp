/*
 * Paints layered backdrop pieces straight onto a cairo context, from skies and ridges to
 * buildings, trees and a display stage. Y grows downward, so heights are subtracted from a base
 * line, and later fills cover earlier ones, so distant pieces have to be called before near ones.
 * Scattered details come from a generator or noise seeded per call, so equal arguments repeat the
 * same shapes. Source colour and line settings stay changed after a call unless the function saves
 * and restores the context.
 */
#include "tools/art/lib/Scenery.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/art/lib/Rng.h"
#include "tools/art/lib/Widgets.h"

namespace art::scenery {

void sky(cairo_t* cr, double w, double h, const Rgb& top, const Rgb& mid, const Rgb& bottom) {
    cairo_rectangle(cr, 0, 0, w, h);
    setVGradient(cr, 0, h, {top, mid, bottom});
    cairo_fill(cr);
}

void stars(cairo_t* cr, const Rect& area, int count, std::uint64_t seed, double alpha) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Each star takes four draws in a fixed order, so raising count adds stars without moving
        // the earlier ones.
        const double x = rng.range(area.x, area.right());
        const double y = rng.range(area.y, area.bottom());
        const double r = rng.range(0.5, 1.5);
        circlePath(cr, x, y, r);
        setColor(cr, pal::kWhite.alpha(alpha * rng.range(0.4, 1.0)));
        cairo_fill(cr);
    }
}

void celestial(cairo_t* cr, double x, double y, double r, const Rgb& core, const Rgb& halo) {
    // The halo reaches four radii and goes down first, so the disc covers its middle.
    setRadial(cr, x, y, r * 4, halo, halo.alpha(0));
    circlePath(cr, x, y, r * 4);
    cairo_fill(cr);
    circlePath(cr, x, y, r);
    setVGradient(cr, y - r, y + r, {lighten(core, 0.5), core});
    cairo_fill(cr);
}

void clouds(cairo_t* cr, double w, double y, double spread, int count, const Rgb& colour, std::uint64_t seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double cx = rng.range(-20, w + 20);
        const double cy = y + rng.range(-spread, spread);
        const double len = rng.range(40, 110);
        const double th = rng.range(6, 14);
        // The bar and two puffs share one path and one fill, so a translucent colour does not
        // build up where they overlap.
        cairo_new_path(cr);
        roundRectPath(cr, Rect{cx - len / 2, cy, len, th}, th / 2);
        circlePath(cr, cx - len * 0.15, cy, th * 0.9);
        circlePath(cr, cx + len * 0.12, cy - th * 0.1, th * 1.2);
        setColor(cr, colour);
        cairo_fill(cr);
        // Shaded underside: a 3 px strip along the bottom of the bar, 4 px shorter at each end and
        // at 60% of the cloud's alpha.
        roundRectPath(cr, Rect{cx - len / 2 + 4, cy + th - 3, len - 8, 3}, 1.5);
        setColor(cr, darken(colour, 0.25).alpha(colour.a * 0.6));
        cairo_fill(cr);
    }
}

void ridge(cairo_t* cr, double w, double h, double baseY, double amp, double wavelength, std::uint64_t seed,
           const Rgb& top, const Rgb& bottom, bool snowCaps) {
    const auto s = static_cast<std::uint32_t>(seed);
    auto heightAt = [&](double x) {
        // A slice through the noise at fixed y gives the profile. The clamp flattens n below about
        // 0.13 to baseY, gives full amp from 0.8 up, and keeps pow from seeing a negative base; n
        // = 0.5 becomes 0.55 and rises about 0.46 of amp.
        const double n = fbm(x / wavelength, 0.5, s, 4);
        return baseY - amp * std::pow(std::clamp(n * 1.5 - 0.2, 0.0, 1.0), 1.3);
    };
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    // Sampling runs past w so the last point reaches the right edge even when w is not a multiple
    // of 4: w = 10 samples 0, 4, 8 and 12.
    for (double x = 0; x <= w + 4; x += 4) cairo_line_to(cr, x, heightAt(x));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    setVGradient(cr, baseY - amp, baseY + 20, {top, bottom});
    cairo_fill(cr);
    if (snowCaps) {
        cairo_save(cr);
        // The fill above consumed the path, so the same outline is built again to serve as the
        // clip.
        cairo_new_path(cr);
        cairo_move_to(cr, 0, h);
        for (double x = 0; x <= w + 4; x += 4) cairo_line_to(cr, x, heightAt(x));
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        cairo_clip(cr);
        cairo_new_path(cr);
        for (double x = 0; x <= w + 4; x += 4) {
            const double y = heightAt(x) + 6 + 4 * valueNoise(x / 9, 3, s + 7);
            if (x == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        cairo_line_to(cr, w, 0);
        cairo_line_to(cr, 0, 0);
        cairo_close_path(cr);
        cairo_rectangle(cr, 0, baseY - amp * 0.45, w, h);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        setColor(cr, hex(0xf4fbff, 0.9));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void skyline(cairo_t* cr, double w, double baseY, double minH, double maxH, std::uint64_t seed, const Rgb& body,
             const Rgb& window, double windowChance) {
    Rng rng(seed);
    double x = -10;
    // Starting at -10 lets the first building be cut by the left edge. Each step is at least 22 -
    // 4 = 18, so the loop ends, and neighbours overlap or leave a gap of up to 4 px.
    while (x < w + 10) {
        const double bw = rng.range(22, 48);
        const double bh = rng.range(minH, maxH);
        const double top = baseY - bh;
        // One extra pixel below baseY hides a seam against the ground.
        cairo_rectangle(cr, x, top, bw, bh + 1);
        if (rng.unit() < 0.3) cairo_rectangle(cr, x + bw * 0.4, top - 10, 2, 10);  // antenna
        if (rng.unit() < 0.25) cairo_rectangle(cr, x + bw * 0.15, top - 6, bw * 0.5, 6);
        setColor(cr, body);
        cairo_fill(cr);
        for (double wy = top + 6; wy < baseY - 6; wy += 8) {
            // Stopping 5 px short keeps the 3 px panes inside the wall: a building 30 wide gets
            // columns at offsets 4, 11 and 18.
            for (double wx = x + 4; wx < x + bw - 5; wx += 7) {
                // A lit window takes a second draw for its brightness, so changing windowChance
                // also reshapes the buildings after it.
                if (rng.unit() < windowChance) {
                    cairo_rectangle(cr, wx, wy, 3, 4);
                    setColor(cr, window.alpha(window.a * rng.range(0.5, 1.0)));
                    cairo_fill(cr);
                }
            }
        }
        x += bw + rng.range(-4, 4);
    }
}

void houses(cairo_t* cr, double w, double baseY, std::uint64_t seed, const Rgb& wall, const Rgb& roof,
            const Rgb& window) {
    Rng rng(seed);
    double x = rng.range(-30, 0);
    while (x < w + 20) {
        const double hw = rng.range(50, 76);
        const double hh = rng.range(26, 38);
        const double roofH = rng.range(16, 24);
        const double top = baseY - hh;
        // The chimney's foot ends inside the roof triangle, which is painted over it in the same
        // colour so the two merge.
        cairo_rectangle(cr, x + hw * 0.7, top - roofH - 4, 7, roofH);  // chimney
        setColor(cr, roof);
        cairo_fill(cr);
        polyPath(cr, {{x - 4, top}, {x + hw / 2, top - roofH}, {x + hw + 4, top}});
        setColor(cr, roof);
        cairo_fill(cr);
        cairo_rectangle(cr, x, top, hw, hh + 1);
        setColor(cr, wall);
        cairo_fill(cr);
        // Lit windows and a door.
        for (int i = 0; i < 2; ++i) {
            // Windows span 0.18 to 0.38 and 0.62 to 0.82 of the width, leaving the middle free for
            // the door at 0.44 to 0.57.
            const double wx = x + hw * (i == 0 ? 0.18 : 0.62);
            cairo_rectangle(cr, wx, top + hh * 0.25, hw * 0.2, hh * 0.3);
            setColor(cr, rng.unit() < 0.7 ? window : darken(wall, 0.4));
            cairo_fill(cr);
        }
        cairo_rectangle(cr, x + hw * 0.44, top + hh * 0.45, hw * 0.13, hh * 0.55);
        setColor(cr, darken(wall, 0.45));
        cairo_fill(cr);
        x += hw + rng.range(18, 40);
    }
}

void pine(cairo_t* cr, double x, double baseY, double height, const Rgb& colour, const Rgb& snow) {
    cairo_rectangle(cr, x - height * 0.05, baseY - height * 0.2, height * 0.1, height * 0.2);
    setColor(cr, darken(colour, 0.3));
    cairo_fill(cr);
    // Tiers go from the bottom up so each covers the tip and snow of the one below. For height 100
    // the bases sit at 15, 42 and 69 and the tips at 57, 84 and 111, so the tree stands a little
    // taller than height.
    for (int tier = 0; tier < 3; ++tier) {
        const double y = baseY - height * (0.15 + 0.27 * tier);
        const double half = height * (0.36 - 0.09 * tier);
        const double th = height * 0.42;
        polyPath(cr, {{x - half, y}, {x, y - th}, {x + half, y}});
        setColor(cr, colour);
        cairo_fill(cr);
        // A snow colour with zero alpha turns the caps off.
        if (snow.a > 0) {
            polyPath(cr, {{x - half * 0.55, y - th * 0.45},
                          {x, y - th},
                          {x + half * 0.55, y - th * 0.45},
                          {x + half * 0.2, y - th * 0.52},
                          {x - half * 0.15, y - th * 0.4}});
            setColor(cr, snow);
            cairo_fill(cr);
        }
    }
}

void palm(cairo_t* cr, double x, double baseY, double height, const Rgb& colour) {
    // The crown leans right of the foot by a quarter of the height.
    const double topX = x + height * 0.25;
    const double topY = baseY - height;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 3, baseY);
    cairo_curve_to(cr, x, baseY - height * 0.5, topX - 8, topY + 20, topX - 2, topY);
    cairo_line_to(cr, topX + 2, topY);
    cairo_curve_to(cr, topX - 4, topY + 20, x + 6, baseY - height * 0.5, x + 4, baseY);
    cairo_close_path(cr);
    setColor(cr, colour);
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        // Six fronds fan over the upper half circle in 36 degree steps, from pointing left at -180
        // to pointing right at 0.
        const double a = -std::numbers::pi + i * std::numbers::pi / 5;
        const double len = height * 0.45;
        const double ex = topX + std::cos(a) * len;
        // The vertical reach is halved and then lowered by 0.35 of the length, so the outer fronds
        // droop below the crown while the middle ones still rise above it.
        const double ey = topY + std::sin(a) * len * 0.5 + len * 0.35;
        cairo_new_path(cr);
        cairo_move_to(cr, topX, topY);
        cairo_curve_to(cr, topX + std::cos(a) * len * 0.5, topY - len * 0.25, ex, ey - len * 0.3, ex, ey);
        cairo_curve_to(cr, ex - std::cos(a) * 6, ey - len * 0.35, topX + std::cos(a) * len * 0.4, topY - len * 0.1,
                       topX, topY + 3);
        cairo_close_path(cr);
        // Uses the colour set for the trunk, which is still the current source.
        cairo_fill(cr);
    }
}

void deadTree(cairo_t* cr, double x, double baseY, double height, const Rgb& colour, std::uint64_t seed) {
    Rng rng(seed);
    setColor(cr, colour);
    // Round caps fill the notches where branches meet at an angle.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Trunk, then branches forking twice.
    struct Branch {
        double x, y, angle, len, width;
    };
    // An explicit stack replaces recursion. Pushing two only while n < 30 keeps the writes within
    // the 32 slots.
    Branch stack[32];
    int n = 0;
    stack[n++] = Branch{x, baseY, -std::numbers::pi / 2, height * 0.45, height * 0.08};
    while (n > 0) {
        // Copied, not referenced, because the first push below overwrites this slot.
        const Branch b = stack[--n];
        const double ex = b.x + std::cos(b.angle) * b.len;
        const double ey = b.y + std::sin(b.angle) * b.len;
        cairo_move_to(cr, b.x, b.y);
        cairo_line_to(cr, ex, ey);
        cairo_set_line_width(cr, b.width);
        cairo_stroke(cr);
        // Width decides the depth: from 0.08 of height it shrinks to 0.048, 0.0288 and 0.0173, so
        // the first three generations fork and the last does not, giving 1 + 2 + 4 + 8 = 15
        // branches.
        if (b.width > height * 0.02 && n < 30) {
            stack[n++] = Branch{ex, ey, b.angle - rng.range(0.3, 0.7), b.len * 0.65, b.width * 0.6};
            stack[n++] = Branch{ex, ey, b.angle + rng.range(0.3, 0.7), b.len * 0.6, b.width * 0.6};
        }
    }
}

void ground(cairo_t* cr, double w, double h, double y0, const Rgb& far, const Rgb& near, const Rgb& edge) {
    cairo_rectangle(cr, 0, y0, w, h - y0);
    setVGradient(cr, y0, h, {far, near});
    cairo_fill(cr);
    cairo_rectangle(cr, 0, y0, w, 2.5);
    setColor(cr, edge);
    cairo_fill(cr);
}

void pebbles(cairo_t* cr, double w, double y0, double y1, int count, std::uint64_t seed, const Rgb& colour) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double x = rng.range(0, w);
        const double y = rng.range(y0, y1);
        // Depth in the band, 0 at y0 and 1 at y1, scales pebbles from 0.6 to 1.6 so nearer ones
        // look larger. The floor of 1 avoids dividing by zero when y0 equals y1.
        const double t = (y - y0) / std::max(1.0, y1 - y0);
        const double r = rng.range(1.5, 4.5) * (0.6 + t);
        ellipsePath(cr, x, y, r * 1.5, r);
        setColor(cr, darken(colour, 0.25));
        cairo_fill(cr);
        // The lighter ellipse is shifted up and left, leaving the dark one showing as a shaded
        // lower side.
        ellipsePath(cr, x - r * 0.2, y - r * 0.3, r * 1.1, r * 0.6);
        setColor(cr, colour);
        cairo_fill(cr);
    }
}

void fog(cairo_t* cr, double w, double y, double h, const Rgb& colour) {
    cairo_rectangle(cr, 0, y, w, h);
    // Zero alpha at both ends keeps the band from showing a hard edge.
    setVGradient(cr, y, y + h, {colour.alpha(0), colour, colour.alpha(0)});
    cairo_fill(cr);
}

void vignette(cairo_t* cr, double w, double h, double strength) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Squashing y by h / w turns the circular gradient into an ellipse matching the picture. In
    // these units an edge midpoint lies at 0.5 w and a corner at about 0.71 w, so they get roughly
    // 0.38 and 0.89 of strength.
    cairo_scale(cr, 1, h / w);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, w * 0.35, 0, 0, w * 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, strength);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so dropping ours here is enough.
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void cutTopEdge(cairo_t* cr, double w, double y, double amp, std::uint64_t seed) {
    const auto s = static_cast<std::uint32_t>(seed);
    cairo_save(cr);
    // The clear operator erases to transparent whatever is already there, so this must run after
    // the layer is drawn; restore brings back the normal operator.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    for (double x = 0; x <= w + 2; x += 2) {
        const double n = fbm(x / 24, 1.5, s, 3);
        // Maps noise 0..1 to -1..1 around y: with amp 6, n = 0.75 puts the edge 3 px lower.
        cairo_line_to(cr, x, y + amp * (n - 0.5) * 2);
    }
    cairo_line_to(cr, w, 0);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void blueprintStage(cairo_t* cr, const Rect& r) {
    well(cr, r, 18, hex(0x12324a));
    cairo_save(cr);
    // Radius 15 is the well's 18 less the 3 px inset, so the corners stay concentric. The clip
    // holds the grid, light and pedestal inside the frame.
    roundRectPath(cr, r.inset(3), 15);
    cairo_clip(cr);
    setColor(cr, hex(0x4fc3ff, 0.12));
    cairo_set_line_width(cr, 1);
    for (double x = r.x + 12; x < r.right(); x += 24) {
        cairo_move_to(cr, x, r.y);
        cairo_line_to(cr, x, r.bottom());
    }
    for (double y = r.y + 12; y < r.bottom(); y += 24) {
        cairo_move_to(cr, r.x, y);
        cairo_line_to(cr, r.right(), y);
    }
    // One stroke for the whole grid keeps the translucent lines from brightening where they cross.
    cairo_stroke(cr);
    setColor(cr, hex(0x4fc3ff, 0.22));
    cairo_set_line_width(cr, 1.5);
    // Starts at the same offset with four times the step, so it strengthens every fourth vertical
    // line.
    for (double x = r.x + 12; x < r.right(); x += 96) {
        cairo_move_to(cr, x, r.y);
        cairo_line_to(cr, x, r.bottom());
    }
    cairo_stroke(cr);
    // Spotlight cone from the top centre.
    const double cx = r.cx();
    // The cone widens from 100 px to 400 px whatever the stage size, and the clip trims it on
    // narrower stages.
    polyPath(cr, {{cx - 50, r.y}, {cx + 50, r.y}, {cx + 200, r.bottom()}, {cx - 200, r.bottom()}});
    setVGradient(cr, r.y, r.bottom(), {hex(0xbfe9ff, 0.22), hex(0xbfe9ff, 0.04)});
    cairo_fill(cr);
    // Pedestal ring near the bottom.
    const double py = r.bottom() - 46;
    ellipsePath(cr, cx, py, 170, 30);
    setRadial(cr, cx, py, 170, hex(0x6fd8ff, 0.35), hex(0x6fd8ff, 0.0));
    cairo_fill(cr);
    ellipsePath(cr, cx, py, 150, 24);
    setColor(cr, hex(0x8fe4ff, 0.8));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    ellipsePath(cr, cx, py, 110, 16);
    setColor(cr, hex(0x8fe4ff, 0.4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace art::scenery
