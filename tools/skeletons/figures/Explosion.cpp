// Bursts: where bullets hit or land. Each animation plays once from the origin (the hit point),
// lasts 0.4 to 0.8 s and ends with nothing shown. Sizes follow the damage radius of the bullet:
// thunder reaches about 120 units, missiles 80, the bullet-rain bomb more.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tools/skeletons/figures/FigureKit.h"
#include "tools/skeletons/figures/Figures.h"
#include "tools/skeletons/figures/FxArt.h"

namespace fig {

namespace {

using skel::AnimationBuilder;
using skel::Rgba8;

constexpr int kSparks = 8, kSmokes = 3, kDebris = 4;

const std::vector<std::string>& allSlots() {
    static const std::vector<std::string> k = [] {
        // Debris flies behind the fireball; sparks and the flash come out in front of it.
        std::vector<std::string> v = {"smoke_0", "smoke_1", "smoke_2"};
        for (int i = 0; i < kDebris; ++i) v.push_back("debris_" + std::to_string(i));
        for (const char* n : {"fire", "ring", "ring2", "bolts", "flash"}) v.push_back(n);
        for (int i = 0; i < kSparks; ++i) v.push_back("spark_" + std::to_string(i));
        return v;
    }();
    return k;
}

// Shows `att` on `slot` from t0 to t1, scaling its bone from s0 to s1 and fading from a0 to a1
// (tinted `tint`), and hides it again at t1.
void pulse(AnimationBuilder& a, const std::string& slot, const std::string& att, double t0, double t1, double s0,
           double s1, double a0, double a1, Rgba8 tint = {}) {
    a.attachment(slot, 0, std::nullopt);
    a.attachment(slot, t0, att).attachment(slot, t1, std::nullopt);
    a.scale(slot, t0, s0).scale(slot, t1, s1);
    auto with = [&](double alpha) {
        Rgba8 c = tint;
        c.a = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * tint.a));
        return c;
    };
    a.color(slot, t0, with(a0)).color(slot, t1, with(a1));
}

// A quick pop: grows fast to s1 by tPeak, then fades out (still growing a little) by t1.
void pop(AnimationBuilder& a, const std::string& slot, const std::string& att, double tPeak, double t1, double s1,
         Rgba8 tint = {}) {
    a.attachment(slot, 0, att).attachment(slot, t1, std::nullopt);
    a.scale(slot, 0, s1 * 0.25).scale(slot, tPeak, s1).scale(slot, t1, s1 * 1.15);
    Rgba8 clear = tint;
    clear.a = 0;
    a.color(slot, 0, tint).color(slot, tPeak, tint).color(slot, t1, clear);
}

// Sparks fly out from the centre along their bones' directions.
void sparks(AnimationBuilder& a, int n, double dist, double t1, double scale, Rgba8 tint, double turn = 0) {
    for (int i = 0; i < n; ++i) {
        const std::string slot = "spark_" + std::to_string(i);
        const double ang = turn + i * 2 * std::numbers::pi / n;
        a.attachment(slot, 0, "spark").attachment(slot, t1, std::nullopt);
        a.translate(slot, 0, 0, 0).translate(slot, t1 * 0.6, std::cos(ang) * dist * 0.8, std::sin(ang) * dist * 0.8)
            .translate(slot, t1, std::cos(ang) * dist, std::sin(ang) * dist - dist * 0.15);
        a.scale(slot, 0, scale * 1.2, scale).scale(slot, t1, scale * 0.3, scale * 0.6);
        Rgba8 clear = tint;
        clear.a = 0;
        a.color(slot, 0, tint).color(slot, t1 * 0.6, tint).color(slot, t1, clear);
    }
}

void smokes(AnimationBuilder& a, int n, double t0, double t1, double s0, double s1, double rise, double spread,
            double alpha) {
    for (int i = 0; i < n; ++i) {
        const std::string slot = "smoke_" + std::to_string(i);
        const double dx = (i - (n - 1) / 2.0) * spread;
        pulse(a, slot, "smoke", t0, t1, s0, s1, alpha, 0);
        a.translate(slot, t0, dx * 0.4, 0).translate(slot, t1, dx, rise * (1 + 0.2 * i));
    }
}

