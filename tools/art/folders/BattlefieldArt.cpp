// "img/bg_%d0.jpg" and "img/bg%d1.png": the eight battlefields and their foreground strips.
//
// Backgrounds are 640 x 384, shown at scale 2 over the whole screen. Zombies walk on the design line y = 188,
// pixel row 290 here; the robot stands near pixel x 90. The strips are 640 x 87, shown at (640, 87) scale 2 in front
// of the zombies, so they cover design y 0..174 and stay below the walking line.

#include <cmath>
#include <string>

#include "tools/art/folders/Folders.h"
#include "tools/art/lib/Catalog.h"
#include "tools/art/lib/Rng.h"
#include "tools/art/lib/Scenery.h"
#include "tools/art/lib/Widgets.h"

namespace art {

namespace {

// Kept as double for the drawing arithmetic; addBattlefieldPictures casts the sizes to int for the
// catalog.
constexpr double kW = 640;
constexpr double kH = 384;
// Scenery drawn before ground() has its foot near this row, and the ground then covers what hangs
// below. The walking line at row 384 - 188 / 2 = 290 lies 28 pixels further down.
constexpr double kFloor = 262;  // far edge of the walkable ground
constexpr double kStripH = 87;
// The robot's base hangs over strip pixels 45..135 with its thrusters near the strip's top edge, and the two skill
// buttons sit over pixels 12..72 and 568..628, so the props that stand up from the strip keep between them.
constexpr double kPropsFrom = 160;
// Both limits apply to a prop's centre, so half its width may reach past them: an ice shard of
// half width 14 centred at 550 ends at 564, still short of the button at 568.
constexpr double kPropsTo = 550;

using scenery::celestial;
using scenery::clouds;
using scenery::fog;
using scenery::ground;
using scenery::pebbles;
using scenery::ridge;
using scenery::sky;

// The point (x, y) is where flame and handle meet: the flame rises 22 pixels above it and the
// handle hangs 16 below. The glow is painted first so that it lies behind both.
void torch(cairo_t* cr, double x, double y) {
    setRadial(cr, x, y - 8, 70, hex(0xffb04a, 0.45), hex(0xff8a1a, 0.0));
    circlePath(cr, x, y - 8, 70);
    cairo_fill(cr);
    polyPath(cr, {{x - 5, y}, {x + 5, y}, {x + 3, y + 16}, {x - 3, y + 16}});
    setColor(cr, hex(0x2a1a10));
    cairo_fill(cr);
    cairo_new_path(cr);
    // Two mirrored curves run from the tip down to (x, y) and back, which closes the flame without
    // a straight edge.
    cairo_move_to(cr, x, y - 22);
    cairo_curve_to(cr, x + 9, y - 10, x + 7, y, x, y);
    cairo_curve_to(cr, x - 7, y, x - 9, y - 10, x, y - 22);
    setVGradient(cr, y - 22, y, {hex(0xfff2a0), hex(0xff7a1a)});
    cairo_fill(cr);
}

// Draws a tank centred on x whose glass ends at row base and is h tall. The collars reach 4 pixels
// past the glass on either side. A broken tank differs in two ways: its liquid stands lower and
// cracks are added; seed feeds the generator that places the bubbles.
void glassTank(cairo_t* cr, double x, double base, double h, bool broken, std::uint64_t seed) {
    const double w = 46;
    const Rect r{x - w / 2, base - h, w, h};
    roundRectPath(cr, Rect{r.x - 4, r.y - 10, w + 8, 12}, 3);
    roundRectPath(cr, Rect{r.x - 4, base - 4, w + 8, 12}, 3);
    setColor(cr, hex(0x3a4a56));
    cairo_fill(cr);
    cairo_save(cr);
    // The clip keeps liquid, bubbles and the light streak inside the glass. It is lifted again
    // before the outline, because that stroke is centred on the glass edge and would lose its
    // outer half.
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_clip(cr);
    // With base 258 and h 140 the glass starts at row 118, so the liquid begins at 128 in a whole
    // tank and at 118 + 91 = 209 in a broken one.
    const double level = broken ? r.y + h * 0.65 : r.y + 10;
    cairo_rectangle(cr, r.x, level, r.w, base - level);
    setVGradient(cr, level, base, {hex(0x9cff6a, 0.75), hex(0x2f8a3a, 0.85)});
    cairo_fill(cr);
    Rng rng(seed);
    for (int i = 0; i < 6; ++i) {
        // The insets of 4 and 6 are larger than the biggest radius, 3.5, so a bubble never crosses
        // the surface, the walls or the bottom.
        circlePath(cr, rng.range(r.x + 6, r.right() - 6), rng.range(level + 4, base - 6), rng.range(1.5, 3.5));
        setColor(cr, hex(0xe0ffc8, 0.7));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, r.x + 6, r.y, 6, r.h);
    setColor(cr, pal::kWhite.alpha(0.25));
    cairo_fill(cr);
    cairo_restore(cr);
    if (broken) {
        // Cracks spreading from an impact point in the glass.
        const double ix = r.x + 28;
        const double iy = r.y + 40;
        setColor(cr, pal::kWhite.alpha(0.8));
        cairo_set_line_width(cr, 1.2);
        // Seven cracks start 0.9 radians apart, from 0.3 to 5.7, which nearly fills the circle.
        // Each turns by 0.2 radians halfway out so that it looks jagged. They gather in one path,
        // which the single stroke below paints.
        for (int i = 0; i < 7; ++i) {
            const double a = i * 0.9 + 0.3;
            cairo_move_to(cr, ix, iy);
            cairo_line_to(cr, ix + std::cos(a) * 12, iy + std::sin(a) * 10);
            cairo_line_to(cr, ix + std::cos(a + 0.2) * 24, iy + std::sin(a + 0.2) * 22);
        }
        cairo_stroke(cr);
        circlePath(cr, ix, iy, 3);
        cairo_fill(cr);
    }
    // The outline comes last so that it covers the edges of the liquid and the streak.
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    setColor(cr, hex(0xbfefff, 0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Draws a dome centred on x, standing on row base. Its two mirrored curves meet at the top with
// control points at the same height as the peak, so the summit is round and has no corner.
void hiveMound(cairo_t* cr, double x, double base, double w, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - w / 2, base);
    cairo_curve_to(cr, x - w / 2, base - h * 0.8, x - w * 0.2, base - h, x, base - h);
    cairo_curve_to(cr, x + w * 0.2, base - h, x + w / 2, base - h * 0.8, x + w / 2, base);
    cairo_close_path(cr);
    setVGradient(cr, base - h, base, {hex(0x6a5a3a), hex(0x2e2618)});
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        const double hx = x - w * 0.22 + i * w * 0.22;
        // The remainder i % 2 lifts the middle hole above its neighbours. In a mound 140 wide and
        // 100 high, the holes sit 30.8 pixels left of centre, at the centre and 30.8 right, at
        // heights 35, 53 and 35.
        const double hy = base - h * (0.35 + 0.18 * (i % 2));
        // The glow goes down before the dark hole, which would otherwise be tinted by it.
        setRadial(cr, hx, hy, 12, hex(0xc8ff4a, 0.7), hex(0xc8ff4a, 0));
        circlePath(cr, hx, hy, 12);
        cairo_fill(cr);
        ellipsePath(cr, hx, hy, 5, 4);
        setColor(cr, hex(0x1a1408));
        cairo_fill(cr);
    }
}

// The whole outline scales with h: a crystal of height 70 is 28 wide at its foot and 30.8 at its
// widest, 42 pixels up. base is the row of the foot.
void crystal(cairo_t* cr, double x, double base, double h, const Rgb& colour) {
    polyPath(cr, {{x - h * 0.2, base},
                  {x - h * 0.22, base - h * 0.6},
                  {x, base - h},
                  {x + h * 0.22, base - h * 0.6},
                  {x + h * 0.2, base}});
    // The gradient runs sideways from light to dark, as if the light came from the left. Filling
    // with preserve keeps the path for the outline stroke.
    setLinear(cr, x - h * 0.2, 0, x + h * 0.2, 0, {lighten(colour, 0.5), colour, darken(colour, 0.4)});
    cairo_fill_preserve(cr);
    setColor(cr, darken(colour, 0.6));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Each tuft is a fan of five blades rooted at row y + 4. The colour is set once, because a cairo
// source stays in force across fills.
void grassTufts(cairo_t* cr, double y, int count, std::uint64_t seed, const Rgb& colour) {
    Rng rng(seed);
    setColor(cr, colour);
    for (int i = 0; i < count; ++i) {
        const double x = rng.range(0, kW);
        const double h = rng.range(6, 14);
        for (int b = -2; b <= 2; ++b) {
            // Tips spread wider than roots, 4.5 pixels per blade against 3, and drop 2 pixels per
            // step from the middle. The outer blade with b = 2 is rooted around x + 6, ends at x +
            // 9 and is 4 pixels shorter than the centre one.
            polyPath(cr, {{x + b * 3 - 2, y + 4}, {x + b * 4.5, y - h + std::abs(b) * 2}, {x + b * 3 + 2, y + 4}});
            cairo_fill(cr);
        }
    }
}

// Shared strip finish: transparent wavy top edge, then darkening towards the bottom of the screen.
void stripBase(cairo_t* cr, const Rgb& top, const Rgb& bottom, std::uint64_t seed) {
    cairo_rectangle(cr, 0, 0, kW, kStripH);
    setVGradient(cr, 0, kStripH, {top, bottom});
    cairo_fill(cr);
    // The edge is cut straight after the base colour, before a strip adds its props, so mushrooms,
    // rocks or crystals drawn later can rise above it uncut.
    scenery::cutTopEdge(cr, kW, 10, 5, seed);
}

// Has to be the last step of a strip, since it darkens the props together with the base.
void stripShade(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kW, kStripH);
    setVGradient(cr, 0, kStripH, {Rgb{0, 0, 0, 0}, Rgb{0, 0, 0, 0.45}});
    // ATOP paints only where the strip already has colour, so the cut-away edge stays transparent
    // and the zombies behind it show through. The operator is part of the context's state and is
    // set back for later drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// 0 Eden City: suburb at dusk.
void edenCity(cairo_t* cr) {
    // Layers are painted from back to front, here and in the other backgrounds, so moving a call
    // changes what hides what.
    sky(cr, kW, kH, hex(0x2b2457), hex(0xa8507a), hex(0xffb06a));
    celestial(cr, 470, 200, 26, hex(0xffb84a), hex(0xff8a4a, 0.5));
    clouds(cr, kW, 90, 30, 7, hex(0xd27a9a, 0.55), 101);
    scenery::skyline(cr, kW, 236, 30, 110, 102, hex(0x55406e), hex(0xffd27a, 0.6), 0.12);
    scenery::houses(cr, kW, kFloor, 103, hex(0x3d3150), hex(0x2a2138), hex(0xffcf6a));
    // A tree is two overlapping circles and a trunk in the same colour. The big circle's underside
    // is 38 - 22 = 16 pixels above the floor, so the 24 pixel trunk reaches into it without a gap.
    for (double x : {40.0, 250.0, 430.0, 610.0}) {
        circlePath(cr, x, kFloor - 38, 22);
        circlePath(cr, x + 14, kFloor - 30, 16);
        setColor(cr, hex(0x2a2a3e));
        cairo_fill(cr);
        cairo_rectangle(cr, x - 3, kFloor - 24, 6, 24);
        cairo_fill(cr);
    }
    // Street lamps with warm pools of light.
    for (double x : {150.0, 470.0}) {
        // The glow is centred on the lamp's head, 8 pixels right of the post, and is painted first
        // so that post and head stay sharp on top of it.
        setRadial(cr, x + 8, kFloor - 56, 40, hex(0xffe0a0, 0.45), hex(0xffe0a0, 0));
        circlePath(cr, x + 8, kFloor - 56, 40);
        cairo_fill(cr);
        cairo_rectangle(cr, x - 2, kFloor - 60, 4, 60);
        cairo_rectangle(cr, x - 2, kFloor - 60, 12, 3);
        setColor(cr, hex(0x1e1a2a));
        cairo_fill(cr);
        ellipsePath(cr, x + 9, kFloor - 55, 5, 3);
        setColor(cr, hex(0xfff2c8));
        cairo_fill(cr);
    }
    // Picket fence and the street.
    setColor(cr, hex(0x6a5a76));
    // Pickets 5 wide at a step of 9 leave gaps of 4. They and the rail are collected in one path
    // and painted by one fill.
    for (double x = 0; x < kW; x += 9) cairo_rectangle(cr, x, kFloor - 14, 5, 14);
    cairo_rectangle(cr, 0, kFloor - 10, kW, 3);
    cairo_fill(cr);
    ground(cr, kW, kH, kFloor, hex(0x8a7f8f), hex(0x3a3646), hex(0xc8b8c8));
    // The road starts 10 rows below the floor edge, so a band of the ground just painted remains
    // visible as a pavement.
    cairo_rectangle(cr, 0, kFloor + 10, kW, kH - kFloor - 10);
    setVGradient(cr, kFloor + 10, kH, {hex(0x4c4858), hex(0x262430)});
    cairo_fill(cr);
    setColor(cr, hex(0xffd27a, 0.7));
    // Dashes of 30 with gaps of 30: the first starts at 10 and the eleventh at 610, ending exactly
    // at the right edge. Rows 312 to 316 lie below the walking line.
    for (double x = 10; x < kW; x += 60) cairo_rectangle(cr, x, 312, 30, 4);
    cairo_fill(cr);
}

void edenCityStrip(cairo_t* cr) {
    stripBase(cr, hex(0x4a7a30), hex(0x1f3a16), 201);
    // A light band of 10 rows with a darker one of 4 beneath it reads as a path with a kerb.
    cairo_rectangle(cr, 0, 40, kW, 10);
    setColor(cr, hex(0x9a909e));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 50, kW, 4);
    setColor(cr, hex(0x5a5262));
    cairo_fill(cr);
    pebbles(cr, kW, 18, 36, 40, 202, hex(0x5e9a3a));
    // The tufts are rooted at row 16 and drawn after the edge was cut, so their blades stand up
    // into the transparent part.
    grassTufts(cr, 12, 30, 203, hex(0x3e6e26));
    stripShade(cr);
}

// 1 Infected Beach: sunset over a poisoned sea.
void infectedBeach(cairo_t* cr) {
    sky(cr, kW, kH, hex(0x1f3a5a), hex(0xe0707a), hex(0xffc07a));
    celestial(cr, 330, 200, 30, hex(0xffd060), hex(0xffb060, 0.55));
    clouds(cr, kW, 70, 25, 6, hex(0xffa0a0, 0.5), 111);
    // The sea begins at row 200, the same row as the sun's centre, and is painted over it, which
    // leaves a half sun on the horizon.
    cairo_rectangle(cr, 0, 200, kW, kFloor - 200);
    setVGradient(cr, 200, kFloor, {hex(0x3aa88a), hex(0x1d5a52)});
    cairo_fill(cr);
    Rng rng(112);
    setColor(cr, hex(0xbfffe0, 0.5));
    for (int i = 0; i < 40; ++i) {
        // y is drawn first because the glint's length depends on it: the factor (y - 190) / 60 is
        // about 0.27 at row 206 and 1.13 at row 258, so glints grow towards the viewer.
        const double y = rng.range(206, kFloor - 4);
        cairo_rectangle(cr, rng.range(0, kW), y, rng.range(10, 30) * (y - 190) / 60, 1.5);
    }
    cairo_fill(cr);
    // Wrecked ship on the horizon.
    polyPath(cr, {{400, 214}, {500, 206}, {520, 196}, {510, 222}, {396, 226}});
    // The mast is added to the hull's path, and one fill paints both as a silhouette.
    cairo_rectangle(cr, 446, 160, 4, 50);
    setColor(cr, hex(0x2e2436));
    cairo_fill(cr);
    ground(cr, kW, kH, kFloor, hex(0xf2d69a), hex(0xb88f58), hex(0xfff0c8));
    // The foam covers rows 259 to 264 and hides the seam between sea and sand, so it has to follow
    // ground().
    cairo_rectangle(cr, 0, kFloor - 3, kW, 5);
    setColor(cr, hex(0xdfffea, 0.7));
    cairo_fill(cr);
    // The palms come after the sand because their feet stand on it, 4 to 8 rows below the floor
    // edge.
    scenery::palm(cr, 30, kFloor + 6, 120, hex(0x2a1e2e));
    scenery::palm(cr, 560, kFloor + 4, 140, hex(0x2a1e2e));
    scenery::palm(cr, 610, kFloor + 8, 100, hex(0x2a1e2e));
    pebbles(cr, kW, kFloor + 8, kH, 40, 113, hex(0xd8b478));
}

void infectedBeachStrip(cairo_t* cr) {
    stripBase(cr, hex(0xd8b478), hex(0x8a6a3a), 211);
    pebbles(cr, kW, 16, 80, 60, 212, hex(0xe8c890));
    // Leaking toxic barrels and puddles.
    for (double x : {250.0, 490.0}) {
        // The puddle is centred 26 pixels right of the barrel, on the row of its foot, and painted
        // first, so the barrel stands in its left end.
        ellipsePath(cr, x + 26, 44, 34, 7);
        setColor(cr, hex(0x9cff3a, 0.8));
        cairo_fill(cr);
        roundRectPath(cr, Rect{x - 14, 8, 28, 36}, 4);
        fillRampInk(cr, Ramp{hex(0xffd35a), hex(0xd89a1a), hex(0x7a4a0a)}, 8, 44, 2);
        cairo_rectangle(cr, x - 14, 18, 28, 4);
        cairo_rectangle(cr, x - 14, 30, 28, 4);
        setColor(cr, hex(0x3a2a0a, 0.7));
        cairo_fill(cr);
    }
    stripShade(cr);
}

// 2 Ancient Dungeon: torch-lit stone halls.
void ancientDungeon(cairo_t* cr) {
    sky(cr, kW, kH, hex(0x1a1412), hex(0x2e2420), hex(0x3a2e28));
    // Brick wall.
    for (double y = 0; y < kFloor; y += 16) {
        // Shifts alternate rows by half a brick: y = 0 gives 0, y = 16 gives 20 and y = 32 gives 0
        // again. Starting the row at -off fills the left edge with a cut brick.
        const double off = std::fmod(y / 16, 2) * 20;
        for (double x = -off; x < kW; x += 40) {
            // A brick of 38 x 14 in a cell of 40 x 16 leaves 2 pixel joints, through which the
            // dark backdrop shows.
            roundRectPath(cr, Rect{x + 1, y + 1, 38, 14}, 2);
            setVGradient(cr, y, y + 16, {hex(0x5a4a40), hex(0x40342c)});
            cairo_fill(cr);
        }
    }
    // Arches with darkness behind.
    for (double x : {120.0, 320.0, 520.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - 50, kFloor);
        cairo_line_to(cr, x - 50, 130);
        // cairo raises an end angle that is below the start by a full turn, so this sweeps from pi
        // to two pi. With y pointing down that is the upper half of the circle, whose top is row
        // 130 - 50 = 80, where the gradient starts.
        cairo_arc(cr, x, 130, 50, 3.14159265358979, 0);
        cairo_line_to(cr, x + 50, kFloor);
        cairo_close_path(cr);
        setVGradient(cr, 80, kFloor, {hex(0x0c0806), hex(0x1e1612)});
        cairo_fill(cr);
        // The pillars touch the opening on both sides, from 62 to 50 pixels off its centre, and
        // start at row 60, above the arch's top.
        cairo_rectangle(cr, x - 62, 60, 12, kFloor - 60);
        cairo_rectangle(cr, x + 50, 60, 12, kFloor - 60);
        setVGradient(cr, 60, kFloor, {hex(0x7a6a5a), hex(0x4a3e34)});
        cairo_fill(cr);
    }
    for (double x : {20.0, 220.0, 420.0, 620.0}) {
        // Torn banners hanging between the arches.
        polyPath(cr, {{x - 16, 40}, {x + 16, 40}, {x + 16, 110}, {x + 6, 100}, {x, 112}, {x - 8, 98}, {x - 16, 108}});
        setVGradient(cr, 40, 112, {hex(0x9a2a22), hex(0x5a1410)});
        cairo_fill(cr);
        cairo_rectangle(cr, x - 20, 36, 40, 5);
        setColor(cr, hex(0x3a2a1a));
        cairo_fill(cr);
        circlePath(cr, x, 66, 7);
        setColor(cr, hex(0xe8c870));
        cairo_fill(cr);
    }
    // The torches hang under the two inner banners: the flame's tip is at row 128, clear of the
    // hem at 112, while the glow reaches up to row 72 and lights the cloth already painted.
    for (double x : {220.0, 420.0}) torch(cr, x, 150);
    ground(cr, kW, kH, kFloor, hex(0x6a5a4c), hex(0x2e2622), hex(0x8a7a6a));
    setColor(cr, hex(0x1e1814, 0.7));
    cairo_set_line_width(cr, 1.5);
    // The gaps between the joints widen downwards, 16, 22 and 30 rows, to suggest depth.
    for (double y : {272.0, 288.0, 310.0, 340.0}) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kW, y);
    }
    // Each joint's top end lies half as far from the centre column 320 as its bottom end: -300 at
    // the bottom becomes 10 at the floor edge, and 900 becomes 610. The range overshoots the
    // picture so that the slanted joints also fill its lower corners.
    for (double x = -300; x < 940; x += 60) {
        cairo_move_to(cr, 320 + (x - 320) * 0.5, kFloor);
        cairo_line_to(cr, x, kH);
    }
    cairo_stroke(cr);
    // The vignette is last, so it darkens the wall, the torches and the floor alike.
    scenery::vignette(cr, kW, kH, 0.6);
}

void ancientDungeonStrip(cairo_t* cr) {
    stripBase(cr, hex(0x5a4c40), hex(0x221a16), 221);
    pebbles(cr, kW, 14, 70, 50, 222, hex(0x8a7a6a));
    // Scattered bones.
    Rng rng(223);
    for (int i = 0; i < 6; ++i) {
        const double x = rng.range(20, kW - 20);
        const double y = rng.range(22, 60);
        // A bone is a shaft tilted by 3 pixels with a round knob on each end; stroke and fill
        // share the one colour set here.
        cairo_move_to(cr, x - 10, y);
        cairo_line_to(cr, x + 10, y - 3);
        setColor(cr, hex(0xe8e0c8));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        circlePath(cr, x - 10, y, 2.5);
        circlePath(cr, x + 10, y - 3, 2.5);
        cairo_fill(cr);
    }
    stripShade(cr);
}

// 3 Frost Land: snowfields under the aurora.
void frostLand(cairo_t* cr) {
    sky(cr, kW, kH, hex(0x0b1630), hex(0x1f3f6a), hex(0x6d9cc4));
    scenery::stars(cr, Rect{0, 0, kW, 160}, 90, 131, 0.9);
    // Aurora ribbons.
    for (int i = 0; i < 3; ++i) {
        // Three translucent ribbons start at rows 80, 98 and 116 and get thinner, 18, 14 and 10
        // pixels. Only the middle one is green. The ridges painted afterwards hide whatever hangs
        // below their crests.
        cairo_new_path(cr);
        const double y = 60 + i * 18.0;
        cairo_move_to(cr, 0, y + 20);
        cairo_curve_to(cr, 160, y - 30, 320, y + 40, 640, y - 10);
        setColor(cr, (i == 1 ? hex(0x7affc8) : hex(0x5ae0ff)).alpha(0.22));
        cairo_set_line_width(cr, 18 - i * 4.0);
        cairo_stroke(cr);
    }
    celestial(cr, 500, 70, 18, hex(0xf4f8ff), hex(0xbfe0ff, 0.35));
    // The paler ridge goes first and the darker one over it, which makes the first look further
    // away.
    ridge(cr, kW, kH, 210, 110, 140, 132, hex(0x5a80aa), hex(0x2e4a6e), true);
    ridge(cr, kW, kH, 240, 60, 90, 133, hex(0x3e6088), hex(0x23405e), true);
    for (double x : {30.0, 70.0, 180.0, 390.0, 520.0, 600.0}) {
        // The size varies with the position without a generator: x = 180 gives 60 + 20 = 80, x =
        // 390 gives 90 and x = 520 gives 60.
        scenery::pine(cr, x, kFloor + 2, 60 + std::fmod(x, 40.0), hex(0x1a3344), hex(0xeaf6ff, 0.9));
    }
    ground(cr, kW, kH, kFloor, hex(0xf2f9ff), hex(0xa9c8e0), hex(0xffffff));
    pebbles(cr, kW, kFloor + 10, kH, 30, 134, hex(0xd6e8f6));
}

void frostLandStrip(cairo_t* cr) {
    stripBase(cr, hex(0xeaf5ff), hex(0x8aaecc), 231);
    Rng rng(232);
    for (int i = 0; i < 7; ++i) {
        const double x = rng.range(kPropsFrom, kPropsTo);
        // A shard stands on row 40 with a slanted top between rows 12 and 8. Only x is random,
        // within the limits that keep it clear of the robot and the buttons.
        polyPath(cr, {{x - 14, 40}, {x - 6, 12}, {x + 6, 8}, {x + 14, 40}});
        setLinear(cr, x - 14, 0, x + 14, 0, {hex(0xdff6ff), hex(0x9fd4f2), hex(0x5e96c0)});
        cairo_fill(cr);
    }
    // Drawn after the shards, so that snow lies over their feet.
    pebbles(cr, kW, 30, 80, 30, 233, hex(0xffffff));
    stripShade(cr);
}

// 4 Zombie Hive: a toxic swamp with breeding mounds.
void zombieHive(cairo_t* cr) {
    sky(cr, kW, kH, hex(0x141f10), hex(0x3a5a22), hex(0x9ab83a));
    celestial(cr, 150, 90, 20, hex(0xe8ff9a), hex(0xc8ff5a, 0.3));
    ridge(cr, kW, kH, 220, 60, 120, 141, hex(0x33481e), hex(0x1e2c12));
    // The tree's x doubles as its seed, so the three trees get different seeds without a table.
    for (double x : {60.0, 300.0, 560.0})
        scenery::deadTree(cr, x, 240, 120, hex(0x1a2010), static_cast<std::uint64_t>(x));
    // The mounds end 2 rows below the floor edge; ground() covers that rest, and no gap can show
    // between them.
    hiveMound(cr, 200, kFloor + 2, 110, 80);
    hiveMound(cr, 450, kFloor + 2, 140, 100);
    // The fog lies over trees and mounds but under the ground, which is painted later.
    fog(cr, kW, 200, 70, hex(0xb8ff6a, 0.35));
    // Spores and puddles have separate generators, so changing the number of spores does not move
    // the puddles.
    Rng spores(143);
    for (int i = 0; i < 40; ++i) {
        const double x = spores.range(0, kW);
        const double y = spores.range(60, kFloor);
        const double r = spores.range(1, 2.5);
        // The glow fades to nothing at three times r, at most 7.5 pixels from the centre.
        setRadial(cr, x, y, r * 3, hex(0xd8ff7a, 0.8), hex(0xd8ff7a, 0));
        circlePath(cr, x, y, r * 3);
        cairo_fill(cr);
    }
    ground(cr, kW, kH, kFloor, hex(0x5a6a2e), hex(0x26301a), hex(0x8aa84a));
    Rng rng(142);
    for (int i = 0; i < 6; ++i) {
        const double x = rng.range(0, kW);
        const double y = rng.range(kFloor + 10, kH - 20);
        // The ellipses are about six times as wide as high, as pools look from a low angle.
        ellipsePath(cr, x, y, rng.range(18, 36), rng.range(3, 6));
        setColor(cr, hex(0x9cff3a, 0.6));
        cairo_fill(cr);
    }
}

void zombieHiveStrip(cairo_t* cr) {
    stripBase(cr, hex(0x4a5626), hex(0x1a2010), 241);
    // These pools lie flat in the strip, so they need not keep between kPropsFrom and kPropsTo as
    // the mushrooms do.
    for (double x : {80.0, 300.0, 520.0}) {
        ellipsePath(cr, x, 36, 46, 9);
        setColor(cr, hex(0x8cf02a, 0.75));
        cairo_fill(cr);
        ellipsePath(cr, x - 8, 34, 18, 3);
        setColor(cr, hex(0xe0ffa0, 0.6));
        cairo_fill(cr);
    }
    // Glowing mushrooms poking above the edge.
    Rng rng(242);
    for (int i = 0; i < 8; ++i) {
        const double x = rng.range(kPropsFrom, kPropsTo);
        // The stalk covers rows 6 to 16 and the cap rows 2 to 10; the cap is painted second and
        // hides the stalk's upper end.
        cairo_rectangle(cr, x - 1.5, 6, 3, 10);
        setColor(cr, hex(0xd8e8b0));
        cairo_fill(cr);
        ellipsePath(cr, x, 6, 7, 4);
        setColor(cr, hex(0xb8ff4a));
        cairo_fill(cr);
    }
    stripShade(cr);
}

// 5 Laboratory: a ruined lab with broken specimen tanks.
void laboratory(cairo_t* cr) {
    sky(cr, kW, kH, hex(0x16222a), hex(0x26363f), hex(0x30424c));
    for (int i = 0; i < 8; ++i) {
        // Eight panels at a step of 80 fill the width of 640; being 74 wide, they leave dark seams
        // of 6 pixels.
        const Rect r{i * 80.0 + 3, 30, 74, kFloor - 30};
        roundRectPath(cr, r, 4);
        setVGradient(cr, r.y, r.bottom(), {hex(0x3a4c58), hex(0x25323b)});
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x0e161c, 0.8));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Pipes along the top and warning lights.
    for (double y : {12.0, 24.0}) {
        cairo_rectangle(cr, 0, y, kW, 8);
        setVGradient(cr, y, y + 8, {hex(0x8a9aa6), hex(0x3e4a54)});
        cairo_fill(cr);
    }
    for (double x : {100.0, 340.0, 580.0}) {
        // The glow spans rows 10 to 90 and is painted after the pipes, so the red light falls on
        // them as well as on the wall.
        setRadial(cr, x, 50, 40, hex(0xff3a2a, 0.5), hex(0xff3a2a, 0));
        circlePath(cr, x, 50, 40);
        cairo_fill(cr);
        circlePath(cr, x, 50, 6);
        setColor(cr, hex(0xff6a4a));
        cairo_fill(cr);
    }
    // The tanks stand on row 258 and their lower collars reach to 266, so ground() hides the last
    // 4 rows. The hazard stripes, on rows 250 to 258, pass in front of the glass.
    glassTank(cr, 200, kFloor - 4, 140, false, 151);
    glassTank(cr, 300, kFloor - 4, 140, true, 152);
    glassTank(cr, 470, kFloor - 4, 140, false, 153);
    hazardStripes(cr, Rect{0, kFloor - 12, kW, 8}, 10);
    ground(cr, kW, kH, kFloor, hex(0x6a7a84), hex(0x242e34), hex(0x9aaab4));
    setColor(cr, hex(0x10181c, 0.6));
    cairo_set_line_width(cr, 1.5);
    for (double y : {276.0, 296.0, 324.0, 360.0}) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kW, y);
    }
    // The same perspective as the dungeon floor: joints close up to half their spacing at the
    // floor edge, here from 50 to 25 pixels.
    for (double x = -300; x < 940; x += 50) {
        cairo_move_to(cr, 320 + (x - 320) * 0.5, kFloor);
        cairo_line_to(cr, x, kH);
    }
    cairo_stroke(cr);
}

