/*
 * Paints the game's item pictures as vector art on a cairo context: guns, robot busts, support
 * drones, two projectiles and piles of currency. The functions that take a box first build a Fit,
 * which moves the origin to the box centre and scales a fixed design frame into it, so the helpers
 * below them draw in plain design units with y growing downward. An index or tier then selects a
 * helper, or varies the colours and extra parts within one. A helper builds a path, and part or a
 * plain cairo fill paints it. Later shapes cover earlier ones, so the order of calls is the depth
 * order, and moving a call changes what is hidden.
 */
#include "tools/art/lib/Items.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/art/lib/Icons.h"
#include "tools/art/lib/Palette.h"
#include "tools/art/lib/Rng.h"
#include "tools/art/lib/Widgets.h"

namespace art::item {

namespace {

constexpr double kPi = std::numbers::pi;

// Fits a design frame of fw x fh units, centred on the origin, into the box.
class Fit {
public:
    // Uses the smaller of the two ratios, so the whole frame fits and keeps its proportions. A 206
    // x 130 frame in a 103 x 130 box gives k = min(0.5, 1) = 0.5 and leaves space above and below.
    // The box needs a positive width and height, because k is a divisor below and cairo rejects a
    // zero scale.
    Fit(cairo_t* cr, const Rect& box, double fw, double fh) : cr_(cr) {
        cairo_save(cr);
        cairo_translate(cr, box.cx(), box.cy());
        k = std::min(box.w / fw, box.h / fh);
        cairo_scale(cr, k, k);
        // Dividing by k cancels the scale, so the outline keeps its pixel width while k is between
        // about 0.43 and 1.3. Outside that range the clamp wins: k = 0.25 asks for 10.4 units but
        // gets 6, which is 1.5 px, and k = 2 asks for 1.3 but gets 2, which is 4 px.
        lw = std::clamp(2.6 / k, 2.0, 6.0);
    }
    // Undoes the save from the constructor on every way out of the scope, including the early
    // return in gun. Saves and restores made while a Fit is alive must balance, or this one pops
    // the wrong state.
    ~Fit() { cairo_restore(cr_); }
    // A copy would run the destructor twice for one cairo_save, so copying is ruled out.
    Fit(const Fit&) = delete;
    Fit& operator=(const Fit&) = delete;
    double k = 1;   ///< pixels per unit
    double lw = 4;  ///< ink outline in units, about 2.6 px

private:
    // Borrowed, not owned: the context must outlive the Fit.
    cairo_t* cr_;
};

// Metal of each tier: light steel, gunmetal blue, black.
const Ramp kTierMetal[3] = {
    {hex(0xd5dee4), hex(0x95a4ae), hex(0x56636d)},
    {hex(0x8aa3b8), hex(0x4c6479), hex(0x27343f)},
    {hex(0x6a707c), hex(0x33373f), hex(0x16181c)},
};
// Serves both as the accent of the rifle family and as the stock colour of its lowest tier.
const Ramp kOlive{hex(0xd3e27e), hex(0x86a03a), hex(0x4a5e18)};
const Ramp kCopper{hex(0xffc08a), hex(0xd07a3c), hex(0x7e3f14)};
// Shared by grips, barrels, sights and other fittings, so they stay dark whatever the tier metal
// is.
const Ramp kDarkPart{hex(0x4a525a), hex(0x2a3036), hex(0x14181c)};

// Paints the path already built on cr. y0 and y1 place the colour ramp and are normally the top
// and bottom of that path, so they must be changed together with the shape's coordinates.
void part(cairo_t* cr, const Ramp& ramp, double y0, double y1, double lw) { fillRampInk(cr, ramp, y0, y1, lw); }

// Only adds to the path; nothing shows until the caller fills or strokes it.
void rect(cairo_t* cr, double x, double y, double w, double h, double r = 3) { roundRectPath(cr, Rect{x, y, w, h}, r); }

void vents(cairo_t* cr, double x, double y, int n, double step, double h) {
    setColor(cr, Rgb{0, 0, 0, 0.55});
    for (int i = 0; i < n; ++i) {
        rect(cr, x + i * step, y, step * 0.45, h, 1.5);
        cairo_fill(cr);
    }
}

// A flat band without an ink outline. It fills the whole current path, so no unfinished shape may
// be pending when it is called.
void stripe(cairo_t* cr, const Rgb& c, double x, double y, double w, double h) {
    cairo_rectangle(cr, x, y, w, h);
    setColor(cr, c);
    cairo_fill(cr);
}

void highlightLine(cairo_t* cr, double x0, double y, double x1, double alpha = 0.55) {
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
    setColor(cr, pal::kWhite.alpha(alpha));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The vertical scale squashes a circle of radius rx into an ellipse of half-height ry: 100 and 52
// give a factor of 0.52. The gradient is squashed with it and reaches zero alpha at the rim, so no
// edge shows. rx must not be zero.
void auraBehind(cairo_t* cr, const Ramp& accent, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_scale(cr, 1, ry / rx);
    setRadial(cr, 0, 0, rx, accent.light.alpha(alpha), accent.base.alpha(0));
    circlePath(cr, 0, 0, rx);
    cairo_fill(cr);
    cairo_restore(cr);
}

// (x, y) is the top left corner, and the handle leans back towards the left as it goes down.
// Callers paint it before the gun body so that the body covers the joint.
void grip(cairo_t* cr, double x, double y, const Ramp& ramp, double lw, double len = 44) {
    polyPath(cr, {{0, 0}, {20, 0}, {14, len}, {-6, len - 2}}, x, y);
    part(cr, ramp, y, y + len, lw);
    setColor(cr, Rgb{0, 0, 0, 0.3});
    cairo_set_line_width(cr, 2);
    // Three grooves at 1, 2 and 3 times len / 4.5. For a length of 44 that is about 9.8, 19.6 and
    // 29.3 below the top, which leaves the lower end plain. The right ends step in by 1.5 per
    // groove to follow the narrowing edge.
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, x + 1 + i * 0.5 - 2, y + i * len / 4.5);
        cairo_line_to(cr, x + 16 - i * 1.5, y + i * len / 4.5);
        cairo_stroke(cr);
    }
}

// An open curve, stroked and not filled. Its control points lie 16 below y, so the loop itself
// hangs three quarters of that, 12 units, below its ends.
void triggerGuard(cairo_t* cr, double x, double y, double lw) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x, y + 16, x + 22, y + 16, x + 24, y);
    setColor(cr, pal::kInk);
    cairo_set_line_width(cr, lw + 2.5);
    cairo_stroke(cr);
}

