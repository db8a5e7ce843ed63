// The robot's body: five skins on one rig, from friendly Barry to the Reaper. The rig stands on
// its feet at y = -144 and carries the gun's swivel at (0, 112), so placing the figure at
// (180, 336) puts the feet on the base at (180, 192) and the swivel on the gun's pivot (180, 448).

#include <array>
#include <cmath>
#include <numbers>

#include "tools/art/lib/Icons.h"
#include "tools/skeletons/figures/FigureKit.h"
#include "tools/skeletons/figures/Figures.h"

namespace fig {

namespace {

// Small parts pass a fraction of this, such as kLw * 0.8 = 2, so that the outline does not swamp
// them.
constexpr double kLw = 2.5;  // outline in units: 2.5 px in battle, 5 px on the hub's scale-2 preview
// Both the leg bones and the kneel angles in the die animation are computed from these lengths.
// Changing them moves the ankles, so the hip height must change too if the soles are to stay at y
// = -144.
constexpr double kThigh = 42, kShin = 50;

const Ramp kDark{hex(0x4a525a), hex(0x2a3036), hex(0x14181c)};
const Ramp kBone{hex(0xf4f1e6), hex(0xcfc8b4), hex(0x7d7562)};

// The rows of kLooks fill these fields by position, so their order is fixed by that table.
struct Look {
    Ramp armour;  // main plates
    Ramp trim;    // second plates, head of Barry
    Ramp joint;   // servos and frame
    Rgb eye;      // eye and core glow
    Rgb accent;   // small stripes
};

// Indexed by k, 0 to 4, in all the drawing functions that take a skin. The skin names count from
// one, so row 0 belongs to character_01 and row 4 to character_05.
const std::array<Look, 5> kLooks = {{
    {pal::kOrange, {hex(0xffffff), hex(0xdfe6ea), hex(0x8d9aa3)}, kDark, pal::kCyan.light, pal::kCyan.base},
    {{hex(0xf0d27a), hex(0xc2963a), hex(0x6e4e18)}, {hex(0xb8a48c), hex(0x7f6a55), hex(0x44372a)}, kDark,
     hex(0x9cff5a), hex(0xff8c1a)},
    {{hex(0x9a7fc0), hex(0x5b3f86), hex(0x2c1a48)}, {hex(0x7b8a94), hex(0x3e4950), hex(0x1c2226)}, kDark,
     hex(0x7dff4a), hex(0x7dff4a)},
    {pal::kBlue, pal::kSteel, kDark, hex(0xffd84a), pal::kGold.base},
    {{hex(0x5b5f69), hex(0x2a2d33), hex(0x111216)}, pal::kRed, {hex(0x3a3e46), hex(0x1e2126), hex(0x0b0c0e)},
     hex(0xff3424), hex(0xff3424)},
}};

// Regions are drawn centred: the context's origin is the region's centre, y down.
skel::DrawFn centred(std::function<void(cairo_t*, double, double)> fn) {
    // Takes over fn and wraps it so that the origin is moved to the middle before it draws. In the
    // 120 by 122 torso region the top left corner becomes (-60, -61).
    return [fn = std::move(fn)](cairo_t* cr, double w, double h) {
        cairo_translate(cr, w / 2, h / 2);
        fn(cr, w, h);
    };
}

// Collects the dots into one path and fills them together. Starting a new sub-path before each arc
// keeps cairo from joining one dot to the next with a line.
void rivets(cairo_t* cr, std::initializer_list<paint::Pt> pts, double r = 1.8) {
    for (const auto& p : pts) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, p.first, p.second, r, 0, 2 * std::numbers::pi);
    }
    paint::fill(cr, pal::kInk.alpha(0.8));
}

// Paints a dark bar, lays yellow stripes over it inside a clip and outlines it last.
void hazard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    paint::set(cr, hex(0x1b1b1b));
    cairo_paint(cr);
    paint::set(cr, hex(0xffc421));
    // Stripes lean right by the height of the bar, so the first starts h to the left to cover the
    // left end too. For the pelvis bar (x -20, w 40, h 7) sx takes the values -27, -15, -3, 9 and
    // 21; a step of 12 with stripes 6 wide gives equal yellow and dark.
    for (double sx = x - h; sx < x + w + h; sx += 12) {
        paint::polygon(cr, {{sx, y + h}, {sx + 6, y + h}, {sx + 6 + h, y}, {sx + h, y}});
    }
    cairo_fill(cr);
    cairo_restore(cr);
    // The clip consumed the first rectangle, so it is traced again. The outline is stroked after
    // the restore because the clip would cut away the outer half of the line.
    cairo_rectangle(cr, x, y, w, h);
    paint::set(cr, pal::kInk);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

// A lit lamp: a halo 2.4 times the radius, with a disc on top lightened so that it looks hotter
// than its surroundings.
void glowDot(cairo_t* cr, double x, double y, double r, const Rgb& c) {
    paint::glow(cr, x, y, r * 2.4, c, 0.75);
    paint::ellipse(cr, x, y, r, r);
    paint::fill(cr, art::lighten(c, 0.55));
}

// The points run base, tip, base, and the open side is usually hidden: most callers draw the spike
// first and cover its base with the next plate.
void spike(cairo_t* cr, paint::Pt base0, paint::Pt base1, paint::Pt tip, const Ramp& r) {
    paint::polygon(cr, {base0, tip, base1});
    paint::shade(cr, r, kLw * 0.8);
}

// --- parts ------------------------------------------------------------------------------------

void drawThigh(cairo_t* cr, int k) {
    const Look& L = kLooks[k];
    // The servos come before the plate, which hides their inner parts. The hip servo spans y -26
    // to -6 and the plate starts at -14, so 12 units of it show above.
    paint::ellipse(cr, 0, -16, 12, 10);  // hip servo
    paint::shade(cr, L.joint, kLw);
    paint::ellipse(cr, 0, 17, 11, 9);  // knee servo
    paint::shade(cr, L.joint, kLw);
    // The second skin swaps in its trim colour here and on the pelvis, which adds to its patched
    // look.
    const Ramp& plate = k == 1 ? L.trim : L.armour;
    paint::roundRect(cr, -14, -14, 28, 30, k == 2 || k == 4 ? 3 : 8);
    paint::shade(cr, plate, kLw);
    paint::gloss(cr, -9, -10, 5, 20, 0.3);
    if (k == 1) rivets(cr, {{8, -9}, {8, 9}});
    if (k == 3) {
        cairo_rectangle(cr, -14, 2, 28, 4);
        paint::fill(cr, pal::kGold.base);
    }
    if (k == 4) {
        cairo_rectangle(cr, -14, -2, 28, 3);
        paint::fill(cr, L.trim.base);
    }
}