void debris(AnimationBuilder& a, double dist, double t1) {
    for (int i = 0; i < kDebris; ++i) {
        const std::string slot = "debris_" + std::to_string(i);
        const double dx = (i % 2 == 0 ? 1 : -1) * dist * (0.5 + 0.25 * i);
        a.attachment(slot, 0, "debris").attachment(slot, t1, std::nullopt);
        a.translate(slot, 0, 0, 0).translate(slot, t1 * 0.45, dx * 0.6, dist * (0.8 + 0.15 * i))
            .translate(slot, t1, dx, dist * 0.2);
        a.rotate(slot, 0, 0).rotate(slot, t1, (i % 2 == 0 ? -1 : 1) * 320.0);
        a.alpha(slot, 0, 1).alpha(slot, t1 * 0.8, 1).alpha(slot, t1, 0);
    }
}

void hideUnused(AnimationBuilder& a) {
    for (const std::string& slot : allSlots()) {
        bool used = false;
        for (const std::string& s : a.slotNames()) used = used || s == slot;
        if (!used) a.attachment(slot, 0, std::nullopt);
    }
}

}  // namespace

std::string writeExplosion(const std::filesystem::path& spine) {
    AtlasBuilder atlas("effect_explosion.png", 1.5);
    atlas.add("fx/flash", 64, 64, fx::flash);
    atlas.add("fx/ring", 128, 128, fx::ring);
    atlas.add("fx/fire", 128, 128, fx::fire);
    atlas.add("fx/smoke", 80, 80, fx::smoke);
    atlas.add("fx/spark", 28, 8, fx::spark);
    atlas.add("fx/debris", 14, 14, fx::debris);
    for (int f = 0; f < 3; ++f) {
        atlas.add("fx/bolts_cyan_" + std::to_string(f), 160, 160, [f](cairo_t* cr, double w, double) {
            fx::bolts(cr, w, pal::kWhite, pal::kCyan.base, 3 + f);
        });
    }
    atlas.add("fx/bolts_violet_1", 80, 80,
              [](cairo_t* cr, double w, double) { fx::bolts(cr, w, hex(0xfff0ff), hex(0xb060ff), 12); });

    SkeletonBuilder s(340, 340);
    s.bone("root", "");
    for (const std::string& slot : allSlots()) s.bone(slot, "root");
    for (const std::string& slot : allSlots()) s.slot(slot, slot);
    auto att = [&](const std::string& slot, const std::string& name, const std::string& region, double x = 0,
                   double rot = 0) { s.attach("default", slot, name, atlas, region, x, 0, rot); };
    att("fire", "fire", "fx/fire");
    att("ring", "ring", "fx/ring");
    att("ring2", "ring", "fx/ring");
    att("flash", "flash", "fx/flash");
    att("bolts", "bolts_violet_1", "fx/bolts_violet_1");
    for (int f = 0; f < 3; ++f) att("bolts", "bolts_cyan_" + std::to_string(f), "fx/bolts_cyan_" + std::to_string(f));
    for (int i = 0; i < kSmokes; ++i) att("smoke_" + std::to_string(i), "smoke", "fx/smoke");
    for (int i = 0; i < kSparks; ++i) {
        // Each spark streak points away from the centre.
        const double deg = i * 360.0 / kSparks;
        s.attach("default", "spark_" + std::to_string(i), "spark", atlas, "fx/spark", 0, 0, deg);
    }
    for (int i = 0; i < kDebris; ++i) att("debris_" + std::to_string(i), "debris", "fx/debris");

    const Rgba8 warm = Rgba8::hex(0xffd070ff), orange = Rgba8::hex(0xff9a3aff), olive = Rgba8::hex(0xe0f080ff);
    const Rgba8 cyan = Rgba8::hex(0x9af4ffff), violet = Rgba8::hex(0xe0a0ffff), white = Rgba8{};

    {  // bullet impact: a hot flash, a small ring, a spray of sparks, a wisp of smoke
        auto& a = s.animation("gun_01_explosion");
        pop(a, "flash", "flash", 0.05, 0.15, 0.8, warm);
        pulse(a, "ring", "ring", 0, 0.2, 0.15, 0.45, 0.8, 0, orange);
        sparks(a, 5, 34, 0.25, 0.8, warm, 0.3);
        smokes(a, 1, 0.05, 0.4, 0.25, 0.5, 16, 0, 0.6);
        hideUnused(a);
    }
    {  // pellet impact: a wider dusty puff
        auto& a = s.animation("gun_02_explosion");
        pop(a, "flash", "flash", 0.05, 0.15, 0.7, olive);
        pulse(a, "ring", "ring", 0, 0.22, 0.15, 0.5, 0.7, 0, olive);
        sparks(a, 4, 26, 0.2, 0.7, olive, 0.8);
        smokes(a, 2, 0.04, 0.4, 0.3, 0.55, 12, 14, 0.55);
        hideUnused(a);
    }
    {  // thunder burst: lightning fills the 120-unit radius, with a shock ring
        auto& a = s.animation("gun_03_explosion");
        pop(a, "flash", "flash", 0.05, 0.2, 1.6, cyan);
        a.attachment("bolts", 0, "bolts_cyan_0");
        for (int i = 1; i < 9; ++i) a.attachment("bolts", i * 0.05, "bolts_cyan_" + std::to_string(i % 3));
        a.attachment("bolts", 0.5, std::nullopt);
        a.scale("bolts", 0, 0.6).scale("bolts", 0.12, 1.5).scale("bolts", 0.5, 1.6);
        a.color("bolts", 0, white).color("bolts", 0.3, white).color("bolts", 0.5, Rgba8::hex(0xffffff00));
        a.rotate("bolts", 0, 0).rotate("bolts", 0.5, 30);
        pulse(a, "ring", "ring", 0, 0.35, 0.3, 1.9, 1, 0, cyan);
        pulse(a, "ring2", "ring", 0.1, 0.5, 0.2, 1.3, 0.7, 0, cyan);
        sparks(a, 8, 110, 0.35, 1.0, cyan, 0.2);
        a.alpha("flash", 0.6, 0);
        hideUnused(a);
    }
    {  // missile: a fireball of the 80-unit radius, a ring, sparks, debris and rising smoke
        auto& a = s.animation("gun_04_explosion");
        pop(a, "flash", "flash", 0.04, 0.15, 1.6, warm);
        a.attachment("fire", 0, "fire").attachment("fire", 0.5, std::nullopt);
        a.scale("fire", 0, 0.25).scale("fire", 0.12, 1.2).scale("fire", 0.25, 1.3).scale("fire", 0.5, 1.45);
        a.color("fire", 0, white).color("fire", 0.22, white).color("fire", 0.5, Rgba8::hex(0xff604000));
        pulse(a, "ring", "ring", 0, 0.3, 0.3, 1.5, 0.9, 0, orange);
        sparks(a, 8, 90, 0.35, 1.1, warm);
        debris(a, 50, 0.6);
        smokes(a, 3, 0.15, 0.7, 0.5, 1.1, 50, 36, 0.8);
        hideUnused(a);
    }
    {  // laser hit: a violet sizzle that spins and snaps out
        auto& a = s.animation("gun_05_explosion");
        pop(a, "flash", "flash", 0.04, 0.25, 1.0, violet);
        a.rotate("flash", 0, 0).rotate("flash", 0.25, 60);
        a.attachment("bolts", 0, "bolts_violet_1").attachment("bolts", 0.1, std::nullopt)
            .attachment("bolts", 0.15, "bolts_violet_1").attachment("bolts", 0.3, std::nullopt);
        a.scale("bolts", 0, 0.7).scale("bolts", 0.3, 1.2);
        a.rotate("bolts", 0, 0).rotate("bolts", 0.15, 70);
        pulse(a, "ring", "ring", 0, 0.3, 0.15, 0.7, 0.9, 0, violet);
        sparks(a, 6, 40, 0.3, 0.8, violet, 0.5);
        a.alpha("flash", 0.45, 0);
        hideUnused(a);
    }
    {  // bullet-rain bomb: a big flash, a fireball, a wide ring, debris and a column of smoke
        auto& a = s.animation("nuclear_explosion");
        pop(a, "flash", "flash", 0.05, 0.22, 2.6, warm);
        a.attachment("fire", 0, "fire").attachment("fire", 0.65, std::nullopt);
        a.scale("fire", 0, 0.3).scale("fire", 0.15, 1.7).scale("fire", 0.35, 1.85).scale("fire", 0.65, 2.0);
        a.color("fire", 0, white).color("fire", 0.3, white).color("fire", 0.65, Rgba8::hex(0xff604000));
        pulse(a, "ring", "ring", 0, 0.45, 0.4, 2.6, 1, 0, warm);
        pulse(a, "ring2", "ring", 0.08, 0.55, 0.3, 1.8, 0.7, 0, orange);
        sparks(a, 8, 150, 0.45, 1.5, warm, 0.2);
        debris(a, 80, 0.75);
        smokes(a, 3, 0.2, 0.8, 0.9, 1.9, 90, 60, 0.85);
        hideUnused(a);
    }

    std::string report = writeAtlas(spine, atlas, "effect_explosion.atlas");
    report += writeSkeleton(spine, "effect_explosion.json", s, "effect_explosion.atlas",
                            "bursts centred on the origin; every animation ends with nothing shown");
    return report;
}

}  // namespace fig