void starterPistol(cairo_t* cr, double lw) {
    const Ramp& metal = kTierMetal[0];
    triggerGuard(cr, -22, 2, lw);
    grip(cr, -44, 0, pal::kOrange, lw, 50);
    rect(cr, -56, -30, 100, 32, 6);  // frame
    part(cr, metal, -30, 2, lw);
    rect(cr, -62, -40, 128, 24, 5);  // slide
    // Shifts the ramp one step lighter than the frame's, so the slide stands out where it overlaps
    // the frame between y -30 and -16.
    part(cr, Ramp{lighten(metal.light, 0.3), metal.light, metal.base}, -40, -16, lw);
    vents(cr, -46, -35, 6, 7, 12);
    rect(cr, 64, -36, 12, 16, 3);  // muzzle
    part(cr, kDarkPart, -36, -20, lw);
    stripe(cr, pal::kOrange.base, 20, -14, 20, 5);
    rect(cr, 50, -46, 8, 7, 2);
    part(cr, kDarkPart, -46, -39, lw * 0.8);
    highlightLine(cr, -54, -36, 50);
}

// tier runs from 0 to 2 here, while the notes inside the body count tiers from 1. The stock,
// magazine and grip come before the receiver, which hides the places where they join it.
void assault(cairo_t* cr, int tier, const Ramp& metal, const Ramp& accent, double lw) {
    // Stock: solid for tier 1, skeletal with accent pad later.
    polyPath(cr, {{-98, -30}, {-58, -30}, {-50, -10}, {-58, 6}, {-98, 14}});
    part(cr, tier == 0 ? kDarkPart : metal, -30, 14, lw);
    // The opening in the skeletal stock is a dark translucent patch over the solid shape, not a
    // real hole. The pad follows so that it covers the rear edge.
    if (tier > 0) {
        polyPath(cr, {{-88, -20}, {-64, -20}, {-60, -8}, {-66, 0}, {-88, 4}});
        setColor(cr, Rgb{0, 0, 0, 0.55});
        cairo_fill(cr);
        rect(cr, -100, -30, 8, 44, 3);
        part(cr, accent, -30, 14, lw);
    }
    // Curved magazine.
    cairo_new_path(cr);
    // The upper 4 units of the magazine lie under the receiver, which ends at y = 0 and is painted
    // later. The two curves bend the same way to give the forward sweep.
    cairo_move_to(cr, -4, -4);
    cairo_line_to(cr, 18, -4);
    cairo_curve_to(cr, 22, 14, 30, 30, 38, 42);
    cairo_line_to(cr, 18, 50);
    cairo_curve_to(cr, 10, 34, 2, 18, -4, -4);
    cairo_close_path(cr);
    part(cr, tier == 2 ? pal::kGold : kDarkPart, -4, 50, lw);
    grip(cr, -44, -2, kDarkPart, lw, 42);
    triggerGuard(cr, -22, 0, lw);
    // Receiver and handguard.
    rect(cr, -60, -36, 104, 36, 6);
    part(cr, metal, -36, 0, lw);
    // Starts 6 units inside the receiver, which ends at x = 44, so no gap can open between them.
    rect(cr, 38, -32, 42, 24, 4);
    part(cr, tier == 0 ? kDarkPart : accent, -32, -8, lw);
    vents(cr, 44, -27, 4, 9, 14);
    // Barrel and muzzle brake.
    rect(cr, 78, -25, 14, 10, 2);
    part(cr, kDarkPart, -25, -15, lw);
    rect(cr, 88, -29, 12, 18, 3);
    part(cr, metal, -29, -11, lw);
    stripe(cr, accent.base, -40, -12, 30, 6);
    highlightLine(cr, -56, -31, 40);
    // Sights: iron posts, a red-dot box for tier 2, a long scope for tier 3.
    if (tier == 0) {
        rect(cr, -40, -44, 10, 9, 2);
        part(cr, kDarkPart, -44, -35, lw * 0.8);
        rect(cr, 66, -42, 6, 10, 2);
        part(cr, kDarkPart, -42, -32, lw * 0.8);
    } else {
        // Both versions start at x = -36 and the lens sits 6 units short of the front end: a
        // length of 64 ends at 28 with the lens at 22, and a length of 36 ends at 0 with the lens
        // at -6. Change length and lens position together.
        rect(cr, -36, -56, tier == 2 ? 64 : 36, 18, 6);
        part(cr, kDarkPart, -56, -38, lw);
        circlePath(cr, tier == 2 ? 22 : -6, -47, 6);
        fillInk(cr, tier == 2 ? pal::kCyan.light : pal::kRed.light, lw * 0.7);
    }
    // Painted last because the upright gold band, x 36 to 42, covers the seam where the handguard
    // overlaps the receiver.
    if (tier == 2) {
        stripe(cr, pal::kGold.base, -60, -4, 104, 4);
        rect(cr, 36, -36, 6, 36, 1);
        part(cr, pal::kGold, -36, 0, lw * 0.7);
    }
}