void drawShin(cairo_t* cr, int k) {
    const Look& L = kLooks[k];
    // Piston behind the shin plate.
    paint::line(cr, {-12, -14}, {-11, 22}, L.joint.light, 5);
    // A thin dark line over the wide light one gives the rod a centre groove.
    paint::line(cr, {-12, -14}, {-11, 22}, pal::kInk.alpha(0.5), 1.2);
    paint::polygon(cr, {{-15, -18}, {16, -18}, {14, 26}, {-12, 26}});
    paint::shade(cr, L.armour, kLw);
    paint::gloss(cr, 4, -12, 5, 30, 0.28);
    // Knee cap.
    if (k == 2 || k == 4) {
        // Drawn before the knee cap, which then covers the base and leaves only the tip showing.
        spike(cr, {2, -22}, {12, -12}, {20, -26}, k == 4 ? L.trim : kBone);
    }
    paint::roundRect(cr, -16, -27, 33, 15, k == 0 ? 7 : 3);
    paint::shade(cr, k == 4 ? L.trim : (k == 3 ? pal::kGold : L.trim), kLw);
    if (k == 1) {
        hazard(cr, -10, 14, 20, 6);
        rivets(cr, {{-8, -19}, {8, -19}});
    }
    if (k == 3) {
        cairo_rectangle(cr, -11, 6, 21, 4);
        paint::fill(cr, pal::kGold.base);
    }
}

void drawFoot(cairo_t* cr, int k, double w, double h) {
    const Look& L = kLooks[k];
    // Half of the outline falls outside the path, so the sole is raised by that much to stay
    // within the region: 13 - 1.25 = 11.75.
    const double bottom = h / 2 - kLw / 2;
    // Ankle servo, heel block, toe cap, dark sole.
    paint::ellipse(cr, -6, -h / 2 + 8, 8, 7);
    paint::shade(cr, L.joint, kLw);
    // The long end points to +x, the way the figure faces. With the region attached at x 7, the
    // foot reaches 40 units ahead of the ankle and 26 behind.
    paint::polygon(cr, {{-w / 2 + 3, bottom}, {-w / 2 + 5, -2}, {-14, -6}, {4, -6}, {w / 2 - 10, -2},
                        {w / 2 - 2, bottom}});
    paint::shade(cr, L.armour, kLw);
    paint::roundRect(cr, w / 2 - 24, -4, 22, bottom + 4, 5);
    paint::shade(cr, k == 3 ? pal::kGold : L.trim, kLw);
    // The dark sole goes over the heel block and the toe cap, so the two plates read as one foot.
    cairo_rectangle(cr, -w / 2 + 4, bottom - 4, w - 7, 4);
    paint::fill(cr, pal::kInk.alpha(0.85));
    if (k == 4) {
        spike(cr, {w / 2 - 8, bottom - 4}, {w / 2 - 4, bottom - 12}, {w / 2, bottom - 3}, L.trim);
    }
    if (k == 1) rivets(cr, {{-16, 2}, {-6, 2}});
}

void drawPelvis(cairo_t* cr, int k, double w) {
    const Look& L = kLooks[k];
    // The frame block reaches 8 units lower than the plate drawn over it, and that strip shows
    // between the legs.
    paint::roundRect(cr, -w / 2 + 6, -10, w - 12, 22, 6);
    paint::shade(cr, L.joint, kLw);
    paint::polygon(cr, {{-w / 2 + 2, -14}, {w / 2 - 2, -14}, {w / 2 - 8, 4}, {-w / 2 + 8, 4}});
    paint::shade(cr, k == 1 ? L.trim : L.armour, kLw);
    if (k == 1) hazard(cr, -20, -11, 40, 7);
    if (k == 3) {
        paint::roundRect(cr, -8, -13, 16, 14, 3);
        paint::shade(cr, pal::kGold, kLw * 0.8);
    }
    if (k == 4) {
        paint::polygon(cr, {{-8, -12}, {8, -12}, {0, 6}});
        paint::shade(cr, L.trim, kLw * 0.8);
    }
}

// Each slot is half a step wide, so slots and gaps are equal. Four slots with step 9 are 4.5 wide
// at offsets 0, 9, 18 and 27. They are filled as one path in half-transparent black, which darkens
// whatever plate lies beneath.
void chestVents(cairo_t* cr, double x, double y, int n, double step, double h) {
    for (int i = 0; i < n; ++i) {
        paint::roundRect(cr, x + i * step, y, step * 0.5, h, 1.5);
    }
    paint::fill(cr, Rgb{0, 0, 0, 0.5});
}

