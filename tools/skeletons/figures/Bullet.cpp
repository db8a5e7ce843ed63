// Bullets: one figure whose animations are the flight poses of the sixteen guns' bullets and the
// bullet-rain bomb. Every pose points along +x with the bullet's hit point at the origin; the game
// turns the figure to the heading. The laser "bullet" is the beam itself: it starts at the muzzle
// (the origin) and reaches past the edge of the screen.

#include <array>
#include <cmath>
#include <string>

#include "tools/skeletons/figures/FigureKit.h"
#include "tools/skeletons/figures/Figures.h"

namespace fig {

namespace {

// writeBullet uses this as the skeleton's width and as the drawn length of the laser's halo and
// core. It puts their centre at half of it, x = 750, so the beam covers x 0 to 1500 ahead of the
// muzzle. The description passed to writeSkeleton spells out 1500 as text and has to be changed
// together with this value.
constexpr double kBeamLength = 1500;  // longer than the screen's diagonal from the robot

// Colours of one bullet: hot core, body, halo.
struct Heat {
    // The order matters, because the rows of kHeat and the bomb's smoke fill these three by
    // position.
    Rgb core, body, halo;
};

// The index is the gun number, 0 to 15, and the loop in writeBullet relies on there being 16 rows.
// For the missile guns only the flame uses the row; drawRocket picks its colours by tier.
const std::array<Heat, 16> kHeat = {{
    {hex(0xfff8d0), hex(0xffb03a), hex(0xff7a1a)},  // 0 starter
    {hex(0xfffbe0), hex(0xffd84a), hex(0xff9a1a)},  // 1 assault
    {hex(0xf6ffd0), hex(0xc8e858), hex(0x86a03a)},  // 2 rifle
    {hex(0xffffff), hex(0x9af4ff), hex(0x33d6f0)},  // 3 thunder
    {hex(0xfff0c0), hex(0xffa040), hex(0xff5a1a)},  // 4 missile flame
    {hex(0xfff0ff), hex(0xd59bff), hex(0x9a52e6)},  // 5 laser
    {hex(0xffffff), hex(0xffb84a), hex(0xff5a2a)},  // 6 assault II
    {hex(0xfbffe0), hex(0xe0f070), hex(0x9cc23a)},  // 7 rifle II
    {hex(0xffffff), hex(0xb0c8ff), hex(0x5a7cff)},  // 8 thunder II
    {hex(0xfff0c0), hex(0xffa040), hex(0xff5a1a)},  // 9 missile II
    {hex(0xffffff), hex(0xff9ae6), hex(0xe63ab4)},  // 10 laser II
    {hex(0xffffff), hex(0xfff2a0), hex(0xffc421)},  // 11 assault III
    {hex(0xffffff), hex(0xfff2a0), hex(0xd8c030)},  // 12 rifle III
    {hex(0xffffff), hex(0xfff6c0), hex(0xffd84a)},  // 13 thunder III
    {hex(0xffffff), hex(0xffd070), hex(0xff7a1a)},  // 14 missile III
    {hex(0xffffff), hex(0xffd0a0), hex(0xff3a5a)},  // 15 laser III
}};

// Guns 1 to 15 repeat the five families in order: gun 7 gives (7 - 1) % 5 + 1 = 2, a rifle, and
// gun 15 gives 14 % 5 + 1 = 5, a laser.
int familyOf(int g) { return g == 0 ? 0 : (g - 1) % 5 + 1; }  // 0 starter, 1 assault .. 5 laser
// Integer division groups the guns by five: 1 to 5 are tier 0, 6 to 10 tier 1 and 11 to 15 tier 2.
// The starter shares tier 0. drawRocket indexes a three-entry table with the result, so it must
// stay within 0 to 2.
int tierOf(int g) { return g == 0 ? 0 : (g - 1) / 5; }

// Fills the path the caller has just built with a gradient that varies along x only, from colour a
// with opacity aa at x0 to b with opacity ba at x1. The fill also clears the path, so a caller can
// start its next shape at once.
void fillLinear(cairo_t* cr, double x0, double x1, const Rgb& a, double aa, const Rgb& b, double ba) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, aa);
    cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, ba);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // Cairo's context holds its own reference to the source pattern, so this only gives up ours;
    // without it one pattern would leak per call.
    cairo_pattern_destroy(p);
}