void laboratoryStrip(cairo_t* cr) {
    stripBase(cr, hex(0x56646e), hex(0x1c2428), 251);
    hazardStripes(cr, Rect{0, 14, kW, 7}, 9);
    setColor(cr, hex(0x0e1418, 0.7));
    // Slots 6 wide at a step of 12 form a grating; one fill paints the collected rectangles.
    for (double x = 0; x < kW; x += 12) cairo_rectangle(cr, x, 28, 6, 50);
    cairo_fill(cr);
    Rng rng(252);
    for (int i = 0; i < 10; ++i) {
        const double x = rng.range(0, kW);
        const double y = rng.range(22, 60);
        // The glass splinters lie flat, so they may fall anywhere along the strip, even under the
        // robot or the buttons.
        polyPath(cr, {{x, y}, {x + 6, y - 8}, {x + 10, y + 2}});
        setColor(cr, hex(0xbfefff, 0.7));
        cairo_fill(cr);
    }
    stripShade(cr);
}

// 6 Inferno: a volcanic wasteland.
void inferno(cairo_t* cr) {
    sky(cr, kW, kH, hex(0x1a0606), hex(0x6a140a), hex(0xff6a1a));
    clouds(cr, kW, 60, 30, 8, hex(0x2a0a08, 0.6), 161);
    // Volcano with a glowing crater and lava runs.
    polyPath(cr, {{260, 250}, {350, 110}, {400, 110}, {500, 250}});
    setVGradient(cr, 110, 250, {hex(0x3a1410), hex(0x1a0808)});
    cairo_fill(cr);
    // Centred between the rim's ends at 350 and 400, and painted over the cone so that its upper
    // slopes glow too.
    setRadial(cr, 375, 110, 80, hex(0xffb04a, 0.7), hex(0xff5a1a, 0));
    circlePath(cr, 375, 110, 80);
    cairo_fill(cr);
    setColor(cr, hex(0xff7a1a));
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 360, 112);
    cairo_curve_to(cr, 350, 150, 330, 190, 320, 240);
    // The second move starts a separate line, so one stroke paints both lava runs without joining
    // them. They end at rows 240 and 246, above the cone's foot at 250.
    cairo_move_to(cr, 392, 112);
    cairo_curve_to(cr, 400, 160, 420, 200, 440, 246);
    cairo_stroke(cr);
    ridge(cr, kW, kH, 240, 50, 70, 162, hex(0x2a0e0c), hex(0x140606));
    ground(cr, kW, kH, kFloor, hex(0x4a2a24), hex(0x1a0e0c), hex(0xff8a3a));
    Rng rng(163);
    setColor(cr, hex(0xff7a1a, 0.85));
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 10; ++i) {
        double x = rng.range(0, kW);
        double y = rng.range(kFloor + 8, kH - 10);
        cairo_move_to(cr, x, y);
        // x and y carry over from step to step. Four steps of 6 to 16 pixels make a crack 24 to 64
        // wide that wanders at most 16 rows from its start.
        for (int k = 0; k < 4; ++k) {
            x += rng.range(6, 16);
            y += rng.range(-4, 4);
            cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
    }
    // The embers come last and float in front of volcano and ridge; their centres stay above the
    // floor edge.
    Rng embers(165);
    for (int i = 0; i < 50; ++i) {
        circlePath(cr, embers.range(0, kW), embers.range(0, kFloor), embers.range(0.8, 2));
        setColor(cr, hex(0xffc04a, embers.range(0.4, 0.9)));
        cairo_fill(cr);
    }
}