void drawTorso(cairo_t* cr, int k, double w, double h) {
    const Look& L = kLooks[k];
    // Top, bottom and half width with a margin of 3 units that leaves room for the outline inside
    // the region. For 120 by 122 they are -58, 58 and 57; y runs down, so the top is the negative
    // one.
    const double t = -h / 2 + 3, b = h / 2 - 3, hw = w / 2 - 3;
    switch (k) {
        case 0: {  // Barry: round orange chest, white belly plate, friendly.
            paint::roundRect(cr, -hw, t, 2 * hw, b - t, 26);
            paint::shade(cr, L.armour, kLw);
            paint::roundRect(cr, -hw + 18, t + 26, 2 * hw - 30, b - t - 38, 16);
            paint::shade(cr, L.trim, kLw);
            chestVents(cr, -hw + 26, b - 26, 4, 9, 12);
            cairo_rectangle(cr, -hw + 4, t + 12, 2 * hw - 8, 5);
            paint::fill(cr, L.accent.alpha(0.9));
            paint::gloss(cr, -hw + 10, t + 6, 2 * hw - 40, 7, 0.35);
            break;
        }
        case 1: {  // Scrapper: boxy, patched, hazard band, dents.
            paint::roundRect(cr, -hw, t, 2 * hw, b - t, 7);
            paint::shade(cr, L.armour, kLw);
            paint::roundRect(cr, -hw + 8, t + 14, 42, 34, 2);
            paint::shade(cr, L.trim, kLw * 0.8);
            // The rivets sit 4 units in from each corner of the patch above, so they have to move
            // along with it.
            rivets(cr, {{-hw + 12, t + 18}, {-hw + 46, t + 18}, {-hw + 12, t + 44}, {-hw + 46, t + 44}});
            paint::polygon(cr, {{8, t + 60}, {hw - 6, t + 54}, {hw - 10, t + 84}, {14, t + 88}});
            paint::shade(cr, L.trim, kLw * 0.8);
            rivets(cr, {{14, t + 64}, {hw - 12, t + 60}, {hw - 14, t + 80}, {18, t + 84}});
            hazard(cr, -hw + 2, b - 16, 2 * hw - 4, 11);
            chestVents(cr, -hw + 10, t + 60, 3, 10, 20);
            // Dent and scratches.
            paint::line(cr, {hw - 30, t + 12}, {hw - 14, t + 24}, pal::kInk.alpha(0.45), 1.6);
            paint::line(cr, {hw - 26, t + 10}, {hw - 18, t + 16}, pal::kInk.alpha(0.45), 1.2);
            paint::gloss(cr, -hw + 6, t + 5, 2 * hw - 16, 5, 0.3);
            break;
        }
        case 2: {  // Mortis: chamfered purple chest with a ribcage and a sternum of bone.
            paint::polygon(cr, {{-hw + 14, t}, {hw - 14, t}, {hw, t + 16}, {hw - 10, b}, {-hw + 10, b}, {-hw, t + 16}});
            paint::shade(cr, L.armour, kLw);
            paint::polygon(cr, {{-hw + 22, t + 14}, {hw - 22, t + 14}, {hw - 14, t + 30}, {hw - 24, b - 14},
                                {-hw + 24, b - 14}, {-hw + 14, t + 30}});
            paint::shade(cr, Ramp{hex(0x2c1a48), hex(0x1a0f2c), hex(0x0c0616)}, kLw * 0.8);
            for (int i = 0; i < 4; ++i) {
                const double y = t + 34 + i * 15.0;
                // s mirrors one rib to the left and right of the middle.
                for (int s = -1; s <= 1; s += 2) {
                    cairo_new_path(cr);
                    cairo_move_to(cr, s * 6, y);
                    cairo_curve_to(cr, s * 22, y - 6, s * 34, y, s * (hw - 26), y + 8);
                    paint::set(cr, pal::kInk);
                    cairo_set_line_width(cr, 7);
                    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                    // The path is kept for a second stroke. Ink 7 wide under bone 4 wide leaves a
                    // dark edge of 1.5 on each side, a way to outline an open curve.
                    cairo_stroke_preserve(cr);
                    paint::set(cr, kBone.base);
                    cairo_set_line_width(cr, 4);
                    cairo_stroke(cr);
                }
            }
            // The breastbone follows the ribs because it hides their rounded inner ends at x -6
            // and 6.
            paint::roundRect(cr, -6, t + 22, 12, b - t - 40, 4);
            paint::shade(cr, kBone, kLw * 0.8);
            paint::gloss(cr, -hw + 18, t + 5, 2 * hw - 36, 5, 0.25);
            break;
        }
        case 3: {  // Dreadnaut: broad armoured chest, steel core plate, gold trim.
            paint::polygon(cr, {{-hw, t + 6}, {-hw + 8, t}, {hw - 8, t}, {hw, t + 6}, {hw - 6, b - 10}, {hw - 20, b},
                                {-hw + 20, b}, {-hw + 6, b - 10}});
            paint::shade(cr, L.armour, kLw);
            paint::polygon(cr, {{-hw + 16, t + 16}, {hw - 16, t + 16}, {hw - 24, b - 18}, {-hw + 24, b - 18}});
            paint::shade(cr, L.trim, kLw);
            cairo_rectangle(cr, -hw + 6, t + 8, 2 * hw - 12, 4);
            paint::fill(cr, pal::kGold.base);
            paint::polygon(cr, {{-18, b - 18}, {18, b - 18}, {10, b - 4}, {-10, b - 4}});
            paint::shade(cr, pal::kGold, kLw * 0.8);
            // The vents sit low at either side and leave the middle free for the core, which this
            // skin carries near the bottom of the chest.
            chestVents(cr, -hw + 24, t + 68, 3, 8, 14);
            chestVents(cr, hw - 46, t + 68, 3, 8, 14);
            paint::gloss(cr, -hw + 12, t + 3, 2 * hw - 24, 4, 0.3);
            break;
        }
        default: {  // Reaper: black chest, red V, spiked collar, glowing grille.
            paint::polygon(cr, {{-hw, t + 10}, {-hw + 16, t}, {hw - 16, t}, {hw, t + 10}, {hw - 12, b}, {-hw + 12, b}});
            paint::shade(cr, L.armour, kLw);
            // The V is a band: its outer edge dips to t + 64 and its inner edge to t + 50. The
            // Reaper's core is attached at the lower point.
            paint::polygon(cr, {{-hw + 10, t + 12}, {0, t + 64}, {hw - 10, t + 12}, {hw - 18, t + 12}, {0, t + 50},
                                {-hw + 18, t + 12}});
            paint::shade(cr, L.trim, kLw * 0.8);
            for (int i = 0; i < 4; ++i) {
                paint::roundRect(cr, -20, t + 70 + i * 9.0, 40, 4, 2);
            }
            paint::fill(cr, art::mix(L.eye, pal::kInk, 0.2));
            // The glow comes after the bars, so it spills over them and the plate around them.
            paint::glow(cr, 0, t + 84, 30, L.eye, 0.35);
            paint::gloss(cr, -hw + 18, t + 3, 2 * hw - 36, 4, 0.2);
            break;
        }
    }
}

// Drawn around the centre of its own region, since writeCharacter places it per skin. It uses the
// eye colour, so eyes and core match.
void drawCore(cairo_t* cr, int k) {
    const Look& L = kLooks[k];
    paint::glow(cr, 0, 0, 14, L.eye, 0.8);
    paint::ellipse(cr, 0, 0, 6, 6);
    paint::fill(cr, art::lighten(L.eye, 0.6));
    if (k == 0) paint::ring(cr, 0, 0, 9, pal::kCyan.base, 2.5);
}

void drawHead(cairo_t* cr, int k, double w, double h) {
    const Look& L = kLooks[k];
    // With the head's 60-unit height t is -27. drawEyes repeats that number, so changing the
    // region's height or this margin shifts the sockets away from the lit eyes.
    const double t = -h / 2 + 3, b = h / 2 - 3, hw = w / 2 - 3;
    switch (k) {
        case 0: {  // round head, wide visor facing right
            paint::roundRect(cr, -hw, t + 4, 2 * hw, b - t - 4, 22);
            paint::shade(cr, L.trim, kLw);
            // The dark visor is only the background. Its middle height is t + 27, the line on
            // which drawEyes sets the two lights.
            paint::roundRect(cr, -hw + 14, t + 16, 2 * hw - 16, 22, 11);
            paint::flat(cr, hex(0x12303c), pal::kInk, kLw * 0.8);
            paint::ellipse(cr, -hw + 9, t + 30, 6, 8);  // ear servo
            paint::shade(cr, pal::kOrange, kLw * 0.8);
            paint::gloss(cr, -hw + 8, t + 8, 2 * hw - 24, 6, 0.4);
            break;
        }
        case 1: {  // boxy head, big green eye and small red one
            paint::roundRect(cr, -hw, t + 4, 2 * hw, b - t - 4, 6);
            paint::shade(cr, L.armour, kLw);
            paint::roundRect(cr, -hw, t + 4, 2 * hw, 12, 4);
            paint::shade(cr, L.trim, kLw * 0.8);
            // The two sockets share their centres, (2, t + 32) and (22, t + 28), with the lights
            // in drawEyes, and remain visible as dark holes when the eye slot fades.
            paint::ellipse(cr, 2, t + 32, 11, 11);
            paint::shade(cr, kDark, kLw * 0.8);
            paint::ellipse(cr, 22, t + 28, 6, 6);
            paint::shade(cr, kDark, kLw * 0.8);
            cairo_rectangle(cr, 2, b - 9, 22, 4);
            paint::fill(cr, pal::kInk);
            rivets(cr, {{-hw + 6, t + 26}, {-hw + 6, b - 8}});
            break;
        }
        case 2: {  // skull face plate
            cairo_new_path(cr);
            cairo_move_to(cr, -hw + 8, b);
            cairo_curve_to(cr, -hw - 2, t + 26, -hw + 6, t, 2, t);
            cairo_curve_to(cr, hw - 2, t, hw + 2, t + 26, hw - 6, t + 36);
            cairo_line_to(cr, hw - 10, b);
            cairo_close_path(cr);
            paint::shade(cr, kBone, kLw);
            paint::polygon(cr, {{-4, t + 20}, {12, t + 24}, {8, t + 34}, {-4, t + 32}});
            paint::polygon(cr, {{16, t + 24}, {hw - 4, t + 20}, {hw - 6, t + 32}, {18, t + 34}});
            paint::fill(cr, hex(0x1a1022));
            for (double x : {2.0, 10.0, 18.0}) paint::line(cr, {x, b - 12}, {x, b - 2}, hex(0x1a1022), 2.4);
            paint::line(cr, {-hw + 10, t + 14}, {-hw + 18, t + 24}, pal::kInk.alpha(0.5), 1.5);
            break;
        }
        case 3: {  // helmet, narrow gold visor, crest
            // The crest is drawn before the helmet, so the dome covers its foot and only the top
            // rises above.
            paint::roundRect(cr, -3, t - 2, 10, 22, 3);
            paint::shade(cr, pal::kGold, kLw * 0.8);
            cairo_new_path(cr);
            cairo_move_to(cr, -hw + 4, b);
            cairo_line_to(cr, -hw, t + 24);
            cairo_curve_to(cr, -hw + 2, t + 2, hw - 2, t + 2, hw, t + 24);
            cairo_line_to(cr, hw - 2, b - 4);
            cairo_line_to(cr, 10, b);
            cairo_close_path(cr);
            paint::shade(cr, L.armour, kLw);
            paint::roundRect(cr, -6, t + 24, hw + 4, 11, 4);
            paint::flat(cr, hex(0x1b1606), pal::kInk, kLw * 0.7);
            chestVents(cr, 4, b - 12, 4, 6, 7);
            paint::gloss(cr, -hw + 8, t + 8, 2 * hw - 24, 5, 0.35);
            break;
        }
        default: {  // horned hood, red V eyes
            // Both horns come before the hood, which hides their bases.
            spike(cr, {-hw + 6, t + 22}, {-hw + 22, t + 14}, {-hw - 2, t - 2}, L.trim);
            spike(cr, {2, t + 12}, {18, t + 16}, {20, t - 4}, L.trim);
            cairo_new_path(cr);
            cairo_move_to(cr, -hw + 2, b);
            cairo_curve_to(cr, -hw - 4, t + 22, -hw + 10, t + 6, 4, t + 6);
            cairo_curve_to(cr, hw, t + 6, hw + 4, t + 26, hw - 2, b - 6);
            cairo_curve_to(cr, hw - 14, b - 10, -hw + 16, b - 6, -hw + 2, b);
            cairo_close_path(cr);
            paint::shade(cr, L.armour, kLw);
            // drawEyes draws the lit V with the same points, except that its two right-hand ones
            // lie one unit further out. Changes to one shape belong in the other as well.
            paint::polygon(cr, {{-2, t + 20}, {12, t + 30}, {hw - 4, t + 20}, {hw - 5, t + 27}, {12, t + 38},
                                {-1, t + 27}});
            paint::fill(cr, art::mix(L.eye, pal::kInk, 0.7));  // dark sockets; the lit eyes are a slot
            break;
        }
    }
}