// A tracer slug: a bright capsule, nose at the right.
void drawSlug(cairo_t* cr, double w, double h, const Heat& c) {
    cairo_save(cr);
    // Squashes the round glow into an ellipse that fits the region. For the 22 by 12 starter slug
    // the y scale is 12 / 22, which brings the glow's centre from y 11 to 6, the middle of the
    // region.
    cairo_scale(cr, 1, h / w);
    paint::glow(cr, w * 0.6, w / 2, w / 2 - 1, c.halo, 0.7);
    // The scale has to end here, or the capsule below would be flattened as well.
    cairo_restore(cr);
    paint::roundRect(cr, w * 0.2, h * 0.3, w * 0.72, h * 0.4, h * 0.2);
    paint::flat(cr, c.body, art::darken(c.halo, 0.2), 1.2);
    paint::roundRect(cr, w * 0.35, h * 0.4, w * 0.5, h * 0.2, h * 0.1);
    paint::fill(cr, c.core);
}

// A streak that fades to nothing behind the bullet (to the left).
void drawTrail(cairo_t* cr, double w, double h, const Heat& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h / 2);
    // The upper edge widens from a point at the left to the full height at the right; the second
    // curve mirrors it below the centre line.
    cairo_curve_to(cr, w * 0.5, h * 0.2, w * 0.8, 0, w, 0);
    cairo_line_to(cr, w, h);
    cairo_curve_to(cr, w * 0.8, h, w * 0.5, h * 0.8, 0, h / 2);
    cairo_close_path(cr);
    // Opacity runs from 0 at the tail to 0.85 at the bullet, so the pointed end has no visible
    // edge.
    fillLinear(cr, 0, w, c.halo, 0, c.body, 0.85);
    // The bright middle strip starts at 30% of the width, where its own opacity is still 0, so it
    // grows out of the streak without a step.
    cairo_rectangle(cr, w * 0.3, h * 0.42, w * 0.7, h * 0.16);
    fillLinear(cr, w * 0.3, w, c.core, 0, c.core, 0.9);
}

// A round pellet with a soft halo.
void drawPellet(cairo_t* cr, double w, const Heat& c) {
    paint::glow(cr, w / 2, w / 2, w / 2 - 1, c.halo, 0.8);
    paint::ellipse(cr, w / 2, w / 2, w * 0.2, w * 0.2);
    paint::flat(cr, c.body, art::darken(c.halo, 0.3), 1.2);
    // The highlight sits a little up and to the left of the centre, which makes the flat disc read
    // as a ball.
    paint::ellipse(cr, w * 0.46, w * 0.44, w * 0.08, w * 0.08);
    paint::fill(cr, c.core);
}

// An energy orb with crackling arcs (two seeds give two flicker frames).
void drawOrb(cairo_t* cr, double w, const Heat& c, unsigned seed) {
    paint::glow(cr, w / 2, w / 2, w / 2 - 1, c.halo, 0.85);
    for (int i = 0; i < 4; ++i) {
        // The four arcs lie about a quarter turn (1.57 rad) apart, and the seed turns the whole
        // cross: seed 1 starts at 1.3 rad, seed 2 at 2.6.
        const double a = (seed * 1.3 + i * 1.57);
        const double r = w * 0.44;
        // The value seed * 10 + i differs for every arc of both frames: 10 to 13 for seed 1 and 20
        // to 23 for seed 2.
        bolt(cr, {w / 2, w / 2}, {w / 2 + r * std::cos(a), w / 2 + r * std::sin(a)}, 4, w * 0.05, seed * 10 + i,
             c.core, c.halo.alpha(0.5), 1.3);
    }
    // Drawn after the arcs so that the disc covers the point where they meet.
    paint::ellipse(cr, w / 2, w / 2, w * 0.17, w * 0.17);
    paint::fill(cr, c.core);
}