void infernoStrip(cairo_t* cr) {
    stripBase(cr, hex(0x3a1e1a), hex(0x120808), 261);
    Rng rng(262);
    for (int i = 0; i < 9; ++i) {
        const double x = rng.range(kPropsFrom, kPropsTo);
        const double w = rng.range(30, 60);
        // The shape scales with w: at 60 the foot spans 30 pixels to either side of x, and the top
        // runs from 20 left to 12 right.
        polyPath(cr, {{x - w / 2, 50}, {x - w / 3, 10}, {x + w / 5, 4}, {x + w / 2, 50}});
        setVGradient(cr, 4, 50, {hex(0x7a4a3a), hex(0x2a1410)});
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x0e0604));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // The glowing crack follows the outline stroke. At w = 60 it runs from 15 left of x to 10
        // right, well inside the rock.
        cairo_move_to(cr, x - w / 4, 40);
        cairo_line_to(cr, x, 22);
        cairo_line_to(cr, x + w / 6, 34);
        setColor(cr, hex(0xff8a2a));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    stripShade(cr);
}

// 7 Alien District and Chaos Area: a torn sky over an overrun alien city.
void chaos(cairo_t* cr) {
    sky(cr, kW, kH, hex(0x12061f), hex(0x4a1a6a), hex(0xc0407a));
    scenery::stars(cr, Rect{0, 0, kW, 150}, 70, 171, 0.8);
    // The rift.
    cairo_new_path(cr);
    cairo_move_to(cr, 420, 10);
    cairo_line_to(cr, 440, 50);
    cairo_line_to(cr, 425, 80);
    cairo_line_to(cr, 450, 130);
    cairo_line_to(cr, 436, 170);
    setColor(cr, hex(0xff5ad8, 0.35));
    cairo_set_line_width(cr, 16);
    // Preserving the path lets the same zigzag be stroked twice: a translucent halo 16 wide, then
    // a bright core 4 wide on top.
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xffd8f8));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Floating rocks.
    for (double x : {120.0, 300.0, 560.0}) {
        // Staggers the rocks by their position: x = 120 gives row 98, 300 gives 90 and 560 gives
        // 94.
        const double y = 90 + std::fmod(x, 50.0) * 0.4;
        setRadial(cr, x, y + 26, 30, hex(0xff5ad8, 0.45), hex(0xff5ad8, 0));
        circlePath(cr, x, y + 26, 30);
        cairo_fill(cr);
        polyPath(cr, {{x - 22, y + 4}, {x + 24, y}, {x + 14, y + 22}, {x + 2, y + 36}, {x - 14, y + 22}});
        setVGradient(cr, y, y + 36, {hex(0x4a2a5e), hex(0x1a0a26)});
        cairo_fill(cr);
        // A lighter facet over the body's upper edge serves as the rock's top face, so it must
        // follow the body.
        polyPath(cr, {{x - 22, y + 4}, {x - 6, y - 4}, {x + 24, y}, {x + 8, y + 6}});
        setColor(cr, hex(0x7a5a9a));
        cairo_fill(cr);
    }
    scenery::skyline(cr, kW, 240, 40, 130, 172, hex(0x2a1440), hex(0x6aff9a, 0.7), 0.1);
    // The crystals stand exactly on the floor edge, in front of the skyline painted before them.
    for (double x : {80.0, 360.0, 600.0}) crystal(cr, x, kFloor, 70, hex(0x9a5aff));
    ground(cr, kW, kH, kFloor, hex(0x5a3a6a), hex(0x1e0f26), hex(0xd88aff));
    pebbles(cr, kW, kFloor + 8, kH, 30, 173, hex(0x7a4a8a));
}

