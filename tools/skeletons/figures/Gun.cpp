// The robot's guns: sixteen skins on one rig whose root is the gun's pivot. The barrel lies on the
// x axis and ends at the muzzle, 80 units out, so a figure placed at the pivot (180, 448) and turned
// by the aim angle puts its muzzle where the game starts bullets and the flash.

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "tools/skeletons/figures/FigureKit.h"
#include "tools/skeletons/figures/Figures.h"

namespace fig {

namespace {

constexpr double kLw = 2.4;

// The gun's box in gun space (y up): everything is drawn inside it.
constexpr double kX0 = -32, kX1 = 92, kY0 = -34, kY1 = 34;

const std::array<Ramp, 3> kTierMetal = {{
    {hex(0xd5dee4), hex(0x95a4ae), hex(0x56636d)},
    {hex(0x8aa3b8), hex(0x4c6479), hex(0x27343f)},
    {hex(0x6a707c), hex(0x33373f), hex(0x16181c)},
}};
const Ramp kOlive{hex(0xd3e27e), hex(0x86a03a), hex(0x4a5e18)};
const Ramp kCopper{hex(0xffc08a), hex(0xd07a3c), hex(0x7e3f14)};
const Ramp kDark{hex(0x4a525a), hex(0x2a3036), hex(0x14181c)};

enum class Family { Starter, Assault, Rifle, Thunder, Missile, Laser };

Family familyOf(int g) {
    if (g == 0) return Family::Starter;
    static const Family k[5] = {Family::Assault, Family::Rifle, Family::Thunder, Family::Missile, Family::Laser};
    return k[(g - 1) % 5];
}
int tierOf(int g) { return g == 0 ? 0 : (g - 1) / 5; }

const Ramp& accentOf(Family f) {
    switch (f) {
        case Family::Starter:
        case Family::Assault: return pal::kOrange;
        case Family::Rifle: return kOlive;
        case Family::Thunder: return pal::kCyan;
        case Family::Missile: return pal::kRed;
        default: return pal::kPurple;
    }
}

// The barrel's smaller box.
constexpr double kBX0 = 36, kBX1 = 84, kBY0 = -18, kBY1 = 18;

// Regions are drawn in gun space with y pointing down (cairo's sense): y < 0 is above the barrel.
// (x0, y1) is the box's top-left corner in gun space.
skel::DrawFn gunSpace(double x0, double y1, std::function<void(cairo_t*)> fn) {
    return [x0, y1, fn = std::move(fn)](cairo_t* cr, double, double) {
        cairo_translate(cr, -x0, y1);
        fn(cr);
    };
}

void rect(cairo_t* cr, double x, double y, double w, double h, double r = 3) { paint::roundRect(cr, x, y, w, h, r); }

void part(cairo_t* cr, const Ramp& r, double lw = kLw) { paint::shade(cr, r, lw); }

void stripe(cairo_t* cr, const Rgb& c, double x, double y, double w, double h) {
    cairo_rectangle(cr, x, y, w, h);
    paint::fill(cr, c);
}

void vents(cairo_t* cr, double x, double y, int n, double step, double h) {
    for (int i = 0; i < n; ++i) rect(cr, x + i * step, y, step * 0.45, h, 1.2);
    paint::fill(cr, Rgb{0, 0, 0, 0.5});
}

void highlight(cairo_t* cr, double x0, double y, double x1, double alpha = 0.5) {
    paint::line(cr, {x0, y}, {x1, y}, pal::kWhite.alpha(alpha), 2);
}

// The swivel clamp under every gun: it sits on the body's mount.
void drawClamp(cairo_t* cr) {
    rect(cr, -13, -4, 26, 22, 5);
    part(cr, kDark);
    paint::ellipse(cr, 0, 0, 9, 9);
    part(cr, kTierMetal[0], kLw * 0.8);
    paint::ellipse(cr, 0, 0, 3, 3);
    paint::fill(cr, pal::kInk);
}

// --- bodies (everything but the barrel) ------------------------------------------------------

void bodyStarter(cairo_t* cr) {
    const Ramp& metal = kTierMetal[0];
    rect(cr, -25, -12, 61, 26, 8);  // frame
    part(cr, metal);
    rect(cr, -28, -20, 72, 14, 5);  // slide
    part(cr, Ramp{art::lighten(metal.light, 0.3), metal.light, metal.base});
    vents(cr, -22, -17, 5, 6, 8);
    stripe(cr, pal::kOrange.base, -20, 4, 40, 5);
    rect(cr, 22, -26, 8, 7, 2);  // sight
    part(cr, kDark, kLw * 0.8);
    rect(cr, -30, -14, 8, 24, 4);  // rear cap
    part(cr, pal::kOrange);
    highlight(cr, -28, -16, 36);
}

void bodyAssault(cairo_t* cr, int tier, const Ramp& metal, const Ramp& accent) {
    // Curved magazine, receiver, handguard; sights grow with the tier.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 8);
    cairo_line_to(cr, 14, 8);
    cairo_curve_to(cr, 16, 18, 20, 24, 26, 30);
    cairo_line_to(cr, 14, 33);
    cairo_curve_to(cr, 8, 26, 4, 18, 0, 8);
    cairo_close_path(cr);
    part(cr, tier == 2 ? pal::kGold : kDark);
    rect(cr, -30, -10, 12, 20, 4);  // butt
    part(cr, tier == 0 ? kDark : accent);
    rect(cr, -24, -14, 62, 26, 6);
    part(cr, metal);
    rect(cr, 34, -11, 24, 19, 4);
    part(cr, tier == 0 ? kDark : accent);
    vents(cr, 38, -7, 3, 7, 10);
    stripe(cr, accent.base, -16, 3, 26, 5);
    highlight(cr, -20, -10, 34);
    if (tier == 0) {
        rect(cr, -10, -20, 8, 7, 2);
        part(cr, kDark, kLw * 0.8);
    } else {
        rect(cr, -14, -28, tier == 2 ? 44 : 28, 14, 5);
        part(cr, kDark);
        paint::ellipse(cr, tier == 2 ? 22 : 6, -21, 4.5, 4.5);
        paint::flat(cr, tier == 2 ? pal::kCyan.light : pal::kRed.light, pal::kInk, kLw * 0.7);
    }
    if (tier == 2) {
        stripe(cr, pal::kGold.base, -24, 9, 62, 3);
        rect(cr, 30, -14, 5, 26, 1);
        part(cr, pal::kGold, kLw * 0.7);
    }
}

void bodyRifle(cairo_t* cr, int tier, const Ramp& metal, const Ramp& accent) {
    // A marksman's rifle, as its icon draws it: a long sloped stock (olive on the first tier), a
    // slim receiver, a short shroud where the long barrel leaves it, and a scope on top.
    paint::polygon(cr, {{-32, -7}, {-20, -11}, {-8, -11}, {-8, 9}, {-20, 11}, {-32, 19}});
    part(cr, tier == 0 ? kOlive : metal);
    rect(cr, -12, -9, 40, 19, 5);  // receiver
    part(cr, metal);
    rect(cr, 4, 9, 7, 12, 2);  // grip
    part(cr, kDark, kLw * 0.8);
    rect(cr, 24, -7, tier == 0 ? 14 : 20, 14, 4);  // barrel shroud
    part(cr, accent);
    vents(cr, 27, -4, tier == 0 ? 2 : 3, 6, 8);
    // Scope.
    rect(cr, -8, -23, 38, 10, 5);
    part(cr, kDark);
    rect(cr, -12, -25, 8, 14, 3);
    part(cr, metal, kLw * 0.8);
    rect(cr, 24, -25, 8, 14, 3);
    part(cr, metal, kLw * 0.8);
    paint::ellipse(cr, 30, -18, 2.6, 2.6);
    paint::fill(cr, tier == 2 ? pal::kGold.light : pal::kCyan.light);
    rect(cr, 6, -13, 6, 5, 1.5);  // scope mount
    part(cr, kDark, kLw * 0.6);
    highlight(cr, -10, -6, 26);
    if (tier == 2) stripe(cr, pal::kGold.base, -10, 5, 36, 3);
    if (tier >= 1) {
        // Bipod legs folded under the barrel.
        paint::line(cr, {30, 9}, {44, 21}, pal::kInk, 3.5);
        paint::line(cr, {34, 9}, {50, 18}, pal::kInk, 3.5);
    }
}

void bodyThunder(cairo_t* cr, int tier, const Ramp& metal, const Ramp& accent) {
    rect(cr, -28, -16, 44, 32, 10);  // generator
    part(cr, metal);
    rect(cr, -30, -10, 6, 20, 4);
    part(cr, kDark);
    rect(cr, 14, -8, 48, 16, 4);  // core rail the coils sit on
    part(cr, kDark);
    const int coils = 3 + tier;
    for (int i = 0; i < coils; ++i) {
        const double x = 16 + i * (42.0 / coils);
        rect(cr, x, -15, 7, 30, 3);
        part(cr, tier == 2 ? pal::kGold : kCopper, kLw * 0.8);
    }
    // Glass capacitor on top (its glow is a slot of its own).
    rect(cr, -26, -30, 38, 16, 7);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -30, 0, -14);
    const Rgb top = art::lighten(accent.light, 0.5);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, accent.dark.r, accent.dark.g, accent.dark.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::set(cr, pal::kInk);
    cairo_set_line_width(cr, kLw);
    cairo_stroke(cr);
    bolt(cr, {-22, -22}, {8, -22}, 5, 3, 7, pal::kWhite, accent.light.alpha(0.6), 1.4);
    vents(cr, -22, -6, 4, 8, 14);
    stripe(cr, accent.base, -26, 8, 40, 4);
    highlight(cr, -28, -12, 10);
    if (tier == 2) stripe(cr, pal::kGold.base, -26, 12, 40, 3);
}

void bodyMissile(cairo_t* cr, int tier, const Ramp& metal, const Ramp& accent) {
    // Tubes stacked up from the one on the barrel axis.
    const int tubes = tier + 1;
    const double th = 20;
    for (int t = tubes - 1; t >= 0; --t) {
        const double y = -th / 2 - t * (th - 2);
        rect(cr, -28, y, 94, th, 6);
        part(cr, t % 2 == 0 ? metal : Ramp{metal.base, metal.dark, art::darken(metal.dark, 0.3)});
        stripe(cr, accent.base, 34, y + 3, 6, th - 6);
        stripe(cr, accent.base, -18, y + 3, 6, th - 6);
        paint::ellipse(cr, 66, y + th / 2, 3, th / 2 - 2);  // tube mouth
        paint::fill(cr, pal::kInk.alpha(0.8));
    }
    const double top = -th / 2 - (tubes - 1) * (th - 2);
    rect(cr, -30, top - 3, 9, (th - 2) * tubes + 8, 4);  // rear flare
    part(cr, kDark);
    rect(cr, -4, top - 12, 22, 11, 4);  // sight
    part(cr, kDark);
    paint::ellipse(cr, 8, top - 6.5, 2.8, 2.8);
    paint::fill(cr, accent.light);
    highlight(cr, -24, top + 4, 60);
    if (tier == 2) {
        rect(cr, -28, top - 2, 94, 5, 2);
        part(cr, pal::kGold, kLw * 0.6);
    }
}

void bodyLaser(cairo_t* cr, int tier, const Ramp& metal, const Ramp& accent) {
    for (int i = 0; i <= tier; ++i) {  // fins
        const double x = -22 + i * 16.0;
        paint::polygon(cr, {{x, -12}, {x + 11, -12}, {x + 3, -26}, {x - 6, -26}});
        part(cr, accent, kLw * 0.8);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -30, 2);
    cairo_curve_to(cr, -30, -12, -20, -15, -8, -15);
    cairo_line_to(cr, 50, -11);
    cairo_curve_to(cr, 62, -10, 68, -6, 70, 0);
    cairo_curve_to(cr, 68, 6, 62, 10, 50, 11);
    cairo_line_to(cr, -24, 14);
    cairo_curve_to(cr, -27, 14, -30, 10, -30, 2);
    cairo_close_path(cr);
    part(cr, metal);
    rect(cr, -26, -4, 78, 7, 3.5);  // the channel
    paint::flat(cr, accent.light, art::darken(accent.dark, 0.2), 1.6);
    rect(cr, -8, -20, 26, 8, 3);
    part(cr, kDark, kLw * 0.8);
    highlight(cr, -30, -10, 40, 0.45);
    if (tier == 2) {
        rect(cr, 36, -12, 5, 24, 2);
        part(cr, pal::kGold, kLw * 0.7);
        rect(cr, -30, -2, 5, 14, 2);
        part(cr, pal::kGold, kLw * 0.7);
    }
}

// --- barrels: the part that kicks back on a shot, ending at the muzzle (x = 80) -----------------

void barrel(cairo_t* cr, int g) {
    const Family f = familyOf(g);
    const int tier = tierOf(g);
    const Ramp& metal = kTierMetal[tier];
    switch (f) {
        case Family::Starter:
            rect(cr, 40, -7, 34, 13, 5);
            part(cr, metal);
            rect(cr, 70, -9, 10, 17, 3);
            part(cr, kDark);
            break;
        case Family::Assault:
            rect(cr, 56, -5, 18, 9, 2);
            part(cr, kDark);
            rect(cr, 70, -8, 10, 15, 3);  // muzzle brake
            part(cr, metal);
            stripe(cr, pal::kInk.alpha(0.6), 73, -6, 2, 11);
            break;
        case Family::Rifle: {
            // One long slim barrel, three stacked on the top tier, as the icons show them.
            const int barrels = tier == 2 ? 3 : 1;
            for (int b = 0; b < barrels; ++b) {
                const double y = -3 + (b - (barrels - 1) / 2.0) * 6.0;
                rect(cr, 36, y, 42, 6, 2.5);
                part(cr, kDark, kLw * 0.8);
            }
            rect(cr, 74, -5 - (barrels - 1) * 3.0, 6, 10 + (barrels - 1) * 6.0, 2);  // muzzle
            part(cr, tier == 2 ? pal::kGold : metal, kLw * 0.8);
            break;
        }
        case Family::Thunder:
            // Fork emitter.
            paint::polygon(cr, {{58, -12}, {80, -15}, {80, -9}, {66, -5}, {66, 5}, {80, 9}, {80, 15}, {58, 12}});
            part(cr, metal);
            break;
        case Family::Missile: {
            // The warhead in the barrel-axis tube.
            cairo_new_path(cr);
            cairo_move_to(cr, 58, -7);
            cairo_line_to(cr, 70, -7);
            cairo_curve_to(cr, 78, -7, 81, 0, 81, 0);
            cairo_curve_to(cr, 81, 0, 78, 7, 70, 7);
            cairo_line_to(cr, 58, 7);
            cairo_close_path(cr);
            part(cr, tier == 2 ? pal::kGold : pal::kRed);
            break;
        }
        case Family::Laser: {
            paint::polygon(cr, {{66, -9}, {81, 0}, {66, 9}, {60, 0}});
            const Ramp& a = accentOf(f);
            cairo_pattern_t* p = cairo_pattern_create_linear(0, -9, 0, 9);
            const Rgb l = art::lighten(a.light, 0.6);
            cairo_pattern_add_color_stop_rgb(p, 0, l.r, l.g, l.b);
            cairo_pattern_add_color_stop_rgb(p, 1, a.base.r, a.base.g, a.base.b);
            cairo_set_source(cr, p);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(p);
            paint::set(cr, pal::kInk);
            cairo_set_line_width(cr, kLw);
            cairo_stroke(cr);
            break;
        }
    }
}

void body(cairo_t* cr, int g) {
    const Family f = familyOf(g);
    const int tier = tierOf(g);
    const Ramp& metal = kTierMetal[tier];
    const Ramp& accent = accentOf(f);
    switch (f) {
        case Family::Starter: bodyStarter(cr); break;
        case Family::Assault: bodyAssault(cr, tier, metal, accent); break;
        case Family::Rifle: bodyRifle(cr, tier, metal, accent); break;
        case Family::Thunder: bodyThunder(cr, tier, metal, accent); break;
        case Family::Missile: bodyMissile(cr, tier, metal, accent); break;
        case Family::Laser: bodyLaser(cr, tier, metal, accent); break;
    }
}

std::string two(int g) { return (g < 10 ? "0" : "") + std::to_string(g); }

}  // namespace