// A rocket pointing right: red nose, steel body, fins at the back.
void drawRocket(cairo_t* cr, double w, double h, int tier) {
    static const Ramp kBody[3] = {{hex(0xd5dee4), hex(0x95a4ae), hex(0x56636d)},
                                  {hex(0x8aa3b8), hex(0x4c6479), hex(0x27343f)},
                                  {hex(0x6a707c), hex(0x33373f), hex(0x16181c)}};
    const double cy = h / 2;
    // The fins come first, so the body covers their inner part from 0.12 w on and only the swept
    // tips stick out above and below.
    paint::polygon(cr, {{w * 0.08, cy - h * 0.42}, {w * 0.3, cy - h * 0.16}, {w * 0.3, cy + h * 0.16},
                        {w * 0.08, cy + h * 0.42}});
    paint::shade(cr, pal::kRed, 1.6);
    paint::roundRect(cr, w * 0.12, cy - h * 0.2, w * 0.62, h * 0.4, h * 0.12);
    paint::shade(cr, kBody[tier], 1.8);
    cairo_new_path(cr);
    // The nose starts at 0.72 w while the body runs to 0.74 w; the overlap keeps a gap from
    // showing at the joint.
    cairo_move_to(cr, w * 0.72, cy - h * 0.2);
    cairo_curve_to(cr, w * 0.86, cy - h * 0.2, w * 0.96, cy, w * 0.96, cy);
    cairo_curve_to(cr, w * 0.96, cy, w * 0.86, cy + h * 0.2, w * 0.72, cy + h * 0.2);
    cairo_close_path(cr);
    paint::shade(cr, tier == 2 ? pal::kGold : pal::kRed, 1.8);
    cairo_rectangle(cr, w * 0.4, cy - h * 0.2, w * 0.05, h * 0.4);
    paint::fill(cr, tier == 2 ? pal::kGold.base : pal::kRed.base);
}

// Exhaust flame pointing left from its right edge.
void drawFlame(cairo_t* cr, double w, double h, const Heat& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, w, h * 0.2);
    cairo_curve_to(cr, w * 0.6, h * 0.1, w * 0.25, h * 0.35, 0, h / 2);
    cairo_curve_to(cr, w * 0.25, h * 0.65, w * 0.6, h * 0.9, w, h * 0.8);
    cairo_close_path(cr);
    // The flame is opaque at the nozzle on the right and fades to nothing at its tip, the same
    // direction as drawTrail.
    fillLinear(cr, 0, w, c.halo, 0, c.body, 0.95);
    cairo_new_path(cr);
    cairo_move_to(cr, w, h * 0.35);
    cairo_curve_to(cr, w * 0.7, h * 0.35, w * 0.5, h * 0.45, w * 0.35, h / 2);
    cairo_curve_to(cr, w * 0.5, h * 0.55, w * 0.7, h * 0.65, w, h * 0.65);
    cairo_close_path(cr);
    fillLinear(cr, w * 0.35, w, c.core, 0, c.core, 1);
}