// Where each skin's eye slot sits on the head bone.
constexpr double kEyeX[5] = {12, 9, 10, 12, 12}, kEyeY[5] = {25, 24, 24, 23, 24};

// The lit eyes, drawn in the eye slot so they can pulse, blink and go out. Positions are the head
// region's (centred, y down), moved into the eye region.
void drawEyes(cairo_t* cr, int k) {
    const Look& L = kLooks[k];
    // The top edge that drawHead computes for its 60-unit region, -60 / 2 + 3. It is repeated as a
    // number because this function is not given the head's size.
    const double t = -27;
    // Converts head region coordinates to eye region ones. The head region is centred at y 24 on
    // the bone and the eye region at (kEyeX, kEyeY), and bone y runs up while drawing y runs down.
    // For the first skin the shift is (-12, 1): the light at (8, 0) lands at (-4, 1), which is (8,
    // 24) on the bone, just where the visor has it.
    cairo_translate(cr, -kEyeX[k], kEyeY[k] - 24);
    switch (k) {
        case 0:
            glowDot(cr, 8, t + 27, 4.5, L.eye);
            glowDot(cr, 21, t + 27, 4.5, L.eye);
            break;
        case 1:
            glowDot(cr, 2, t + 32, 5.5, L.eye);
            glowDot(cr, 22, t + 28, 3, hex(0xff5a3a));
            break;
        case 2:
            glowDot(cr, 5, t + 28, 3.2, L.eye);
            glowDot(cr, 20, t + 28, 3.2, L.eye);
            break;
        case 3:
            // A wide soft glow, the lit bar and a paler streak inside it, all within the visor
            // slit that drawHead leaves dark.
            paint::glow(cr, 10, t + 29, 18, L.eye, 0.45);
            paint::roundRect(cr, -3, t + 26.5, 26, 6, 3);
            paint::fill(cr, L.eye);
            paint::roundRect(cr, 0, t + 28, 20, 2.5, 1.2);
            paint::fill(cr, art::lighten(L.eye, 0.6));
            break;
        default:
            paint::glow(cr, 12, t + 28, 20, L.eye, 0.5);
            paint::polygon(cr, {{-2, t + 20}, {12, t + 30}, {25, t + 20}, {24, t + 27}, {12, t + 38}, {-1, t + 27}});
            paint::fill(cr, L.eye);
            break;
    }
}

void drawAntenna(cairo_t* cr, int k, double h) {
    const Look& L = kLooks[k];
    // The foot of the antenna. With the region attached 16 above the antenna bone it lies 2 units
    // below the pivot, so the antenna swings about its root.
    const double b = h / 2 - 2;
    switch (k) {
        case 0:
            // A 6.5-wide ink line under a 3-wide light one leaves a dark edge of 1.75 on each
            // side.
            paint::line(cr, {0, b}, {2, -h / 2 + 10}, pal::kInk, 4 + kLw);
            paint::line(cr, {0, b}, {2, -h / 2 + 10}, hex(0xb9c2c8), 3);
            paint::ellipse(cr, 2, -h / 2 + 8, 6, 6);
            paint::shade(cr, pal::kRed, kLw * 0.8);
            break;
        case 1:
            // Both ink segments are laid before the light ones; otherwise the ink of the upper
            // segment would cut across the light line at the bend.
            paint::line(cr, {0, b}, {0, -4}, pal::kInk, 4 + kLw);
            paint::line(cr, {0, -4}, {5, -h / 2 + 6}, pal::kInk, 4 + kLw);
            paint::line(cr, {0, b}, {0, -4}, L.trim.light, 3);
            paint::line(cr, {0, -4}, {5, -h / 2 + 6}, L.trim.light, 3);
            glowDot(cr, 5, -h / 2 + 6, 3, hex(0xff5a3a));
            break;
        case 3:
            paint::line(cr, {0, b}, {0, -h / 2 + 6}, pal::kInk, 3.5 + kLw);
            paint::line(cr, {0, b}, {0, -h / 2 + 6}, pal::kGold.base, 3);
            paint::roundRect(cr, -4, -h / 2 + 2, 8, 8, 2);
            paint::shade(cr, pal::kGold, kLw * 0.7);
            break;
        default:  // Mortis and the Reaper carry blades instead
            spike(cr, {-5, b}, {5, b}, {2, -h / 2 + 2}, k == 2 ? kBone : L.trim);
            break;
    }
}