void rifle(cairo_t* cr, int tier, const Ramp& metal, const Ramp& accent, double lw) {
    // Long stock with a cheek rest.
    polyPath(cr, {{-100, -22}, {-72, -30}, {-40, -30}, {-40, -4}, {-70, 4}, {-100, 16}});
    part(cr, tier == 0 ? kOlive : metal, -30, 16, lw);
    grip(cr, -34, -6, kDarkPart, lw, 38);
    triggerGuard(cr, -12, -4, lw);
    rect(cr, -44, -34, 70, 30, 6);
    part(cr, metal, -34, -4, lw);
    // Barrels: one, then a heavier shroud, then three stacked for the top tier.
    const int barrels = tier == 2 ? 3 : 1;
    for (int b = 0; b < barrels; ++b) {
        // Keeps the group near the height of the single barrel. One barrel gives y = -28; three
        // give -34, -26 and -18. The step of 8 is less than the height of 9, so neighbours overlap
        // by one unit and read as a bundle.
        const double y = -28 + b * 8.0 - (barrels - 1) * 3.0;
        rect(cr, 24, y, 74, 9, 3);
        part(cr, kDarkPart, y, y + 9, lw * 0.8);
    }
    // Covers the rear of the barrels, which run on to x = 98. The longer shroud of the higher
    // tiers has room for five vents instead of three.
    rect(cr, 24, -34, tier == 0 ? 34 : 48, 22, 5);
    part(cr, accent, -34, -12, lw);
    vents(cr, 30, -29, tier == 0 ? 3 : 5, 8, 12);
    // Scope.
    rect(cr, -36, -58, 62, 16, 7);
    part(cr, kDarkPart, -58, -42, lw);
    rect(cr, -42, -61, 12, 22, 4);
    part(cr, metal, -61, -39, lw * 0.8);
    rect(cr, 22, -61, 12, 22, 4);
    part(cr, metal, -61, -39, lw * 0.8);
    circlePath(cr, 31, -50, 4);
    setColor(cr, tier == 2 ? pal::kGold.light : pal::kCyan.light);
    cairo_fill(cr);
    // The mount bridges the space between the scope tube, which ends at y = -42, and the receiver,
    // which begins at y = -34.
    rect(cr, -16, -42, 10, 10, 2);
    part(cr, kDarkPart, -42, -32, lw * 0.7);
    highlightLine(cr, -40, -29, 22);
    if (tier >= 1) {
        // Bipod legs folded under the barrel.
        cairo_move_to(cr, 60, -10);
        // Both legs go into one path and share one stroke. The stroke inside highlightLine has
        // just emptied the path, so nothing else is drawn with them.
        cairo_line_to(cr, 84, 12);
        cairo_move_to(cr, 66, -10);
        cairo_line_to(cr, 94, 6);
        setColor(cr, pal::kInk);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    if (tier == 2) stripe(cr, pal::kGold.base, -96, 2, 50, 4);
}

void thunder(cairo_t* cr, int tier, const Ramp& metal, const Ramp& accent, double lw) {
    grip(cr, -46, 4, kDarkPart, lw, 42);
    triggerGuard(cr, -24, 6, lw);
    // Bulky generator body.
    rect(cr, -82, -36, 84, 44, 12);
    part(cr, metal, -36, 8, lw);
    rect(cr, -96, -26, 18, 28, 6);
    part(cr, kDarkPart, -26, 2, lw);
    // Copper coils along the barrel, more with each tier.
    rect(cr, 0, -22, 76, 16, 4);
    part(cr, kDarkPart, -22, -6, lw);
    const int coils = 3 + tier;
    for (int i = 0; i < coils; ++i) {
        // Spreads 3 to 5 coils over the same 62 units. Tier 0 puts them about 20.7 apart, at 4,
        // 24.7 and 45.3; tier 2 puts them 12.4 apart, the last one from 53.6 to 62.6, still clear
        // of the fork at x = 72. The coils are 9 wide, so a sixth would leave hardly any gap.
        const double x = 4 + i * (62.0 / coils);
        rect(cr, x, -32, 9, 36, 4);
        part(cr, tier == 2 ? pal::kGold : kCopper, -32, 4, lw * 0.8);
    }
    // Fork emitter and a spark between its prongs.
    polyPath(cr, {{72, -30}, {98, -36}, {98, -28}, {80, -22}, {80, -6}, {98, 0}, {98, 8}, {72, 2}});
    part(cr, metal, -36, 8, lw);
    cairo_new_path(cr);
    cairo_move_to(cr, 96, -28);
    cairo_line_to(cr, 88, -18);
    cairo_line_to(cr, 96, -12);
    cairo_line_to(cr, 88, -4);
    cairo_line_to(cr, 96, 0);
    setColor(cr, accent.light);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Glass capacitor on top.
    rect(cr, -66, -56, 52, 22, 10);
    setVGradient(cr, -56, -34, {lighten(accent.light, 0.5), accent.base, accent.dark});
    // Keeps the path after filling so that inkStroke can outline the same shape.
    cairo_fill_preserve(cr);
    inkStroke(cr, lw);
    // Clears the capacitor's outline, so that the white stroke below follows only the zigzag.
    cairo_new_path(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -60, -45);
    cairo_line_to(cr, -48, -50);
    cairo_line_to(cr, -40, -42);
    cairo_line_to(cr, -28, -49);
    cairo_line_to(cr, -20, -44);
    setColor(cr, pal::kWhite.alpha(0.95));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    vents(cr, -74, -24, 4, 10, 20);
    stripe(cr, accent.base, -82, -6, 84, 5);
    highlightLine(cr, -72, -31, -8);
    if (tier == 2) stripe(cr, pal::kGold.base, -82, 2, 84, 4);
}

void missile(cairo_t* cr, int tier, const Ramp& metal, const Ramp& accent, double lw) {
    const int tubes = tier + 1;
    const double th = tubes == 1 ? 34 : (tubes == 2 ? 26 : 20);
    // Centres the stack on y = -20 whatever the number of tubes. One tube of 34 starts at -37, two
    // of 26 at -46 and three of 20 at -50. Grip, flare and sight are placed from top, so they move
    // with the stack.
    const double top = -20 - th * tubes / 2;
    grip(cr, -20, top + th * tubes - 2, kDarkPart, lw, 40);
    triggerGuard(cr, 2, top + th * tubes, lw);
    for (int t = 0; t < tubes; ++t) {
        const double y = top + t * th;
        // Warhead peeking out of the front.
        cairo_new_path(cr);
        // The warhead begins at x = 66 and the tube painted after it ends at x = 70, so the tube
        // hides the flat back and only the nose sticks out.
        cairo_move_to(cr, 66, y + 4);
        cairo_line_to(cr, 82, y + 4);
        cairo_curve_to(cr, 96, y + 4, 100, y + th / 2, 100, y + th / 2);
        cairo_curve_to(cr, 100, y + th / 2, 96, y + th - 4, 82, y + th - 4);
        cairo_line_to(cr, 66, y + th - 4);
        cairo_close_path(cr);
        part(cr, tier == 2 ? pal::kGold : pal::kRed, y, y + th, lw);
        rect(cr, -86, y, 156, th, 6);
        // The middle tube of three, or the second of two, uses the metal shifted one step darker,
        // so that touching tubes can be told apart.
        part(cr, t % 2 == 0 ? metal : Ramp{metal.base, metal.dark, darken(metal.dark, 0.3)}, y, y + th, lw);
        stripe(cr, accent.base, 40, y + 3, 8, th - 6);
        stripe(cr, accent.base, -60, y + 3, 8, th - 6);
    }
    // Rear flare and front sight.
    rect(cr, -100, top - 4, 18, th * tubes + 8, 5);
    part(cr, kDarkPart, top - 4, top + th * tubes + 4, lw);
    rect(cr, -20, top - 14, 34, 14, 4);
    part(cr, kDarkPart, top - 14, top, lw);
    circlePath(cr, 8, top - 7, 3.5);
    setColor(cr, accent.light);
    cairo_fill(cr);
    highlightLine(cr, -80, top + 6, 64);
    if (tier == 2) {
        rect(cr, -86, top - 2, 156, 6, 2);
        part(cr, pal::kGold, top - 2, top + 4, lw * 0.6);
    }
}

void laser(cairo_t* cr, int tier, const Ramp& metal, const Ramp& accent, double lw) {
    grip(cr, -40, 0, kDarkPart, lw, 42);
    triggerGuard(cr, -18, 2, lw);
    // Fins above and below, more with each tier.
    for (int i = 0; i <= tier; ++i) {
        const double x = -70 + i * 22.0;
        polyPath(cr, {{x, -30}, {x + 14, -30}, {x + 4, -50}, {x - 8, -50}});
        part(cr, accent, -50, -30, lw * 0.8);
    }
    // Smooth body tapering to the emitter.
    cairo_new_path(cr);
    cairo_move_to(cr, -96, -16);
    cairo_curve_to(cr, -96, -34, -70, -36, -40, -36);
    cairo_line_to(cr, 50, -30);
    cairo_curve_to(cr, 70, -28, 80, -22, 84, -14);
    cairo_curve_to(cr, 80, -6, 70, 0, 50, 2);
    cairo_line_to(cr, -60, 6);
    cairo_curve_to(cr, -86, 6, -96, 0, -96, -16);
    cairo_close_path(cr);
    part(cr, metal, -36, 6, lw);
    // Glowing channel along the body.
    rect(cr, -64, -20, 118, 8, 4);
    setColor(cr, accent.light);
    // The path survives the fill, so the thin dark rim below runs round the same channel.
    cairo_fill_preserve(cr);
    setColor(cr, darken(accent.dark, 0.2));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Emitter crystal.
    polyPath(cr, {{80, -26}, {100, -14}, {80, -2}, {72, -14}});
    setVGradient(cr, -26, -2, {lighten(accent.light, 0.6), accent.light, accent.base});
    cairo_fill_preserve(cr);
    inkStroke(cr, lw);
    cairo_new_path(cr);
    rect(cr, -30, -46, 40, 12, 5);
    part(cr, kDarkPart, -46, -34, lw * 0.8);
    highlightLine(cr, -84, -28, 40, 0.45);
    if (tier == 2) {
        rect(cr, 40, -32, 8, 36, 2);
        part(cr, pal::kGold, -32, 4, lw * 0.7);
        rect(cr, -76, -12, 8, 20, 2);
        part(cr, pal::kGold, -12, 8, lw * 0.7);
    }
}

}  // namespace