// A slice of beam across its width: soft halo, bright core. It is stretched along the beam.
void drawBeam(cairo_t* cr, double w, double h, const Heat& c, double coreShare) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    // k is the share of the height left on each side of the bright band. With coreShare 0.45 it is
    // 0.275, so the stops fall at 0, 0.165, 0.275, 0.5, 0.725, 0.835 and 1. coreShare has to lie
    // between 0 and 1 to keep them in order.
    const double k = (1 - coreShare) / 2;
    cairo_pattern_add_color_stop_rgba(p, 0, c.halo.r, c.halo.g, c.halo.b, 0);
    cairo_pattern_add_color_stop_rgba(p, k * 0.6, c.halo.r, c.halo.g, c.halo.b, 0.45);
    cairo_pattern_add_color_stop_rgba(p, k, c.body.r, c.body.g, c.body.b, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.5, c.core.r, c.core.g, c.core.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1 - k, c.body.r, c.body.g, c.body.b, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1 - k * 0.6, c.halo.r, c.halo.g, c.halo.b, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.halo.r, c.halo.g, c.halo.b, 0);
    // The colours do not change along x, which is what lets a region 16 units wide be stretched to
    // the beam's full length without smearing.
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Layers a halo, a star and a white centre disc. The laser pose shows it in a slot on the root
// bone, so it keeps its shape while the beam bone is squeezed.
void drawFlare(cairo_t* cr, double w, const Heat& c) {
    paint::glow(cr, w / 2, w / 2, w / 2 - 1, c.halo, 0.9);
    paint::star(cr, w / 2, w / 2, w * 0.06, w * 0.46, 4, 0.0);
    paint::fill(cr, c.core.alpha(0.9));
    paint::ellipse(cr, w / 2, w / 2, w * 0.14, w * 0.14);
    paint::fill(cr, pal::kWhite);
}

// The bullet-rain bomb, nose at the right: olive shell, yellow band, fins at the back.
void drawBomb(cairo_t* cr, double w, double h) {
    const double cy = h / 2;
    // As on the rocket, the fins go down first and the shell, which starts at 0.18 w, hides their
    // roots.
    paint::polygon(cr, {{w * 0.04, cy - h * 0.46}, {w * 0.26, cy - h * 0.14}, {w * 0.26, cy + h * 0.14},
                        {w * 0.04, cy + h * 0.46}});
    paint::shade(cr, Ramp{hex(0x7b8a94), hex(0x3e4950), hex(0x1c2226)}, 1.8);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.18, cy - h * 0.18);
    cairo_line_to(cr, w * 0.6, cy - h * 0.3);
    cairo_curve_to(cr, w * 0.88, cy - h * 0.3, w * 0.97, cy - h * 0.1, w * 0.97, cy);
    cairo_curve_to(cr, w * 0.97, cy + h * 0.1, w * 0.88, cy + h * 0.3, w * 0.6, cy + h * 0.3);
    cairo_line_to(cr, w * 0.18, cy + h * 0.18);
    cairo_close_path(cr);
    paint::shade(cr, Ramp{hex(0xd3e27e), hex(0x86a03a), hex(0x4a5e18)}, 2);
    cairo_rectangle(cr, w * 0.5, cy - h * 0.29, w * 0.06, h * 0.58);
    paint::fill(cr, pal::kGold.base);
    paint::ellipse(cr, w * 0.75, cy - h * 0.08, w * 0.05, h * 0.05);
    paint::fill(cr, pal::kRed.base);
    paint::gloss(cr, w * 0.3, cy - h * 0.22, w * 0.4, h * 0.08, 0.35);
}

// Pads the number to two digits, so 7 becomes "07" and 12 stays "12". Region, attachment and
// animation names are built from it, so a change here renames them all.
std::string two(int g) { return (g < 10 ? "0" : "") + std::to_string(g); }

}  // namespace

