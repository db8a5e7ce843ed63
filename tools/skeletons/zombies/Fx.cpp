/*
 * Draws smoke, fire, flashes, splashes, rings and a plus sign as vector shapes with cairo, centred
 * on the origin except for the sound arc, which touches it. Most shapes are rings of points at
 * alternating or slightly varied distances, joined into a blob or polygon and then painted in
 * layers from back to front. Variation comes from jitter(), which depends on its arguments alone,
 * so the same seed gives the same picture. The blast functions at the end are the general ones
 * with fixed sizes and colours.
 */
#include "tools/skeletons/zombies/Fx.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/skeletons/common/Paint.h"
#include "tools/skeletons/zombies/Geometry.h"

namespace zsk {

namespace {

constexpr double kPi = std::numbers::pi;

// A fixed pseudo-random sequence, so every build draws the same puffs.
double jitter(int seed, int i) {
    // Keeps the fractional part of a large sine, so the result is at least 0 and below 1; floor()
    // makes that hold for negative values too. Callers shift i by 11, 23, 40 or 50 to get separate
    // values for separate properties.
    const double v = std::sin((seed * 131 + i * 71 + 7) * 12.9898) * 43758.5453;
    return v - std::floor(v);
}

}  // namespace

void drawSmoke(cairo_t* cr, double r, const Ramp& ramp, int seed) {
    const int n = 7;
    std::vector<std::array<double, 3>> puffs;
    for (int i = 0; i < n; ++i) {
        // The puffs are about 51 degrees apart and shifted by up to 34, so they never change
        // order. Centres lie at 0.35 to 0.65 of r and radii at 0.38 to 0.56, so the cluster can
        // reach about 1.2 r, plus the outline.
        const double a = 2 * kPi * i / n + jitter(seed, i) * 0.6;
        const double d = r * (0.35 + 0.3 * jitter(seed, i + 11));
        puffs.push_back({d * std::cos(a), d * std::sin(a) * 0.8, r * (0.38 + 0.18 * jitter(seed, i + 23))});
    }
    // A middle puff closes the hole the ring could leave.
    puffs.push_back({0, 0, r * 0.55});
    // Outlines first, then the fills over them, so the outline runs only round the outside. Colours
    // should be opaque (fade the slot instead) or the overlaps show.
    cairo_save(cr);
    for (const auto& p : puffs) {
        cairo_new_path(cr);
        oval(cr, p[0], p[1], p[2] + 2.2, p[2] + 2.2);
        ink(cr, lineOf(ramp));
        cairo_fill(cr);
    }
    for (const auto& p : puffs) {
        cairo_new_path(cr);
        oval(cr, p[0], p[1], p[2], p[2]);
        ink(cr, ramp.base);
        cairo_fill(cr);
    }
    // The highlights need a pass of their own, or the fill of a later puff would cover them. They
    // sit up and to the left.
    for (const auto& p : puffs) {
        cairo_new_path(cr);
        oval(cr, p[0] - p[2] * 0.25, p[1] - p[2] * 0.3, p[2] * 0.55, p[2] * 0.5);
        ink(cr, ramp.light);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void drawFireball(cairo_t* cr, double r, const Rgb& core, const Rgb& outer) {
    // Tips at rr alternate with notches at rr * (1 - depth). Nine spikes give 18 points, 20
    // degrees apart.
    auto flame = [&](double rr, int spikes, double depth) {
        std::vector<P> pts;
        for (int i = 0; i < spikes * 2; ++i) {
            const double a = kPi * i / spikes;
            const double d = (i % 2 == 0) ? rr : rr * (1 - depth);
            pts.push_back({d * std::cos(a), d * std::sin(a)});
        }
        return pts;
    };
    const auto o = flame(r, 9, 0.28);
    PathFn outerPath = [&](cairo_t* c) { blob(c, o, 0.8); };
    flatBody(cr, outerPath, outer, 2.6);
    // At 0.68 r the middle flame's tips stay inside the outer notches at 0.72 r, and seven spikes
    // against nine keep the two from lining up.
    const auto m = flame(r * 0.68, 7, 0.25);
    PathFn mid = [&](cairo_t* c) { blob(c, m, 0.8); };
    flatBody(cr, mid, art::mix(outer, core, 0.5), 0);
    glow(cr, 0, 0, r * 0.55, core, 1.0);
}

void drawFlash(cairo_t* cr, double r, const Rgb& c) {
    glow(cr, 0, 0, r, c, 0.8);
    cairo_save(cr);
    cairo_new_path(cr);
    std::vector<P> pts;
    for (int i = 0; i < 16; ++i) {
        // Eight spikes, turned by 0.2 radians so that none points straight along an axis.
        const double a = kPi * i / 8 + 0.2;
        const double d = (i % 2 == 0) ? r * 0.95 : r * 0.32;
        pts.push_back({d * std::cos(a), d * std::sin(a)});
    }
    poly(cr, pts);
    ink(cr, art::lighten(c, 0.6));
    cairo_fill(cr);
    cairo_restore(cr);
    glow(cr, 0, 0, r * 0.4, hex(0xffffff), 1.0);
}

void drawSplash(cairo_t* cr, double r, const Ramp& ramp, int seed) {
    std::vector<P> pts;
    const int n = 12;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        // Even points make six lobes at 0.9 to 1.05 r, odd ones the dips at 0.5 to 0.6 r.
        const double d = r * ((i % 2 == 0) ? 0.9 + 0.15 * jitter(seed, i) : 0.5 + 0.1 * jitter(seed, i));
        pts.push_back({d * std::cos(a), d * std::sin(a)});
    }
    PathFn path = [&](cairo_t* c) { blob(c, pts, 0.9); };
    body(cr, path, ramp, 2.4, [&](cairo_t* c) { spot(c, -r * 0.2, -r * 0.2, r * 0.3, r * 0.22, ramp.light); });
    for (int i = 0; i < 5; ++i) {
        const double a = 2 * kPi * (i + 0.5) / 5 + jitter(seed, i + 40);
        // With radii of at most 0.16 r, droplets centred at 1.25 r stay clear of the lobe points
        // and reach about 1.41 r.
        const double d = r * 1.25;
        const double rr = r * (0.1 + 0.06 * jitter(seed, i + 50));
        PathFn drop = [&](cairo_t* c) { oval(c, d * std::cos(a), d * std::sin(a), rr, rr); };
        body(cr, drop, ramp, 1.6);
    }
}

void drawRing(cairo_t* cr, double r, double width, const Rgb& c) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    // A wide, faint stroke under a narrow bright one gives a soft edge; the colour's own alpha is
    // scaled, not replaced.
    ink(cr, c.alpha(c.a * 0.45));
    cairo_set_line_width(cr, width * 1.8);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    ink(cr, art::lighten(c, 0.5));
    cairo_set_line_width(cr, width * 0.6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawSoundArc(cairo_t* cr, double r, const Rgb& c) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    // The circle's centre is at (r, 0), so the arc's leftmost point is the origin and it spans 43
    // degrees to each side.
    cairo_arc(cr, r, 0, r, kPi - 0.75, kPi + 0.75);
    ink(cr, skel::paint::outlineOf(c));
    cairo_set_line_width(cr, 6.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, r, 0, r, kPi - 0.75, kPi + 0.75);
    ink(cr, c);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawBlastFire(cairo_t* cr) { drawFireball(cr, 52, hex(0xfff2a0), hex(0xff6a1a)); }
void drawBlastFlash(cairo_t* cr) { drawFlash(cr, 60, hex(0xffe26a)); }
void drawBlastSmoke(cairo_t* cr) { drawSmoke(cr, 46, Ramp{hex(0x9a948e), hex(0x6a6460), hex(0x423e3a)}, 3); }

void drawPlus(cairo_t* cr, double s, const Ramp& ramp) {
    // t is half an arm's width and s half the full size: s = 10 gives a sign 20 across with arms
    // 6.8 wide.
    const double t = s * 0.34;
    PathFn path = [&](cairo_t* c) {
        poly(c, {{-t, -s},
                 {t, -s},
                 {t, -t},
                 {s, -t},
                 {s, t},
                 {t, t},
                 {t, s},
                 {-t, s},
                 {-t, t},
                 {-s, t},
                 {-s, -t},
                 {-t, -t}});
    };
    body(cr, path, ramp, 2.0);
}

}  // namespace zsk