// Index 0 or less gives the starter pistol, and 1 to 15 run through the five families once per
// tier. Index 8 becomes 7, so family 7 % 5 = 2 is thunder and tier 7 / 5 = 1 is its second
// version. The index must not exceed 15, because kTierMetal has three entries.
void gun(cairo_t* cr, const Rect& box, int index) {
    Fit f(cr, box, 206, 130);
    // Moves the art down to balance tall guns in the frame. The three-tube launcher's sight
    // reaches y = -64; shifted to -58, its outline stays inside the half-height of 65.
    cairo_translate(cr, 0, 6);
    if (index <= 0) {
        starterPistol(cr, f.lw);
        return;
    }
    const int family = (index - 1) % 5;  // assault, rifle, thunder, missile, laser
    const int tier = (index - 1) / 5;
    // The order must match the cases of the switch below, since both are selected by family.
    static const Ramp* const kAccent[5] = {&pal::kOrange, &kOlive, &pal::kCyan, &pal::kRed, &pal::kPurple};
    const Ramp& accent = *kAccent[family];
    // Comes before the gun so that the glow stays behind it. The lowest tier has none, and the top
    // tier's is about twice as strong as the middle one's.
    if (tier >= 1) auraBehind(cr, accent, 100, 52, tier == 2 ? 0.55 : 0.28);
    const Ramp& metal = kTierMetal[tier];
    switch (family) {
        case 0:
            assault(cr, tier, metal, accent, f.lw);
            break;
        case 1:
            rifle(cr, tier, metal, accent, f.lw);
            break;
        case 2:
            thunder(cr, tier, metal, accent, f.lw);
            break;
        case 3:
            missile(cr, tier, metal, accent, f.lw);
            break;
        default:
            laser(cr, tier, metal, accent, f.lw);
            break;
    }
}