void drawArm(cairo_t* cr, int k, double w, double h, bool front) {
    const Look& L = kLooks[k];
    const double t = -h / 2 + 3, b = h / 2 - 3;
    // The arm is built from the shoulder down, each piece covering the end of the one before. It
    // is a single region on a single bone, so the elbow is only drawn and cannot bend in an
    // animation.
    paint::ellipse(cr, 0, t + 10, 11, 10);  // shoulder servo
    paint::shade(cr, L.joint, kLw);
    paint::roundRect(cr, -9, t + 10, 18, 34, 6);  // upper arm
    paint::shade(cr, L.joint, kLw);
    paint::ellipse(cr, 0, t + 44, 8, 8);  // elbow
    paint::shade(cr, L.joint, kLw);
    // Forearm plate.
    paint::roundRect(cr, -w / 2 + 4, t + 42, w - 8, 28, k == 0 ? 10 : 4);
    paint::shade(cr, front ? L.armour : L.armour, kLw);
    if (k == 3) {
        cairo_rectangle(cr, -w / 2 + 5, t + 52, w - 10, 4);
        paint::fill(cr, pal::kGold.base);
    }
    // Hand: mitten, pincer, bone claws, fist, talons.
    switch (k) {
        case 0:
            paint::roundRect(cr, -9, b - 16, 18, 16, 7);
            paint::shade(cr, L.trim, kLw);
            break;
        case 1:
            // The two jaws mirror each other, with their tips 4 units apart at the bottom.
            paint::polygon(cr, {{-9, b - 16}, {-4, b - 16}, {-2, b}, {-10, b - 4}});
            paint::shade(cr, L.trim, kLw * 0.8);
            paint::polygon(cr, {{9, b - 16}, {4, b - 16}, {2, b}, {10, b - 4}});
            paint::shade(cr, L.trim, kLw * 0.8);
            break;
        case 2:
            // The claw tips lean 2 units forward; the talons of the last skin below lean 5, which
            // makes them look more hooked.
            for (double x : {-6.0, 0.0, 6.0}) spike(cr, {x - 3, b - 16}, {x + 3, b - 16}, {x + 2, b}, kBone);
            break;
        case 3:
            paint::roundRect(cr, -11, b - 18, 22, 18, 5);
            paint::shade(cr, L.trim, kLw);
            cairo_rectangle(cr, -10, b - 9, 20, 2);
            paint::fill(cr, pal::kInk.alpha(0.6));
            break;
        default:
            for (double x : {-7.0, 0.0, 7.0}) spike(cr, {x - 3, b - 16}, {x + 3, b - 16}, {x + 5, b}, L.trim);
            break;
    }
}

void drawShoulder(cairo_t* cr, int k, double w, double h) {
    const Look& L = kLooks[k];
    // The size differs by skin, so the shapes are measured from these half extents rather than
    // from fixed numbers.
    const double hw = w / 2 - 3, hh = h / 2 - 3;
    switch (k) {
        case 0:
            paint::ellipse(cr, 0, 0, hw, hh);
            paint::shade(cr, L.armour, kLw);
            paint::gloss(cr, -hw + 6, -hh + 4, hw, 5, 0.4);
            break;
        case 1:
            paint::ellipse(cr, 0, 0, hw, hh);
            paint::shade(cr, L.trim, kLw);
            rivets(cr, {{-hw + 7, 0}, {0, -hh + 6}, {hw - 7, 0}});
            break;
        case 2:
            // The bone spike goes under the pad, so its base is covered.
            spike(cr, {-4, -hh + 10}, {12, -hh + 8}, {hw, -hh}, kBone);
            paint::polygon(cr, {{-hw, hh}, {-hw, -2}, {-8, -hh + 6}, {hw - 4, -hh + 8}, {hw, hh}});
            paint::shade(cr, L.trim, kLw);
            break;
        case 3:
            cairo_new_path(cr);
            cairo_move_to(cr, -hw, hh);
            cairo_curve_to(cr, -hw, -hh, hw * 0.4, -hh - 2, hw, -hh * 0.2);
            cairo_line_to(cr, hw - 2, hh);
            cairo_close_path(cr);
            paint::shade(cr, L.armour, kLw);
            cairo_rectangle(cr, -hw + 8, 2, 2 * hw - 14, 5);
            paint::fill(cr, pal::kGold.base);
            paint::gloss(cr, -hw + 8, -hh + 8, hw, 5, 0.35);
            break;
        default:
            spike(cr, {-12, -hh + 12}, {0, -hh + 10}, {-8, -hh - 0}, L.trim);
            spike(cr, {4, -hh + 10}, {16, -hh + 12}, {hw, -hh}, L.trim);
            paint::polygon(cr, {{-hw, hh}, {-hw + 2, -hh + 12}, {hw - 2, -hh + 10}, {hw, hh}});
            paint::shade(cr, L.armour, kLw);
            cairo_rectangle(cr, -hw + 4, 0, 2 * hw - 8, 4);
            paint::fill(cr, L.trim.base);
            break;
    }
}

// The back piece: a tank, exhaust stacks, bone spines, a jet pack, the scythe.
struct BackPiece {
    double w, h, x, y;  // region size and offset on the torso bone
};
// Rows follow the skin index. The negative x puts the piece behind the robot: the scythe region,
// 110 wide at x -64, covers -119 to -9 on the torso bone. The same width and height reach
// drawBack, so a new size reshapes the drawing as well.
constexpr std::array<BackPiece, 5> kBack = {{
    {30, 54, -58, 66},
    {34, 84, -54, 104},
    {44, 60, -58, 96},
    {40, 70, -58, 70},
    {110, 190, -64, 106},
}};

void drawBack(cairo_t* cr, int k, double w, double h) {
    const Look& L = kLooks[k];
    const double hw = w / 2 - 3, hh = h / 2 - 3;
    switch (k) {
        case 0:
            paint::roundRect(cr, -hw, -hh, 2 * hw, 2 * hh, 10);
            paint::shade(cr, L.trim, kLw);
            cairo_rectangle(cr, -hw, -4, 2 * hw, 6);
            paint::fill(cr, L.accent);
            break;
        case 1:
            for (int i = 0; i < 2; ++i) {
                // The second stack starts 10 units lower and is 10 units shorter, so both end at
                // the same bottom edge, hh.
                const double x = -hw + 4 + i * 14.0;
                paint::roundRect(cr, x, -hh + i * 10.0, 11, 2 * hh - i * 10.0, 3);
                paint::shade(cr, kDark, kLw * 0.8);
                paint::roundRect(cr, x - 2, -hh + i * 10.0, 15, 6, 2);
                paint::shade(cr, L.trim, kLw * 0.7);
            }
            break;
        case 2:
            for (int i = 0; i < 3; ++i) {
                // Three spines, 16 units apart, point away to the left. Their bases on the right
                // edge lie behind the chest, because the back slot is drawn before the torso.
                const double y = -hh + 12 + i * 16.0;
                spike(cr, {hw, y}, {hw, y + 12}, {-hw, y - 6}, kBone);
            }
            break;
        case 3:
            paint::roundRect(cr, -hw + 6, -hh, 2 * hw - 6, 2 * hh - 10, 8);
            paint::shade(cr, L.trim, kLw);
            paint::polygon(cr, {{-hw + 8, hh - 12}, {hw - 4, hh - 12}, {hw - 8, hh}, {-hw + 12, hh}});
            paint::shade(cr, kDark, kLw * 0.8);
            cairo_rectangle(cr, -hw + 8, -hh + 12, 2 * hw - 10, 4);
            paint::fill(cr, pal::kGold.base);
            break;
        default: {
            // Scythe: a long haft behind the back, the blade sweeping away over the left.
            paint::line(cr, {hw - 18, hh}, {hw - 10, -hh + 16}, pal::kInk, 8 + kLw);
            paint::line(cr, {hw - 18, hh}, {hw - 10, -hh + 16}, hex(0x3a2a24), 7);
            cairo_new_path(cr);
            cairo_move_to(cr, hw - 6, -hh + 14);
            // The blade is two curves that meet in a point at the far left, the outer edge going
            // out and the inner edge coming back.
            cairo_curve_to(cr, hw - 30, -hh - 4, -hw + 10, -hh + 2, -hw, -hh + 46);
            cairo_curve_to(cr, -hw + 22, -hh + 18, hw - 40, -hh + 16, hw - 4, -hh + 30);
            cairo_close_path(cr);
            paint::shade(cr, pal::kSilver, kLw);
            cairo_new_path(cr);
            cairo_move_to(cr, hw - 14, -hh + 18);
            // A thin pale line that follows the blade inside its outer edge, like light on a
            // ground edge.
            cairo_curve_to(cr, hw - 40, -hh + 8, -hw + 30, -hh + 10, -hw + 8, -hh + 38);
            paint::set(cr, pal::kWhite.alpha(0.6));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            // The collar is last, so it covers the place where haft and blade cross.
            paint::roundRect(cr, hw - 20, -hh + 10, 16, 12, 3);
            paint::shade(cr, L.trim, kLw * 0.8);
            break;
        }
    }
}

