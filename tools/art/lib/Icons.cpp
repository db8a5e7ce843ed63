/*
 * Draws symbols as vector shapes with cairo, from coins and padlocks to arrows and tools. Each
 * icon takes a centre and a size, opens a Frame that moves and scales the context, and then works
 * in fixed coordinates of roughly -50 to 50 with y growing downward. Layers are painted back to
 * front, so the order of fills and strokes decides what covers what. The Frame puts the context's
 * settings back when the icon returns, which lets callers place icons between their own drawing
 * steps. The current path is not among those settings, so an icon should be called with an empty
 * path.
 */
#include "tools/art/lib/Icons.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/art/lib/Palette.h"
#include "tools/art/lib/Shapes.h"
#include "tools/art/lib/Text.h"

namespace art::icon {

namespace {

constexpr double kPi = std::numbers::pi;

// Maps the s x s box to a 100 x 100 frame centred on the origin; lw is a 2-3 px outline in frame units.
class Frame {
public:
    // s must be above zero: the outline width is divided by the scale, and cairo rejects a scale
    // of zero.
    Frame(cairo_t* cr, double cx, double cy, double s) : cr_(cr) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        const double k = s / 100.0;
        cairo_scale(cr, k, k);
        // The clamp works in the caller's units and the division by k converts the result to frame
        // units. At s = 100 the 4.5 is cut to 3.2. At s = 18 the 0.81 is raised to 1.4, which is
        // about 7.8 frame units, so small icons keep a visible outline.
        lw = std::clamp(s * 0.045, 1.4, 3.2) / k;
    }
    // Also undoes the colours, line widths and fill rules an icon has set, as they belong to the
    // same saved state.
    ~Frame() { cairo_restore(cr_); }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    double lw = 3;  ///< ink outline width in frame units

private:
    cairo_t* cr_;
};

const Ramp kWood{hex(0xf0b46a), hex(0xc77a34), hex(0x7a4318)};
const Ramp kBomb{hex(0x6b7a88), hex(0x2f3942), hex(0x151b20)};
const Ramp kBone{hex(0xffffff), hex(0xe9e4d4), hex(0xa39c86)};
const Ramp kZombie{hex(0xbfe87a), hex(0x7fb83c), hex(0x3f6a18)};

// Lays a wide ink stroke and then a narrower white one along the same path, which leaves ink on
// both sides. With width 17 and outline 3.2 the ink is 23.4 wide. The path is used up afterwards.
void whiteSymbolStroke(cairo_t* cr, double width, double outline) {
    setColor(cr, pal::kInk);
    cairo_set_line_width(cr, width + 2 * outline);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::kWhite);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace

void money(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    const Ramp& m = pal::kMoney;
    circlePath(cr, 0, 4, 44);  // coin edge seen below the face
    setColor(cr, m.dark);
    cairo_fill_preserve(cr);
    inkStroke(cr, f.lw);
    // Clears whatever is left of the rim, so that it cannot be filled again together with the
    // face.
    cairo_new_path(cr);
    // The face sits 5 units above the rim, which leaves a crescent of the rim visible at the
    // bottom. The ramp runs from -1 - 44 = -45 to -1 + 44 = 43, the face's own top and bottom.
    circlePath(cr, 0, -1, 44);
    fillRampInk(cr, m, -45, 43, f.lw);
    circlePath(cr, 0, -1, 33);
    setColor(cr, darken(m.base, 0.25));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    TextStyle st = captionStyle(58);
    st.top = hex(0xffffff);
    st.bottom = m.light;
    st.outline = darken(m.dark, 0.3);
    st.outlineWidth = 8;
    st.shadow = 0.04;
    drawText(cr, "$", 1, -1, st);
    glossCircle(cr, 0, -1, 42, 0.35);
}

void gold(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    const Ramp& g = pal::kGold;
    // The point x, y is the middle of the edge where the two faces meet: the top face reaches 12
    // units up from it and the front 20 units down.
    auto bar = [&](double x, double y) {
        // Front face and lighter top face of one ingot.
        polyPath(cr, {{-24, 0}, {24, 0}, {30, 20}, {-30, 20}}, x, y);
        fillRampInk(cr, Ramp{g.base, mix(g.base, g.dark, 0.5), g.dark}, y, y + 20, f.lw);
        polyPath(cr, {{-18, -12}, {18, -12}, {24, 0}, {-24, 0}}, x, y);
        fillRampInk(cr, Ramp{lighten(g.light, 0.3), g.light, g.base}, y - 12, y, f.lw);
        cairo_move_to(cr, x - 12, y - 7);
        cairo_line_to(cr, x + 6, y - 7);
        setColor(cr, pal::kWhite.alpha(0.85));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    };
    // The lower two go first so that the upper ingot rests over them: its front ends at -14 + 20 =
    // 6, just past their top edge at 16 - 12 = 4.
    bar(-21, 16);
    bar(21, 16);
    bar(0, -14);
}

void silver(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    const Ramp& m = pal::kSilver;
    auto hexPath = [&](double r, double dy) {
        cairo_new_sub_path(cr);
        for (int i = 0; i < 6; ++i) {
            // Corners fall at 30, 90, 150 degrees and so on, which puts one at the top and one at
            // the bottom and makes the left and right sides vertical.
            const double a = kPi / 6 + i * kPi / 3;
            const double x = r * std::cos(a);
            const double y = dy + r * std::sin(a);
            if (i == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        cairo_close_path(cr);
    };
    hexPath(45, 5);
    setColor(cr, m.dark);
    cairo_fill_preserve(cr);
    inkStroke(cr, f.lw);
    cairo_new_path(cr);
    hexPath(45, 0);
    circlePath(cr, 0, 0, 17);
    // Even-odd turns the inner circle into a hole, whichever way the two outlines run. The rule
    // goes back to winding below, because the later fills share this context.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setLinear(cr, -40, -40, 40, 40, {m.light, m.base, m.dark});
    cairo_fill_preserve(cr);
    inkStroke(cr, f.lw);
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Thread ring and bevel highlight.
    circlePath(cr, 0, 0, 24);
    setColor(cr, darken(m.base, 0.2));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The hole gets its own dark gradient; without it the lower hexagon would show through.
    circlePath(cr, 0, 0, 17);
    setVGradient(cr, -17, 17, {hex(0x2c3640), hex(0x56636e)});
    cairo_fill(cr);
    cairo_move_to(cr, -30, -26);
    cairo_line_to(cr, 0, -40);
    setColor(cr, pal::kWhite.alpha(0.9));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void crate(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    // Lid seen from slightly above, then the front.
    polyPath(cr, {{-44, -24}, {-30, -42}, {30, -42}, {44, -24}});
    fillRampInk(cr, Ramp{lighten(kWood.light, 0.2), kWood.light, kWood.base}, -42, -24, f.lw);
    roundRectPath(cr, Rect{-44, -24, 88, 68}, 6);
    fillRampInk(cr, kWood, -24, 44, f.lw);
    // Planks.
    setColor(cr, darken(kWood.base, 0.3));
    cairo_set_line_width(cr, 2.5);
    for (double y : {-2.0, 20.0}) {
        cairo_move_to(cr, -42, y);
        cairo_line_to(cr, 42, y);
        cairo_stroke(cr);
    }
    // Steel straps and corner plates.
    for (double x : {-30.0, 30.0}) {
        cairo_rectangle(cr, x - 6, -24, 12, 68);
        // On the lid the strap leans 4 units towards the middle, as the lid narrows to the back.
        // Relative to x, its top edge runs from -2 to 10 on the left strap and from -10 to 2 on
        // the right one.
        polyPath(cr, {{-6, 0}, {6, 0}, {6 - (x < 0 ? -4 : 4), -18}, {-6 - (x < 0 ? -4 : 4), -18}}, x, -24);
        fillRampInk(cr, pal::kSteel, -42, 44, f.lw * 0.8);
    }
    // Emblem.
    starPath(cr, 0, 10, 17, 7.5);
    fillRampInk(cr, pal::kGold, -7, 27, f.lw * 0.8);
}

void heart(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    cairo_new_path(cr);
    // Runs from the bottom tip up the left side to the notch at (0, -22) and back down the right
    // side with mirrored control points, so a change to one half needs the same change in the
    // other.
    cairo_move_to(cr, 0, 40);
    cairo_curve_to(cr, -20, 24, -46, 6, -44, -16);
    cairo_curve_to(cr, -42, -40, -10, -46, 0, -22);
    cairo_curve_to(cr, 10, -46, 42, -40, 44, -16);
    cairo_curve_to(cr, 46, 6, 20, 24, 0, 40);
    cairo_close_path(cr);
    fillRampInk(cr, pal::kRed, -40, 40, f.lw);
    ellipsePath(cr, -22, -20, 10, 7);
    setColor(cr, pal::kWhite.alpha(0.75));
    cairo_fill(cr);
}

void crosshair(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    const Ramp& r = pal::kRed;
    circlePath(cr, 0, 0, 36);
    circlePath(cr, 0, 0, 24);
    // Fills only the ring between radius 24 and 36, so the background shows through between the
    // ring and the centre dot.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillRampInk(cr, r, -36, 36, f.lw);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        // Turning the context makes four arms out of one upright shape. The ramp is set in the
        // turned coordinates too, so it follows each arm from its outer end at -48 to its inner
        // end at -22.
        cairo_rotate(cr, i * kPi / 2);
        roundRectPath(cr, Rect{-6, -48, 12, 26}, 3);
        fillRampInk(cr, r, -48, -22, f.lw);
        cairo_restore(cr);
    }
    circlePath(cr, 0, 0, 8);
    fillRampInk(cr, r, -8, 8, f.lw);
}

void bolt(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    polyPath(cr, {{8, -48}, {-30, 6}, {-4, 6}, {-12, 48}, {30, -8}, {4, -8}, {14, -48}});
    fillRampInk(cr, Ramp{hex(0xfff7b0), hex(0xffd21f), hex(0xd88a00)}, -48, 48, f.lw);
}

void shield(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    // Builds the outline scaled about the origin by k and starts a new path itself, so the layers
    // nest around one centre. At 0.72 the outline spans about -31.7 to 33.1, which the ramp from
    // -34 to 34 covers.
    auto shape = [&](double k) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -44 * k);
        cairo_curve_to(cr, 16 * k, -34 * k, 30 * k, -32 * k, 40 * k, -32 * k);
        cairo_curve_to(cr, 40 * k, 6 * k, 30 * k, 30 * k, 0, 46 * k);
        cairo_curve_to(cr, -30 * k, 30 * k, -40 * k, 6 * k, -40 * k, -32 * k);
        cairo_curve_to(cr, -30 * k, -32 * k, -16 * k, -34 * k, 0, -44 * k);
        cairo_close_path(cr);
    };
    shape(1);
    fillRampInk(cr, pal::kBlue, -44, 46, f.lw);
    shape(0.72);
    fillRamp(cr, pal::kCyan, -34, 34);
    cairo_new_path(cr);
    // Glint on the upper left and a bright core.
    shape(0.4);
    setColor(cr, pal::kWhite.alpha(0.35));
    cairo_fill(cr);
    starPath(cr, -16, -18, 10, 2.5, 4);
    setColor(cr, pal::kWhite.alpha(0.95));
    cairo_fill(cr);
}

void bombRain(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    struct Drop {
        double x, y, r;
    };
    // The parts of a bomb are placed in multiples of r, so changing one radius resizes it. The
    // largest drop comes last and therefore lies in front.
    for (const Drop& d : {Drop{-26, -14, 13}, Drop{26, -22, 12}, Drop{2, 16, 17}}) {
        // Speed lines above each falling bomb.
        setColor(cr, hex(0xffd27a, 0.85));
        cairo_set_line_width(cr, 3.5);
        for (double dx : {-d.r * 0.6, 0.0, d.r * 0.6}) {
            cairo_move_to(cr, d.x + dx, d.y - d.r * 1.9);
            // The middle line is 16 long and its neighbours 9. The comparison with 0 is exact
            // because the list holds the literal 0.0.
            cairo_line_to(cr, d.x + dx, d.y - d.r * 1.9 - (dx == 0 ? 16 : 9));
            cairo_stroke(cr);
        }
        // Tail fins, then the nose-down body.
        polyPath(
            cr,
            {{-d.r * 0.9, -d.r * 1.9}, {d.r * 0.9, -d.r * 1.9}, {d.r * 0.35, -d.r * 0.9}, {-d.r * 0.35, -d.r * 0.9}},
            d.x, d.y);
        // The fins reach down to 0.9 r above the centre while the body begins at 1.2 r above it,
        // so the body, painted next, hides their lower end.
        fillRampInk(cr, pal::kRed, d.y - d.r * 1.9, d.y - d.r * 0.9, f.lw * 0.8);
        cairo_new_path(cr);
        cairo_move_to(cr, d.x, d.y + d.r * 1.25);
        cairo_curve_to(cr, d.x + d.r * 1.1, d.y + d.r * 0.6, d.x + d.r, d.y - d.r * 1.2, d.x, d.y - d.r * 1.2);
        cairo_curve_to(cr, d.x - d.r, d.y - d.r * 1.2, d.x - d.r * 1.1, d.y + d.r * 0.6, d.x, d.y + d.r * 1.25);
        cairo_close_path(cr);
        // For the drop at y = 16 with r = 17 the ramp runs from 16 - 20.4 = -4.4 to 16 + 21.25 =
        // 37.25, which are the body's top and nose.
        fillRampInk(cr, kBomb, d.y - d.r * 1.2, d.y + d.r * 1.25, f.lw);
        cairo_rectangle(cr, d.x - d.r * 0.75, d.y - d.r * 0.35, d.r * 1.5, d.r * 0.3);
        setColor(cr, pal::kOrange.base);
        cairo_fill(cr);
        ellipsePath(cr, d.x - d.r * 0.35, d.y - d.r * 0.55, d.r * 0.22, d.r * 0.4);
        setColor(cr, pal::kWhite.alpha(0.6));
        cairo_fill(cr);
    }
}

void skull(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    cairo_new_path(cr);
    // The outline starts and ends at the jaw, whose straight sides span y 26 to 44; closing the
    // path supplies the flat bottom edge.
    cairo_move_to(cr, -22, 44);
    cairo_line_to(cr, -22, 26);
    cairo_curve_to(cr, -46, 16, -44, -44, 0, -44);
    cairo_curve_to(cr, 44, -44, 46, 16, 22, 26);
    cairo_line_to(cr, 22, 44);
    cairo_close_path(cr);
    fillRampInk(cr, kBone, -44, 44, f.lw);
    ellipsePath(cr, -15, -4, 11, 12);
    ellipsePath(cr, 15, -4, 11, 12);
    polyPath(cr, {{0, 10}, {-6, 20}, {6, 20}});
    setColor(cr, hex(0x2a1414));
    cairo_fill(cr);
    setColor(cr, hex(0xff3b2f));
    circlePath(cr, -15, -2, 4);
    circlePath(cr, 15, -2, 4);
    cairo_fill(cr);
    setColor(cr, darken(kBone.dark, 0.3));
    cairo_set_line_width(cr, 3);
    for (double x : {-9.0, 0.0, 9.0}) {
        cairo_move_to(cr, x, 30);
        cairo_line_to(cr, x, 43);
        cairo_stroke(cr);
    }
}

void padlock(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    cairo_new_path(cr);
    // With y growing downward, negative angles point up, so going from 0 down to -pi traces the
    // upper half: from (22, -12) over (0, -34) to (-22, -12). cairo_arc with the same angles would
    // go round the bottom instead.
    cairo_arc_negative(cr, 0, -12, 22, 0, -kPi);
    cairo_line_to(cr, -22, 0);
    setColor(cr, pal::kInk);
    cairo_set_line_width(cr, 14 + 2 * f.lw);
    cairo_stroke(cr);
    cairo_arc_negative(cr, 0, -12, 22, 0, -kPi);
    cairo_move_to(cr, 22, -12);
    cairo_line_to(cr, 22, 0);
    cairo_move_to(cr, -22, -12);
    cairo_line_to(cr, -22, 0);
    setVGradient(cr, -40, 0, {hex(0xe8eef2), hex(0x8a98a3)});
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    // Painted after the shackle so that it hides the ends of the legs, which stop at y = 0, inside
    // a body that starts at -6.
    roundRectPath(cr, Rect{-36, -6, 72, 52}, 9);
    fillRampInk(cr, pal::kGold, -6, 46, f.lw);
    circlePath(cr, 0, 14, 7);
    polyPath(cr, {{-4, 16}, {4, 16}, {6, 32}, {-6, 32}});
    setColor(cr, hex(0x4a3006));
    cairo_fill(cr);
    glossRect(cr, Rect{-34, -4, 68, 48}, 8, 0.35);
}

void check(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    cairo_new_path(cr);
    cairo_move_to(cr, -32, 2);
    cairo_line_to(cr, -10, 26);
    cairo_line_to(cr, 34, -26);
    setColor(cr, pal::kInk);
    cairo_set_line_width(cr, 20 + 2 * f.lw);
    // The path is kept so that the narrower green stroke follows exactly the same line, leaving
    // f.lw of ink on each side.
    cairo_stroke_preserve(cr);
    setVGradient(cr, -26, 26, {pal::kGreen.light, pal::kGreen.base});
    cairo_set_line_width(cr, 20);
    cairo_stroke(cr);
}

void gear(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    cairo_new_path(cr);
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        // Four points make one tooth and each advances 11.25 degrees, before off shifts it by 6.3
        // degrees either way. Counted from straight up, the first tooth leaves radius 33 at -6.3,
        // reaches 44 at 4.95, stays there until 28.8 and is back at 33 at 40.05 degrees.
        const double a = (i / 4.0) * 2 * kPi / teeth - kPi / 2;
        const int phase = i % 4;
        const double r = (phase == 1 || phase == 2) ? 44 : 33;
        const double off = (phase == 0 || phase == 1) ? -0.11 : 0.11;
        const double x = r * std::cos(a + off);
        const double y = r * std::sin(a + off);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    circlePath(cr, 0, 0, 14);
    // Cuts the hole of radius 14 out of the wheel, so whatever lies behind the icon shows through
    // it.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillRampInk(cr, pal::kSilver, -44, 44, f.lw);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    circlePath(cr, 0, 0, 24);
    setColor(cr, darken(pal::kSilver.base, 0.25));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void video(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    roundRectPath(cr, Rect{-46, -32, 92, 64}, 12);
    fillRampInk(cr, pal::kPurple, -32, 32, f.lw);
    // Film perforations.
    setColor(cr, darken(pal::kPurple.dark, 0.3));
    // The left sides fall 17 apart at -38, -21, -4, 13 and 30, and the last hole ends at 39,
    // inside the body's edge at 46. The holes are collected first and then filled together.
    for (int i = 0; i < 5; ++i) {
        roundRectPath(cr, Rect{-38 + i * 17.0, -27, 9, 6}, 2);
        roundRectPath(cr, Rect{-38 + i * 17.0, 21, 9, 6}, 2);
    }
    cairo_fill(cr);
    polyPath(cr, {{-12, -16}, {18, 0}, {-12, 16}});
    fillInk(cr, pal::kWhite, f.lw);
}

void arrowLeft(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    // The points mirror about y = 0: the shaft is 32 thick and the head 72 across at its widest.
    polyPath(cr, {{-42, 0}, {-4, -36}, {-4, -16}, {40, -16}, {40, 16}, {-4, 16}, {-4, 36}});
    fillInk(cr, pal::kWhite, f.lw);
}

void arrowUp(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    polyPath(cr, {{0, -44}, {38, -4}, {16, -4}, {16, 40}, {-16, 40}, {-16, -4}, {-38, -4}});
    fillInk(cr, pal::kWhite, f.lw);
}

void replay(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    cairo_new_path(cr);
    // Sweeps clockwise on screen from -63 to 243 degrees, through the right, bottom and left. That
    // leaves a gap of 54 degrees centred on the top.
    cairo_arc(cr, 0, 4, 30, -kPi * 0.35, kPi * 1.35);
    whiteSymbolStroke(cr, 13, f.lw);
    // Arrow head at the open end.
    const double a = -kPi * 0.35;
    // The head is placed from the arc's starting point, so radius, centre and angle must match the
    // arc above. Here the point is about (13.6, -22.7). The head is painted after the stroke and
    // covers its rounded end.
    const double hx = 30 * std::cos(a);
    const double hy = 4 + 30 * std::sin(a);
    polyPath(cr, {{hx - 20, hy - 10}, {hx + 14, hy - 14}, {hx + 2, hy + 18}});
    fillInk(cr, pal::kWhite, f.lw);
}

void home(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    // The doorway is a notch in the outline, 20 wide and reaching from y = 40 up to 14, so the
    // background shows through it.
    polyPath(cr, {{0, -44},
                  {46, -4},
                  {34, -4},
                  {34, 40},
                  {10, 40},
                  {10, 14},
                  {-10, 14},
                  {-10, 40},
                  {-34, 40},
                  {-34, -4},
                  {-46, -4}});
    fillInk(cr, pal::kWhite, f.lw);
}

void levels(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    // Dotted trail under a map pin.
    setColor(cr, pal::kWhite);
    for (double x : {-40.0, -26.0, -12.0}) {
        circlePath(cr, x, 36 - (x + 40) * 0.2, 4.5);
        cairo_fill_preserve(cr);
        inkStroke(cr, f.lw * 0.7);
        cairo_new_path(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 44);
    // The curve ends at (-22, -14), exactly where the arc of radius 34 around (12, -14) begins, so
    // no connecting line appears. The arc passes over the top to (46, -14), where the mirrored
    // curve leads back to the tip.
    cairo_curve_to(cr, -8, 16, -22, 0, -22, -14);
    cairo_arc(cr, 12, -14, 34, kPi, 2 * kPi);
    cairo_curve_to(cr, 46, 0, 32, 16, 12, 44);
    cairo_close_path(cr);
    fillInk(cr, pal::kWhite, f.lw);
    circlePath(cr, 12, -14, 13);
    fillRampInk(cr, pal::kOrange, -27, -1, f.lw * 0.8);
}

void star(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    starPath(cr, 0, 4, 48, 21);
    fillRampInk(cr, pal::kGold, -44, 44, f.lw);
    starPath(cr, 0, 4, 30, 13);
    setColor(cr, pal::kWhite.alpha(0.25));
    cairo_fill(cr);
}

void cross(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    cairo_new_path(cr);
    // Both bars go into one path so that all the ink is laid before the white. Stroked one by one,
    // the second bar's ink would cut across the first.
    cairo_move_to(cr, -26, -26);
    cairo_line_to(cr, 26, 26);
    cairo_move_to(cr, 26, -26);
    cairo_line_to(cr, -26, 26);
    whiteSymbolStroke(cr, 17, f.lw);
}

void plus(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -30);
    cairo_line_to(cr, 0, 30);
    cairo_move_to(cr, -30, 0);
    cairo_line_to(cr, 30, 0);
    whiteSymbolStroke(cr, 16, f.lw);
}

void zombieHead(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    // Lopsided head, torn ear, stitches, one big eye.
    cairo_new_path(cr);
    cairo_move_to(cr, -30, 40);
    cairo_curve_to(cr, -46, 20, -44, -36, -6, -42);
    cairo_curve_to(cr, 30, -46, 46, -20, 40, 8);
    cairo_curve_to(cr, 38, 30, 20, 44, -30, 40);
    cairo_close_path(cr);
    fillRampInk(cr, kZombie, -44, 42, f.lw);
    // Hair tufts.
    polyPath(cr, {{-30, -30}, {-22, -50}, {-12, -36}, {-2, -52}, {6, -38}, {18, -48}, {22, -34}});
    // Painted after the head, so the lower edge of the tufts lies over the scalp.
    fillRampInk(cr, Ramp{hex(0x5a4a6a), hex(0x3a2c48), hex(0x1e1628)}, -52, -30, f.lw * 0.8);
    circlePath(cr, -14, -6, 12);
    fillInk(cr, hex(0xfff6c8), f.lw * 0.8);
    circlePath(cr, -12, -5, 5);
    setColor(cr, hex(0xd42020));
    cairo_fill(cr);
    circlePath(cr, 18, -8, 7);
    fillInk(cr, hex(0xfff6c8), f.lw * 0.8);
    circlePath(cr, 18, -7, 3);
    setColor(cr, hex(0xd42020));
    cairo_fill(cr);
    // Mouth with teeth.
    roundRectPath(cr, Rect{-20, 14, 38, 14}, 5);
    fillInk(cr, hex(0x3a0d10), f.lw * 0.8);
    setColor(cr, hex(0xf6f0d8));
    for (double x : {-14.0, -4.0, 7.0}) {
        cairo_rectangle(cr, x, 15, 6, 6);
    }
    cairo_fill(cr);
    setColor(cr, darken(kZombie.dark, 0.3));
    cairo_set_line_width(cr, 2.5);
    // The seam and its three cross stitches are gathered into one path and stroked together. Each
    // stitch runs from x = 25 to 35 and rises by 2 units.
    cairo_move_to(cr, 26, -28);
    cairo_line_to(cr, 34, 2);
    for (double y : {-22.0, -13.0, -4.0}) {
        cairo_move_to(cr, 25, y);
        cairo_line_to(cr, 35, y - 2);
    }
    cairo_stroke(cr);
}

// Inside this namespace the name hides the exp function from the maths header, so a calculation
// here would need std::exp.
void exp(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    // The points reach radius 48 and the notches between them 34, so the disc of radius 30 leaves
    // a rim at least 4 units wide.
    starPath(cr, 0, 0, 48, 34, 8);
    fillRampInk(cr, pal::kPurple, -48, 48, f.lw);
    circlePath(cr, 0, 0, 30);
    fillRampInk(cr, Ramp{pal::kPurple.base, pal::kPurple.dark, darken(pal::kPurple.dark, 0.4)}, -30, 30, f.lw * 0.8);
    TextStyle st = captionStyle(30);
    st.outlineWidth = 6;
    st.bottom = hex(0xf2dcff);
    drawText(cr, "XP", 0, 1, st);
    glossCircle(cr, 0, 0, 44, 0.25);
}

void music(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    cairo_new_path(cr);
    // The stems start at the height of the note heads' centres and overlap them: the left head
    // reaches x = -3 and its stem covers -6 to 0; the right head reaches 39 and its stem covers 32
    // to 38.
    ellipsePath(cr, -18, 28, 15, 11);
    ellipsePath(cr, 24, 18, 15, 11);
    polyPath(cr, {{-6, 28}, {-6, -30}, {38, -42}, {38, 18}, {32, 18}, {32, -24}, {0, -16}, {0, 28}});
    fillInk(cr, pal::kWhite, f.lw);
}

void tools(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    // Wrench along one diagonal.
    cairo_save(cr);
    // The wrench is described upright and then turned 45 degrees anticlockwise, so its head ends
    // up at the upper left.
    cairo_rotate(cr, -kPi / 4);
    roundRectPath(cr, Rect{-7, -26, 14, 64}, 5);
    // Without a new sub-path cairo would join the handle's outline to the start of the circle with
    // a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -32, 17, 0, 2 * kPi);
    fillRampInk(cr, pal::kSilver, -49, 38, f.lw);
    // The jaw opening is painted in ink over the head, not cut out, so it stays dark on any
    // background.
    roundRectPath(cr, Rect{-6, -52, 12, 22}, 2);
    setColor(cr, pal::kInk);
    cairo_fill(cr);
    cairo_restore(cr);
    // Hammer along the other.
    cairo_save(cr);
    // Turned the opposite way, with the head at the upper right. Being painted second, the hammer
    // lies over the wrench where they cross.
    cairo_rotate(cr, kPi / 4);
    roundRectPath(cr, Rect{-6, -20, 12, 64}, 4);
    fillRampInk(cr, kWood, -20, 44, f.lw);
    roundRectPath(cr, Rect{-24, -42, 48, 22}, 5);
    fillRampInk(cr, pal::kOrange, -42, -20, f.lw);
    cairo_restore(cr);
}

void robotHead(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    // The antenna starts at y = -30, below the head's top edge at -32, so the head painted later
    // covers its foot, while the ball covers its tip.
    cairo_move_to(cr, 0, -30);
    cairo_line_to(cr, 0, -44);
    setColor(cr, pal::kInk);
    cairo_set_line_width(cr, 6 + f.lw);
    cairo_stroke(cr);
    circlePath(cr, 0, -46, 7);
    fillRampInk(cr, pal::kRed, -53, -39, f.lw * 0.8);
    // The ears end at x = -36 and begin at 36, 2 units inside the head's sides at 38, so the head
    // painted next hides the joints.
    roundRectPath(cr, Rect{-48, -8, 12, 26}, 4);
    roundRectPath(cr, Rect{36, -8, 12, 26}, 4);
    fillRampInk(cr, pal::kSteel, -8, 18, f.lw);
    roundRectPath(cr, Rect{-38, -32, 76, 72}, 16);
    fillRampInk(cr, pal::kOrange, -32, 40, f.lw);
    roundRectPath(cr, Rect{-28, -18, 56, 26}, 10);
    fillInk(cr, hex(0x14303e), f.lw * 0.8);
    setColor(cr, pal::kCyan.light);
    circlePath(cr, -12, -5, 6);
    circlePath(cr, 12, -5, 6);
    cairo_fill(cr);
    roundRectPath(cr, Rect{-16, 18, 32, 8}, 3);
    setColor(cr, darken(pal::kOrange.dark, 0.2));
    cairo_fill(cr);
    glossRect(cr, Rect{-36, -30, 72, 68}, 14, 0.25);
}

void clipboard(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    roundRectPath(cr, Rect{-36, -40, 72, 86}, 8);
    fillRampInk(cr, kWood, -40, 46, f.lw);
    roundRectPath(cr, Rect{-28, -30, 56, 68}, 4);
    fillInk(cr, hex(0xf4f8fa), f.lw * 0.7);
    // The clip straddles the board's top edge at -40 and ends at -32, 2 units above the paper.
    roundRectPath(cr, Rect{-16, -48, 32, 16}, 5);
    fillRampInk(cr, pal::kSilver, -48, -32, f.lw);
    for (int i = 0; i < 3; ++i) {
        // Rows fall at y = -14, 5 and 24. The last tick reaches down to 30, which still fits on
        // the paper ending at 38.
        const double y = -14 + i * 19.0;
        cairo_new_path(cr);
        cairo_move_to(cr, -20, y);
        cairo_line_to(cr, -14, y + 6);
        cairo_line_to(cr, -5, y - 6);
        setColor(cr, pal::kGreen.dark);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        roundRectPath(cr, Rect{2, y - 3, 20, 6}, 3);
        setColor(cr, hex(0x8ea3b0));
        cairo_fill(cr);
    }
}

void cart(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    cairo_new_path(cr);
    cairo_move_to(cr, -46, -32);
    cairo_line_to(cr, -32, -32);
    cairo_line_to(cr, -18, 20);
    cairo_line_to(cr, 32, 20);
    whiteSymbolStroke(cr, 8, f.lw);
    // The basket's left edge follows the slanted post of the frame, so the basket must be painted
    // after it to cover part of that stroke.
    polyPath(cr, {{-28, -20}, {44, -20}, {34, 10}, {-20, 10}});
    fillRampInk(cr, pal::kOrange, -20, 10, f.lw);
    for (double x : {-12.0, 26.0}) {
        circlePath(cr, x, 34, 8);
        fillInk(cr, pal::kWhite, f.lw);
    }
}

void swords(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        // Both passes draw the same upright sword, turned 45 degrees left and then right, so the
        // second lies on top at the crossing.
        cairo_rotate(cr, side == 0 ? -kPi / 4 : kPi / 4);
        polyPath(cr, {{-7, 22}, {-7, -38}, {0, -50}, {7, -38}, {7, 22}});
        fillRampInk(cr, pal::kSilver, -50, 22, f.lw);
        cairo_move_to(cr, 0, -40);
        cairo_line_to(cr, 0, 18);
        setColor(cr, pal::kWhite.alpha(0.8));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // The guard covers the blade's lower end at 22, and the grip then overlaps the guard by 1
        // unit, so no gap opens between the parts.
        roundRectPath(cr, Rect{-18, 20, 36, 9}, 4);
        fillRampInk(cr, pal::kOrange, 20, 29, f.lw);
        roundRectPath(cr, Rect{-5, 28, 10, 20}, 3);
        fillRampInk(cr, Ramp{hex(0x8a5a3a), hex(0x5e3a22), hex(0x3a2212)}, 28, 48, f.lw);
        cairo_restore(cr);
    }
}

void power(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    cairo_new_path(cr);
    // Leaves a gap of about 65 degrees at the top, centred on the stem.
    cairo_arc(cr, 0, 4, 32, -kPi * 0.32, kPi * 1.32);
    whiteSymbolStroke(cr, 12, f.lw);
    cairo_new_path(cr);
    // Stroked separately and last, so the stem's white bar stays whole even at small sizes, where
    // the wider ink around the arc's ends reaches towards it.
    cairo_move_to(cr, 0, -40);
    cairo_line_to(cr, 0, 2);
    whiteSymbolStroke(cr, 12, f.lw);
}

void gamepad(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    cairo_new_path(cr);
    cairo_move_to(cr, -30, -24);
    cairo_line_to(cr, 30, -24);
    cairo_curve_to(cr, 48, -24, 54, 30, 38, 32);
    cairo_curve_to(cr, 26, 34, 22, 14, 12, 14);
    cairo_line_to(cr, -12, 14);
    cairo_curve_to(cr, -22, 14, -26, 34, -38, 32);
    cairo_curve_to(cr, -54, 30, -48, -24, -30, -24);
    cairo_close_path(cr);
    fillInk(cr, pal::kWhite, f.lw);
    setColor(cr, pal::kSteel.dark);
    // The two bars of the cross share the centre (-20, -5). Their overlap stays filled under the
    // winding rule; even-odd would leave a hole there.
    cairo_rectangle(cr, -30, -8, 20, 6);
    cairo_rectangle(cr, -23, -15, 6, 20);
    cairo_fill(cr);
    setColor(cr, pal::kRed.base);
    circlePath(cr, 22, -10, 5);
    cairo_fill(cr);
    setColor(cr, pal::kGreen.base);
    circlePath(cr, 32, 0, 5);
    cairo_fill(cr);
}

void pause(cairo_t* cr, double cx, double cy, double s) {
    Frame f(cr, cx, cy, s);
    // The bars cover -26 to -8 and 8 to 26, which keeps the pair centred with a gap of 16.
    roundRectPath(cr, Rect{-26, -32, 18, 64}, 5);
    roundRectPath(cr, Rect{8, -32, 18, 64}, 5);
    fillInk(cr, pal::kWhite, f.lw);
}

}  // namespace art::icon
