/*
 * Paints burst and flash pictures with cairo in a box that has its top-left corner at the origin
 * and y pointing down. Shapes are worked out from the box size passed in, and where the height has
 * no name the box is taken as square. Later fills cover earlier ones, so the order of calls is the
 * layering. Random placement comes from a Scatter made and seeded inside the call, so the
 * functions share no state.
 */
#include "tools/skeletons/figures/FxArt.h"

#include <cmath>
#include <numbers>

namespace fig::fx {

void flash(cairo_t* cr, double w, double) {
    const double c = w / 2;
    paint::glow(cr, c, c, c - 1, hex(0xfff2c0), 0.9);
    paint::star(cr, c, c, w * 0.07, w * 0.48, 4, 0);
    paint::fill(cr, hex(0xfffbe8, 0.95));
    paint::star(cr, c, c, w * 0.05, w * 0.3, 4, std::numbers::pi / 4);
    paint::fill(cr, hex(0xffffff, 0.9));
    paint::ellipse(cr, c, c, w * 0.12, w * 0.12);
    paint::fill(cr, pal::kWhite);
}

void ring(cairo_t* cr, double w, double) {
    const double c = w / 2;
    // The stops are fractions of the way from the inner circle to the outer one. At w = 100 the
    // band runs from radius 30 to 49 and is brightest near 40.5; both ends have zero alpha, so
    // neither edge shows.
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, c * 0.6, c, c, c - 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 0.75, 1, 1, 1, 0.5);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_arc(cr, c, c, c - 1, 0, 2 * std::numbers::pi);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // cairo_set_source took its own reference, so this gives up only ours.
    cairo_pattern_destroy(p);
}

void fire(cairo_t* cr, double w, double) {
    const double c = w / 2;
    Scatter rng(17);
    // Ragged rim of overlapping blobs, then the hot body and heart.
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6 + rng.range(-0.2, 0.2);
        // The farthest blob reaches 0.62 + 0.32 = 0.94 of c, inside the box, and the nearest 0.82,
        // beyond the body's 0.72, so the red rim shows all round.
        const double r = c * rng.range(0.5, 0.62);
        paint::ellipse(cr, c + r * std::cos(a), c + r * std::sin(a), c * 0.32, c * 0.32);
    }
    paint::fill(cr, hex(0xd8301a, 0.95));
    paint::ellipse(cr, c, c, c * 0.72, c * 0.72);
    // The inner circle sits 0.1 c above the centre, which lifts the hot heart; the outer one
    // matches the body's ellipse, so the last stop falls on its edge.
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c * 0.9, 0, c, c, c * 0.72);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.98, 0.85);
    cairo_pattern_add_color_stop_rgb(p, 0.35, 1, 0.85, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0.75, 1, 0.55, 0.12);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.9, 0.3, 0.08);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void smoke(cairo_t* cr, double w, double) {
    const double c = w / 2;
    const Rgb dark = hex(0x4a5258), mid = hex(0x6c767e), light = hex(0x8d98a0);
    // Painted from dark to light, so the pale top blob overlaps the two lower ones.
    paint::ellipse(cr, c - c * 0.3, c + c * 0.12, c * 0.48, c * 0.44);
    paint::flat(cr, dark, dark, 0);
    paint::ellipse(cr, c + c * 0.3, c + c * 0.08, c * 0.46, c * 0.42);
    paint::flat(cr, mid, mid, 0);
    paint::ellipse(cr, c, c - c * 0.25, c * 0.5, c * 0.46);
    paint::flat(cr, light, light, 0);
    paint::ellipse(cr, c - c * 0.12, c - c * 0.38, c * 0.2, c * 0.14);
    paint::fill(cr, pal::kWhite.alpha(0.25));
}

void spark(cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h / 2);
    cairo_line_to(cr, w * 0.7, 0.5);
    // The control points only pull the curve: at w = 40 the round head ends near x = 36.6.
    cairo_curve_to(cr, w - 0.5, 0.5, w - 0.5, h - 0.5, w * 0.7, h - 0.5);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.8, 0.3, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 0.9, 0.5, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 0.95, 1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void bolts(cairo_t* cr, double w, const Rgb& core, const Rgb& halo, unsigned seed) {
    const double c = w / 2;
    Scatter rng(seed);
    paint::glow(cr, c, c, c * 0.45, halo, 0.6);
    for (int i = 0; i < 7; ++i) {
        // Spokes are about 0.9 rad apart and shift by at most 0.3 each, so neighbours cannot swap
        // places.
        const double a = i * 2 * std::numbers::pi / 7 + rng.range(-0.3, 0.3);
        const double r = c * rng.range(0.7, 0.95);
        // Each bolt gets its own seed: seed 1 gives 31 to 37, seed 2 gives 62 to 68, so successive
        // frames share none.
        bolt(cr, {c, c}, {c + r * std::cos(a), c + r * std::sin(a)}, 6, c * 0.08, seed * 31 + i, core,
             halo.alpha(0.55), 2.2);
    }
}

void cone(cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h * 0.4);
    cairo_curve_to(cr, w * 0.4, h * 0.05, w * 0.8, 0, w, h / 2);
    cairo_curve_to(cr, w * 0.8, h, w * 0.4, h * 0.95, 0, h * 0.6);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.8, 0.3, 0.9);
    // Zero alpha at the right edge lets the closed tip fade out.
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.45, 0.1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void debris(cairo_t* cr, double w, double) {
    paint::polygon(cr, {{w * 0.2, w * 0.15}, {w * 0.8, w * 0.3}, {w * 0.85, w * 0.75}, {w * 0.3, w * 0.85}});
    paint::shade(cr, Ramp{hex(0x6a707c), hex(0x33373f), hex(0x16181c)}, 1.4);
}

}  // namespace fig::fx