void drawMount(cairo_t* cr, int k, double w, double h) {
    const Look& L = kLooks[k];
    const double hw = w / 2 - 3, hh = h / 2 - 3;
    paint::roundRect(cr, -hw + 4, -hh + 10, 2 * hw - 8, 2 * hh - 10, 6);
    paint::shade(cr, L.joint, kLw);
    // The flat ellipse over the top of the block reads as a turntable seen slightly from above,
    // the seat for the gun.
    paint::ellipse(cr, 0, -hh + 12, hw, 8);
    paint::shade(cr, k == 3 ? pal::kGold : (k == 4 ? L.trim : L.trim), kLw);
    cairo_rectangle(cr, -hw + 6, hh - 8, 2 * hw - 12, 3);
    paint::fill(cr, pal::kInk.alpha(0.5));
}

void drawSmoke(cairo_t* cr, double w) {
    const double r = w / 2 - 2;
    // Three overlapping glows of different size and grey make an uneven puff; a single one would
    // look like a ball.
    paint::glow(cr, -r * 0.3, r * 0.2, r * 0.75, hex(0x5a6066), 0.9);
    paint::glow(cr, r * 0.35, r * 0.1, r * 0.6, hex(0x6c737a), 0.85);
    paint::glow(cr, 0, -r * 0.35, r * 0.65, hex(0x7d858c), 0.85);
}

void drawSpark(cairo_t* cr, double w) {
    paint::glow(cr, 0, 0, w / 2 - 1, pal::kOrange.light, 0.9);
    paint::star(cr, 0, 0, w * 0.08, w * 0.42, 4, 0.3);
    paint::fill(cr, hex(0xfff6c0));
}

}  // namespace

