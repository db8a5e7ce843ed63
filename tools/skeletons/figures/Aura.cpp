// The aura around the robot on the hub: drawn over the robot (at its body's origin, scale 1.4), so
// it is all light and no body: a pulsing ring round the hips, sparks rising past the robot and two
// faint side beams.

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "tools/skeletons/figures/FigureKit.h"
#include "tools/skeletons/figures/Figures.h"

namespace fig {

namespace {

constexpr int kSparks = 10;

// The front half of a flat ellipse ring (the back half would pass behind the robot).
void drawRing(cairo_t* cr, double w, double h) {
    // For the 220 x 54 region this gives centre (110, 6) and radii 104 and 42. The curve's lowest
    // point is y = 48, so the 10 unit stroke, reaching 5 further, stays inside.
    const double cx = w / 2, cy = 6, rx = w / 2 - 6, ry = h - 12;
    for (int pass = 0; pass < 2; ++pass) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_new_path(cr);
        // With y down, angles from 0 to pi run through the lower half, which is the near side of
        // the ring.
        cairo_arc(cr, 0, 0, 1, 0.05, std::numbers::pi - 0.05);
        // Restored before stroking, so the pen keeps an even width instead of being stretched by
        // the two radii.
        cairo_restore(cr);
        if (pass == 0) {
            paint::set(cr, pal::kOrange.base.alpha(0.45));
            cairo_set_line_width(cr, 10);
        } else {
            // The thin pale line goes over the wide translucent orange one and reads as a hot
            // core.
            paint::set(cr, hex(0xffe6a0, 0.95));
            cairo_set_line_width(cr, 3);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

void drawSpark(cairo_t* cr, double w, double) {
    paint::glow(cr, w / 2, w / 2, w / 2 - 1, pal::kOrange.light, 0.8);
    paint::star(cr, w / 2, w / 2, w * 0.06, w * 0.45, 4, 0);
    paint::fill(cr, hex(0xfff6d8));
}

void drawBeam(cairo_t* cr, double w, double h) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.75, 0.35, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.85, 0.5, 0.5);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.75, 0.35, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Fade out at both ends.
    cairo_pattern_t* m = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(m, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(m, 0.3, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(m, 0.7, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(m, 1, 0, 0, 0, 1);
    // DEST_OUT erases by the source's alpha: the mask is opaque at both ends and clear from 30 to
    // 70 percent of the height, so the middle stays. The operator remains set, so later drawing on
    // this context would erase as well.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_source(cr, m);
    cairo_paint(cr);
    cairo_pattern_destroy(m);
}

}  // namespace

std::string writeAura(const std::filesystem::path& spine) {
    AtlasBuilder atlas("aura.png", 1.5);
    atlas.add("aura/ring", 220, 54, drawRing);
    atlas.add("aura/spark", 22, 22, drawSpark);
    atlas.add("aura/beam", 30, 260, drawBeam);

    SkeletonBuilder s(240, 300);
    s.bone("root", "");
    s.bone("ring", "root", {.y = -62});
    // A second bone at the same spot lets this ring scale and drift independently of the first.
    s.bone("ring2", "root", {.y = -62});
    s.bone("beam_l", "root", {.x = -96, .y = 0});
    s.bone("beam_r", "root", {.x = 90, .y = 0});
    for (int i = 0; i < kSparks; ++i) s.bone("spark_" + std::to_string(i), "root");
    // Slots are declared back to front: beams, swelling ring, steady ring, then sparks on top.
    s.slot("beam_l", "beam_l", "beam", skel::Rgba8::white(0.6));
    s.slot("beam_r", "beam_r", "beam", skel::Rgba8::white(0.6));
    s.slot("ring2", "ring2", "ring", skel::Rgba8::white(0.5));
    s.slot("ring", "ring", "ring");
    for (int i = 0; i < kSparks; ++i) s.slot("spark_" + std::to_string(i), "spark_" + std::to_string(i), "spark");
    // The ellipse's centre is 6 units below the region's top, which is 54 / 2 - 6 = 21 above the
    // region's middle. Shifting by -21 puts that centre on the bone, so scaling swells the ring
    // about it.
    s.attach("default", "ring", "ring", atlas, "aura/ring", 0, -21);
    s.attach("default", "ring2", "ring", atlas, "aura/ring", 0, -21);
    s.attach("default", "beam_l", "beam", atlas, "aura/beam");
    s.attach("default", "beam_r", "beam", atlas, "aura/beam");
    for (int i = 0; i < kSparks; ++i) s.attach("default", "spark_" + std::to_string(i), "spark", atlas, "aura/spark");

    auto& a = s.animation("idle");
    const double T = 2.0;
    // The keys at 0 and T are equal, so the loop closes without a jump.
    a.scale("ring", 0, 1, 1).scale("ring", T / 2, 1.08, 1.15).scale("ring", T, 1, 1);
    a.alpha("ring", 0, 0.6).alpha("ring", T / 2, 1).alpha("ring", T, 0.6);
    // A second ring swells out and fades, once a cycle.
    a.scale("ring2", 0, 0.9, 0.9).scale("ring2", T, 1.5, 1.8);
    // Alpha reaches 0 at T, which hides the jump back to the small scale.
    a.alpha("ring2", 0, 0.7).alpha("ring2", T, 0);
    a.translate("ring2", 0, 0, 0).translate("ring2", T, 0, -10);
    // The beams pulse in opposition: one is brightest at mid-cycle, when the other is faintest.
    a.alpha("beam_l", 0, 0.2).alpha("beam_l", T / 2, 0.55).alpha("beam_l", T, 0.2);
    a.alpha("beam_r", 0, 0.5).alpha("beam_r", T / 2, 0.2).alpha("beam_r", T, 0.5);
    Scatter rng(5);
    for (int i = 0; i < kSparks; ++i) {
        const std::string b = "spark_" + std::to_string(i);
        // Each spark rises once a cycle from a staggered start, fading in and out on the way.
        const double x = (i % 2 == 0 ? -1 : 1) * rng.range(60, 110);
        // With len between 0.9 and 1.3, sparks 0 to 3 finish inside the cycle, 6 to 9 run past its
        // end, and 4 and 5 depend on the length drawn.
        const double start = T * i / kSparks, len = rng.range(0.9, 1.3);
        const double y0 = rng.range(-180, -100), y1 = y0 + rng.range(200, 300);
        // Folds a time past T back into the cycle: start 1.6 and len 1.0 end at 2.6, which becomes
        // 0.6.
        auto at = [&](double u) { return std::fmod(start + u * len, T); };
        const double tEnd = start + len;
        if (tEnd <= T) {
            // The spark waits at its low point until start and rises until tEnd. Its way back down
            // by T goes unseen, since alpha is 0 from tEnd on.
            a.translate(b, 0, x, y0).translate(b, start, x, y0).translate(b, tEnd, x + rng.range(-12, 12), y1)
                .translate(b, T, x, y0);
            a.alpha(b, 0, 0).alpha(b, start, 0).alpha(b, start + len * 0.3, 1).alpha(b, tEnd, 0).alpha(b, T, 0);
            a.scale(b, start, 0.6).scale(b, start + len * 0.4, 1.1).scale(b, tEnd, 0.5);
        } else {
            // Wraps round the end of the cycle: split the rise in two.
            const double wrap = T - start, u = wrap / len;
            // The height at the seam, used at both 0 and T so the spark does not jump there. With
            // y0 = -150, y1 = 100 and u = 0.4 it is -50.
            const double yw = y0 + (y1 - y0) * u;
            // The drop back to y0 takes 0.01 seconds, right after alpha has reached 0, and the
            // spark stays hidden until start.
            a.translate(b, 0, x, yw).translate(b, at(1.0), x, y1).translate(b, at(1.0) + 0.01, x, y0)
                .translate(b, start, x, y0).translate(b, T, x, yw);
            // The seam's alpha follows the same fade as the other branch, up over the first 30
            // percent and down over the rest: u = 0.4 gives 1 - 0.1 / 0.7, about 0.86. Equal
            // values at 0 and T keep the brightness continuous.
            a.alpha(b, 0, u < 0.3 ? u / 0.3 : 1 - (u - 0.3) / 0.7).alpha(b, at(1.0), 0).alpha(b, start, 0)
                .alpha(b, T, u < 0.3 ? u / 0.3 : 1 - (u - 0.3) / 0.7);
            a.scale(b, 0, 1).scale(b, T, 1);
        }
    }

    std::string report = writeAtlas(spine, atlas, "aura.atlas");
    report += writeSkeleton(spine, "aura.json", s, "aura.atlas",
                            "hub aura, 240 x 300 units, centred on the robot's body origin; light only");
    return report;
}

}  // namespace fig