namespace {

// Bodies share a bust layout: shoulders and chest at the bottom, head above; each has its own silhouette.
struct BodyLook {
    // Main colour; shoulders uses it for the chest block.
    Ramp armour;
    // Second colour; shoulders uses it for the pads at the sides.
    Ramp trim;
    Rgb eye;
};

// width is the distance from the centre line to the middle of a pad, and the chest is derived from
// it: 44 gives a block from -40 to 40. The pads come first so that the chest overlaps their inner
// halves. The loop steps by 2, so side is -1 and then 1.
void shoulders(cairo_t* cr, const BodyLook& look, double lw, double width, bool spiked) {
    for (int side = -1; side <= 1; side += 2) {
        const double x = side * width;
        if (spiked) {
            // Right-hand shoulder plate mirrored for the left: a rounded pad with one swept spike.
            const double sx = side;
            // Multiplying the offsets by sx flips the shape for the left side, so one list of
            // points serves both pads and they stay symmetrical.
            polyPath(cr, {{x - 20 * sx, 32},
                          {x - 22 * sx, 8},
                          {x - 8 * sx, -6},
                          {x + 8 * sx, -34},
                          {x + 12 * sx, -6},
                          {x + 24 * sx, 4},
                          {x + 24 * sx, 32}});
        } else {
            cairo_new_path(cr);
            ellipsePath(cr, x, 16, 26, 22);
        }
        // Both pad shapes share one ramp range. A round pad only begins at y = -6, so it misses
        // the brightest part at the top, which falls on the spike.
        part(cr, look.trim, -30, 38, lw);
    }
    rect(cr, -width + 4, 6, 2 * width - 8, 46, 14);
    part(cr, look.armour, 6, 52, lw);
}

// A halo 2.2 times the radius fades out first, then the bright core goes on top. Radius 5 gives a
// halo of 11. It needs a dark visor or socket already painted beneath it to stand out.
void eyeGlow(cairo_t* cr, double x, double y, double r, const Rgb& c) {
    setRadial(cr, x, y, r * 2.2, c.alpha(0.7), c.alpha(0));
    circlePath(cr, x, y, r * 2.2);
    cairo_fill(cr);
    circlePath(cr, x, y, r);
    setColor(cr, lighten(c, 0.6));
    cairo_fill(cr);
}

void bodyBarry(cairo_t* cr, double lw) {
    const BodyLook look{pal::kOrange, {hex(0xffffff), hex(0xdfe6ea), hex(0x8d9aa3)}, pal::kCyan.light};
    shoulders(cr, look, lw, 44, false);
    rect(cr, -18, 18, 36, 22, 6);
    part(cr, look.trim, 18, 40, lw * 0.8);
    circlePath(cr, 0, 29, 6);
    fillInk(cr, pal::kCyan.base, lw * 0.6);
    // Round head with one wide visor and a little antenna.
    cairo_move_to(cr, 0, -40);
    // The stem starts at y = -40, just inside the head whose top is at -42, so the head painted
    // later hides its foot.
    cairo_line_to(cr, 6, -54);
    setColor(cr, pal::kInk);
    cairo_set_line_width(cr, 4 + lw);
    cairo_stroke(cr);
    circlePath(cr, 7, -56, 6);
    fillRampInk(cr, pal::kRed, -62, -50, lw * 0.8);
    rect(cr, -32, -42, 64, 50, 22);
    part(cr, look.trim, -42, 8, lw);
    rect(cr, -24, -28, 48, 22, 11);
    fillInk(cr, hex(0x12303c), lw * 0.8);
    eyeGlow(cr, -8, -17, 5, look.eye);
    eyeGlow(cr, 10, -17, 5, look.eye);
    // Goes on last so that the shine lies over the visor and the eyes as well as the shell.
    glossRect(cr, Rect{-30, -40, 60, 46}, 20, 0.3);
}

void bodyScrapper(cairo_t* cr, double lw) {
    const BodyLook look{
        {hex(0xf0d27a), hex(0xc2963a), hex(0x6e4e18)}, {hex(0xb8a48c), hex(0x7f6a55), hex(0x44372a)}, hex(0x9cff5a)};
    shoulders(cr, look, lw, 46, false);
    // Exhaust pipe on one shoulder.
    rect(cr, 34, -24, 12, 30, 3);
    part(cr, kDarkPart, -24, 6, lw * 0.8);
    // Patches with rivets on the chest.
    rect(cr, -30, 16, 26, 20, 2);
    part(cr, look.trim, 16, 36, lw * 0.7);
    setColor(cr, pal::kInk);
    for (double x : {-26.0, -8.0}) {
        // The loop collects four rivets in one path, and the single fill after it paints them
        // together.
        circlePath(cr, x, 20, 1.8);
        circlePath(cr, x, 32, 1.8);
    }
    cairo_fill(cr);
    // Boxy head, mismatched eyes.
    rect(cr, -30, -44, 58, 50, 6);
    part(cr, look.armour, -44, 6, lw);
    rect(cr, -30, -44, 58, 12, 4);
    part(cr, look.trim, -44, -32, lw * 0.7);
    circlePath(cr, -12, -16, 12);
    fillRampInk(cr, kDarkPart, -28, -4, lw * 0.8);
    eyeGlow(cr, -12, -16, 6, look.eye);
    circlePath(cr, 14, -18, 6);
    fillRampInk(cr, kDarkPart, -24, -12, lw * 0.8);
    // The small eye has its own red and half the radius of the other, so changing look.eye
    // recolours only the large one.
    eyeGlow(cr, 14, -18, 3, hex(0xff5a3a));
    rect(cr, -16, -2, 30, 5, 2);
    setColor(cr, pal::kInk);
    cairo_fill(cr);
}

void bodyMortis(cairo_t* cr, double lw) {
    const BodyLook look{
        {hex(0x9a7fc0), hex(0x5b3f86), hex(0x2c1a48)}, {hex(0x7b8a94), hex(0x3e4950), hex(0x1c2226)}, hex(0x7dff4a)};
    shoulders(cr, look, lw, 46, true);
    // Rib plates.
    setColor(cr, darken(look.armour.dark, 0.2));
    cairo_set_line_width(cr, 3);
    for (double y : {20.0, 28.0, 36.0}) {
        cairo_move_to(cr, -18, y);
        cairo_curve_to(cr, -6, y + 4, 6, y + 4, 18, y);
        cairo_stroke(cr);
    }
    // Skull face plate.
    cairo_new_path(cr);
    cairo_move_to(cr, -16, 8);
    cairo_line_to(cr, -16, -2);
    cairo_curve_to(cr, -36, -10, -34, -48, 0, -48);
    cairo_curve_to(cr, 34, -48, 36, -10, 16, -2);
    cairo_line_to(cr, 16, 8);
    cairo_close_path(cr);
    part(cr, {hex(0xf4f1e6), hex(0xcfc8b4), hex(0x7d7562)}, -48, 8, lw);
    polyPath(cr, {{-22, -26}, {-4, -22}, {-8, -12}, {-20, -14}});
    // The second socket is the first with its x values negated. Both are in the path before the
    // fill, so one call paints the pair.
    polyPath(cr, {{22, -26}, {4, -22}, {8, -12}, {20, -14}});
    setColor(cr, hex(0x1a1022));
    cairo_fill(cr);
    eyeGlow(cr, -12, -18, 3.5, look.eye);
    eyeGlow(cr, 12, -18, 3.5, look.eye);
    setColor(cr, hex(0x1a1022));
    cairo_set_line_width(cr, 2.5);
    for (double x : {-8.0, 0.0, 8.0}) {
        cairo_move_to(cr, x, -4);
        cairo_line_to(cr, x, 6);
        cairo_stroke(cr);
    }
}

// Does not use shoulders: these pauldrons are wider and take the armour colour, and the chest
// block takes the trim, the reverse of what that helper does.
void bodyDreadnaut(cairo_t* cr, double lw) {
    const BodyLook look{pal::kBlue, pal::kSteel, hex(0xffd84a)};
    // Huge pauldrons.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, side * 22, -6);
        cairo_curve_to(cr, side * 50, -22, side * 68, -6, side * 66, 22);
        cairo_line_to(cr, side * 26, 30);
        cairo_close_path(cr);
        part(cr, look.armour, -20, 30, lw);
        // stripe wants a left edge, so the mirrored band starts at -52, which is -(40 + 12), to
        // cover -52 to -40 opposite 40 to 52.
        stripe(cr, pal::kGold.base, side > 0 ? 40 : -52, 12, 12, 5);
    }
    rect(cr, -36, 8, 72, 44, 10);
    part(cr, look.trim, 8, 52, lw);
    polyPath(cr, {{-20, 14}, {20, 14}, {12, 40}, {-12, 40}});
    part(cr, look.armour, 14, 40, lw * 0.8);
    // Helmet with a narrow visor and chin guard.
    cairo_new_path(cr);
    cairo_move_to(cr, -26, 6);
    cairo_line_to(cr, -30, -26);
    cairo_curve_to(cr, -28, -48, 28, -48, 30, -26);
    cairo_line_to(cr, 26, 6);
    cairo_close_path(cr);
    part(cr, look.armour, -46, 6, lw);
    rect(cr, -24, -24, 48, 10, 4);
    fillInk(cr, hex(0x1b1606), lw * 0.7);
    rect(cr, -20, -22, 40, 6, 3);
    setColor(cr, look.eye);
    cairo_fill(cr);
    rect(cr, -4, -46, 8, 20, 3);
    part(cr, pal::kGold, -46, -26, lw * 0.7);
    vents(cr, -12, -8, 4, 7, 8);
}