// Works in three stages. Bones and slots are laid out once, then the loop over the five skins
// draws each part and attaches it under the same slot and attachment names, and last come the
// animations, which speak only of bones and slots and so fit each skin. The returned string joins
// the reports of the atlas and the skeleton.
std::string writeCharacter(const std::filesystem::path& spine) {
    AtlasBuilder atlas("character.png", 2.0);
    atlas.add("character/blank", 2, 2, nullptr);
    atlas.add("character/smoke", 48, 48, centred([](cairo_t* cr, double w, double) { drawSmoke(cr, w); }));
    atlas.add("character/spark", 36, 36, centred([](cairo_t* cr, double w, double) { drawSpark(cr, w); }));

    SkeletonBuilder s(170, 300);
    s.bone("root", "");
    s.bone("pelvis", "root", {.x = -8, .y = -34});
    for (const char* side : {"b", "f"}) {
        const std::string sd = side;
        // The thighs hang from the root, so the hips can breathe without bending the knees.
        s.bone("thigh_" + sd, "root", {.x = sd == "b" ? -28.0 : 14.0, .y = -38});
        // Each leg hangs straight in the setup pose: hip at y -38, knee at -80, ankle at -130. The
        // foot region reaches 14 units below the ankle, which gives the -144 of the soles.
        s.bone("shin_" + sd, "thigh_" + sd, {.y = -kThigh});
        s.bone("foot_" + sd, "shin_" + sd, {.y = -kShin});
    }
    // Head, arms, mount and both effect bones hang from the torso, so they follow the pelvis when
    // it sinks and the torso when it leans, while the legs stay where they are.
    s.bone("torso", "pelvis", {.y = 14});
    // The head sits far enough back that the gun's breech, 32 units behind the swivel, leaves the face clear.
    s.bone("head", "torso", {.x = -50, .y = 104});
    s.bone("antenna", "head", {.x = -14, .y = 46});
    s.bone("arm_b", "torso", {.x = -50, .y = 94});
    s.bone("arm_f", "torso", {.x = 48, .y = 86});
    // Adds up to the gun's swivel: x -8 + 0 + 8 = 0 and y -34 + 14 + 132 = 112. Moving the pelvis
    // or the torso bone needs a matching change here.
    s.bone("mount", "torso", {.x = 8, .y = 132});
    // The effects have bones of their own, so the die animation can move and scale them without
    // touching the body.
    s.bone("fx_smoke", "torso", {.x = 4, .y = 92});
    s.bone("fx_spark", "torso", {.x = 34, .y = 80});

    // The far limbs are tinted darker so the figure reads in depth.
    const skel::Rgba8 far = skel::Rgba8::hex(0xb4bcc6ff);
    // Slots draw in the order they are added, from the back piece and the far limbs to the near
    // arm and the effects. The third name is the attachment; far and near limbs ask for the same
    // one, so a skin needs only one drawing for both.
    s.slot("back", "torso", "back");
    s.slot("arm_b", "arm_b", "arm", far);
    s.slot("thigh_b", "thigh_b", "thigh", far);
    s.slot("shin_b", "shin_b", "shin", far);
    s.slot("foot_b", "foot_b", "foot", far);
    s.slot("thigh_f", "thigh_f", "thigh");
    s.slot("shin_f", "shin_f", "shin");
    s.slot("foot_f", "foot_f", "foot");
    s.slot("pelvis", "pelvis", "pelvis");
    s.slot("torso", "torso", "torso");
    s.slot("core", "torso", "core");
    s.slot("antenna", "antenna", "antenna");
    s.slot("head", "head", "head");
    // Sits directly over the head, so the lit eyes cover the dark sockets and uncover them when
    // they fade.
    s.slot("eye", "head", "eye");
    s.slot("mount", "mount", "mount");
    s.slot("arm_f", "arm_f", "arm");
    s.slot("shoulder", "arm_f", "shoulder");
    s.slot("smoke", "fx_smoke");
    s.slot("spark", "fx_spark");

    // Smoke and spark go only into the default skin. Spine looks there when the active skin lacks
    // an attachment, so the five skins share them.
    s.attach("default", "smoke", "smoke", atlas, "character/smoke");
    s.attach("default", "spark", "spark", atlas, "character/spark");

    for (int k = 0; k < 5; ++k) {
        const std::string id = "character/c" + std::to_string(k + 1) + "_";
        // Adds one region for the current skin, with the origin moved to its centre. Thigh, shin,
        // core and eye are drawn with fixed coordinates and ignore w and h, so a new size for them
        // here crops or pads the picture instead of scaling it.
        auto reg = [&](const std::string& part, double w, double h, std::function<void(cairo_t*, double, double)> fn) {
            atlas.add(id + part, w, h, centred(std::move(fn)));
        };
        reg("thigh", 34, 52, [k](cairo_t* cr, double, double) { drawThigh(cr, k); });
        reg("shin", 38, 60, [k](cairo_t* cr, double, double) { drawShin(cr, k); });
        reg("foot", 66, 26, [k](cairo_t* cr, double w, double h) { drawFoot(cr, k, w, h); });
        reg("pelvis", 80, 34, [k](cairo_t* cr, double w, double) { drawPelvis(cr, k, w); });
        reg("torso", 120, 122, [k](cairo_t* cr, double w, double h) { drawTorso(cr, k, w, h); });
        reg("core", 30, 30, [k](cairo_t* cr, double, double) { drawCore(cr, k); });
        reg("head", 62, 60, [k](cairo_t* cr, double w, double h) { drawHead(cr, k, w, h); });
        reg("eye", 48, 30, [k](cairo_t* cr, double, double) { drawEyes(cr, k); });
        reg("antenna", 18, 40, [k](cairo_t* cr, double, double h) { drawAntenna(cr, k, h); });
        // One drawing serves both arms; the far one differs only by the tint of its slot.
        reg("arm", 36, 90, [k](cairo_t* cr, double w, double h) { drawArm(cr, k, w, h, true); });
        // The fourth skin gets 62 by 50, the fifth 58 by 44 and the rest 50 by 44.
        const double sw = k == 3 ? 62 : (k == 4 ? 58 : 50), sh = k == 3 ? 50 : 44;
        reg("shoulder", sw, sh, [k](cairo_t* cr, double w, double h) { drawShoulder(cr, k, w, h); });
        reg("back", kBack[k].w, kBack[k].h, [k](cairo_t* cr, double w, double h) { drawBack(cr, k, w, h); });
        reg("mount", 40, 34, [k](cairo_t* cr, double w, double h) { drawMount(cr, k, w, h); });

        // Core positions on the torso bone, y up. The torso region is centred at y 57, so the
        // third skin's (0, 66) is (0, -9) in drawTorso, on the breastbone. A change to a chest
        // drawing may need a new value here.
        const double coreX[5] = {14, 26, 0, 0, 0}, coreY[5] = {62, 40, 66, 28, 50};
        // Barry (and the default skin) has no back piece and no antenna blade swap; every skin names
        // every attachment so that no part falls back to Barry's.
        std::vector<std::string> skins = {"character_0" + std::to_string(k + 1)};
        // The first skin's parts are attached twice, under default and character_01, so the figure
        // has a body even when no skin is chosen. The regions were added before this loop, so
        // nothing is drawn twice.
        if (k == 0) skins.insert(skins.begin(), "default");
        for (const std::string& skin : skins) {
            // The region runs from 6 above the hip to 46 below it, past the knee at 42, so the
            // overlap hides the joint when the leg bends.
            s.attach(skin, "thigh_b", "thigh", atlas, id + "thigh", 0, -20);
            s.attach(skin, "thigh_f", "thigh", atlas, id + "thigh", 0, -20);
            // Reaches from 6 above the knee to 54 below it, past the ankle at 50.
            s.attach(skin, "shin_b", "shin", atlas, id + "shin", 0, -24);
            s.attach(skin, "shin_f", "shin", atlas, id + "shin", 0, -24);
            s.attach(skin, "foot_b", "foot", atlas, id + "foot", 7, -1);
            s.attach(skin, "foot_f", "foot", atlas, id + "foot", 7, -1);
            s.attach(skin, "pelvis", "pelvis", atlas, id + "pelvis", 0, -2);
            // The torso bone is at the waist and the region covers y -4 to 118 above it, so a
            // rotation bends the figure at the hips.
            s.attach(skin, "torso", "torso", atlas, id + "torso", 0, 57);
            s.attach(skin, "core", "core", atlas, id + "core", coreX[k], coreY[k]);
            s.attach(skin, "head", "head", atlas, id + "head", 0, 24);
            // kEyeX and kEyeY must be the same values that drawEyes subtracts, or the lights leave
            // their sockets.
            s.attach(skin, "eye", "eye", atlas, id + "eye", kEyeX[k], kEyeY[k]);
            s.attach(skin, "antenna", "antenna", atlas, id + "antenna", 0, 16);
            // The region spans 10 above to 80 below the arm bone, so the arm swings from the
            // shoulder.
            s.attach(skin, "arm_b", "arm", atlas, id + "arm", 0, -35);
            s.attach(skin, "arm_f", "arm", atlas, id + "arm", 0, -35);
            // The pad hangs on the near arm's bone and turns with it, drawn after the arm to cover
            // its top.
            s.attach(skin, "shoulder", "shoulder", atlas, id + "shoulder", 2, -4);
            s.attach(skin, "back", "back", atlas, id + "back", kBack[k].x, kBack[k].y);
            s.attach(skin, "mount", "mount", atlas, id + "mount", 0, -8);
        }
    }

    // idle: a slow servo breath. The hips sink 2 units with the feet planted, the arms and head
    // lag behind, the antenna sways, the eyes and core pulse, and the eyes blink once a cycle.
    {
        auto& a = s.animation("idle");
        // The length of the cycle. The tracks end at T with the values they start with, so the
        // animation loops without a jump; a new key has to keep that.
        const double T = 1.6;
        a.translate("pelvis", 0, 0, 0).translate("pelvis", T / 2, 0, -2).translate("pelvis", T, 0, 0);
        a.scale("torso", 0, 1, 1).scale("torso", T / 2, 1.008, 1.012).scale("torso", T, 1, 1);
        // The head is lowest at 0.9 s, just after the hips at 0.8, and that delay makes it seem to
        // have weight.
        a.rotate("head", 0, 0).rotate("head", 0.5, -2.5).rotate("head", 1.2, 1).rotate("head", T, 0);
        a.translate("head", 0, 0, 0).translate("head", 0.9, 0, -1.5).translate("head", T, 0, 0);
        a.rotate("antenna", 0, 4).rotate("antenna", 0.6, -6).rotate("antenna", 1.2, 5).rotate("antenna", T, 4);
        // The arms swing in opposite directions, 2 to -3 degrees here and -2 to 3 for the near
        // arm.
        a.rotate("arm_b", 0, 2).rotate("arm_b", 0.9, -3).rotate("arm_b", T, 2);
        a.rotate("arm_f", 0, -2).rotate("arm_f", 0.9, 3).rotate("arm_f", T, -2);
        a.translate("arm_f", 0, 0, 0).translate("arm_f", 0.9, 0, -1.5).translate("arm_f", T, 0, 0);
        // The blink is the short dip near the end: 0.9 falls to 0.1 within 0.05 s, holds for 0.075
        // s and comes back by 1.325.
        a.alpha("eye", 0, 0.85).alpha("eye", 0.6, 1).alpha("eye", 1.15, 0.9).alpha("eye", 1.2, 0.1)
            .alpha("eye", 1.275, 0.1).alpha("eye", 1.325, 0.9).alpha("eye", T, 0.85);
        a.alpha("core", 0, 0.55).alpha("core", T / 2, 1).alpha("core", T, 0.55);
    }

    // die: a jolt, the eyes flicker out, the legs buckle into a kneel, the torso slumps forward,
    // the arms hang, smoke rises; the wreck stays dark on its last frame.
    {
        auto& a = s.animation("die");
        // A straight leg is 42 + 50 = 92 units from hip to ankle. Dropping the hip by 32 leaves 60
        // for the bent leg, and by 29 leaves 63; the first pose is the kneel, the second the small
        // rebound between.
        const LegAngles kneel = legForDrop(kThigh, kShin, 32), settle = legForDrop(kThigh, kShin, 29);
        // Pelvis and thighs hang from the root separately, so the fall is keyed on both. From 0.55
        // s on, the times and the y values -34, -29 and -32 must equal those of the thighs below,
        // or the body comes off its legs.
        a.translate("pelvis", 0, 0, 0).translate("pelvis", 0.1, -3, 2).translate("pelvis", 0.2, -2, 0)
            .translate("pelvis", 0.55, 0, -34).translate("pelvis", 0.7, 0, -29).translate("pelvis", 0.85, 0, -32);
        for (const char* side : {"b", "f"}) {
            const std::string sd = side;
            // Spreads the knees by turning the far thigh 6 degrees one way and the near one 6 the
            // other. The foot keys subtract the same angle, so the spread does not tilt the soles.
            const double splay = sd == "b" ? -6 : 6;
            a.translate("thigh_" + sd, 0, 0, 0).translate("thigh_" + sd, 0.2, 0, 0).translate("thigh_" + sd, 0.55, 0, -34)
                .translate("thigh_" + sd, 0.7, 0, -29).translate("thigh_" + sd, 0.85, 0, -32);
            // The angles use the same times as the drop above; moving a key in one track alone
            // would make the feet slide or lift during the fall.
            a.rotate("thigh_" + sd, 0.2, 0).rotate("thigh_" + sd, 0.55, kneel.thigh + splay)
                .rotate("thigh_" + sd, 0.7, settle.thigh + splay).rotate("thigh_" + sd, 0.85, kneel.thigh + splay);
            a.rotate("shin_" + sd, 0.2, 0).rotate("shin_" + sd, 0.55, kneel.shin).rotate("shin_" + sd, 0.7, settle.shin)
                .rotate("shin_" + sd, 0.85, kneel.shin);
            a.rotate("foot_" + sd, 0.2, 0).rotate("foot_" + sd, 0.55, kneel.foot - splay)
                .rotate("foot_" + sd, 0.7, settle.foot - splay).rotate("foot_" + sd, 0.85, kneel.foot - splay);
        }
        // The torso swings past its resting angle to -16, rebounds to -11 and settles at -13 at
        // 0.9 s. The head comes to rest at 1.0 and the antenna at 1.2, so the motion runs out
        // towards the light parts.
        a.rotate("torso", 0, 0).rotate("torso", 0.1, 6).rotate("torso", 0.25, 2).rotate("torso", 0.6, -16)
            .rotate("torso", 0.75, -11).rotate("torso", 0.9, -13);
        a.rotate("head", 0, 0).rotate("head", 0.1, 8).rotate("head", 0.6, -22).rotate("head", 0.8, -16)
            .rotate("head", 1.0, -19);
        a.rotate("antenna", 0, 0).rotate("antenna", 0.6, 20).rotate("antenna", 0.8, -14).rotate("antenna", 1.0, 8)
            .rotate("antenna", 1.2, 4);
        a.rotate("arm_b", 0, 0).rotate("arm_b", 0.1, 12).rotate("arm_b", 0.6, -10).rotate("arm_b", 0.8, 6)
            .rotate("arm_b", 1.0, 2);
        // Arm angles add to the torso's. At the end the near arm stands at -13 + 6 = -7 degrees
        // and the far one at -13 + 2 = -11, so both hang nearly straight down although the body
        // leans.
        a.rotate("arm_f", 0, 0).rotate("arm_f", 0.1, 14).rotate("arm_f", 0.6, -6).rotate("arm_f", 0.8, 10)
            .rotate("arm_f", 1.0, 6);
        // Eyes and core flicker and die.
        for (const char* slot : {"eye", "core"}) {
            // A stepped key holds its value until the next one, which gives hard on and off
            // flashes. The key at 0.3 is not stepped, so from there the light fades smoothly from
            // 0.6 to 0.
            a.alpha(slot, 0, 1, Curve::Stepped).alpha(slot, 0.075, 0.15, Curve::Stepped)
                .alpha(slot, 0.15, 1, Curve::Stepped).alpha(slot, 0.225, 0.1, Curve::Stepped)
                .alpha(slot, 0.3, 0.6).alpha(slot, 0.6, 0);
        }
        const auto dim = skel::Rgba8::hex(0x8a9099ff), dimFar = skel::Rgba8::hex(0x6a7078ff);
        // Eye and core are missing from this list because their own alpha keys have put them out
        // by 0.6 s.
        for (const char* slot : {"thigh_f", "shin_f", "foot_f", "pelvis", "torso", "head", "antenna", "mount", "arm_f",
                                 "shoulder", "back"}) {
            a.color(slot, 0.2, skel::Rgba8{}).color(slot, 1.2, dim);
        }
        // The far limbs start from far, the tint their slots already have, and end in a darker
        // grey; starting them like the near parts would make them jump brighter at 0.2 s.
        for (const char* slot : {"arm_b", "thigh_b", "shin_b", "foot_b"}) {
            a.color(slot, 0.2, far).color(slot, 1.2, dimFar);
        }
        // The spark is removed at 0.35 s, the moment its alpha reaches 0.
        a.attachment("spark", 0, "spark").attachment("spark", 0.35, std::nullopt);
        a.scale("fx_spark", 0, 0.4).scale("fx_spark", 0.1, 1.3).scale("fx_spark", 0.15, 0.7).scale("fx_spark", 0.35, 1.1);
        // Smoke position and scale start at 0.3 s, when the attachment appears. The 48-unit puff
        // grows from 24 to about 91 units while it drifts up and back.
        a.translate("fx_smoke", 0.3, 0, 0).translate("fx_smoke", 1.6, -16, 74);
        a.scale("fx_smoke", 0.3, 0.5).scale("fx_smoke", 1.6, 1.9);
        a.alpha("spark", 0, 1).alpha("spark", 0.1, 0.3).alpha("spark", 0.15, 1).alpha("spark", 0.35, 0);
        // Emptied at time 0 so that no smoke shows during the jolt.
        a.attachment("smoke", 0, std::nullopt).attachment("smoke", 0.3, "smoke");
        // Alpha is 0 when the smoke appears, so it does not pop in, and 0 again at 1.6 s, the last
        // key of the animation. The attachment stays set, but the wreck's final frame shows no
        // puff.
        a.alpha("smoke", 0.3, 0).alpha("smoke", 0.6, 0.85).alpha("smoke", 1.6, 0);
    }

    std::string report = writeAtlas(spine, atlas, "character.atlas");
    report += writeSkeleton(spine, "character.json", s, "character.atlas",
                            "robot body, 170 x 300 units, origin at the hips' centre line; feet at y -144, gun "
                            "swivel at (0, 112); legs hip (-28|14, -38), knees 42 below, ankles 50 below");
    return report;
}

}  // namespace fig