void chaosStrip(cairo_t* cr) {
    stripBase(cr, hex(0x4a2a5a), hex(0x160a1e), 271);
    Rng rng(272);
    for (int i = 0; i < 10; ++i) {
        // With the foot on row 44 and a height of 24 to 44, the tips end between rows 20 and 0,
        // inside the picture. Even indices are pink and odd ones cyan.
        crystal(cr, rng.range(kPropsFrom, kPropsTo), 44, rng.range(24, 44), i % 2 == 0 ? hex(0xff5ad8) : hex(0x5ad8ff));
    }
    stripShade(cr);
}

// The two painters of one battlefield. They draw in pixel coordinates, the first for a 640 x 384
// canvas and the second for 640 x 87.
struct World {
    void (*background)(cairo_t*);
    void (*strip)(cairo_t*);
};

// The position in this table is the number in the picture names, so reordering rows would give a
// battlefield another one's art.
const World kWorlds[8] = {
    {edenCity, edenCityStrip},
    {infectedBeach, infectedBeachStrip},
    {ancientDungeon, ancientDungeonStrip},
    {frostLand, frostLandStrip},
    {zombieHive, zombieHiveStrip},
    {laboratory, laboratoryStrip},
    {inferno, infernoStrip},
    {chaos, chaosStrip},
};

}  // namespace

void addBattlefieldPictures(Catalog& c) {
    for (int k = 0; k < 8; ++k) {
        const World w = kWorlds[k];
        // For k = 3 the names are img/bg_30.jpg and img/bg31.png, both drawn by the frostLand
        // pair. JPEG has no alpha, so a background must cover its whole canvas, while the strip
        // needs PNG for its transparent edge. The lambdas hold w by value, since the loop's copy
        // is gone once the iteration ends.
        c.add("img/bg_" + std::to_string(k) + "0.jpg", static_cast<int>(kW), static_cast<int>(kH),
              [w](Canvas& cv) { w.background(cv.cr()); });
        c.add("img/bg" + std::to_string(k) + "1.png", static_cast<int>(kW), static_cast<int>(kStripH),
              [w](Canvas& cv) { w.strip(cv.cr()); });
    }
}

}  // namespace art