void bodyReaper(cairo_t* cr, double lw) {
    const BodyLook look{{hex(0x5b5f69), hex(0x2a2d33), hex(0x111216)}, pal::kRed, hex(0xff3424)};
    // Scythe blade behind the bust.
    cairo_new_path(cr);
    // The handle and blade come before shoulders, so the bust hides the lower part of the handle
    // and the weapon seems to be carried on the back.
    cairo_move_to(cr, 44, 50);
    cairo_line_to(cr, 52, -44);
    setColor(cr, pal::kInk);
    cairo_set_line_width(cr, 6 + lw);
    cairo_stroke(cr);
    cairo_move_to(cr, 52, -44);
    cairo_curve_to(cr, 30, -60, 0, -58, -20, -46);
    cairo_curve_to(cr, 4, -48, 30, -44, 50, -30);
    cairo_close_path(cr);
    part(cr, pal::kSilver, -58, -30, lw * 0.8);
    shoulders(cr, look, lw, 44, true);
    polyPath(cr, {{-14, 12}, {14, 12}, {0, 40}});
    part(cr, look.trim, 12, 40, lw * 0.8);
    // Horned hood.
    polyPath(cr, {{-24, -30}, {-40, -58}, {-14, -40}});
    // Both horns share one path and one part call. The hood follows and covers their roots.
    polyPath(cr, {{24, -30}, {40, -58}, {14, -40}});
    part(cr, look.trim, -58, -30, lw * 0.8);
    cairo_new_path(cr);
    cairo_move_to(cr, -28, 8);
    cairo_curve_to(cr, -36, -22, -24, -46, 0, -46);
    cairo_curve_to(cr, 24, -46, 36, -22, 28, 8);
    cairo_curve_to(cr, 10, 2, -10, 2, -28, 8);
    cairo_close_path(cr);
    part(cr, look.armour, -46, 8, lw);
    polyPath(cr, {{-20, -24}, {0, -12}, {20, -24}, {18, -16}, {0, -4}, {-18, -16}});
    setColor(cr, look.eye);
    cairo_fill(cr);
    eyeGlow(cr, -10, -17, 2.5, look.eye);
    eyeGlow(cr, 10, -17, 2.5, look.eye);
}

// emblem is any function with the icon signature, called at the origin with size 30 to fit the
// window of radius 22. The pods reach in to x = 30 and the fins down to y = -28, so the round
// shell of radius 34 painted after them hides the joints.
void drone(cairo_t* cr, const Ramp& shell, double lw, IconFn emblem, int fins) {
    // Thruster pods on both sides, then the shell, then the emblem window.
    for (int side = -1; side <= 1; side += 2) {
        rect(cr, side * 44 - 14, -10, 28, 26, 8);
        part(cr, kDarkPart, -10, 16, lw);
        ellipsePath(cr, side * 44, 22, 10, 5);
        setColor(cr, pal::kCyan.light.alpha(0.9));
        cairo_fill(cr);
        cairo_move_to(cr, side * 24, 0);
        cairo_line_to(cr, side * 34, 0);
        setColor(cr, pal::kInk);
        cairo_set_line_width(cr, 6 + lw);
        cairo_stroke(cr);
    }
    for (int i = 0; i < fins; ++i) {
        // Centres the row for any count at a spacing of 20: three fins stand at -20, 0 and 20, two
        // at -10 and 10, and one at 0. Zero fins simply skips the loop.
        const double x = -10.0 * (fins - 1) + i * 20.0;
        polyPath(cr, {{x - 5, -28}, {x + 5, -28}, {x + 2, -46}, {x - 2, -46}});
        part(cr, shell, -46, -28, lw * 0.8);
    }
    circlePath(cr, 0, 0, 34);
    part(cr, shell, -34, 34, lw);
    circlePath(cr, 0, 0, 22);
    setRadial(cr, 0, -6, 26, hex(0x2c4456), hex(0x0c1620));
    cairo_fill_preserve(cr);
    inkStroke(cr, lw * 0.8);
    cairo_new_path(cr);
    emblem(cr, 0, 0, 30);
    glossCircle(cr, 0, 0, 32, 0.3);
}