std::string writeGun(const std::filesystem::path& spine) {
    AtlasBuilder atlas("gun.png", 2.0);
    const double W = kX1 - kX0, H = kY1 - kY0, cx = (kX0 + kX1) / 2, cy = (kY0 + kY1) / 2;
    atlas.add("gun/blank", 2, 2, nullptr);
    atlas.add("gun/clamp", 30, 28, [](cairo_t* cr, double, double) {
        cairo_translate(cr, 15, 10);
        drawClamp(cr);
    });
    atlas.add("gun/spark", 32, 32, [](cairo_t* cr, double w, double) {
        paint::glow(cr, w / 2, w / 2, w / 2 - 1, pal::kOrange.light, 0.9);
        paint::star(cr, w / 2, w / 2, w * 0.08, w * 0.42, 4, 0.2);
        paint::fill(cr, hex(0xfff6c0));
    });
    // Energy glows: the thunder capacitor and the laser channel, per family colour.
    for (const Family f : {Family::Thunder, Family::Laser}) {
        const std::string n = f == Family::Thunder ? "thunder" : "laser";
        const Ramp& a = accentOf(f);
        atlas.add("gun/glow_" + n, 70, 34, [a](cairo_t* cr, double w, double h) {
            cairo_save(cr);
            cairo_scale(cr, 1, h / w);
            paint::glow(cr, w / 2, w / 2, w / 2 - 1, a.light, 0.8);
            cairo_restore(cr);
        });
        atlas.add("gun/charge_" + n, 40, 40, [a](cairo_t* cr, double w, double) {
            paint::glow(cr, w / 2, w / 2, w / 2 - 1, a.light, 1.0);
            paint::ellipse(cr, w / 2, w / 2, w * 0.14, w * 0.14);
            paint::fill(cr, pal::kWhite);
        });
    }
    for (int g = 0; g < 16; ++g) {
        atlas.add("gun/" + two(g) + "_body", W, H, gunSpace(kX0, kY1, [g](cairo_t* cr) { body(cr, g); }));
        atlas.add("gun/" + two(g) + "_barrel", kBX1 - kBX0, kBY1 - kBY0,
                  gunSpace(kBX0, kBY1, [g](cairo_t* cr) { barrel(cr, g); }));
    }

    SkeletonBuilder s(W, H);
    s.bone("root", "");
    s.bone("gun", "root");
    s.bone("barrel", "gun");
    s.bone("muzzle", "gun", {.x = kMuzzle});
    s.bone("glow", "gun", {.x = 4, .y = 22});
    s.slot("clamp", "root", "clamp");
    s.slot("barrel", "barrel", "barrel");
    s.slot("body", "gun", "body");
    s.slot("glow", "glow", "glow", skel::Rgba8::white(0.6));
    s.slot("charge", "muzzle");
    s.slot("spark", "gun");
    s.attach("default", "clamp", "clamp", atlas, "gun/clamp", 0, -4);
    s.attach("default", "spark", "spark", atlas, "gun/spark", 10, 6);
    for (int g = -1; g < 16; ++g) {
        // The default skin shows the starter gun, so a figure that never gets a skin still has one.
        const int gg = g < 0 ? 0 : g;
        const std::string skin = g < 0 ? "default" : "gun_" + two(g);
        const Family f = familyOf(gg);
        s.attach(skin, "body", "body", atlas, "gun/" + two(gg) + "_body", cx, cy);
        s.attach(skin, "barrel", "barrel", atlas, "gun/" + two(gg) + "_barrel", (kBX0 + kBX1) / 2, (kBY0 + kBY1) / 2);
        const bool energy = f == Family::Thunder || f == Family::Laser;
        const std::string n = f == Family::Thunder ? "thunder" : "laser";
        s.attach(skin, "glow", "glow", atlas, energy ? "gun/glow_" + n : "gun/blank",
                 f == Family::Laser ? 18 : -4, f == Family::Laser ? -22 : 0);
        s.attach(skin, "charge", "charge", atlas, energy ? "gun/charge_" + n : "gun/blank");
    }

    // idle: the same slow 1.6 s breath as the body (the swivel rises and sinks 2 units with it);
    // energy guns pulse.
    {
        auto& a = s.animation("idle");
        a.translate("gun", 0, 0, 0).translate("gun", 0.8, 0, -2).translate("gun", 1.6, 0, 0);
        a.alpha("glow", 0, 0.45).alpha("glow", 0.8, 0.9).alpha("glow", 1.6, 0.45);
        a.attachment("charge", 0, std::nullopt);
    }
    // shoot: a sharp kick back and up, the barrel a little further, then a spring back.
    {
        auto& a = s.animation("shoot");
        a.translate("gun", 0, 0, 0).translate("gun", 0.025, -7, 0).translate("gun", 0.1, -2, 0)
            .translate("gun", 0.2, 0, 0);
        a.rotate("gun", 0, 0).rotate("gun", 0.025, 5).rotate("gun", 0.12, 1).rotate("gun", 0.2, 0);
        a.translate("barrel", 0, 0, 0).translate("barrel", 0.025, -5, 0).translate("barrel", 0.15, 0, 0);
        a.alpha("glow", 0, 1).alpha("glow", 0.2, 0.5);
        a.attachment("charge", 0, std::nullopt);
    }
    // shoot_laser: 0.5 s of charge at the emitter (the beam fires at 0.5 s), a kick, a hot hum
    // while the beam strikes, then it cools down by 1.6 s.
    {
        auto& a = s.animation("shoot_laser");
        a.attachment("charge", 0, "charge");
        a.scale("muzzle", 0, 0.2).scale("muzzle", 0.45, 1.1).scale("muzzle", 0.5, 1.5).scale("muzzle", 0.6, 1)
            .scale("muzzle", 0.7, 1.25).scale("muzzle", 0.8, 1).scale("muzzle", 0.9, 1.25).scale("muzzle", 1.0, 1)
            .scale("muzzle", 1.1, 1.25).scale("muzzle", 1.6, 0.3);
        a.alpha("charge", 0, 0.2).alpha("charge", 0.45, 1).alpha("charge", 1.2, 0.9).alpha("charge", 1.6, 0);
        for (int i = 0; i < 10; ++i) {  // a tremble while it charges
            const double t = i * 0.05;
            a.translate("gun", t, -0.6 * (i % 2), (i % 2 == 0 ? 0.6 : -0.6) * (i / 10.0));
        }
        a.translate("gun", 0.5, -6, 0).translate("gun", 0.6, -2, 0).translate("gun", 1.1, -2, 0)
            .translate("gun", 1.3, 0, 0).translate("gun", 1.6, 0, 0);
        a.alpha("glow", 0, 0.5).alpha("glow", 0.5, 1).alpha("glow", 1.1, 1).alpha("glow", 1.6, 0.5);
    }
    // die: sparks, the gun sags on its swivel and sinks with the falling body, and goes dark.
    {
        auto& a = s.animation("die");
        a.rotate("gun", 0, 0).rotate("gun", 0.1, 8).rotate("gun", 0.55, -32).rotate("gun", 0.7, -24)
            .rotate("gun", 0.85, -28);
        a.translate("root", 0, 0, 0).translate("root", 0.2, 0, 0).translate("root", 0.55, -8, -32)
            .translate("root", 0.7, -7, -27).translate("root", 0.85, -8, -30);
        a.attachment("spark", 0, "spark").attachment("spark", 0.3, std::nullopt);
        a.alpha("spark", 0, 1).alpha("spark", 0.1, 0.2).alpha("spark", 0.15, 1).alpha("spark", 0.3, 0);
        for (const char* slot : {"body", "barrel", "clamp"})
            a.color(slot, 0.2, skel::Rgba8{}).color(slot, 1.2, skel::Rgba8::hex(0x8a9099ff));
        a.alpha("glow", 0, 1).alpha("glow", 0.4, 0);
        a.attachment("charge", 0, std::nullopt);
    }

    std::string report = writeAtlas(spine, atlas, "gun.atlas");
    report += writeSkeleton(spine, "gun.json", s, "gun.atlas",
                            "gun, 124 x 68 units (x -32..92), root at the pivot, barrel along +x, muzzle at (80, 0); "
                            "rotating the figure turns the gun about the pivot");
    return report;
}

}  // namespace fig