// Builds the atlas and the skeleton side by side: each gun adds its drawings as regions, attaches
// them to shared slots and keys one animation that shows them. The bomb is added the same way,
// then both outputs are written and their reports are joined into the returned string.
std::string writeBullet(const std::filesystem::path& spine) {
    AtlasBuilder atlas("bullet.png", 2.0);
    SkeletonBuilder s(kBeamLength, 60);
    s.bone("root", "");
    s.bone("trail", "root");
    s.bone("body", "root");
    s.bone("glow", "root");
    s.bone("beam", "root");
    // hideOthers walks this list, so it must name the same slots as the s.slot calls below; a slot
    // missing here would not be cleared by poses that do not use it.
    const std::vector<std::string> slots = {"trail", "halo", "beam", "body", "glow", "flare"};
    s.slot("trail", "trail");
    // The halo hangs on the beam bone, so the scale keys of the laser squeeze and swell halo and
    // core together. Slots draw in the order they are added, which puts the halo behind the core.
    s.slot("halo", "beam");
    s.slot("beam", "beam");
    s.slot("body", "body");
    s.slot("glow", "glow");
    s.slot("flare", "root");

    // Keys an empty attachment at time 0 for each slot the pose does not name. The poses share one
    // set of slots, so a slug asks for body and trail and gets halo, beam, glow and flare cleared,
    // whatever pose was shown before.
    auto hideOthers = [&](skel::AnimationBuilder& a, std::initializer_list<const char*> used) {
        for (const std::string& slot : slots) {
            bool keep = false;
            for (const char* u : used) keep = keep || slot == u;
            if (!keep) a.attachment(slot, 0, std::nullopt);
        }
    };

    for (int g = 0; g < 16; ++g) {
        const Heat& c = kHeat[g];
        const int fam = familyOf(g), tier = tierOf(g);
        const std::string id = "bullet/" + two(g) + "_";
        // Gives 1, 1.18 and 1.36 for the three tiers. Sizes and offsets are both multiplied by it,
        // so the parts keep their relative places.
        const double k = 1.0 + 0.18 * tier;  // higher tiers fly bigger and brighter
        auto& a = s.animation("gun_" + two(g) + "_bullet");
        switch (fam) {
            case 0:
            case 1: {  // tracer slug with a flickering streak
                const double bw = (fam == 0 ? 22 : 26) * k, bh = (fam == 0 ? 12 : 11) * k, tw = (fam == 0 ? 34 : 54) * k;
                // The colours are captured by value, so the drawing function carries its own copy
                // whenever the atlas calls it.
                atlas.add(id + "slug", bw, bh, [c](cairo_t* cr, double w, double h) { drawSlug(cr, w, h, c); });
                atlas.add(id + "trail", tw, bh * 0.8, [c](cairo_t* cr, double w, double h) { drawTrail(cr, w, h, c); });
                // The shift puts the point at 0.6 of the slug's width, the centre of its glow, on
                // the origin.
                s.attach("default", "body", id + "slug", atlas, id + "slug", -bw * 0.1, 0);
                // The streak's right end lies at -0.2 bw, under the slug. For the starter it spans
                // x -38.4 to -4.4, while the capsule begins at -8.8.
                s.attach("default", "trail", id + "trail", atlas, id + "trail", -tw / 2 - bw * 0.2, 0);
                a.attachment("body", 0, id + "slug").attachment("trail", 0, id + "trail");
                hideOthers(a, {"body", "trail"});
                // The last key repeats the first, so the 0.1 s flicker loops without a jump. The
                // trail bone sits at the origin, so shrinking x to 0.8 pulls the tail in towards
                // the bullet.
                a.scale("trail", 0, 1, 1).scale("trail", 0.05, 0.8, 1.15).scale("trail", 0.1, 1, 1);
                a.alpha("trail", 0, 1).alpha("trail", 0.05, 0.75).alpha("trail", 0.1, 1);
                break;
            }
            case 2: {  // pellet with a short streak
                const double pw = 18 * k, tw = 30 * k;
                atlas.add(id + "pellet", pw, pw, [c](cairo_t* cr, double w, double) { drawPellet(cr, w, c); });
                atlas.add(id + "trail", tw, pw * 0.5, [c](cairo_t* cr, double w, double h) { drawTrail(cr, w, h, c); });
                s.attach("default", "body", id + "pellet", atlas, id + "pellet");
                // The right end of the streak lies 0.1 pw behind the origin, inside the pellet's
                // disc of radius 0.2 pw.
                s.attach("default", "trail", id + "trail", atlas, id + "trail", -tw / 2 - pw * 0.1, 0);
                a.attachment("body", 0, id + "pellet").attachment("trail", 0, id + "trail");
                hideOthers(a, {"body", "trail"});
                a.scale("body", 0, 1).scale("body", 0.05, 1.15).scale("body", 0.1, 1);
                a.alpha("trail", 0, 0.9).alpha("trail", 0.05, 0.6).alpha("trail", 0.1, 0.9);
                break;
            }
            case 3: {  // crackling energy orb, two frames of arcs
                const double ow = 34 * k;
                atlas.add(id + "orb_a", ow, ow, [c](cairo_t* cr, double w, double) { drawOrb(cr, w, c, 1); });
                atlas.add(id + "orb_b", ow, ow, [c](cairo_t* cr, double w, double) { drawOrb(cr, w, c, 2); });
                atlas.add(id + "trail", 40 * k, ow * 0.45,
                          [c](cairo_t* cr, double w, double h) { drawTrail(cr, w, h, c); });
                // Both frames belong to the one body slot, so showing one replaces the other; the
                // attachment keys below swap them every 0.05 s.
                s.attach("default", "body", id + "orb_a", atlas, id + "orb_a");
                s.attach("default", "body", id + "orb_b", atlas, id + "orb_b");
                // The streak is 40 * k wide and centred at -20 * k, so it ends at x = 0, hidden
                // behind the orb.
                s.attach("default", "trail", id + "trail", atlas, id + "trail", -20 * k, 0);
                a.attachment("body", 0, id + "orb_a").attachment("body", 0.05, id + "orb_b")
                    .attachment("body", 0.1, id + "orb_a");
                a.attachment("trail", 0, id + "trail");
                hideOthers(a, {"body", "trail"});
                a.rotate("body", 0, 0).rotate("body", 0.1, 40);
                a.scale("body", 0, 1).scale("body", 0.05, 1.12).scale("body", 0.1, 1);
                break;
            }
            case 4: {  // rocket with a flickering exhaust
                const double rw = 34 * k, rh = 14 * k, fw = 30 * k;
                atlas.add(id + "rocket", rw, rh, [tier](cairo_t* cr, double w, double h) { drawRocket(cr, w, h, tier); });
                atlas.add(id + "flame", fw, rh * 1.1, [c](cairo_t* cr, double w, double h) { drawFlame(cr, w, h, c); });
                s.attach("default", "body", id + "rocket", atlas, id + "rocket", -rw * 0.3, 0);
                // The rocket's fins end at -0.72 rw, and the flame's right edge is tucked 2 units
                // further in: at tier 0 that is -24.48 + 2 = -22.48.
                s.attach("default", "trail", id + "flame", atlas, id + "flame", -rw * 0.72 - fw / 2 + 2, 0);
                a.attachment("body", 0, id + "rocket").attachment("trail", 0, id + "flame");
                hideOthers(a, {"body", "trail"});
                a.scale("trail", 0, 1, 1).scale("trail", 0.05, 1.25, 0.85).scale("trail", 0.075, 0.85, 1.1)
                    .scale("trail", 0.1, 1, 1);
                a.translate("trail", 0, 0, 0).translate("trail", 0.05, -3, 0).translate("trail", 0.1, 0, 0);
                break;
            }
            default: {  // laser beam from the muzzle: 0.5 s aiming line, then three strikes, gone at 1.6 s
                const double bh = 22 * k;
                atlas.add(id + "halo", 16, bh * 2.2, [c](cairo_t* cr, double w, double h) { drawBeam(cr, w, h, c, 0.2); });
                atlas.add(id + "core", 16, bh, [c](cairo_t* cr, double w, double h) { drawBeam(cr, w, h, c, 0.45); });
                atlas.add(id + "flare", 48 * k, 48 * k, [c](cairo_t* cr, double w, double) { drawFlare(cr, w, c); });
                // Built by hand rather than sized from the atlas, because the drawn length of 1500
                // differs from the region's width of 16.
                skel::RegionAttachment halo{id + "halo", kBeamLength / 2, 0, 0, 1, 1, kBeamLength, bh * 2.2};
                skel::RegionAttachment core{id + "core", kBeamLength / 2, 0, 0, 1, 1, kBeamLength, bh};
                s.attach("default", "halo", id + "halo", halo);
                s.attach("default", "beam", id + "core", core);
                s.attach("default", "flare", id + "flare", atlas, id + "flare");
                a.attachment("halo", 0, id + "halo").attachment("beam", 0, id + "core").attachment("flare", 0, id + "flare");
                hideOthers(a, {"halo", "beam", "flare"});
                // Only the thickness changes. At tier 0 the 22-unit core starts as an aiming line
                // of 22 * 0.12 = 2.64 units, then swells to 30.8 within 0.04 s when the beam
                // fires.
                a.scale("beam", 0, 1, 0.12).scale("beam", 0.48, 1, 0.16).scale("beam", 0.52, 1, 1.4)
                    .scale("beam", 0.6, 1, 0.95);
                // Each strike adds three keys, the first at 0.68, 0.7 and 0.78. The next begins at
                // 0.88 and the last ends at 1.18, so the times keep rising up to the key at 1.3;
                // strikes set closer than 0.1 s would break that order.
                for (double strike : {0.7, 0.9, 1.1})
                    a.scale("beam", strike - 0.02, 1, 0.95).scale("beam", strike, 1, 1.35).scale("beam", strike + 0.08, 1, 0.95);
                a.scale("beam", 1.3, 1, 0.9).scale("beam", 1.55, 1, 0.15).scale("beam", 1.6, 1, 0.05);
                a.alpha("beam", 0, 0.35).alpha("beam", 0.48, 0.5).alpha("beam", 0.52, 1).alpha("beam", 1.3, 1)
                    .alpha("beam", 1.6, 0);
                // The halo stays invisible until 0.48 s, so the aiming line shows as a bare thin
                // core.
                a.alpha("halo", 0, 0).alpha("halo", 0.48, 0).alpha("halo", 0.55, 0.9).alpha("halo", 1.3, 0.8)
                    .alpha("halo", 1.6, 0);
                a.alpha("flare", 0, 0.4).alpha("flare", 0.45, 1).alpha("flare", 1.3, 1).alpha("flare", 1.6, 0);
                break;
            }
        }
    }

    // The bullet-rain bomb: fins wobble, a short smoke streak behind.
    {
        atlas.add("bullet/bomb", 44, 22, [](cairo_t* cr, double w, double h) { drawBomb(cr, w, h); });
        // drawTrail takes a Heat, so the smoke is expressed as one, with greys in place of fire
        // colours.
        const Heat smoke{hex(0xffffff), hex(0xdfe6ea), hex(0x8d9aa3)};
        atlas.add("bullet/bomb_trail", 50, 14, [smoke](cairo_t* cr, double w, double h) { drawTrail(cr, w, h, smoke); });
        s.attach("default", "body", "bomb", atlas, "bullet/bomb", -10, 0);
        // The streak spans x -80 to -30 and so ends at the back of the fins, which lies at about
        // -30.2.
        s.attach("default", "trail", "bomb_trail", atlas, "bullet/bomb_trail", -55, 0);
        auto& a = s.animation("nuclear");
        a.attachment("body", 0, "bomb").attachment("trail", 0, "bomb_trail");
        hideOthers(a, {"body", "trail"});
        // The wobble starts and ends at -4 degrees and passes through 4 at half time, so the 0.2 s
        // cycle closes smoothly.
        a.rotate("body", 0, -4).rotate("body", 0.1, 4).rotate("body", 0.2, -4);
        a.alpha("trail", 0, 0.7).alpha("trail", 0.1, 0.45).alpha("trail", 0.2, 0.7);
    }

    std::string report = writeAtlas(spine, atlas, "bullet.atlas");
    report += writeSkeleton(spine, "bullet.json", s, "bullet.atlas",
                            "bullets, each pose along +x with the hit point at the origin; the laser beams run "
                            "from the origin (the muzzle) 1500 units along +x");
    return report;
}

}  // namespace fig