// Has the icon signature so that drone can take it like a ready-made icon. It adds a green arc to
// the plus sign.
void regenEmblem(cairo_t* cr, double cx, double cy, double s) {
    icon::plus(cr, cx, cy, s);
    cairo_save(cr);
    // cairo_arc draws a line from any current point to the start of the arc, so the path left by
    // the plus must be dropped first.
    cairo_new_path(cr);
    // With y pointing down, angles grow clockwise on screen: the arc runs from 18 degrees above
    // the right-hand side, past the bottom, to 108 degrees.
    cairo_arc(cr, cx, cy, s * 0.5, -kPi * 0.1, kPi * 0.6);
    setColor(cr, pal::kGreen.light);
    cairo_set_line_width(cr, s * 0.1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

// Any index outside 0 to 3, negative ones included, gives the last body.
void body(cairo_t* cr, const Rect& box, int index) {
    Fit f(cr, box, 146, 112);
    cairo_translate(cr, 0, 2);
    switch (index) {
        case 0:
            bodyBarry(cr, f.lw);
            break;
        case 1:
            bodyScrapper(cr, f.lw);
            break;
        case 2:
            bodyMortis(cr, f.lw);
            break;
        case 3:
            bodyDreadnaut(cr, f.lw);
            break;
        default:
            bodyReaper(cr, f.lw);
            break;
    }
}

// Shell colour, emblem and number of fins tell the drones apart. As in body, any index without its
// own case gives the last one.
void support(cairo_t* cr, const Rect& box, int index) {
    Fit f(cr, box, 140, 100);
    cairo_translate(cr, 0, 6);
    switch (index) {
        case 0:
            drone(cr, pal::kRed, f.lw, icon::crosshair, 3);
            break;
        case 1:
            drone(cr, pal::kBlue, f.lw, icon::heart, 2);
            break;
        case 2:
            drone(cr, pal::kGreen, f.lw, regenEmblem, 1);
            break;
        default:
            drone(cr, pal::kPurple, f.lw, icon::shield, 2);
            break;
    }
}

// Works in a 100-unit frame of its own, scaled to s and centred on (cx, cy). The outline is a
// fixed 6 units, so unlike a Fit outline it shrinks with the picture: s = 50 makes it 3 px.
void toxicGlob(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    const double k = s / 100;
    cairo_scale(cr, k, k);
    setRadial(cr, -8, 0, 50, pal::kToxic.light.alpha(0.55), pal::kToxic.base.alpha(0));
    circlePath(cr, -8, 0, 50);
    cairo_fill(cr);
    // Round head with a dripping tail behind it: the glob flies left.
    cairo_new_path(cr);
    cairo_move_to(cr, 48, -4);
    cairo_curve_to(cr, 30, -14, 16, -30, -10, -30);
    // Runs from the top of the head to the bottom by way of the left side. Plain cairo_arc between
    // the same angles would go round the right side and cut through the tail.
    cairo_arc_negative(cr, -10, 0, 30, -std::numbers::pi / 2, -3 * std::numbers::pi / 2);
    cairo_curve_to(cr, 10, 30, 24, 14, 48, -4);
    cairo_close_path(cr);
    fillRampInk(cr, pal::kToxic, -30, 30, 6);
    circlePath(cr, 30, 18, 6);
    fillRampInk(cr, pal::kToxic, 12, 24, 4);
    setColor(cr, lighten(pal::kToxic.light, 0.5));
    circlePath(cr, -20, -12, 8);
    circlePath(cr, 0, 6, 4);
    cairo_fill(cr);
    cairo_restore(cr);
}

void fireBoulder(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    const double k = s / 100;
    cairo_scale(cr, k, k);
    // Flame tongues stream to the right: the boulder flies left at the robot.
    for (int i = 0; i < 3; ++i) {
        // The tongues lie at y = -18, 0 and 18, and the middle one is 10 units longer, which gives
        // the flame a point.
        const double y = -18 + i * 18.0;
        const double len = i == 1 ? 50 : 40;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, y - 16);
        cairo_curve_to(cr, 20, y - 18, 34, y - 6, len, y);
        cairo_curve_to(cr, 34, y + 6, 20, y + 18, 0, y + 16);
        cairo_close_path(cr);
        // The gradient ends at the tip of its own tongue with zero alpha, so the flame fades out.
        // The blunt ends at x = 0 are covered by the rock painted afterwards.
        setLinear(cr, 0, 0, len, 0, {hex(0xffe27a), hex(0xff7a1a, 0.9), hex(0xd8301a, 0.0)});
        cairo_fill(cr);
    }
    setRadial(cr, -4, 0, 44, hex(0xff9a2a, 0.6), hex(0xff5a1a, 0));
    circlePath(cr, -4, 0, 44);
    cairo_fill(cr);
    polyPath(cr, {{-36, -12}, {-20, -34}, {6, -36}, {26, -20}, {30, 6}, {16, 30}, {-10, 34}, {-32, 18}});
    fillRampInk(cr, Ramp{hex(0x9a8a80), hex(0x5e524c), hex(0x2e2622)}, -36, 34, 6);
    cairo_new_path(cr);
    cairo_move_to(cr, -20, -10);
    cairo_line_to(cr, -4, -4);
    cairo_line_to(cr, 4, -20);
    // Goes back to the junction at (-4, -4), so the crack branches there instead of continuing
    // from its upper end.
    cairo_move_to(cr, -4, -4);
    cairo_line_to(cr, 2, 14);
    cairo_line_to(cr, 16, 18);
    setColor(cr, hex(0xffb23a));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

namespace {

// bottom is the centre of the lowest rim, and the stack grows upward by 0.22 r per coin: five
// coins of radius 22 rise 24.2 units. Working upward lets a coin cover the one below it. With n =
// 0 only a single top face is drawn, at bottom.
void coinStack(cairo_t* cr, double x, double bottom, int n, double r) {
    const double t = r * 0.22;
    const Ramp& m = pal::kMoney;
    for (int i = 0; i < n; ++i) {
        const double y = bottom - i * t;
        ellipsePath(cr, x, y, r, r * 0.42);
        // The lower ellipse, the band and the upper ellipse form the side of one coin and are
        // filled together.
        cairo_rectangle(cr, x - r, y - t, 2 * r, t);
        ellipsePath(cr, x, y - t, r, r * 0.42);
        // The shading runs across, not down: a bright band left of the middle and a dark right
        // edge make the side look round.
        setLinear(cr, x - r, 0, x + r, 0, {m.base, m.light, m.base, m.dark});
        cairo_fill(cr);
        ellipsePath(cr, x, y, r, r * 0.42);
        setColor(cr, pal::kInk);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
    const double top = bottom - n * t;
    ellipsePath(cr, x, top, r, r * 0.42);
    fillRampInk(cr, m, top - r * 0.42, top + r * 0.42, 2);
    ellipsePath(cr, x, top, r * 0.65, r * 0.26);
    setColor(cr, darken(m.base, 0.25));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// bottom is the line the chest stands on, and the other sizes come from w. For w = 120 on floor 46
// the box is 60 high with its top at -14, and the lid reaches about -52.
void chest(cairo_t* cr, double cx, double bottom, double w, double lw) {
    const Ramp wood{hex(0xc98a4b), hex(0x8c5526), hex(0x4a2a10)};
    const double h = w * 0.5;
    // Open lid behind.
    polyPath(cr, {{-w / 2, -h}, {w / 2, -h}, {w / 2 - 6, -h - w * 0.32}, {-w / 2 + 6, -h - w * 0.32}}, cx, bottom);
    // Uses the wood one step darker so that the inside of the lid sits back behind the box.
    part(cr, Ramp{wood.base, wood.dark, darken(wood.dark, 0.3)}, bottom - h - w * 0.32, bottom - h, lw);
    rect(cr, cx - w / 2, bottom - h, w, h, 5);
    part(cr, wood, bottom - h, bottom, lw);
    for (double fx : {-0.32, 0.32}) {
        rect(cr, cx + fx * w - 5, bottom - h, 10, h, 1);
        part(cr, pal::kGold, bottom - h, bottom, lw * 0.7);
    }
    rect(cr, cx - 8, bottom - h * 0.7, 16, 18, 3);
    part(cr, pal::kGold, bottom - h * 0.7, bottom - h * 0.7 + 18, lw * 0.7);
}

void sparkle(cairo_t* cr, double x, double y, double r) {
    starPath(cr, x, y, r, r * 0.25, 4);
    setColor(cr, pal::kWhite.alpha(0.95));
    cairo_fill(cr);
}

}  // namespace

void coins(cairo_t* cr, const Rect& box) {
    // Needed only for its transform, since coinStack sets its own line widths. The large coin
    // comes last and overlaps both stacks.
    Fit f(cr, box, 100, 100);
    coinStack(cr, -24, 30, 5, 22);
    coinStack(cr, 26, 34, 3, 22);
    icon::money(cr, 6, 14, 62);
}

void currencyPile(cairo_t* cr, const Rect& box, Currency currency, int tier) {
    Fit f(cr, box, 170, 120);
    const double floor = 46;
    groundShadow(cr, 0, floor + 4, 70, 10, 0.35);
    // Centre and size of one pile element, in design units.
    struct Spot {
        double x, y, s;
    };
    // Back-to-front placements per tier; the top tier spills out of a chest.
    static const Spot kSpots[4][7] = {
        {{0, 4, 88}},
        {{-30, 14, 68}, {30, 14, 68}, {0, -16, 70}},
        {{-46, 22, 50}, {0, 22, 52}, {46, 22, 50}, {-22, -4, 54}, {24, -4, 54}, {0, -30, 56}},
        {{-34, -20, 52}, {34, -20, 52}, {0, -34, 58}, {-52, 26, 46}, {52, 26, 46}},
    };
    // Must equal the number of spots filled in per row above. The unused ones are zero, and
    // counting them would draw items of size 0 at the origin.
    static const int kCount[4] = {1, 3, 6, 5};
    // A tier out of range gets the nearest valid picture and never reads past the tables.
    const int t = std::clamp(tier, 0, 3);
    // The chest comes before the loot, so that the items lie over its rim and in front of it.
    if (t == 3) chest(cr, 0, floor, 120, f.lw);
    for (int i = 0; i < kCount[t]; ++i) {
        const Spot& sp = kSpots[t][i];
        switch (currency) {
            case Currency::kMoney: {
                // A lone stack has 4 coins; otherwise the heights cycle through 3, 4 and 5 by
                // position, so that neighbours differ.
                const int n = t == 0 ? 4 : 3 + (i % 3);
                // Turns a centred spot into a stack standing on its base. The spot {0, 4, 88}
                // gives a bottom at 30.4 and a radius of about 37.
                coinStack(cr, sp.x, sp.y + sp.s * 0.3, n, sp.s * 0.42);
                break;
            }
            case Currency::kGold:
                icon::gold(cr, sp.x, sp.y, sp.s);
                break;
            case Currency::kSilver:
                icon::silver(cr, sp.x, sp.y, sp.s * 0.85);
                break;
        }
    }
    // Sparkles go on after the loot so that nothing covers them; the top tier gets a third one
    // above the heap.
    if (t >= 2) {
        sparkle(cr, -60, -30, 10);
        sparkle(cr, 58, -40, 8);
    }
    if (t == 3) sparkle(cr, 10, -62, 12);
}

}  // namespace art::item
